# The records service driftle-records (src/records/, docs/records.md) and the records client of
# driftle-demo (src/trial/records_client.cpp). The Windows and portable builds leave records out:
# Debian has no OpenSSL for MinGW, and the portable archive links nothing beyond a desktop's
# libraries; their driftle-demo says so in one line.
if(WIN32 OR DRIFTLE_PORTABLE OR DRIFTLE_FUZZ)
  set(records_default OFF)
else()
  set(records_default ON)
endif()
option(DRIFTLE_RECORDS "Build the records service and driftle-demo's records client" ${records_default})

target_sources(driftle_trial PRIVATE src/trial/records_client.cpp)
if(NOT DRIFTLE_RECORDS)
  return()
endif()

find_package(PkgConfig REQUIRED)
# Debian's cpp-httplib is a compiled library built with OpenSSL, zlib and brotli: its flags come
# from pkg-config.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PostgreSQL REQUIRED)

target_compile_definitions(driftle_trial PRIVATE DRIFTLE_RECORDS_CLIENT=1)
target_link_libraries(driftle_trial PUBLIC PkgConfig::HTTPLIB OpenSSL::SSL OpenSSL::Crypto
                                           nlohmann_json::nlohmann_json)

add_library(driftle_records STATIC
  src/records/database.cpp
  src/records/store.cpp
  src/records/replays.cpp
  src/records/service.cpp)
target_link_libraries(driftle_records PUBLIC driftle_trial PkgConfig::HTTPLIB OpenSSL::Crypto
                                             nlohmann_json::nlohmann_json SQLite::SQLite3
                                             PostgreSQL::PostgreSQL)
target_compile_definitions(driftle_records PRIVATE DRIFTLE_GAME_VERSION="${PROJECT_VERSION}")
driftle_warnings(driftle_records)

add_executable(driftle-records src/programs/records_main.cpp)
target_link_libraries(driftle-records PRIVATE driftle_records)
add_dependencies(driftle-records driftle-verify)
driftle_warnings(driftle-records)

# The replay of one submitted demo, a process of its own started by the service for each: the
# simulation and the trial's judge alone, the C++ runtime linked in, so that it loads the C library
# alone (loading the service's libraries would cost each replay more than the replay itself; a
# fully static binary is a little faster still, but Debian's packages refuse one).
add_executable(driftle-verify src/programs/verify_main.cpp src/records/verify.cpp
                              src/trial/log.cpp)
target_link_libraries(driftle-verify PRIVATE driftle_sim driftle_platform)
if(NOT DRIFTLE_SANITIZE)
  target_link_options(driftle-verify PRIVATE -static-libstdc++ -static-libgcc)
endif()
driftle_warnings(driftle-verify)
