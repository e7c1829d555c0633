# Start-up, tab screen, guest registration and silent sign-in, guide pages
broker_test(tst_startup ${CMAKE_CURRENT_LIST_DIR}/tst_startup.cpp app)
broker_test(tst_guide ${CMAKE_CURRENT_LIST_DIR}/tst_guide.cpp app)
# A signed-in start and the launch's font warm-up (a process of its own)
broker_test(tst_startupfonts ${CMAKE_CURRENT_LIST_DIR}/tst_startupfonts.cpp app)
# Splash screen
broker_test(tst_welcome ${CMAKE_CURRENT_LIST_DIR}/tst_welcome.cpp app)
# Push stand-in and application life cycle
broker_test(tst_pushservice ${CMAKE_CURRENT_LIST_DIR}/tst_pushservice.cpp app)
target_compile_definitions(tst_pushservice PRIVATE BROKER_APP_PATH="$<TARGET_FILE:broker>")
add_dependencies(tst_pushservice broker)
# Account changes while answers are under way (development server holding answers)
broker_test(tst_accountswitch ${CMAKE_CURRENT_LIST_DIR}/tst_accountswitch.cpp SHARDS 7 TIMEOUT 600 app devserverlib)
# A stored account whose first sign-in failed, signed in once the server is back
broker_test(tst_latesignin ${CMAKE_CURRENT_LIST_DIR}/tst_latesignin.cpp TIMEOUT 180 app devserverlib)
# Texts never set go out as empty texts, on every screen
broker_test(tst_requesttexts ${CMAKE_CURRENT_LIST_DIR}/tst_requesttexts.cpp TIMEOUT 180 app)
# A project detail with late or failed answers, left every way, from every opener
# Each row runs at the real animation speed: a few minutes under the sanitizers.
broker_test(tst_detailwayout ${CMAKE_CURRENT_LIST_DIR}/tst_detailwayout.cpp SHARDS 4 TIMEOUT 600 app devserverlib)
# The end of the account road: late sign-in answers after a change of account, screens on view loaded again
broker_test(tst_accountroadend ${CMAKE_CURRENT_LIST_DIR}/tst_accountroadend.cpp app devserverlib)
