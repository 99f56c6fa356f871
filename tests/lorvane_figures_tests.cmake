# The figure kit, and the footing volume's text-and-figure pages (3, 5, 6, 9) built with it.
tolvenar_test(figure_kit_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/figure_kit_test.cpp
  LIBS tolvenar_core)
tolvenar_test(lorvane_pages_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lorvane_pages_test.cpp
  LIBS lorvane_pages tolvenar_qt)
