# The export window tests drive their controls with QTest.
find_package(Qt6 REQUIRED COMPONENTS Test)
set(KIVO_TEST_EXTRA_LIBS Qt6::Test)
