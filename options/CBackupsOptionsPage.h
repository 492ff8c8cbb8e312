#pragma once
// The "Backups" page of the options sheet (dialog 12456): the backups in
// the backup folder, newest first; creating a full backup of the current
// database or of all databases, restoring one over the current data,
// deleting one; the backup folder; and how often start-up makes automatic
// backups. Controls carry their numbers (GetDlgItem).
//
// The jobs run on a worker behind the progress window and go through the
// safety kit (options/BackupJobs.h): a backup gets its name only when all of
// it was copied, a restore replaces the live data only when every file of
// the backup arrived and keeps what it replaced, a delete is confirmed and
// stays inside the backup folder. Every failure is shown with what failed,
// and a restore that failed does not end the sheet.
#include "options/BackupJobs.h"
#include "ui/COptionsPage.h"

#include <QString>
#include <functional>
#include <vector>

class QTreeWidget;

class CBackupsOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdFolderLabel = 1517,
        IdFolder = 1515,
        IdChooseFolder = 33001,
        IdDefaultFolder = 1178,
        IdListLabel = 1518,
        IdList = 1069,
        IdAllDatabases = 1006,
        IdCreate = 1001,
        IdRestore = 1002,
        IdDelete = 1035,
        IdAutomaticLabel = 1547,
        IdAutomatic = 1005,
    };

    using FolderChooser = std::function<QString(QWidget* parent, const QString& start)>;

    explicit CBackupsOptionsPage(QWidget* parent = nullptr);

    void StoreSettings() override;
    void TranslateControls() override;
    bool OnSetActive() override;

    void SetFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
    // The chooser of every page without one of its own, from now on (test
    // scripts); an empty one brings back the folder dialog.
    static void SetDefaultFolderChooser(FolderChooser chooser);
    // How long the finished progress window stays (2 seconds).
    void SetFinishPause(unsigned milliseconds) { m_finishPause = milliseconds; }

    void OnChooseFolder();
    void OnDefaultFolder();
    void CreateBackup();
    void RestoreBackup();
    // After a restore of all databases: the list follows the restored folders.
    void AdoptRestoredDatabaseList();
    void DeleteBackup();
    void FillBackupList();

    QString BackupFolder() const { return m_folder; }
    const std::vector<BackupEntry>& Backups() const { return m_backups; }
    // The position in Backups() of the selected row; -1 without one.
    int SelectedBackup() const;
    // Selects the row of the entry with this name (in capitals).
    bool SelectBackup(const QString& name);

protected:
    void OnInitPage() override;

private:
    QTreeWidget* List() const;
    void UpdateButtons();
    void SetFolder(const QString& folder);
    void ShowFailure(const QString& intro, const FileJobReport& report);

    FolderChooser m_chooseFolder;
    QString m_folder;
    std::vector<BackupEntry> m_backups;
    unsigned m_finishPause = 2000;
};
