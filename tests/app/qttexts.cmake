# Qt's own texts in Chinese (the translation the start-up loads)
broker_test(tst_qttranslation ${CMAKE_CURRENT_LIST_DIR}/tst_qttranslation.cpp app)
