# Organisation accounts: "mine" tab, information and sign-out, stores and
# their details, rankings, sold units, organisation commissions.
broker_test(tst_orgmine ${CMAKE_CURRENT_LIST_DIR}/tst_orgmine.cpp features)
broker_test(tst_orgstores ${CMAKE_CURRENT_LIST_DIR}/tst_orgstores.cpp features)
broker_test(tst_orglists ${CMAKE_CURRENT_LIST_DIR}/tst_orglists.cpp features)
