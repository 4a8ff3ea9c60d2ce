# SFML 2.5.1 built from source with the game: static, graphics, window and system only. The
# Windows build always takes it (cmake/windows_sfml.cmake), the portable Linux build too
# (cmake/portable.cmake), and the native build wherever the system has no SFML 2.5.
#
# It comes through FetchContent from SFML's repository at tag 2.5.1. Where that cannot be reached,
# a local copy of SFML 2.5.1's source takes its place through FetchContent's own override,
# FETCHCONTENT_SOURCE_DIR_SFML: given on the command line it is used as it is (scripts/windows);
# else DRIFTLE_SFML_SOURCE (the cache entry, or the variable of the environment) names the source
# folder or its .tar.gz, which is unpacked into this build folder; else
# ../shared/third_party/SFML-2.5.1.tar.gz beside the source tree is used when it is there.
#
# Including this file declares and populates SFML; the caller may then adjust SFML's settings (the
# Windows build points it at its bundled FreeType) and calls driftle_add_sfml().
include(FetchContent)
FetchContent_Declare(SFML
  GIT_REPOSITORY https://github.com/SFML/SFML.git
  GIT_TAG 2.5.1
  GIT_SHALLOW ON)

set(BUILD_SHARED_LIBS OFF CACHE BOOL "SFML as static libraries" FORCE)
# (Windows only: SFML's CMake reads it there alone. The portable Linux build links its own.)
set(SFML_USE_STATIC_STD_LIBS ON CACHE BOOL "Link the C++ runtime statically" FORCE)
set(SFML_BUILD_AUDIO OFF CACHE BOOL "" FORCE)
set(SFML_BUILD_NETWORK OFF CACHE BOOL "" FORCE)
set(SFML_BUILD_EXAMPLES OFF CACHE BOOL "" FORCE)
set(SFML_BUILD_DOC OFF CACHE BOOL "" FORCE)
set(SFML_INSTALL_PKGCONFIG_FILES OFF CACHE BOOL "" FORCE)

set(DRIFTLE_SFML_SOURCE "" CACHE FILEPATH
    "SFML 2.5.1's source, a folder or a .tar.gz, in place of the download")
if(NOT FETCHCONTENT_SOURCE_DIR_SFML)
  set(sfml_copy "${DRIFTLE_SFML_SOURCE}")
  set(sfml_default_copy ${PROJECT_SOURCE_DIR}/../shared/third_party/SFML-2.5.1.tar.gz)
  if(NOT sfml_copy AND DEFINED ENV{DRIFTLE_SFML_SOURCE})
    set(sfml_copy "$ENV{DRIFTLE_SFML_SOURCE}")
  elseif(NOT sfml_copy AND EXISTS ${sfml_default_copy})
    get_filename_component(sfml_copy ${sfml_default_copy} REALPATH)
  endif()
  if(IS_DIRECTORY "${sfml_copy}")
    set(FETCHCONTENT_SOURCE_DIR_SFML ${sfml_copy})
  elseif(EXISTS "${sfml_copy}")
    # Unpacked once, and again only when the archive is another or has changed.
    set(sfml_unpacked ${CMAKE_BINARY_DIR}/_deps/sfml-local)
    file(TIMESTAMP ${sfml_copy} sfml_archive_time "%Y%m%d%H%M%S" UTC)
    file(SIZE ${sfml_copy} sfml_archive_size)
    set(sfml_stamp "${sfml_copy} ${sfml_archive_size} ${sfml_archive_time}")
    set(sfml_old_stamp)
    if(EXISTS ${sfml_unpacked}.stamp)
      file(READ ${sfml_unpacked}.stamp sfml_old_stamp)
    endif()
    if(NOT sfml_old_stamp STREQUAL sfml_stamp)
      message(STATUS "Unpacking ${sfml_copy}")
      file(REMOVE_RECURSE ${sfml_unpacked} ${sfml_unpacked}.tmp)
      file(MAKE_DIRECTORY ${sfml_unpacked}.tmp)
      execute_process(COMMAND ${CMAKE_COMMAND} -E tar xzf ${sfml_copy}
                      WORKING_DIRECTORY ${sfml_unpacked}.tmp RESULT_VARIABLE sfml_status)
      file(GLOB sfml_top LIST_DIRECTORIES true ${sfml_unpacked}.tmp/*)
      list(LENGTH sfml_top sfml_count)
      if(NOT sfml_status EQUAL 0 OR NOT sfml_count EQUAL 1)
        message(FATAL_ERROR "${sfml_copy}: not an archive of one source folder")
      endif()
      file(RENAME ${sfml_top} ${sfml_unpacked})
      file(REMOVE_RECURSE ${sfml_unpacked}.tmp)
      file(WRITE ${sfml_unpacked}.stamp "${sfml_stamp}")
    endif()
    set(FETCHCONTENT_SOURCE_DIR_SFML ${sfml_unpacked})
  elseif(sfml_copy)
    message(FATAL_ERROR "DRIFTLE_SFML_SOURCE: ${sfml_copy} is neither a folder nor an archive")
  endif()
endif()

FetchContent_GetProperties(SFML)
if(NOT sfml_POPULATED)
  FetchContent_Populate(SFML)
endif()

# Adds SFML's targets (sfml-graphics, sfml-window, sfml-system) to the build.
macro(driftle_add_sfml)
  add_subdirectory(${sfml_SOURCE_DIR} ${sfml_BINARY_DIR})
  # SFML's headers are a library's, as where they are system headers: our warnings are for our own
  # code.
  foreach(module sfml-system sfml-window sfml-graphics)
    get_target_property(dirs ${module} INTERFACE_INCLUDE_DIRECTORIES)
    set_target_properties(${module} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${dirs}")
  endforeach()
endmacro()
