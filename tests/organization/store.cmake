# Store accounts: "mine" tab, team tab, team member form and details.
broker_test(tst_storemine ${CMAKE_CURRENT_LIST_DIR}/tst_storemine.cpp features)
