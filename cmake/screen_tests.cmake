# The tests of driftle-demo's screen and sound, and of where both programs open their windows
# (tests/screen/). Included from tests/CMakeLists.txt.
add_test(NAME e2e_window_place
         COMMAND ${PROJECT_SOURCE_DIR}/tests/screen/window_place.sh $<TARGET_FILE:driftle>
                 ${CMAKE_BINARY_DIR}/pliki $<TARGET_FILE:wm_close> $<TARGET_FILE:xshot>
                 $<TARGET_FILE:driftle-demo>)
set_tests_properties(e2e_window_place PROPERTIES TIMEOUT 180 LABELS e2e)
