# The foundation-types pages on combined footings, strap beams and rafts, offscreen.
tolvenar_test(vandrel_pages_11_16_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vandrel_pages_11_16_test.cpp
  LIBS vandrel_pages tolvenar_qt)
