find_package(Qt6 REQUIRED COMPONENTS Test)

# The drop-down lists typed into with real key events, offscreen.
tolvenar_test(drop_down_list_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/drop_down_list_test.cpp
  LIBS lorvane_pages tolvenar_qt Qt6::Test)
