# Toolkit-free part of the footing volume: numeric text rules, the step
# actions of the guided strip-footing example, the working-stress coefficient
# calculator and the P.C. base thickness calculator. No Qt, so it builds and tests
# on its own.
add_library(lorvane_calc STATIC
  ${CMAKE_CURRENT_LIST_DIR}/numeric_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numeric_text.h
  ${CMAKE_CURRENT_LIST_DIR}/example_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/example_state.h
  ${CMAKE_CURRENT_LIST_DIR}/step_action.cpp
  ${CMAKE_CURRENT_LIST_DIR}/step_action.h
  ${CMAKE_CURRENT_LIST_DIR}/coefficients.cpp
  ${CMAKE_CURRENT_LIST_DIR}/coefficients.h
  ${CMAKE_CURRENT_LIST_DIR}/base_thickness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/base_thickness.h
)
target_include_directories(lorvane_calc PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
target_compile_features(lorvane_calc PUBLIC cxx_std_20)
# Every result must be the same whatever the target: a compiler free to fuse a multiply and an
# add (x86-64-v3, aarch64) would round x * k + 0.5 once instead of twice, and halves that lie a
# hair off in binary would round the other way.
target_compile_options(lorvane_calc PUBLIC -ffp-contract=off)
