# The cycling picture banner.
broker_test(tst_cyclebanner ${CMAKE_CURRENT_LIST_DIR}/tst_cyclebanner.cpp)
