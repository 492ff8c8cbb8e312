# The playlist editor's test drives the dialog of the media widgets library.
find_package(Qt6 REQUIRED COMPONENTS Test)
set(KIVO_TEST_EXTRA_LIBS kivo_media_widgets Qt6::Test)
