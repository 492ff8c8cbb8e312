// The collection tests' store set-up (an empty store, default settings, a
// fixed clock and locale, folders in a private tree) for the list tests.
#include "tests/collection/support/StoreTestSupport.cpp"
