# The playlist editor's test drives the dialog of the media widgets library;
# the renamer, the option pages and the hard-disk scan run over the
# collection tests' store set-up.
find_package(Qt6 REQUIRED COMPONENTS Test)
include(${CMAKE_CURRENT_LIST_DIR}/../collection/support/CollectionTestSupport.cmake)
set(KIVO_TEST_EXTRA_LIBS kivo_media_widgets kivo_media_harddisk kivo_test_collection_support Qt6::Test)
