# The portable Linux build's own part (scripts/linux builds it inside an old Debian root): one
# folder, Driftle/, packed into driftle-<version>-linux-<processor>.tar.gz, that runs unpacked
# anywhere on a desktop Linux. Its binaries link SFML (static, from source) and the C++ runtime
# in, and need only libraries that every desktop has: the C library, X11, OpenGL, udev, FreeType.
# The Debian install rules and package are not part of this build.

# The images are painted on the build machine by a native build (scripts/linux), so that they are
# the very bytes of every other build; they come in with the font, in one folder.
set(DRIFTLE_PAINTED_ASSETS "" CACHE PATH "The folder of the five painted assets (scripts/linux)")
foreach(name ${DRIFTLE_ASSET_NAMES})
  if(NOT EXISTS "${DRIFTLE_PAINTED_ASSETS}/${name}")
    message(FATAL_ERROR "DRIFTLE_PAINTED_ASSETS: no ${name} in '${DRIFTLE_PAINTED_ASSETS}'")
  endif()
endforeach()

# The C++ runtime and libgcc linked in (the system's may be older than the compiler's); libraries
# that nothing calls are not asked for; stripped.
foreach(program driftle driftle-demo)
  target_link_options(${program} PRIVATE -static-libstdc++ -static-libgcc -s LINKER:--as-needed
                      LINKER:-z,relro,-z,now)
endforeach()

set(DRIFTLE_ASSETS ${CMAKE_BINARY_DIR}/pliki)
set(DRIFTLE_PORTABLE_ASSETS)
foreach(name ${DRIFTLE_ASSET_NAMES})
  add_custom_command(
    OUTPUT ${DRIFTLE_ASSETS}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${DRIFTLE_PAINTED_ASSETS}/${name} ${DRIFTLE_ASSETS}/${name}
    DEPENDS ${DRIFTLE_PAINTED_ASSETS}/${name})
  list(APPEND DRIFTLE_PORTABLE_ASSETS ${DRIFTLE_ASSETS}/${name})
endforeach()
add_custom_target(assets ALL DEPENDS ${DRIFTLE_PORTABLE_ASSETS})

# The commands driftle and driftle-demo at the folder's top: each enters the folder (where pliki/
# is) and runs its binary in bin/, from wherever it is called and through links.
set(DRIFTLE_LAUNCHERS)
foreach(program driftle driftle-demo)
  set(DRIFTLE_PROGRAM ${program})
  set(DRIFTLE_LAUNCHER_TO_DATA .)
  set(DRIFTLE_LAUNCHER_TO_PROGRAM bin/${program})
  configure_file(packaging/launcher.in ${CMAKE_BINARY_DIR}/launchers/${program} @ONLY)
  list(APPEND DRIFTLE_LAUNCHERS ${CMAKE_BINARY_DIR}/launchers/${program})
endforeach()
# And the time trial's: driftle-demo race.
configure_file(packaging/time-trial.in ${CMAKE_BINARY_DIR}/launchers/time-trial COPYONLY)
list(APPEND DRIFTLE_LAUNCHERS ${CMAKE_BINARY_DIR}/launchers/time-trial)

# The player's README and the licences of everything in the folder: the game's, SFML's (linked
# in) and the font's. FreeType and the X11 and OpenGL libraries are the system's own.
set(DRIFTLE_TEXTS ${CMAKE_BINARY_DIR}/texts)
configure_file(tools/linux/README.txt ${DRIFTLE_TEXTS}/README.txt @ONLY)
configure_file(LICENSE ${DRIFTLE_TEXTS}/LICENSE.txt COPYONLY)
configure_file(${sfml_SOURCE_DIR}/license.md ${DRIFTLE_TEXTS}/SFML-LICENSE.txt COPYONLY)
configure_file(tools/windows/DejaVu.txt ${DRIFTLE_TEXTS}/DejaVu-LICENSE.txt COPYONLY)
set(DRIFTLE_TEXT_FILES ${DRIFTLE_TEXTS}/README.txt ${DRIFTLE_TEXTS}/LICENSE.txt
    ${DRIFTLE_TEXTS}/SFML-LICENSE.txt ${DRIFTLE_TEXTS}/DejaVu-LICENSE.txt)

# --- The archive: everything under one folder, Driftle/ ---
install(TARGETS driftle driftle-demo RUNTIME DESTINATION Driftle/bin COMPONENT driftle)
install(PROGRAMS ${DRIFTLE_LAUNCHERS} DESTINATION Driftle COMPONENT driftle)
install(FILES ${DRIFTLE_DEMOS} DESTINATION Driftle/demos COMPONENT driftle)
install(FILES ${DRIFTLE_PORTABLE_ASSETS} DESTINATION Driftle/pliki COMPONENT driftle)
install(FILES ${DRIFTLE_TEXT_FILES} DESTINATION Driftle COMPONENT driftle)

include(cmake/pack_folder.cmake)
driftle_pack_folder(TGZ tar.gz driftle-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR} archive
                    ${DRIFTLE_DEMOS} ${DRIFTLE_PORTABLE_ASSETS} ${DRIFTLE_LAUNCHERS}
                    ${DRIFTLE_TEXT_FILES})
