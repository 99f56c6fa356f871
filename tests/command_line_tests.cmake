# The programs' command line: answers and statuses without a display, --page and
# --high-contrast in the real programs under Xvfb.
add_test(NAME command_line COMMAND ${CMAKE_CURRENT_LIST_DIR}/command_line_test.sh $<TARGET_FILE:lorvane>
                                   $<TARGET_FILE:vandrel> $<TARGET_FILE:pagetool>)
set_tests_properties(command_line PROPERTIES TIMEOUT 90)
