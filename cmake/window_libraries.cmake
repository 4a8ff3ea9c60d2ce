# The libraries under the window layer: SFML (the system's, else built from source), X11 and
# OpenGL.
if(WIN32)
  # The Windows build (cross-compiled with MinGW-w64, see scripts/windows) brings its own SFML.
  include(cmake/windows_sfml.cmake)
elseif(DRIFTLE_PORTABLE)
  include(cmake/sfml_source.cmake)
  driftle_add_sfml()
else()
  # The system's SFML 2.5 where there is one, else SFML 2.5.1 built from source with the game.
  find_package(SFML 2.5 QUIET COMPONENTS graphics window system)
  if(NOT SFML_FOUND)
    message(STATUS "No SFML 2.5 on this system: SFML 2.5.1 is built from source, static")
    include(cmake/sfml_source.cmake)
    driftle_add_sfml()
  endif()
endif()
if(NOT WIN32 AND NOT APPLE)
  # The programs ask the X server themselves whether a window can be opened at all.
  find_package(X11 REQUIRED)
endif()
# driftle-demo's screen copies the picture from its window itself (src/window/screen.cpp): the
# OpenGL library that SFML's graphics link too (libGL, not GLVND's libOpenGL, on Linux).
set(OpenGL_GL_PREFERENCE LEGACY)
find_package(OpenGL REQUIRED)
