# Shell services: global state, request client and catalogue, utilities
broker_test(tst_shell_json ${CMAKE_CURRENT_LIST_DIR}/tst_shell_json.cpp shell)
broker_test(tst_mobiledata ${CMAKE_CURRENT_LIST_DIR}/tst_mobiledata.cpp shell)
broker_test(tst_requestcatalogue ${CMAKE_CURRENT_LIST_DIR}/tst_requestcatalogue.cpp shell)
broker_test(tst_requestclient ${CMAKE_CURRENT_LIST_DIR}/tst_requestclient.cpp shell)
# Share panel, address book and local profile store
broker_test(tst_shareview ${CMAKE_CURRENT_LIST_DIR}/tst_shareview.cpp widgets)
broker_test(tst_contacts ${CMAKE_CURRENT_LIST_DIR}/tst_contacts.cpp shell)
broker_test(tst_sqlitehelper ${CMAKE_CURRENT_LIST_DIR}/tst_sqlitehelper.cpp shell)
broker_test(tst_catalogue_devserver ${CMAKE_CURRENT_LIST_DIR}/tst_catalogue_devserver.cpp shell devserverlib devservertestclient)
broker_test(tst_pagedlist ${CMAKE_CURRENT_LIST_DIR}/tst_pagedlist.cpp shell)
