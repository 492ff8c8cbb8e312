#include "editor/model/EditorMediaCommands.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "editor/model/EditorControlIds.h"
#include "editor/model/MovieEditorSession.h"
#include "media/CMediaInfo.h"
#include "media/MediaPaths.h"

#include <cmath>

using namespace EditorId;

namespace {

// Selects the first of the combo's first rows that stands for the value;
// no change when none does.
void SelectFirstWithValue(MovieEditorModel& model, EditorCombo combo, qint32 value, int rows)
{
    const ComboRows& table = model.Rows(combo);
    for (int row = 0; row < rows && row < int(table.size()); ++row) {
        if (table[std::size_t(row)].value == value) {
            model.SelectComboRow(combo, row);
            return;
        }
    }
}

int HdrRowOfAnalysis(int hdr)
{
    switch (hdr) {
    case 256: return 1;
    case 512: return 2;
    case 1024: return 3;
    case 2048: return 6;
    case 131072: return 4;
    case 262144: return 5;
    default: return 0;
    }
}

} // namespace

void MediaChosen(MovieEditorModel& model, const QString& path)
{
    const AppSettings& settings = Settings();
    const QString location = settings.UseRelativePathsForPlayingMovies ? ToPortablePath(path) : path;
    model.SetLocation(location);
    model.SetFileSize(qint32(std::lround(GetMediaSize(path, true))));
    if (settings.StoreDriveLabels && IsRemovableDrive(path))
        model.SetCustomField1(GetVolumeLabel(path));
    model.SetMedium(MediaFileMedium);
}

QString MediaFileToAnalyse(const QString& location)
{
    return IsDirectory(location) ? FindFirstVideoFile(location) : location;
}

void ApplyMediaAnalysis(MovieEditorModel& model, const CMediaInfo& info)
{
    model.SetMedium(MediaFileMedium);
    model.SetRunningTime(info.runningTime);
    SelectFirstWithValue(model, EditorCombo::Codec, info.codec, 18);
    model.SelectComboRow(EditorCombo::Hdr, HdrRowOfAnalysis(info.hdr));
    model.SelectComboRow(EditorCombo::BitDepth, info.bitDepth / 10000);
    SelectFirstWithValue(model, EditorCombo::FrameRate, info.frameRate, 7);
    SelectFirstWithValue(model, EditorCombo::Container, info.container, 14);
    model.SetAudioStreams(info.audioFormatCodes, info.audioLanguageCodes);
    model.SetSubtitleLanguages(info.subtitles);
    model.SetResolution(info.resolution);
    SelectFirstWithValue(model, EditorCombo::AspectRatio, info.aspectRatio, int(model.Rows(EditorCombo::AspectRatio).size()));
}

void TakeMediaSize(MovieEditorModel& model, const QString& path)
{
    if (!path.isEmpty() && FileExists(path))
        model.SetFileSize(qint32(std::lround(GetMediaSize(path, true))));
}
