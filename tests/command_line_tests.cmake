# The programs' command line: answers and statuses without a display, --page and
# --high-contrast in the real programs under Xvfb.
add_test(NAME command_line COMMAND ${CMAKE_CURRENT_LIST_DIR}/command_line_test.sh $<TARGET_FILE:lorvane>
                                   $<TARGET_FILE:vandrel> $<TARGET_FILE:pagetool>)
set_tests_properties(command_line PROPERTIES TIMEOUT 90)
# The windows' class and icon, and the desktop's high-contrast setting from a stand-in portal.
add_executable(fake_settings_portal ${CMAKE_CURRENT_LIST_DIR}/fake_settings_portal.cpp)
target_link_libraries(fake_settings_portal PRIVATE Qt6::DBus)
add_test(NAME e2e_desktop COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e_desktop.sh $<TARGET_FILE:lorvane> $<TARGET_FILE:vandrel>
                                  $<TARGET_FILE:pagetool> $<TARGET_FILE:fake_settings_portal>)
set_tests_properties(e2e_desktop PROPERTIES TIMEOUT 90)
