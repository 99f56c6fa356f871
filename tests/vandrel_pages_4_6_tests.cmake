# The foundation-types volume's pages 4 to 6: captions, the keyword overlay and the random-dot
# texture of page 5, and pixel probes of their renders.
tolvenar_test(vandrel_pages_4_6_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vandrel_pages_4_6_test.cpp
  LIBS vandrel_pages tolvenar_qt)
