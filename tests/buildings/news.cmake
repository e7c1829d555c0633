# News: the news tab, its list page, news detail and sharing, the project
# activities list and the help list.
broker_test(tst_newstab ${CMAKE_CURRENT_LIST_DIR}/tst_newstab.cpp features devserverlib devservertestclient)
broker_test(tst_newsdetail ${CMAKE_CURRENT_LIST_DIR}/tst_newsdetail.cpp features)
broker_test(tst_hotnews ${CMAKE_CURRENT_LIST_DIR}/tst_hotnews.cpp features)
broker_test(tst_helplist ${CMAKE_CURRENT_LIST_DIR}/tst_helplist.cpp features)
