# The series file's tests read and write through the TV-series model.
set(KIVO_TEST_EXTRA_LIBS kivo_collection_tvseries)
