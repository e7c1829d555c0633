# Widget kit
broker_test(tst_formrow ${CMAKE_CURRENT_LIST_DIR}/tst_formrow.cpp widgets)
broker_test(tst_singlefielddialog ${CMAKE_CURRENT_LIST_DIR}/tst_singlefielddialog.cpp widgets)
broker_test(tst_datepick ${CMAKE_CURRENT_LIST_DIR}/tst_datepick.cpp widgets)
broker_test(tst_pulldownmenu ${CMAKE_CURRENT_LIST_DIR}/tst_pulldownmenu.cpp widgets)
broker_test(tst_selection ${CMAKE_CURRENT_LIST_DIR}/tst_selection.cpp widgets)
broker_test(tst_smallviews ${CMAKE_CURRENT_LIST_DIR}/tst_smallviews.cpp widgets)
