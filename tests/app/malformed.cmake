# Every screen against a table of malformed answers from the fake server
broker_test(tst_malformedanswers ${CMAKE_CURRENT_LIST_DIR}/tst_malformedanswers.cpp app)
# Every screen against every malformed answer takes a few minutes under the sanitizers.
set_tests_properties(tst_malformedanswers screen_gallery PROPERTIES TIMEOUT 1200)
