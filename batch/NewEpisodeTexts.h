#pragma once
// The TheTVDB step of the start-up media-folder scan: the texts of the
// episodes that the scan gave new files and that have none. Runs on the
// scan's worker, on the scan's own copy of the series.
#include "media/MediaFolderScan.h"

// A filler for MediaScanInput::fillEpisodeTexts. When TheTVDB is configured
// at the time it runs, the series is found by its IMDb id when it has no
// TheTVDB id yet, its episodes are fetched in the language of the
// TVDBLanguageId value given (gaps in English), seasons without a poster
// get theirs, and every episode without an overview takes title,
// overview, first-aired date and (when it has none) duration from TheTVDB.
// Failures leave the series as it is; nothing is shown from the worker.
using EpisodeTextFiller = decltype(MediaScanInput::fillEpisodeTexts);
EpisodeTextFiller NewEpisodeTextsFromTvdb(int tvdbLanguageId);
