# The case studies (pages 21 to 24): panel links, detail panels and their closing on the fake
# toolkit; captions, boring logs and panels rendered offscreen.
tolvenar_test(vandrel_case_studies_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vandrel_case_studies_test.cpp
  LIBS vandrel_pages tolvenar_qt)
# The real program under Xvfb: a panel opened from its link and closed by a double click.
add_test(NAME e2e_case_study COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e_case_study.sh $<TARGET_FILE:vandrel>)
set_tests_properties(e2e_case_study PROPERTIES TIMEOUT 90)
