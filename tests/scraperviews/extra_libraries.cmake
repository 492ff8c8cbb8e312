# The picker test fetches thumbnails from the loopback server.
set(KIVO_TEST_EXTRA_LIBS kivo_test_loopback)
