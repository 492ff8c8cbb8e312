# The updater's tests fetch from the loopback HTTPS server.
set(KIVO_TEST_EXTRA_LIBS kivo_test_loopback)
