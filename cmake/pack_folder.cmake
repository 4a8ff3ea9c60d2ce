# The Windows zip and the portable Linux archive: the install rules' one folder, Driftle/, packed
# by CPack as part of the build, and again only when something in it has changed.
# usage: driftle_pack_folder(GENERATOR EXTENSION NAME TARGET FILE...)
#   writes BUILD/NAME.EXTENSION with CPack's GENERATOR (ZIP, TGZ), built by the target TARGET,
#   after the programs and the FILEs the install rules take.
macro(driftle_pack_folder generator extension name target)
  set(CPACK_GENERATOR ${generator})
  set(CPACK_PACKAGE_NAME driftle)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_FILE_NAME ${name})
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
  # Only the game's own files: SFML's install rules (its headers and libraries) stay out.
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};driftle;driftle;/")
  include(CPack)
  # CPack's own install step must not build "all" again from inside this build.
  set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/${name}.${extension}
    COMMAND ${CMAKE_CPACK_COMMAND} -G ${generator} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
    DEPENDS driftle $<TARGET_FILE:driftle> driftle-demo $<TARGET_FILE:driftle-demo> ${ARGN}
            # (rewritten only when the install rules or the package's settings change)
            ${CMAKE_BINARY_DIR}/cmake_install.cmake ${CMAKE_BINARY_DIR}/CPackConfig.cmake
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Packing ${name}.${extension}")
  add_custom_target(${target} ALL DEPENDS ${CMAKE_BINARY_DIR}/${name}.${extension})
endmacro()
