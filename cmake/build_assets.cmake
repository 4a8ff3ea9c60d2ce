# pliki/ laid out beside the binary: the font copied, the images painted by tools/art/, and the
# shipped demos beside it, as in an install.

set(DRIFTLE_ASSETS ${CMAKE_BINARY_DIR}/pliki)

# The font is Debian's DejaVu Sans Condensed Bold (fonts-dejavu-extra), copied in at build time:
# the condensed cut keeps the goal text inside the window at the texts' size.
set(DRIFTLE_FONT_FILE DejaVuSansCondensed-Bold.ttf)
set(DRIFTLE_FONT_PACKAGE fonts-dejavu-extra)
find_file(DRIFTLE_FONT_SOURCE ${DRIFTLE_FONT_FILE}
  PATHS /usr/share/fonts /usr/local/share/fonts
  # Debian's and Ubuntu's folder, older Fedora's, Arch's, Fedora's, openSUSE's.
  PATH_SUFFIXES truetype/dejavu dejavu TTF dejavu-sans-fonts truetype
  DOC "A condensed bold sans TrueType font for the on-screen texts")
if(NOT DRIFTLE_FONT_SOURCE)
  message(FATAL_ERROR "${DRIFTLE_FONT_FILE} not found: install the ${DRIFTLE_FONT_PACKAGE} package")
endif()
set(DRIFTLE_FONT ${DRIFTLE_ASSETS}/${DRIFTLE_ASSET_FONT})
add_custom_command(
  OUTPUT ${DRIFTLE_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DRIFTLE_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E copy ${DRIFTLE_FONT_SOURCE} ${DRIFTLE_FONT}
  DEPENDS ${DRIFTLE_FONT_SOURCE}
  COMMENT "Copying the font")

# The painter, a build tool. It reads the spike field from the game's logic, to paint the spikes'
# kill discs and keep the level's marks clear of them, and sets the level's key legend in the
# game's font with FreeType (libfreetype-dev).
find_package(Freetype REQUIRED)
add_executable(make_assets
  tools/art/make_assets.cpp
  tools/art/canvas.cpp
  tools/art/text.cpp
  tools/art/level.cpp
  tools/art/deep.cpp
  tools/art/sprites.cpp)
target_link_libraries(make_assets PRIVATE driftle_window Freetype::Freetype)
driftle_warnings(make_assets)

set(DRIFTLE_IMAGES ${DRIFTLE_ASSET_IMAGES})
list(TRANSFORM DRIFTLE_IMAGES PREPEND ${DRIFTLE_ASSETS}/)
set(DRIFTLE_ICON ${CMAKE_BINARY_DIR}/driftle.png)
add_custom_command(
  OUTPUT ${DRIFTLE_IMAGES} ${DRIFTLE_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DRIFTLE_ASSETS}
  COMMAND make_assets ${DRIFTLE_ASSETS} ${DRIFTLE_FONT} ${DRIFTLE_ICON}
  DEPENDS make_assets ${DRIFTLE_FONT}
  COMMENT "Painting the game's images")

add_custom_target(assets ALL DEPENDS ${DRIFTLE_IMAGES} ${DRIFTLE_ICON} ${DRIFTLE_FONT})
add_dependencies(driftle assets)
add_dependencies(driftle-demo assets)

# The shipped demos lie in demos/ beside pliki/, in the build folder as in an install, where
# driftle-demo finds them by name.
set(DRIFTLE_BUILD_DEMOS)
foreach(demo ${DRIFTLE_DEMOS})
  get_filename_component(name ${demo} NAME)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/demos/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${demo} ${CMAKE_BINARY_DIR}/demos/${name}
    DEPENDS ${demo})
  list(APPEND DRIFTLE_BUILD_DEMOS ${CMAKE_BINARY_DIR}/demos/${name})
endforeach()
add_custom_target(demos ALL DEPENDS ${DRIFTLE_BUILD_DEMOS})
add_dependencies(driftle-demo demos)
