# The records service installed beside the game's programs: driftle-records as a command with its
# man page, and driftle-verify, which only the service starts, beside its binary.
if(DRIFTLE_RECORDS)
  driftle_install_program(driftle-records)
  install(TARGETS driftle-verify RUNTIME DESTINATION ${DRIFTLE_INSTALL_LIB_DIR})
  driftle_harden(driftle-verify)
  driftle_harden(driftle_records)
endif()
