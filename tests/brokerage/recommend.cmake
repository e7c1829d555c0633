# Recommend tab: the two forms, their checks and submissions, the sign-in
# gate, the hand-over from a project, and the district, project, date and
# contact pickers.
broker_test(tst_recommend ${CMAKE_CURRENT_LIST_DIR}/tst_recommend.cpp features)
broker_test(tst_recommendflow ${CMAKE_CURRENT_LIST_DIR}/tst_recommendflow.cpp features devserverlib devservertestclient)
