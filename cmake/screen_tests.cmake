# The tests of driftle-demo's screen and sound, and of where both programs open their windows
# (tests/screen/). Included from tests/CMakeLists.txt.
add_test(NAME e2e_window_place
         COMMAND ${PROJECT_SOURCE_DIR}/tests/screen/window_place.sh $<TARGET_FILE:driftle>
                 ${CMAKE_BINARY_DIR}/pliki $<TARGET_FILE:wm_close> $<TARGET_FILE:xshot>
                 $<TARGET_FILE:driftle-demo>)
set_tests_properties(e2e_window_place PROPERTIES TIMEOUT 180 LABELS e2e)
if(DRIFTLE_SOUND)
  add_test(NAME e2e_trial_sound
           COMMAND ${PROJECT_SOURCE_DIR}/tests/screen/trial_sound.sh $<TARGET_FILE:driftle-demo>
                   ${CMAKE_BINARY_DIR}/pliki $<TARGET_FILE:wm_close> $<TARGET_FILE:xshot>)
  set_tests_properties(e2e_trial_sound PROPERTIES TIMEOUT 180 LABELS e2e)
endif()

add_executable(driftle_screen_unit ${PROJECT_SOURCE_DIR}/tests/screen/screen_test.cpp)
target_link_libraries(driftle_screen_unit PRIVATE driftle_support driftle_sound GTest::gtest
                                                  GTest::gtest_main)
driftle_warnings(driftle_screen_unit)
gtest_discover_tests(driftle_screen_unit WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                     DISCOVERY_TIMEOUT 30 PROPERTIES LABELS unit)

if(DRIFTLE_SOUND)
  add_test(NAME sounds_made
           COMMAND ${PROJECT_SOURCE_DIR}/tests/screen/sounds_made.sh $<TARGET_FILE:make_sounds>
                   ${CMAKE_BINARY_DIR}/sounds)
  set_tests_properties(sounds_made PROPERTIES LABELS unit TIMEOUT 60)
endif()
