# Every screen against a table of malformed answers from the fake server
broker_test(tst_malformedanswers ${CMAKE_CURRENT_LIST_DIR}/tst_malformedanswers.cpp SHARDS 6 TIMEOUT 600 app)
