# Project detail periphery: the tabbed detail and its pages, the activities
# page and the buying-tool menus.
broker_test(tst_tabbeddetail ${CMAKE_CURRENT_LIST_DIR}/tst_tabbeddetail.cpp features)
