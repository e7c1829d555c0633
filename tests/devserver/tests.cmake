# Development server tests: each starts the server in-process on a free
# loopback port and talks HTTP to it.
add_library(devservertestclient STATIC ${CMAKE_CURRENT_LIST_DIR}/DevServerClient.cpp
                                       ${CMAKE_CURRENT_LIST_DIR}/DevServerClient.h)
target_include_directories(devservertestclient PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(devservertestclient PUBLIC devserverlib testsupport Qt6::Network Qt6::Test)

broker_test(tst_devserver_api ${CMAKE_CURRENT_LIST_DIR}/tst_api.cpp devserverlib devservertestclient)
# The share link is checked under the run script's arguments.
target_compile_definitions(tst_devserver_api PRIVATE RUN_APP_SCRIPT="${PROJECT_SOURCE_DIR}/scripts/run-app.sh")
broker_test(tst_devserver_flows ${CMAKE_CURRENT_LIST_DIR}/tst_flows.cpp devserverlib devservertestclient)
# Six entries: the killed first starts, its costliest function (the last
# functions but two), share theirs with two light ones.
broker_test(tst_devserver_persistence ${CMAKE_CURRENT_LIST_DIR}/tst_persistence.cpp SHARDS 6 TIMEOUT 240 devserverlib devservertestclient)
# The stop-by-signal test runs the server executable itself.
target_compile_definitions(tst_devserver_persistence PRIVATE DEVSERVER_PATH="$<TARGET_FILE:devserver>")
add_dependencies(tst_devserver_persistence devserver)
broker_test(tst_devserver_http ${CMAKE_CURRENT_LIST_DIR}/tst_http.cpp SHARDS 2 TIMEOUT 240 devserverlib devservertestclient)
# The lookups of a table's index against a walk over the table.
broker_test(tst_devserver_tableindex ${CMAKE_CURRENT_LIST_DIR}/tst_tableindex.cpp devserverlib)
