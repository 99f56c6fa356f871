# Elements centred on a run of another caption, offscreen.
tolvenar_test(text_run_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_run_test.cpp LIBS tolvenar_qt)
