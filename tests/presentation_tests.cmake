# Pages on screens of other pixel ratios, rendered by the page tool.
tolvenar_test(presentation_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/presentation_test.cpp
  LIBS lorvane_pages Qt6::Gui)
target_compile_definitions(presentation_test PRIVATE PAGE_TOOL="$<TARGET_FILE:pagetool>")
add_dependencies(presentation_test pagetool)
# The real program on a screen smaller than the canvas, under Xvfb.
add_test(NAME e2e_small_screen COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e_small_screen.sh $<TARGET_FILE:lorvane>)
set_tests_properties(e2e_small_screen PROPERTIES TIMEOUT 90)
