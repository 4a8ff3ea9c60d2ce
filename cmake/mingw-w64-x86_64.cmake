# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix).
# usage: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DRIFTLE_MINGW_TRIPLET x86_64-w64-mingw32)
# The posix flavour: the C++ standard library's threads on winpthreads.
set(CMAKE_C_COMPILER ${DRIFTLE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DRIFTLE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${DRIFTLE_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${DRIFTLE_MINGW_TRIPLET})
# Programs are the build machine's; headers and libraries are the target's only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
