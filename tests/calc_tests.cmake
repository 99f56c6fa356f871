# Tests of the footing volume's numeric text rules and guided-example steps.
tolvenar_test(numeric_text_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/numeric_text_test.cpp
  LIBS lorvane_design)
tolvenar_test(step_action_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/step_action_test.cpp
  LIBS lorvane_design)
