# The records service's tests (label "records"), on a SQLite file and on a PostgreSQL 15 that the
# test starts itself.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(backend sqlite postgres)
  set(flag)
  if(backend STREQUAL "postgres")
    set(flag --postgres $<TARGET_FILE:records_unit>)
  endif()
  add_test(NAME records_service_${backend}
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/records/service_test.py
                   $<TARGET_FILE:driftle-records> $<TARGET_FILE:driftle-demo> ${PROJECT_SOURCE_DIR}
                   ${flag})
  set_tests_properties(records_service_${backend} PROPERTIES LABELS records TIMEOUT 300)
endforeach()

# driftle-demo's client against a running service, and race --rank 1 in a window.
add_test(NAME records_client
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/records/client.sh $<TARGET_FILE:driftle-demo>
                 ${CMAKE_BINARY_DIR}/pliki $<TARGET_FILE:wm_close> $<TARGET_FILE:xshot>
                 $<TARGET_FILE:driftle-records>)
set_tests_properties(records_client PROPERTIES LABELS records TIMEOUT 180)

# The parts without a socket: settings, migrations, identity, the store's ranking, the intake fed
# the fuzzer's corpus.
add_executable(records_unit records/records_test.cpp)
target_link_libraries(records_unit PRIVATE driftle_records GTest::gtest GTest::gtest_main)
target_include_directories(records_unit PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(records_unit PRIVATE
  DRIFTLE_VERIFY_PROGRAM="$<TARGET_FILE:driftle-verify>"
  DRIFTLE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_dependencies(records_unit driftle-verify)
driftle_warnings(records_unit)
gtest_discover_tests(records_unit DISCOVERY_TIMEOUT 30 PROPERTIES LABELS records TIMEOUT 300)
