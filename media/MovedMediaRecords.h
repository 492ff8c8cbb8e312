#pragma once
// Pointing the records at media that a move put elsewhere, on the
// user-interface thread.
#include "media/MediaTransferJournal.h"

// Each record that still holds the location its move started from gets the
// new one (in its portable form with relative paths for playing on); the
// collection is marked changed when one did. The number of records changed.
int ApplyMovedLocations(const QVector<MediaTransferMove>& moves);
