# The foundation-types volume's text: its spelling, and the text conventions of its pages.
tolvenar_test(vandrel_prose_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vandrel_prose_test.cpp
  LIBS vandrel_pages)
target_compile_definitions(vandrel_prose_test PRIVATE VANDREL_WORDS="${PROJECT_SOURCE_DIR}/vandrel/pages/words.txt")
tolvenar_test(vandrel_text_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vandrel_text_test.cpp
  LIBS vandrel_pages tolvenar_qt)
