# The figures of the organisation and store screens against their lists,
# and counts, points and amounts at the ends of their ranges.
broker_test(tst_devserver_figures ${CMAKE_CURRENT_LIST_DIR}/tst_figures.cpp SHARDS 2 TIMEOUT 180 devserverlib devservertestclient)
