# Values kept from answers, refusals shown once, screen requests ending at their time-out
broker_test(tst_untrusted_shell ${CMAKE_CURRENT_LIST_DIR}/tst_untrusted_shell.cpp shell)
