# Every screen against a table of malformed answers from the fake server
broker_test(tst_malformedanswers ${CMAKE_CURRENT_LIST_DIR}/tst_malformedanswers.cpp app)
# Every screen against every malformed answer takes a few minutes under the sanitizers.
set_tests_properties(tst_malformedanswers screen_gallery PROPERTIES TIMEOUT 1200)
# QtTest's own watchdog (five minutes a test function) gets the same room as ctest:
# the list of 100,000 records runs close to five minutes on a busy machine.
set_property(TEST tst_malformedanswers APPEND PROPERTY ENVIRONMENT QTEST_FUNCTION_TIMEOUT=1150000)
