# The case studies (pages 21 to 24): panel links, detail panels and their closing on the fake
# toolkit; captions, boring logs and panels rendered offscreen.
tolvenar_test(vandrel_case_studies_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vandrel_case_studies_test.cpp
  LIBS vandrel_pages tolvenar_qt)
