# Elements centred on a run of another caption, offscreen.
tolvenar_test(text_run_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_run_test.cpp LIBS tolvenar_qt)

# The foundation-types volume's pages 7 to 10: captions, right-to-left text, Arabic decimals,
# the diameter signs of the reinforcement note, pixel probes and layout of their renders.
tolvenar_test(vandrel_pages_7_10_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vandrel_pages_7_10_test.cpp
  LIBS vandrel_pages tolvenar_qt)
