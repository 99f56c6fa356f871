# The handout tool: book order, and the PDF it writes read back with poppler-utils.
tolvenar_test(handout_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/handout_test.cpp
  LIBS lorvane_pages vandrel_pages Qt6::Core)
target_compile_definitions(handout_test PRIVATE HANDOUT_TOOL="$<TARGET_FILE:handout>")
add_dependencies(handout_test handout)
