#pragma once
// The "MediaInfo" page of the options sheet (dialog 12442): where the
// MediaInfo command-line program lies (the setting MediaInfoPath). The user
// types the path, browses for the program, or presses Download, which fills
// in the "mediainfo" program found on the PATH; when there is none, it says
// to install the "mediainfo" package. Nothing is downloaded or run.
// Controls carry their numbers (GetDlgItem).
//
// The typed path reaches the setting through StoreSettings, only once the
// page was shown; a path chosen with the browse button is set at once.
#include "ui/COptionsPage.h"

#include <QString>
#include <functional>

class CCover;

class CMediaInfoOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdBrowse = 5,
        IdPath = 1159,
        IdFrame = 1443,
        IdPathLabel = 1439,
        IdDownload = 1440,
        IdDownloadLabel = 1441,
        IdPicture = 1402,
    };

    // Picks a program file starting at a path in a folder; empty when
    // cancelled.
    using FileChooser = std::function<QString(QWidget* parent, const QString& start, const QString& folder)>;

    explicit CMediaInfoOptionsPage(QWidget* parent = nullptr);

    // Copies the path into MediaInfoPath, when the page was shown.
    void StoreSettings() override;
    void TranslateControls() override;

    void OnBrowse();
    void OnDownload();
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    const QString& Path() const { return m_path; }
    CCover* Picture() const { return m_picture; }

protected:
    void OnInitPage() override;

private:
    void ReadPath();
    void FillPath();

    QString m_path;
    CCover* m_picture = nullptr;
    FileChooser m_chooseFile;
};
