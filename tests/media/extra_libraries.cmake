# The playlist editor's test drives the dialog of the media widgets library.
find_package(Qt6 REQUIRED COMPONENTS Test)
set(KIVO_TEST_EXTRA_LIBS kivo_media_widgets Qt6::Test)
# The hard-disk scan's tests use its core and the collection tests' set-up.
include(${CMAKE_CURRENT_LIST_DIR}/../collection/support/CollectionTestSupport.cmake)
list(APPEND KIVO_TEST_EXTRA_LIBS kivo_media_harddisk kivo_test_collection_support)
