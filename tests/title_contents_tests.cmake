# The title pages (lattice, shadows, backdrop panel) and the contents pages (entries,
# highlight, letters) of both volumes: logic on the fake toolkit, pixels offscreen.
tolvenar_test(title_page_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/title_page_test.cpp
  LIBS lorvane_pages vandrel_pages tolvenar_qt)
tolvenar_test(contents_page_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/contents_page_test.cpp
  LIBS lorvane_pages vandrel_pages tolvenar_qt)
