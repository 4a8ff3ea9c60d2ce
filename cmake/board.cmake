# The records board (docs/board.md): the pages the records service renders, in every build that
# has the service (the no-window build among them). Its tests are in tests/board/board.cmake.
if(NOT DRIFTLE_RECORDS)
  return()
endif()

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
