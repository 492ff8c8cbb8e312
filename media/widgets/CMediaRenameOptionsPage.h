#pragma once
// The "Rename Media Files" page of the options sheet (dialog 12422): renames
// the media files of all movies, of the movies selected in the main list or
// of the current search results after a template of tags (see
// MediaRenamer.h), and follows the run in its log list. The renaming runs on
// a worker while the page keeps handling events; records change on the
// user-interface thread, and the database file is written afterwards when
// anything changed (a failed write is the log's last line). Controls carry
// their numbers (GetDlgItem).
//
// The template and the scope reach the settings only through StoreSettings,
// once the page was shown.
#include "ui/COptionsPage.h"

#include <QString>
#include <QVector>

class QListWidget;

class CMediaRenameOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdScopeAll = 1478,
        IdScopeSelected = 1039,
        IdScopeResults = 1040,
        IdFormat = 1291,
        IdRename = 1280,
        IdLog = 1271,
        IdGroup = 1290,
        IdHelp = 1236,
        IdFormatLabel = 1281,
        IdTagTitle = 1282,
        IdTagYear = 1283,
        IdTagCountry = 1284,
        IdTagNumber = 1285,
        IdTagSource = 1286,
        IdTag3D = 1287,
        IdTagVersion = 1288,
        IdTagAudio = 1289,
        IdTagImdbId = 1292,
        IdTagAlternativeTitle = 1293,
        IdTagTmdbId = 1294,
        IdTagResolution = 1295,
        IdTagCertification = 1296,
        IdTagOriginalFilename = 1297,
        IdTagDirectors = 1299,
        IdTagSeen = 1300,
        IdTagCollection = 1301,
    };
    enum Scope : int
    {
        ScopeAll = 0,
        ScopeSelected = 1,
        ScopeResults = 2,
    };

    // The selected rows of the main list, in row order (scope "Selected
    // Movies.").
    explicit CMediaRenameOptionsPage(const QVector<int>& selectedRows = {}, QWidget* parent = nullptr);

    // RenameMediaFormat and RenameMediaAll from the page, when it was shown.
    void StoreSettings() override;
    void TranslateControls() override;
    bool OnKillActive() override;

    void OnRename();
    // Appends a line to the log and scrolls to it.
    void AddLogLine(const QString& text);

    // The movies of the scope, in order.
    QVector<int> MoviesOfScope(int scope) const;
    QListWidget* Log() const { return m_log; }

    QString renameFormat;
    int renameScope = ScopeSelected;

protected:
    void OnInitPage() override;

private:
    void FillControls();
    void ReadControls();

    QVector<int> m_selectedRows;
    QListWidget* m_log = nullptr;
};
