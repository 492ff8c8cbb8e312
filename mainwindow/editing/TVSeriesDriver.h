#pragma once
// The main window's road into the TV-series window for a stored title: the
// record's values in, and after OK the record's status, seasons, episode
// count, running time and (after a folder scan) location and size back.
#include <functional>

class CTVSeriesDialog;
class QWidget;

// True when the window ended with OK and the record was updated (the
// caller then marks the database changed and redraws). run replaces exec()
// (tests); a movie outside the store does nothing.
bool OpenTVSeriesWindow(QWidget* parent, int movie, bool readOnly,
                        const std::function<int(CTVSeriesDialog&)>& run = {});
