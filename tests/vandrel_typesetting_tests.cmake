# The foundation-types volume's typesetting as rendered offscreen: the leading of its Arabic
# paragraphs and notes, and the header captions of its boring logs.
tolvenar_test(vandrel_typesetting_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vandrel_typesetting_test.cpp
  LIBS vandrel_pages tolvenar_qt)
