# The screen gallery: every screen opened in turn against the development
# server, offscreen at 320 × 568, one PNG per screen named after its class.
#   build/dev/tests/screen_gallery <folder>
add_executable(screen_gallery ${CMAKE_CURRENT_LIST_DIR}/ScreenGallery.cpp)
target_link_libraries(screen_gallery PRIVATE painterwarnings testsupport app devserverlib devservertestclient)
add_test(NAME screen_gallery COMMAND screen_gallery ${CMAKE_CURRENT_BINARY_DIR}/screen_gallery_png)
set_tests_properties(screen_gallery PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/support/lsan.supp")
