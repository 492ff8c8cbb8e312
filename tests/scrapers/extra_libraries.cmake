# The web tests talk to the loopback server; the update check's tests read
# the update script with the updater's own reader beside the catalogue's.
set(KIVO_TEST_EXTRA_LIBS kivo_test_loopback kivo_updater)
