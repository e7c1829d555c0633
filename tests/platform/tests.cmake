# Platform services
broker_test(tst_notification ${CMAKE_CURRENT_LIST_DIR}/tst_notification.cpp)
broker_test(tst_defaults ${CMAKE_CURRENT_LIST_DIR}/tst_defaults.cpp)
broker_test(tst_secretstore ${CMAKE_CURRENT_LIST_DIR}/tst_secretstore.cpp)
broker_test(tst_http ${CMAKE_CURRENT_LIST_DIR}/tst_http.cpp)
broker_test(tst_imagecache ${CMAKE_CURRENT_LIST_DIR}/tst_imagecache.cpp)
broker_test(tst_images ${CMAKE_CURRENT_LIST_DIR}/tst_images.cpp)
broker_test(tst_painthelpers ${CMAKE_CURRENT_LIST_DIR}/tst_painthelpers.cpp)
broker_test(tst_passclock ${CMAKE_CURRENT_LIST_DIR}/tst_passclock.cpp)
# Connects to the session bus the way Qt's accessibility bridge does.
find_package(Qt6 REQUIRED COMPONENTS DBus)
broker_test(tst_sessionbus ${CMAKE_CURRENT_LIST_DIR}/tst_sessionbus.cpp Qt6::DBus)
broker_test(tst_fakeserver ${CMAKE_CURRENT_LIST_DIR}/tst_fakeserver.cpp)
# Links handed to the desktop: its tools stood in for by scripts of the test
broker_test(tst_urlopener ${CMAKE_CURRENT_LIST_DIR}/tst_urlopener.cpp)
# Screens, containers and animations
broker_test(tst_navigation ${CMAKE_CURRENT_LIST_DIR}/tst_navigation.cpp)
broker_test(tst_tabbar ${CMAKE_CURRENT_LIST_DIR}/tst_tabbar.cpp)
broker_test(tst_modal ${CMAKE_CURRENT_LIST_DIR}/tst_modal.cpp)
broker_test(tst_animator ${CMAKE_CURRENT_LIST_DIR}/tst_animator.cpp)
broker_test(tst_fontwarmup ${CMAKE_CURRENT_LIST_DIR}/tst_fontwarmup.cpp)
# Views, controls, lists and overlays
broker_test(tst_alert ${CMAKE_CURRENT_LIST_DIR}/tst_alert.cpp)
broker_test(tst_toast ${CMAKE_CURRENT_LIST_DIR}/tst_toast.cpp)
broker_test(tst_tableview ${CMAKE_CURRENT_LIST_DIR}/tst_tableview.cpp)
broker_test(tst_controls ${CMAKE_CURRENT_LIST_DIR}/tst_controls.cpp)
broker_test(tst_showbatch ${CMAKE_CURRENT_LIST_DIR}/tst_showbatch.cpp)
broker_test(tst_drawnlook ${CMAKE_CURRENT_LIST_DIR}/tst_drawnlook.cpp)
broker_test(tst_touchleave ${CMAKE_CURRENT_LIST_DIR}/tst_touchleave.cpp)
# Callbacks meant for screens whose views are gone
broker_test(tst_latecallbacks ${CMAKE_CURRENT_LIST_DIR}/tst_latecallbacks.cpp)
# The window manager's close request ends the application whatever is on
# screen: a small application on xcb under an Xvfb of the test's own (skipped
# without Xvfb), sent the request through xcb as a window manager sends it.
find_path(CLOSEREQUEST_XCB_INCLUDE xcb/xcb.h)
find_library(CLOSEREQUEST_XCB_LIBRARY xcb)
if(CLOSEREQUEST_XCB_INCLUDE AND CLOSEREQUEST_XCB_LIBRARY)
    add_executable(closerequest_app ${CMAKE_CURRENT_LIST_DIR}/CloseRequestApp.cpp)
    target_link_libraries(closerequest_app PRIVATE platform)
    broker_test(tst_closerequest ${CMAKE_CURRENT_LIST_DIR}/tst_closerequest.cpp ${CLOSEREQUEST_XCB_LIBRARY})
    target_include_directories(tst_closerequest PRIVATE ${CLOSEREQUEST_XCB_INCLUDE})
    target_compile_definitions(tst_closerequest PRIVATE CLOSEREQUEST_APP="$<TARGET_FILE:closerequest_app>")
    add_dependencies(tst_closerequest closerequest_app)
endif()
