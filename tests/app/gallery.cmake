# The screen gallery: every screen opened in turn against the development
# server, offscreen at 320 × 568, one PNG per screen named after its class.
#   build/dev/tests/screen_gallery <folder>
add_executable(screen_gallery ${CMAKE_CURRENT_LIST_DIR}/ScreenGallery.cpp)
target_link_libraries(screen_gallery PRIVATE painterwarnings testsupport app devserverlib devservertestclient)
target_precompile_headers(screen_gallery REUSE_FROM platform)
broker_add_test(screen_gallery screen_gallery TIMEOUT 300 ARGS ${CMAKE_CURRENT_BINARY_DIR}/screen_gallery_png)
