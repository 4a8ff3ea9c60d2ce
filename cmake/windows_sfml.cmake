# SFML for the Windows build: 2.5.1 from source through FetchContent, static, with graphics,
# window and system only. A local copy of the source takes the repository's place through
# FetchContent's own override, FETCHCONTENT_SOURCE_DIR_SFML (scripts/windows sets it).
include(FetchContent)
FetchContent_Declare(SFML
  GIT_REPOSITORY https://github.com/SFML/SFML.git
  GIT_TAG 2.5.1
  GIT_SHALLOW ON)

set(BUILD_SHARED_LIBS OFF CACHE BOOL "SFML as static libraries" FORCE)
set(SFML_USE_STATIC_STD_LIBS ON CACHE BOOL "Link the C++ runtime statically" FORCE)
set(SFML_BUILD_AUDIO OFF CACHE BOOL "" FORCE)
set(SFML_BUILD_NETWORK OFF CACHE BOOL "" FORCE)
set(SFML_BUILD_EXAMPLES OFF CACHE BOOL "" FORCE)
set(SFML_BUILD_DOC OFF CACHE BOOL "" FORCE)

# SFML links its bundled MinGW FreeType, whose folders lie outside the cross-compiler's root where
# its look-up would not search: point it there (and never at the build machine's own headers).
FetchContent_GetProperties(SFML)
if(NOT sfml_POPULATED)
  FetchContent_Populate(SFML)
endif()
set(FREETYPE_INCLUDE_DIR_ft2build ${sfml_SOURCE_DIR}/extlibs/headers/freetype2 CACHE PATH "" FORCE)
set(FREETYPE_INCLUDE_DIR_freetype2 ${sfml_SOURCE_DIR}/extlibs/headers/freetype2 CACHE PATH "" FORCE)
set(FREETYPE_LIBRARY ${sfml_SOURCE_DIR}/extlibs/libs-mingw/x64/libfreetype.a CACHE FILEPATH "" FORCE)
add_subdirectory(${sfml_SOURCE_DIR} ${sfml_BINARY_DIR})

# SFML's headers are a library's, as on Linux where they are system headers: our warnings are
# for our own code.
foreach(module sfml-system sfml-window sfml-graphics)
  get_target_property(dirs ${module} INTERFACE_INCLUDE_DIRECTORIES)
  set_target_properties(${module} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${dirs}")
endforeach()
