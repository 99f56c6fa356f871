find_package(Qt6 REQUIRED COMPONENTS Test)

# The drop-down lists typed into with real key events, offscreen.
tolvenar_test(drop_down_list_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/drop_down_list_test.cpp
  LIBS lorvane_pages tolvenar_qt Qt6::Test)

# Start-up faults a user meets (no display, no platform plugin, missing fonts).
add_test(NAME startup_faults COMMAND ${CMAKE_CURRENT_LIST_DIR}/startup_faults_test.sh
  $<TARGET_FILE:lorvane> $<TARGET_FILE:vandrel> $<TARGET_FILE:pagetool>)
# The window system closing a page window, with and without a window manager.
foreach(volume lorvane vandrel)
  add_test(NAME e2e_window_close_${volume} COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e_window_close.sh $<TARGET_FILE:${volume}>)
  set_tests_properties(e2e_window_close_${volume} PROPERTIES TIMEOUT 60)
endforeach()

# The soak: random use of each volume with its invariants checked after every action. A
# bounded run here; the README says how to run a long one.
foreach(volume lorvane vandrel)
  add_test(NAME soak_${volume} COMMAND soak ${volume} --seed 1 --actions 4000)
  set_tests_properties(soak_${volume} PROPERTIES TIMEOUT 600)
endforeach()

# Every reachable page of each volume in the real program under Xvfb, read from screenshots;
# hover, the calculators, a detail panel and Exit.
foreach(volume lorvane vandrel)
  add_test(NAME e2e_pages_${volume} COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e_pages.sh ${volume}
    $<TARGET_FILE:${volume}> $<TARGET_FILE:pagetool> $<TARGET_FILE:soak>)
  set_tests_properties(e2e_pages_${volume} PROPERTIES TIMEOUT 480)
endforeach()
