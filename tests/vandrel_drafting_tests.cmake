# Drafting checks over the figures of the foundation-types pages, and the title pages'
# logo, offscreen.
tolvenar_test(vandrel_drafting_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vandrel_drafting_test.cpp
  LIBS lorvane_pages vandrel_pages tolvenar_qt)
