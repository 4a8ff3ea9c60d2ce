# The Windows build's own part: a self-contained driftle.exe and driftle-demo.exe, the assets
# painted by a native build of the painter, and the zip (build-windows/driftle-VERSION-win64.zip)
# with one folder, Driftle/. The Linux install rules and the Debian package are not part of this build.

# Static C++ runtime, libgcc and winpthreads: the exe needs no DLL beyond Windows' own. Still a
# console program, so that the key list and the D lines go to the console. Stripped, and without
# a link time stamp, so that the same sources give the same exe.
foreach(program driftle driftle-demo)
  target_link_options(${program} PRIVATE -static -s -Wl,--no-insert-timestamp)
endforeach()

# The painter is a build tool: it runs on the build machine, built by the build machine's own
# compiler against Debian's SFML, in a native build of this project inside this build folder.
# Its images are therefore the very bytes the Linux build paints; the font is the same copy.
include(ExternalProject)
set(DRIFTLE_NATIVE_DIR ${CMAKE_BINARY_DIR}/native)
set(DRIFTLE_NATIVE_ASSETS)
foreach(name ${DRIFTLE_ASSET_NAMES})
  list(APPEND DRIFTLE_NATIVE_ASSETS ${DRIFTLE_NATIVE_DIR}/pliki/${name})
endforeach()
if(CMAKE_GENERATOR MATCHES "Makefiles")
  set(DRIFTLE_NATIVE_BUILD $(MAKE) assets)  # shares this build's jobs
else()
  set(DRIFTLE_NATIVE_BUILD ${CMAKE_COMMAND} --build ${DRIFTLE_NATIVE_DIR} --target assets)
endif()
ExternalProject_Add(native_assets
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${DRIFTLE_NATIVE_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DDRIFTLE_TESTS=OFF -DDRIFTLE_WERROR=${DRIFTLE_WERROR}
  BUILD_COMMAND ${DRIFTLE_NATIVE_BUILD}
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${DRIFTLE_NATIVE_ASSETS}
  INSTALL_COMMAND ""
  # The native build must not see this build's cross compilers.
  CMAKE_CACHE_ARGS -DCMAKE_TOOLCHAIN_FILE:FILEPATH=)

set(DRIFTLE_ASSETS ${CMAKE_BINARY_DIR}/pliki)
set(DRIFTLE_WINDOWS_ASSETS)
foreach(name ${DRIFTLE_ASSET_NAMES})
  add_custom_command(
    OUTPUT ${DRIFTLE_ASSETS}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${DRIFTLE_NATIVE_DIR}/pliki/${name} ${DRIFTLE_ASSETS}/${name}
    DEPENDS native_assets ${DRIFTLE_NATIVE_DIR}/pliki/${name})
  list(APPEND DRIFTLE_WINDOWS_ASSETS ${DRIFTLE_ASSETS}/${name})
endforeach()
add_custom_target(assets ALL DEPENDS ${DRIFTLE_WINDOWS_ASSETS})
add_dependencies(driftle assets)
add_dependencies(driftle-demo assets)

# The texts beside the exe, with Windows line ends: what the game is and how to start it, and the
# licences of everything inside driftle.exe and pliki/.
set(DRIFTLE_TEXTS ${CMAKE_BINARY_DIR}/texts)
configure_file(tools/windows/README.txt ${DRIFTLE_TEXTS}/README.txt @ONLY NEWLINE_STYLE WIN32)
configure_file(LICENSE ${DRIFTLE_TEXTS}/LICENSE.txt NEWLINE_STYLE WIN32)
configure_file(${sfml_SOURCE_DIR}/license.md ${DRIFTLE_TEXTS}/SFML-LICENSE.txt NEWLINE_STYLE WIN32)
configure_file(tools/windows/FTL.txt ${DRIFTLE_TEXTS}/FreeType-LICENSE.txt NEWLINE_STYLE WIN32)
configure_file(tools/windows/DejaVu.txt ${DRIFTLE_TEXTS}/DejaVu-LICENSE.txt NEWLINE_STYLE WIN32)
# The time trial, started by a double-click: driftle-demo.exe race, in the game's folder.
configure_file(packaging/time-trial.cmd "${DRIFTLE_TEXTS}/Time Trial.cmd" NEWLINE_STYLE WIN32)
set(DRIFTLE_TEXT_FILES ${DRIFTLE_TEXTS}/README.txt "${DRIFTLE_TEXTS}/Time Trial.cmd"
    ${DRIFTLE_TEXTS}/LICENSE.txt
    ${DRIFTLE_TEXTS}/SFML-LICENSE.txt ${DRIFTLE_TEXTS}/FreeType-LICENSE.txt
    ${DRIFTLE_TEXTS}/DejaVu-LICENSE.txt)

# --- The zip: everything under one folder, Driftle/ ---
install(TARGETS driftle driftle-demo RUNTIME DESTINATION Driftle COMPONENT driftle)
install(FILES ${DRIFTLE_DEMOS} DESTINATION Driftle/demos COMPONENT driftle)
install(FILES ${DRIFTLE_WINDOWS_ASSETS} DESTINATION Driftle/pliki COMPONENT driftle)
install(FILES ${DRIFTLE_TEXT_FILES} DESTINATION Driftle COMPONENT driftle)

include(cmake/pack_folder.cmake)
driftle_pack_folder(ZIP zip driftle-${PROJECT_VERSION}-win64 zip ${DRIFTLE_DEMOS}
                    ${DRIFTLE_WINDOWS_ASSETS} ${DRIFTLE_TEXT_FILES})
