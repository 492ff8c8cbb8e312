# The download tests serve their answers from the loopback server.
set(KIVO_TEST_EXTRA_LIBS kivo_test_loopback)
