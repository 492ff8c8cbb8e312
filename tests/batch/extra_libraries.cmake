# The batch tests run on the collection tests' store set-up; the jobs fetch
# from the loopback server.
include(${CMAKE_CURRENT_LIST_DIR}/../collection/support/CollectionTestSupport.cmake)
set(KIVO_TEST_EXTRA_LIBS kivo_test_collection_support kivo_test_loopback)
