# The guided strip-footing example (page 10 of the footing volume): driven through the page on
# the fake toolkit, one offscreen render probe, and the real program under Xvfb.
tolvenar_test(guided_example_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/guided_example_test.cpp
  LIBS lorvane_pages tolvenar_qt)
add_test(NAME e2e_guided_example COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e_guided_example.sh $<TARGET_FILE:lorvane>)
set_tests_properties(e2e_guided_example PROPERTIES TIMEOUT 90)
