# The export and import window tests drive the dialogs of the exchange
# widget library with QTest.
find_package(Qt6 REQUIRED COMPONENTS Test)
set(KIVO_TEST_EXTRA_LIBS kivo_exchange_widgets Qt6::Test)
