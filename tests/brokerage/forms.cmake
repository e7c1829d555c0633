# The recommend and booking form views.
broker_test(tst_formviews ${CMAKE_CURRENT_LIST_DIR}/tst_formviews.cpp features)
