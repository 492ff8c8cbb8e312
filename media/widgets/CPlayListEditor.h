#pragma once
// The playlist editor (dialog 12431 "Playlist Editor"): turns a movie's media
// path into a playlist of several files, or edits an existing playlist. The
// caller constructs it with the movie's media path, runs it modally and reads
// MediaPath() afterwards whatever the result: after OK the playlist file,
// otherwise the path it was given.
//
// With relative paths for playing on, entries are shown and written relative
// to the playlist's folder.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QListWidget;
class QPushButton;

class CPlayListEditor : public QDialog
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdOk = 1,
        IdList = 1030,
        IdAdd = 1248,
        IdAddFolder = 12345,
        IdRemove = 1073,
        IdUp = 1033,
        IdDown = 1074,
    };

    // Picks media files (several) starting in a folder, with a filter in
    // the file dialog's form; an empty list when cancelled.
    using FileChooser = std::function<QStringList(QWidget* parent, const QString& folder, const QString& filter)>;
    // Picks a folder starting in a folder; empty when cancelled.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& folder)>;

    explicit CPlayListEditor(const QString& mediaPath, QWidget* parent = nullptr);

    const QString& MediaPath() const { return m_mediaPath; }
    const QString& PlaylistFolder() const { return m_playlistFolder; }
    // The rows' texts in order.
    QStringList Rows() const;
    QListWidget* List() const { return m_list; }
    QPushButton* Button(int id) const;

    void SetFileChooser(FileChooser chooser) { m_chooseFiles = std::move(chooser); }
    void SetFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }

    void OnAdd();
    void OnAddFolder();
    void OnRemove();
    void OnUp();
    void OnDown();
    void OnOK();
    void UpdateButtons();

private:
    void InitDialog();
    void TranslateControls();
    // BrowseHD from the first row's folder, when there is a row.
    void RememberBrowseFolder();
    // Appends a chosen file as a row (relative to the playlist folder when
    // relative paths are on) and selects it.
    void AppendChosenFile(const QString& file);
    void AppendRow(const QString& text);
    int SelectedRow() const;
    void SelectRow(int row);
    void SwapRows(int first, int second);

    QListWidget* m_list;
    QPushButton* m_ok;
    QPushButton* m_add;
    QPushButton* m_addFolder;
    QPushButton* m_remove;
    QPushButton* m_up;
    QPushButton* m_down;
    QString m_playlistFolder;
    QString m_mediaPath;
    FileChooser m_chooseFiles;
    FolderChooser m_chooseFolder;
};
