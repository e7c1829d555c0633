# Commissions, points, the points history, personal messages and the rule
# picture pages.
broker_test(tst_commissions ${CMAKE_CURRENT_LIST_DIR}/tst_commissions.cpp features)
broker_test(tst_points ${CMAKE_CURRENT_LIST_DIR}/tst_points.cpp features devserverlib devservertestclient)
broker_test(tst_messages ${CMAKE_CURRENT_LIST_DIR}/tst_messages.cpp features devserverlib devservertestclient)
broker_test(tst_rulepicture ${CMAKE_CURRENT_LIST_DIR}/tst_rulepicture.cpp features)
