#pragma once
// The "Media Files" page of the options sheet (dialog 12450, caption
// "External Player"): how media files are played (the desktop's default
// application or an external player with its parameters), whether media
// paths are kept in portable form, and whether playing marks a movie or
// episode as seen. Controls carry their numbers (GetDlgItem).
//
// The player path, its parameters and the two player boxes reach the
// settings only through StoreSettings, and only once the page was shown; the
// mark-as-seen box is written to its setting whenever the page's data is
// exchanged (leaving the page, clicking the player box).
#include "ui/COptionsPage.h"

#include <QString>
#include <functional>

class CPlayerOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdPlayerPath = 1480,
        IdUseExternalPlayer = 1481,
        IdHint = 1482,
        IdPathLabel = 1483,
        IdBrowse = 1484,
        IdParameters = 1160,
        IdParametersLabel = 1440,
        IdRelativePaths = 1113,
        IdMarkAsSeen = 1115,
    };

    // Picks a program file starting at a path; empty when cancelled.
    using FileChooser = std::function<QString(QWidget* parent, const QString& start)>;

    explicit CPlayerOptionsPage(QWidget* parent = nullptr);

    // Copies the player settings back, when the page was shown.
    void StoreSettings() override;
    void TranslateControls() override;
    bool OnKillActive() override;

    void OnUseExternalPlayer();
    void OnBrowse();
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    QString playerPath;
    QString playerParameters;
    int useExternalPlayer = 0;
    int useRelativePaths = 0;

protected:
    void OnInitPage() override;

private:
    // Data exchange: the controls from the members, or the members (and
    // MarkAsSeenWhenPlaying) from the controls.
    void FillControls();
    void ReadControls();
    void EnablePlayerControls();

    FileChooser m_chooseFile;
};
