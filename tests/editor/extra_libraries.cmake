# The editor's tests run on the collection tests' store set-up; the window
# tests drive their controls with QTest.
find_package(Qt6 REQUIRED COMPONENTS Test)
include(${CMAKE_CURRENT_LIST_DIR}/../collection/support/CollectionTestSupport.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../scrapers/support/WebTestSupport.cmake)
set(KIVO_TEST_EXTRA_LIBS kivo_test_collection_support kivo_test_web_support Qt6::Test)
