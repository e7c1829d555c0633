# Project detail periphery: the tabbed detail and its pages, the activities
# page and the buying-tool menus.
broker_test(tst_tabbeddetail ${CMAKE_CURRENT_LIST_DIR}/tst_tabbeddetail.cpp features)
broker_test(tst_detailpages ${CMAKE_CURRENT_LIST_DIR}/tst_detailpages.cpp features)
broker_test(tst_buildingactivity ${CMAKE_CURRENT_LIST_DIR}/tst_buildingactivity.cpp features)
broker_test(tst_buyingtools ${CMAKE_CURRENT_LIST_DIR}/tst_buyingtools.cpp features)
