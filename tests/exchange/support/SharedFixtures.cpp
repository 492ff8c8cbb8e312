// The export tests use the collection tests' store set-up and their fixture
// collection.
#include "tests/collection/support/StoreTestSupport.cpp"
#include "tests/collection/support/FixtureCollection.cpp"
