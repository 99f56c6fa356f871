# The Qt toolkit, offscreen.
find_package(Fontconfig REQUIRED)
tolvenar_test(rendering_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/rendering_test.cpp
  LIBS lorvane_pages vandrel_pages tolvenar_qt Fontconfig::Fontconfig GTest::gmock)

# The page tool, and the real program under Xvfb driven by xdotool.
add_test(NAME pagetool_test COMMAND ${CMAKE_CURRENT_LIST_DIR}/pagetool_test.sh $<TARGET_FILE:pagetool>)
add_test(NAME e2e_lorvane COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e_lorvane.sh $<TARGET_FILE:lorvane>)
set_tests_properties(e2e_lorvane PROPERTIES TIMEOUT 60)
