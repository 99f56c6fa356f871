# The foundation-types pages on piles, piers and caissons and on the choice of foundation,
# offscreen.
tolvenar_test(vandrel_pages_17_20_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vandrel_pages_17_20_test.cpp
  LIBS vandrel_pages tolvenar_qt)
