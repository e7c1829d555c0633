# The broker "mine" tab, settings and sign-out, profile editors, real-name
# authentication, the notice and rule page and the QR card.
broker_test(tst_mine ${CMAKE_CURRENT_LIST_DIR}/tst_mine.cpp features)
broker_test(tst_personalset ${CMAKE_CURRENT_LIST_DIR}/tst_personalset.cpp features)
broker_test(tst_realname ${CMAKE_CURRENT_LIST_DIR}/tst_realname.cpp features)
broker_test(tst_helperdetail ${CMAKE_CURRENT_LIST_DIR}/tst_helperdetail.cpp features)
