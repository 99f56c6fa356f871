# The web edition: its own folder of tests (calculators under node, the sites in chromium).
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/web ${CMAKE_CURRENT_BINARY_DIR}/web)
