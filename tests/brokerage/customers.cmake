# Customer lists, customer search and the customer detail with its time line.
broker_test(tst_customerlists ${CMAKE_CURRENT_LIST_DIR}/tst_customerlists.cpp features)
broker_test(tst_customersearch ${CMAKE_CURRENT_LIST_DIR}/tst_customersearch.cpp features)
broker_test(tst_customerdetail ${CMAKE_CURRENT_LIST_DIR}/tst_customerdetail.cpp features)
