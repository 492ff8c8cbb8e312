#pragma once
// The pictures of the media pages and the hard-disk scan.
#include <QImage>

// Drawn without text, so that it needs no fonts (any thread, no windows).
QImage DrawMediaInfoLogo(); // 64 x 64: a film frame around a blue information mark
QImage DrawHardDiskIcon();  // 64 x 64: a drive seen from the front with its light
