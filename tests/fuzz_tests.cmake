# libFuzzer targets of the numeric text and the guided example's steps (clang, TOLVENAR_FUZZ).
# Each has a short smoke run in the test suite; longer runs are in the README.
if(TOLVENAR_FUZZ)
  foreach(target numeric_text_fuzz step_action_fuzz)
    add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/fuzz/${target}.cpp)
    target_link_libraries(${target} PRIVATE lorvane_design)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    add_test(NAME ${target}_smoke COMMAND ${target} -max_total_time=20 -timeout=10 -max_len=4096
      -dict=${CMAKE_CURRENT_LIST_DIR}/fuzz/numeric_text.dict)
    set_tests_properties(${target}_smoke PROPERTIES TIMEOUT 120 LABELS fuzz)
  endforeach()
endif()
