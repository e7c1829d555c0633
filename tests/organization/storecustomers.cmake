# Store accounts: the store's customer lists and a team member's records.
broker_test(tst_storecustomers ${CMAKE_CURRENT_LIST_DIR}/tst_storecustomers.cpp features)
