# Organisation accounts: "mine" tab, information and sign-out, stores and
# their details, rankings, sold units, organisation commissions.
broker_test(tst_orgmine ${CMAKE_CURRENT_LIST_DIR}/tst_orgmine.cpp features)
