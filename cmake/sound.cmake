# driftle-demo's sounds: the cues made at build time by our own tool (tools/sound/make_sounds.cpp)
# into sounds/ beside pliki/, and played through SFML's audio module (OpenAL Soft). Builds whose
# SFML is compiled without audio (the Windows zip, the portable archive, and any build of SFML
# from source: cmake/sfml_source.cmake) compile a silent stand-in instead.
if(WIN32 OR DRIFTLE_PORTABLE OR NOT TARGET sfml-graphics)
  set(DRIFTLE_SOUND_DEFAULT OFF)
else()
  set(DRIFTLE_SOUND_DEFAULT ON)
endif()
option(DRIFTLE_SOUND "driftle-demo plays sounds (SFML's audio module and OpenAL)" ${DRIFTLE_SOUND_DEFAULT})
if(DRIFTLE_SOUND)
  find_package(SFML 2.5 QUIET COMPONENTS audio)
  find_package(OpenAL QUIET)
  if(NOT TARGET sfml-audio OR NOT OPENAL_FOUND)
    message(STATUS "No SFML audio module or OpenAL headers: driftle-demo is built silent")
    set(DRIFTLE_SOUND OFF CACHE BOOL "" FORCE)
  endif()
endif()

# The sound module, linked by driftle-demo alone: the game itself stays silent.
add_library(driftle_sound STATIC src/window/sound.cpp)
target_link_libraries(driftle_sound PUBLIC driftle_window driftle_trial)
driftle_warnings(driftle_sound)
target_link_libraries(driftle-demo PRIVATE driftle_sound)

set(DRIFTLE_SOUND_NAMES start.wav gate.wav death.wav win.wav best.wav)
set(DRIFTLE_SOUND_FILES)
if(DRIFTLE_SOUND)
  target_compile_definitions(driftle_sound PRIVATE DRIFTLE_SOUND)
  target_include_directories(driftle_sound PRIVATE ${OPENAL_INCLUDE_DIR})
  target_link_libraries(driftle_sound PRIVATE sfml-audio ${OPENAL_LIBRARY})

  add_executable(make_sounds tools/sound/make_sounds.cpp)
  driftle_warnings(make_sounds)
  set(DRIFTLE_SOUND_FILES ${DRIFTLE_SOUND_NAMES})
  list(TRANSFORM DRIFTLE_SOUND_FILES PREPEND ${CMAKE_BINARY_DIR}/sounds/)
  add_custom_command(
    OUTPUT ${DRIFTLE_SOUND_FILES}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/sounds
    COMMAND make_sounds ${CMAKE_BINARY_DIR}/sounds
    DEPENDS make_sounds
    COMMENT "Making the trial's sounds")
  add_custom_target(sounds ALL DEPENDS ${DRIFTLE_SOUND_FILES})
  add_dependencies(driftle-demo sounds)
endif()
