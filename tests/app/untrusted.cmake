# The tab screen against a server that refuses every account or hands out unusable identities
broker_test(tst_accountroad ${CMAKE_CURRENT_LIST_DIR}/tst_accountroad.cpp app)
# Phone and SMS-code fields of every screen take digits only
broker_test(tst_digitfields ${CMAKE_CURRENT_LIST_DIR}/tst_digitfields.cpp app)
