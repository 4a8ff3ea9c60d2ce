# The records service's tests (label "records"), on a SQLite file and on a PostgreSQL 15 that the
# test starts itself.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(backend sqlite postgres)
  set(flag)
  if(backend STREQUAL "postgres")
    set(flag --postgres)
  endif()
  add_test(NAME records_service_${backend}
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/records/service_test.py
                   $<TARGET_FILE:driftle-records> $<TARGET_FILE:driftle-demo> ${PROJECT_SOURCE_DIR}
                   ${flag})
  set_tests_properties(records_service_${backend} PROPERTIES LABELS records TIMEOUT 300)
endforeach()
