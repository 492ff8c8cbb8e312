# The main window's tests drive their widgets with QTest; the program's web
# fill runs against the web fixture sites. The programs that write the
# fixture collection use its assertions too.
find_package(Qt6 REQUIRED COMPONENTS Test)
include(${CMAKE_CURRENT_LIST_DIR}/../scrapers/support/WebTestSupport.cmake)
set(KIVO_TEST_EXTRA_LIBS Qt6::Test kivo_test_web_support kivo_test_loopback GTest::gtest)
