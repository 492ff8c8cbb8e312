#pragma once
// Opening a movie's trailer from a link button: a web address opens in the
// browser (an address stored without its scheme as https); a local trailer
// only when it is an existing video file, through the player. Nothing else
// is run.
#include <QString>

void OpenTrailer(const QString& trailer);
