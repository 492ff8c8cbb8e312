# The web tests talk to the loopback server.
set(KIVO_TEST_EXTRA_LIBS kivo_test_loopback)
