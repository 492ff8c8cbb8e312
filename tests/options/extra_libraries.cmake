# The option pages' and the sheet's tests run over the collection tests'
# store set-up (settings, folders and "kivo.cfg" in a private tree) and
# drive their controls with QTest; the web pages' tests talk to loopback
# servers; the About page's test reads the updater's own argument parser.
find_package(Qt6 REQUIRED COMPONENTS Test)
include(${CMAKE_CURRENT_LIST_DIR}/../collection/support/CollectionTestSupport.cmake)
set(KIVO_TEST_EXTRA_LIBS kivo_test_collection_support kivo_test_loopback kivo_updater Qt6::Test)
