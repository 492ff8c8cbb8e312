#pragma once
// The movie editor's media-file commands on its model: a chosen media file
// or folder, the results of a MediaInfo analysis, and the size of the media.
#include "editor/model/MovieEditorModel.h"

class CMediaInfo;

// The medium of a media file (MediaTypeNames).
inline constexpr int MediaFileMedium = 25;

// A media file or folder was chosen: it becomes the location (made portable
// when UseRelativePathsForPlayingMovies is on), its size the file size, the
// drive's label custom field 1 (StoreDriveLabels, removable drives only),
// and the medium "Media file".
void MediaChosen(MovieEditorModel& model, const QString& path);

// The file that MediaInfo analyses for the location: the first video file
// of a folder (empty when there is none), else the location itself.
QString MediaFileToAnalyse(const QString& location);

// A successful analysis: medium, running time, codec, HDR, bit depth,
// frame rate, container, audio streams, subtitles, resolution and aspect
// ratio. A value that no combo row shows leaves that combo as it was.
void ApplyMediaAnalysis(MovieEditorModel& model, const CMediaInfo& info);

// The file size of the media at the path, when the path exists.
void TakeMediaSize(MovieEditorModel& model, const QString& path);
