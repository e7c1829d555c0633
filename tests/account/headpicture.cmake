# The head-picture page and its photo-source sheet
broker_test(tst_headimageedit ${CMAKE_CURRENT_LIST_DIR}/tst_headimageedit.cpp features)
