# The calculators of the footing volume: alone, and wired into their pages.
tolvenar_test(coefficients_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/coefficients_test.cpp
  LIBS lorvane_design)
tolvenar_test(base_thickness_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/base_thickness_test.cpp
  LIBS lorvane_design)
tolvenar_test(calc_pages_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/calc_pages_test.cpp
  LIBS lorvane_pages tolvenar_qt)
