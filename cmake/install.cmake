# Installation in Debian's layout for games, under any prefix, and the Debian package (cpack).

# Commands in games/, the binaries (architecture-dependent) in lib/games/driftle/, the data
# (pliki/) in share/games/driftle/. Every path is relative to the prefix: the launchers find the
# other folders from their own place.
include(GNUInstallDirs)
set(DRIFTLE_INSTALL_BIN_DIR games)
set(DRIFTLE_INSTALL_LIB_DIR lib/games/driftle)
set(DRIFTLE_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/driftle)
set(DRIFTLE_INSTALL_MAN_DIR ${CMAKE_INSTALL_MANDIR}/man6)
set(DRIFTLE_INSTALL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/driftle)
set(DRIFTLE_APP_ID org.driftle.driftle)
set(DRIFTLE_MAINTAINER "Driftle maintainers <maintainers@driftle.example.org>")
set(DRIFTLE_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)

# The release of this version is dated by the last commit when the source is a git checkout (so
# that a build of the same commit is the same), else by the time of configuring.
execute_process(COMMAND git log -1 --format=%cD%n%cs
                WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                OUTPUT_VARIABLE release_dates OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE git_status ERROR_QUIET)
if(git_status EQUAL 0 AND release_dates MATCHES "^([^\n]+)\n([0-9-]+)$")
  set(DRIFTLE_RELEASE_DATE ${CMAKE_MATCH_1})
  set(DRIFTLE_RELEASE_DAY ${CMAKE_MATCH_2})
else()
  string(TIMESTAMP DRIFTLE_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
  string(TIMESTAMP DRIFTLE_RELEASE_DAY "%Y-%m-%d" UTC)
endif()

# gzip -9n: Debian's compression for man pages and changelogs, without a name or a time stamp.
function(driftle_gzip source output)
  get_filename_component(name ${source} NAME)
  add_custom_command(
    OUTPUT ${output}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
    COMMAND gzip -9nf ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${name}")
endfunction()

# Debian's default hardening for an installed program (no effect on the arithmetic).
function(driftle_harden target)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT DRIFTLE_SANITIZE)
    target_compile_options(${target} PRIVATE -fstack-protector-strong
      $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
    target_link_options(${target} PRIVATE LINKER:-z,relro,-z,now)
  endif()
endfunction()

# Installs the program built by TARGET as a game: its binary in the binaries' folder, a launcher
# command of the same name that enters the data folder and runs it there, and its man page
# packaging/TARGET.6.in (section 6, compressed).
function(driftle_install_program target)
  set(DRIFTLE_PROGRAM ${target})
  file(RELATIVE_PATH DRIFTLE_LAUNCHER_TO_DATA /prefix/${DRIFTLE_INSTALL_BIN_DIR}
       /prefix/${DRIFTLE_INSTALL_DATA_DIR})
  file(RELATIVE_PATH DRIFTLE_LAUNCHER_TO_PROGRAM /prefix/${DRIFTLE_INSTALL_BIN_DIR}
       /prefix/${DRIFTLE_INSTALL_LIB_DIR}/${target})
  configure_file(${DRIFTLE_PACKAGING}/launcher.in ${CMAKE_BINARY_DIR}/bin/${target} @ONLY)
  install(TARGETS ${target} RUNTIME DESTINATION ${DRIFTLE_INSTALL_LIB_DIR})
  install(PROGRAMS ${CMAKE_BINARY_DIR}/bin/${target} DESTINATION ${DRIFTLE_INSTALL_BIN_DIR})
  # The manual, with this version and its date.
  configure_file(${DRIFTLE_PACKAGING}/${target}.6.in ${CMAKE_BINARY_DIR}/man-src/${target}.6 @ONLY)
  set(man ${CMAKE_BINARY_DIR}/man/${target}.6)
  driftle_gzip(${CMAKE_BINARY_DIR}/man-src/${target}.6 ${man})
  add_custom_target(${target}_man ALL DEPENDS ${man}.gz)
  install(FILES ${man}.gz DESTINATION ${DRIFTLE_INSTALL_MAN_DIR})
  driftle_harden(${target})
endfunction()

# The game logic is linked into every program.
foreach(library driftle_sim driftle_platform driftle_trial driftle_window)
  driftle_harden(${library})
endforeach()
driftle_install_program(driftle)
driftle_install_program(driftle-demo)
include(cmake/records_install.cmake)
install(FILES ${DRIFTLE_IMAGES} ${DRIFTLE_FONT} DESTINATION ${DRIFTLE_INSTALL_DATA_DIR}/pliki)
install(FILES ${DRIFTLE_DEMOS} DESTINATION ${DRIFTLE_INSTALL_DATA_DIR}/demos)
if(DRIFTLE_SOUND_FILES)
  install(FILES ${DRIFTLE_SOUND_FILES} DESTINATION ${DRIFTLE_INSTALL_DATA_DIR}/sounds)
endif()
# Two entries in the desktop's game menu: the game, and the time trial (driftle-demo race).
install(FILES ${DRIFTLE_PACKAGING}/${DRIFTLE_APP_ID}.desktop
              ${DRIFTLE_PACKAGING}/${DRIFTLE_APP_ID}.TimeTrial.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DRIFTLE_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)

# AppStream metadata for software centres, with this version as its release.
configure_file(${DRIFTLE_PACKAGING}/${DRIFTLE_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/metainfo/${DRIFTLE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/metainfo/${DRIFTLE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The copyright file (machine-readable, naming the font package) and a Debian changelog of this
# version (a native package's).
configure_file(${DRIFTLE_PACKAGING}/copyright.in ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)
configure_file(${DRIFTLE_PACKAGING}/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog.in @ONLY)
driftle_gzip(${CMAKE_BINARY_DIR}/doc/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog)
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${DRIFTLE_INSTALL_DOC_DIR})

# --- The Debian package ---
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME driftle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${DRIFTLE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Steer a bubble through a field of spikes")
# Lines within 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "A small arcade game: steer a translucent bubble with the arrow keys through a
scrolling level of 100 spikes, from its bottom left to its top right corner.
The arrows only change the bubble's velocity, and nothing slows it down by
itself; a spike that comes too close restarts the run, and a clock counts
its seconds.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# Before the package is built: the programs lose the sections that Debian strips too, and the
# font becomes a link to the one of the font package instead of a copy.
configure_file(${DRIFTLE_PACKAGING}/package_strip.cmake.in
               ${CMAKE_BINARY_DIR}/package_strip.cmake @ONLY)
configure_file(${DRIFTLE_PACKAGING}/package_font_link.cmake.in
               ${CMAKE_BINARY_DIR}/package_font_link.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/package_strip.cmake
                            ${CMAKE_BINARY_DIR}/package_font_link.cmake)
# The libraries' packages come from dpkg-shlibdeps (dpkg-dev) on the binary; the font is a link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS ${DRIFTLE_FONT_PACKAGE})
include(CPack)
