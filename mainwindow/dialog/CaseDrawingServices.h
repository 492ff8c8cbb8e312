#pragma once
// What the movie-case drawing of the toolkit learns from the layers above
// it, installed once per process by the main window: the high-definition
// and 4K tests of the media files, whether the collections filter is
// active, and the release of the drawn case pictures at the end of every
// settings save (the case settings may have changed).
void InstallCaseDrawingServices();
