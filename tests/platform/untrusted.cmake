# Server texts kept short and laid out once; the overall deadline of a request
broker_test(tst_untrusted ${CMAKE_CURRENT_LIST_DIR}/tst_untrusted.cpp)
