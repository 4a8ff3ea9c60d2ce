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

# driftle-demo's client against a running service, and race --rank 1 in a window.
add_test(NAME records_client
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/records/client.sh $<TARGET_FILE:driftle-demo>
                 ${CMAKE_BINARY_DIR}/pliki $<TARGET_FILE:wm_close> $<TARGET_FILE:xshot>
                 $<TARGET_FILE:driftle-records>)
set_tests_properties(records_client PROPERTIES LABELS records TIMEOUT 180)
