// The collection tests' store set-up (an empty store, default settings, a
// fixed clock and locale, folders in a private tree) and their fixture
// collection, for the main window's tests.
#include "tests/collection/support/FixtureCollection.cpp"
#include "tests/collection/support/StoreTestSupport.cpp"
