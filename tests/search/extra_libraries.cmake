# The search sheet's tests drive the pages of the sheet's widget library.
set(KIVO_TEST_EXTRA_LIBS kivo_search_sheet)
