# The records board (docs/board.md): the pages the records service renders, their tests, the
# browser's tests and the tests of several instances behind nginx.

# The board's pages as pure functions of the store's rows: no server, no database.
add_library(driftle_board STATIC src/records/board.cpp)
target_include_directories(driftle_board PUBLIC src)
driftle_warnings(driftle_board)

# The pages' routes in the records service (cpp-httplib, as the service itself).
find_package(PkgConfig REQUIRED)
pkg_check_modules(DRIFTLE_BOARD_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(driftle_board_routes STATIC src/records/board_routes.cpp)
target_link_libraries(driftle_board_routes PUBLIC driftle_board PkgConfig::DRIFTLE_BOARD_HTTPLIB)
driftle_warnings(driftle_board_routes)

# The pages fed from the records' store, served by driftle-records.
if(TARGET driftle-records)
  add_library(driftle_board_store STATIC src/records/board_store.cpp)
  target_link_libraries(driftle_board_store PUBLIC driftle_board_routes driftle_records)
  driftle_warnings(driftle_board_store)
  target_link_libraries(driftle-records PRIVATE driftle_board_store)
endif()

if(DRIFTLE_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(driftle_board_test tests/board/board_test.cpp)
  target_link_libraries(driftle_board_test PRIVATE driftle_board GTest::gtest GTest::gtest_main)
  driftle_warnings(driftle_board_test)
  gtest_discover_tests(driftle_board_test DISCOVERY_TIMEOUT 30 PROPERTIES LABELS "unit;board")

  if(TARGET driftle-records)
    # The board in the system's chromium, driven by playwright-core (installed by the script).
    add_test(NAME board_browser
             COMMAND ${PROJECT_SOURCE_DIR}/tests/browser/run.sh ${CMAKE_BINARY_DIR}
                     ${PROJECT_SOURCE_DIR})
    set_tests_properties(board_browser PROPERTIES LABELS board TIMEOUT 300)
    # nginx with the shipped site, two instances, a PostgreSQL and its streaming replica.
    add_test(NAME board_cluster
             COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/board/cluster_test.py ${CMAKE_BINARY_DIR}
                     ${PROJECT_SOURCE_DIR})
    set_tests_properties(board_cluster PROPERTIES LABELS board TIMEOUT 600)
  endif()
endif()
