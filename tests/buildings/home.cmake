# Home tab, city chooser, banner and strip, the building lists and their row.
broker_test(tst_buildinghome ${CMAKE_CURRENT_LIST_DIR}/tst_buildinghome.cpp features)
broker_test(tst_buildinglists ${CMAKE_CURRENT_LIST_DIR}/tst_buildinglists.cpp features)
