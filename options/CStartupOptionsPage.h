#pragma once
// The "Startup" page of the options sheet (dialog 291): what the program
// does when it starts (last sort and filter, update check, full screen, TV
// mode, scans for new, removed and moved media), the folders those scans
// walk, and the two "Scan Now" buttons that hand a scan of those folders to
// the main window while the sheet stays open. Controls carry their numbers
// (GetDlgItem).
//
// Folder additions and removals change the settings' folder lists at once;
// "Start in TV Mode." and "Scan sub folders too." reach their settings
// whenever they are clicked. The other boxes are read when the page is first
// shown and written back only through StoreSettings, which also puts back
// the scan settings that a Scan Now changed for its scan.
#include "ui/COptionsPage.h"

#include <QString>
#include <functional>

class QCheckBox;
class QListWidget;

class CStartupOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdStartupGroup = 1107,
        IdUseLastSort = 1105,
        IdUseLastFilter = 1106,
        IdCheckForUpdates = 1169,
        IdStartFullScreen = 1171,
        IdScanForNewMedia = 1170,
        IdScanForRemovedMedia = 1172,
        IdScanForMovedMedia = 1174,
        IdStartInTVMode = 1108,
        IdScanForNewTVSeries = 1175,
        IdScanSubFolders = 1443,
        IdScanForNewEpisodes = 1176,
        IdMovieFoldersLabel = 1487,
        IdMovieFolders = 1138,
        IdAddMovieFolder = 1488,
        IdRemoveMovieFolder = 1489,
        IdScanMoviesNow = 1490,
        IdSeriesFoldersLabel = 1180,
        IdSeriesFolders = 1140,
        IdAddSeriesFolder = 1178,
        IdRemoveSeriesFolder = 1181,
        IdScanSeriesNow = 1491,
    };

    // Picks a folder, starting in the given one; empty when cancelled.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& start)>;

    explicit CStartupOptionsPage(QWidget* parent = nullptr);

    void StoreSettings() override;
    void TranslateControls() override;
    bool OnKillActive() override;

    void SetFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }

    // The buttons' commands.
    void OnAddFolder(bool series);
    void OnRemoveFolder(bool series);
    // Sets the five scan settings to the scan of the movie folders (new and
    // moved movies, as checked) or of the TV-series folders (new series and
    // new episodes, as checked), then asks for the scan.
    void OnScanNow(bool series);

signals:
    // A Scan Now asks the main window for a scan of the watched folders with
    // the scan settings as they stand now; the main window starts it once
    // the event loop runs again.
    void scanNowRequested();

protected:
    void OnInitPage() override;

private:
    QCheckBox* Box(int id) const;
    QListWidget* List(bool series) const;
    void AddCheck(int id, const char* text, int x, int y);
    void UpdateMovieGroup();
    void UpdateSeriesGroup();
    void UpdateRemoveButtons();
    // The two boxes that write their settings directly.
    void StoreDirectBoxes();

    FolderChooser m_chooseFolder;
};
