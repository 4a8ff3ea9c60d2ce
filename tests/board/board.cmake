# The board's tests: its pages as pure functions, the board in the system's chromium, and nginx
# with two instances, a PostgreSQL and its streaming replica.
add_executable(driftle_board_test ${CMAKE_CURRENT_SOURCE_DIR}/board/board_test.cpp)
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
