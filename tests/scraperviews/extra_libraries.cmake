# The picker, the log window, the score dialog and the batch jobs fetch from
# the loopback server (and its TheMovieDb fixture site); the page's job runs
# over the collection tests' store set-up; the dialog tests type into fields.
find_package(Qt6 REQUIRED COMPONENTS Test)
include(${CMAKE_CURRENT_LIST_DIR}/../collection/support/CollectionTestSupport.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../scrapers/support/WebTestSupport.cmake)
set(KIVO_TEST_EXTRA_LIBS kivo_test_loopback kivo_test_collection_support kivo_test_web_support Qt6::Test)
