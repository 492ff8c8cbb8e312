# The picker, the log window and the score dialog fetch from the loopback server; the
# dialog tests type into fields.
set(KIVO_TEST_EXTRA_LIBS kivo_test_loopback Qt6::Test)
