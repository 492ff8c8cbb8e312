// The search tests use the collection set-up of the collection tests and the
// fixture collection of the main window's tests.
#include "tests/collection/support/StoreTestSupport.cpp"
#include "tests/mainwindow/support/FixtureCollection.cpp"
