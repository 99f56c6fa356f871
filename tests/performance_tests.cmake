# The latency trace, offscreen. Speed itself is measured by the benchmarks (tools/), not here.
find_package(Qt6 REQUIRED COMPONENTS Test)
tolvenar_test(trace_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/trace_test.cpp
  LIBS lorvane_pages tolvenar_qt Qt6::Test)
tolvenar_test(partial_paint_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/partial_paint_test.cpp
  LIBS lorvane_pages vandrel_pages tolvenar_qt)
tolvenar_test(warm_up_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/warm_up_test.cpp
  LIBS lorvane_pages vandrel_pages tolvenar_qt)
