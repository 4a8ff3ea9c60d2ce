# SFML for the Windows build: 2.5.1 from source, static (cmake/sfml_source.cmake), linked with
# its bundled MinGW FreeType.
include(${CMAKE_CURRENT_LIST_DIR}/sfml_source.cmake)

# SFML links its bundled MinGW FreeType, whose folders lie outside the cross-compiler's root where
# its look-up would not search: point it there (and never at the build machine's own headers).
set(FREETYPE_INCLUDE_DIR_ft2build ${sfml_SOURCE_DIR}/extlibs/headers/freetype2 CACHE PATH "" FORCE)
set(FREETYPE_INCLUDE_DIR_freetype2 ${sfml_SOURCE_DIR}/extlibs/headers/freetype2 CACHE PATH "" FORCE)
set(FREETYPE_LIBRARY ${sfml_SOURCE_DIR}/extlibs/libs-mingw/x64/libfreetype.a CACHE FILEPATH "" FORCE)
driftle_add_sfml()
