# Building detail: the detail screen and its actions, house-type pictures,
# the project map, and the map and photo-browser stand-ins.
broker_test(tst_builddetail ${CMAKE_CURRENT_LIST_DIR}/tst_builddetail.cpp features)
broker_test(tst_housetype ${CMAKE_CURRENT_LIST_DIR}/tst_housetype.cpp features)
broker_test(tst_detailmap ${CMAKE_CURRENT_LIST_DIR}/tst_detailmap.cpp features)
