#pragma once
// The picture of the MediaInfo options page.
#include <QImage>

// Drawn without text, so that it needs no fonts (any thread, no windows).
QImage DrawMediaInfoLogo(); // 64 x 64: a film frame around a blue information mark
