# Toolkit-free part of the footing volume: numeric text rules and the step
# actions of the guided strip-footing example. No Qt, so it builds and tests
# on its own.
add_library(lorvane_calc STATIC
  ${CMAKE_CURRENT_LIST_DIR}/numeric_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/numeric_text.h
  ${CMAKE_CURRENT_LIST_DIR}/example_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/example_state.h
  ${CMAKE_CURRENT_LIST_DIR}/step_action.cpp
  ${CMAKE_CURRENT_LIST_DIR}/step_action.h
)
target_include_directories(lorvane_calc PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
target_compile_features(lorvane_calc PUBLIC cxx_std_20)
