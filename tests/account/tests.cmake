# Account screens: sign-in, routing, QQ sign-in, registration, recovery.
broker_test(tst_login ${CMAKE_CURRENT_LIST_DIR}/tst_login.cpp features)
broker_test(tst_qqlogin ${CMAKE_CURRENT_LIST_DIR}/tst_qqlogin.cpp features)
broker_test(tst_register ${CMAKE_CURRENT_LIST_DIR}/tst_register.cpp features)
broker_test(tst_forgetpwd ${CMAKE_CURRENT_LIST_DIR}/tst_forgetpwd.cpp features)
broker_test(tst_qqauth ${CMAKE_CURRENT_LIST_DIR}/tst_qqauth.cpp platform devserverlib devservertestclient)
broker_test(tst_accountflows ${CMAKE_CURRENT_LIST_DIR}/tst_accountflows.cpp features devserverlib devservertestclient)
