# The editor's tests run on the collection tests' store set-up; the window
# tests drive their controls with QTest.
find_package(Qt6 REQUIRED COMPONENTS Test)
include(${CMAKE_CURRENT_LIST_DIR}/../collection/support/CollectionTestSupport.cmake)
set(KIVO_TEST_EXTRA_LIBS kivo_test_collection_support Qt6::Test)
# The TV-series window imports from the TheTVDB fixture site.
include(${CMAKE_CURRENT_LIST_DIR}/../scrapers/support/WebTestSupport.cmake)
list(APPEND KIVO_TEST_EXTRA_LIBS kivo_test_web_support)
