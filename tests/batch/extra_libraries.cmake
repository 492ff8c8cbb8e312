# The batch tests run on the collection tests' store set-up; the jobs fetch
# from the loopback server and its TheMovieDb fixture site.
include(${CMAKE_CURRENT_LIST_DIR}/../collection/support/CollectionTestSupport.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../scrapers/support/WebTestSupport.cmake)
set(KIVO_TEST_EXTRA_LIBS kivo_test_collection_support kivo_test_web_support kivo_test_loopback)
