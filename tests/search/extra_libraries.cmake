# The search sheet's tests drive the pages of the sheet's widget library;
# the engine's tests read real series files through the TV-series model.
set(KIVO_TEST_EXTRA_LIBS kivo_search_sheet kivo_collection_tvseries)
