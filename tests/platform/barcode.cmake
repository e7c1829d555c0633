# Barcode reading, QR pictures with a centre picture, the photo picker's crop.
broker_test(tst_barcode ${CMAKE_CURRENT_LIST_DIR}/tst_barcode.cpp platform)
