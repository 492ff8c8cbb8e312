/*
 * Edits a list of media files and writes it out as an .m3u file. The list widget holds the entries
 * themselves: InitDialog fills it from the media path, the buttons change its rows, and OnOK
 * builds a new PlayList from the row texts. m_playlistFolder is the base for relative rows and is
 * settled when the first file is added, or at the latest in OnOK. m_mediaPath changes only after a
 * successful save, so closing the dialog in another way leaves the caller's path as it was.
 */
#include "media/widgets/CPlayListEditor.h"

#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "media/MediaPaths.h"
#include "media/PlayList.h"
#include "ui/ControlIds.h"
#include "ui/FileChoosers.h"
#include "vocabulary/OtherTables.h"

#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used only for the file dialog's filter in OnAdd; OnAddFolder decides with IsVideoFile instead,
// so a new format may need a change in both places.
const QString kSupportedPatterns = QStringLiteral(
    "*.avi;*.mpg;*.mov;*.flv;*.ifo;*.mkv;*.wmv;*.vob;*.mp4;*.m4v;*.iso;*.ogv;*.ogm;*.ogg;*.m3u;*.mpls;*.pls;"
    "*.m2ts;*.divx;*.rm;*.rmvb;*.ts; *.webm");

bool RelativePaths()
{
    return SettingsSnapshot().UseRelativePathsForPlayingMovies != 0;
}

QStringList ChooseFilesWithDialog(QWidget* parent, const QString& folder, const QString& filter)
{
    return ChooseFilesToRead(parent, QString(), folder, filter);
}

QString ChooseFolderWithDialog(QWidget* parent, const QString& folder)
{
    return ChooseFolderToRead(parent, QString(), folder);
}

// The file relative to the folder when it lies inside it; else as it is.
QString RelativeTo(const QString& folder, const QString& file)
{
    // Both paths go through StripProgramDrive so that they can be compared. A file outside the
    // folder is therefore returned in its stripped form too.
    const QString portableFolder = StripProgramDrive(folder);
    const QString portableFile = StripProgramDrive(file);
    if (portableFolder.isEmpty())
        return portableFile;
    for (const QChar separator : {QLatin1Char('/'), QLatin1Char('\\')}) {
        // The prefix ends with a separator so that a folder matches only as a whole name. With
        // "/films/a", the file "/films/a/x.avi" gives "x.avi", but "/films/ab/x.avi" does not
        // match and keeps its path. The comparison is case-sensitive.
        const QString prefix = portableFolder.endsWith(separator) ? portableFolder : portableFolder + separator;
        if (portableFile.startsWith(prefix))
            return portableFile.mid(prefix.size());
    }
    return portableFile;
}

} // namespace

CPlayListEditor::CPlayListEditor(const QString& mediaPath, QWidget* parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_add(new QPushButton(QStringLiteral("Add"), this))
    , m_addFolder(new QPushButton(QStringLiteral("Add Folder"), this))
    , m_remove(new QPushButton(QStringLiteral("Remove"), this))
    , m_up(new QPushButton(QStringLiteral("Up"), this))
    , m_down(new QPushButton(QStringLiteral("Down"), this))
    , m_mediaPath(mediaPath)
    , m_chooseFiles(ChooseFilesWithDialog)
    , m_chooseFolder(ChooseFolderWithDialog)
{
    setWindowTitle(QStringLiteral("Playlist Editor"));
    SetControlId(m_list, IdList);
    SetControlId(m_ok, IdOk);
    SetControlId(m_add, IdAdd);
    SetControlId(m_addFolder, IdAddFolder);
    SetControlId(m_remove, IdRemove);
    SetControlId(m_up, IdUp);
    SetControlId(m_down, IdDown);

    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setAlternatingRowColors(true);
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, QColor(0xF0, 0xFF, 0xF0));
    palette.setColor(QPalette::AlternateBase, QColor(0xFF, 0xFF, 0xFF));
    m_list->setPalette(palette);
    m_list->setMinimumSize(360, 220);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_add, m_addFolder, m_remove, m_up, m_down})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // whichever has the focus. Switched off here, Enter goes to OK.
    for (QPushButton* button : {m_add, m_addFolder, m_remove, m_up, m_down})
        button->setAutoDefault(false);

    connect(m_add, &QPushButton::clicked, this, &CPlayListEditor::OnAdd);
    connect(m_addFolder, &QPushButton::clicked, this, &CPlayListEditor::OnAddFolder);
    connect(m_remove, &QPushButton::clicked, this, &CPlayListEditor::OnRemove);
    connect(m_up, &QPushButton::clicked, this, &CPlayListEditor::OnUp);
    connect(m_down, &QPushButton::clicked, this, &CPlayListEditor::OnDown);
    connect(m_ok, &QPushButton::clicked, this, &CPlayListEditor::OnOK);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CPlayListEditor::UpdateButtons);

    // Comes last because it selects rows and updates the buttons, which needs the widgets and
    // connections made above.
    InitDialog();
}

QStringList CPlayListEditor::Rows() const
{
    QStringList rows;
    for (int i = 0; i < m_list->count(); ++i)
        rows.append(m_list->item(i)->text());
    return rows;
}

// Gives null for a number that belongs to no push button, such as IdList.
QPushButton* CPlayListEditor::Button(int id) const
{
    return qobject_cast<QPushButton*>(FindControl(this, id));
}

void CPlayListEditor::InitDialog()
{
    if (!m_mediaPath.isEmpty()) {
        if (GetFileExtension(m_mediaPath, true) == QLatin1String("m3u")) {
            PlayList playlist;
            playlist.Load(m_mediaPath);
            // Empty entries and those starting with '#' do not become rows. OnOK writes from the
            // rows alone, so these entries are not carried over.
            for (const QString& entry : playlist.Entries())
                if (!entry.isEmpty() && !entry.startsWith(QLatin1Char('#')))
                    AppendRow(entry);
            if (m_list->count() > 0)
                SelectRow(0);
        } else if (IsVideoFile(m_mediaPath)) {
            // A single video becomes the first row. A path that is neither an .m3u nor a video
            // leaves the list empty.
            AppendRow(RelativePaths() ? GetFileNameOfPath(m_mediaPath, false) : m_mediaPath);
            SelectRow(0);
        }
    }
    UpdateButtons();
    TranslateControls();
}

void CPlayListEditor::TranslateControls()
{
    LanguageTable& table = LanguageTable::Instance();
    // In English the title set by the constructor stays; the buttons below are passed to the table
    // in any language.
    if (table.IsNotEnglish())
        table.TranslateControl(this, 7000);
    const std::pair<QWidget*, int> controls[] = {{m_ok, 1050},  {m_add, 1069}, {m_remove, 1070},
                                                 {m_up, 1115},  {m_down, 1116}, {m_addFolder, 7001}};
    for (const auto& [control, number] : controls)
        table.TranslateControl(control, number);
}

int CPlayListEditor::SelectedRow() const
{
    // Asks for the selection and not for the current row, because a list widget can have a current
    // row that is not selected.
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}

void CPlayListEditor::SelectRow(int row)
{
    // Rows out of range are ignored, which OnRemove relies on when it passes -1 after taking the
    // last remaining row.
    if (row < 0 || row >= m_list->count())
        return;
    m_list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    m_list->scrollToItem(m_list->item(row));
}

void CPlayListEditor::UpdateButtons()
{
    const int selected = SelectedRow();
    const int count = m_list->count();
    m_add->setEnabled(true);
    m_remove->setEnabled(selected != -1);
    // Moving needs a neighbour on that side. With three rows, row 0 can only go down, row 1 both
    // ways and row 2 only up, since 2 < 3 - 1 is false.
    m_up->setEnabled(selected > 0);
    m_down->setEnabled(selected != -1 && selected < count - 1);
}

void CPlayListEditor::AppendRow(const QString& text)
{
    m_list->addItem(text);
}

// Has to run before a chooser opens, because the callers read BrowseHD right afterwards as the
// start folder. With an empty list the folder of an earlier time stays.
void CPlayListEditor::RememberBrowseFolder()
{
    if (m_list->count() == 0)
        return;
    const QString folder = GetFolderOfPath(m_list->item(0)->text());
    UpdateSettings([&folder](AppSettings& settings) { settings.BrowseHD = folder; });
}

void CPlayListEditor::AppendChosenFile(const QString& chosen)
{
    // Must be tested before the row is appended. The first file of an empty list sets the folder,
    // even if an earlier one was known; otherwise a known folder is kept, and an unknown one is
    // taken from the media path.
    if (m_list->count() == 0)
        m_playlistFolder = GetFolderPart(chosen);
    if (m_playlistFolder.isEmpty())
        m_playlistFolder = GetFolderPart(m_mediaPath);
    const QString row = RelativePaths() ? RelativeTo(m_playlistFolder, chosen) : chosen;
    AppendRow(row);
    SelectRow(m_list->count() - 1);
}

void CPlayListEditor::OnAdd()
{
    RememberBrowseFolder();
    QStringList filters;
    // The filter is built from pairs, a description followed by its pattern, so entries have to be
    // added two at a time and in this order.
    CopyFilterString(filters, GetText(SharedText::AllSupportedFiles));
    AppendFilterString(filters, kSupportedPatterns);
    AppendFilterString(filters, GetText(SharedText::AllFiles));
    AppendFilterString(filters, QStringLiteral("*.*"));
    const QStringList files = m_chooseFiles(this, SettingsSnapshot().BrowseHD, ToDialogFilter(filters));
    // A cancelled dialog gives an empty list, and nothing is added.
    for (const QString& file : files)
        AppendChosenFile(file);
    UpdateButtons();
}

void CPlayListEditor::OnAddFolder()
{
    RememberBrowseFolder();
    const QString folder = m_chooseFolder(this, SettingsSnapshot().BrowseHD);
    if (folder.isEmpty())
        return;
    int appended = 0;
    // Takes the files directly in the folder, hidden ones included, sorted by name; subfolders are
    // not searched.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.filePath();
        // Playlists are left out even if they count as video files, so that no playlist gets
        // nested in this one.
        if (IsVideoFile(path) && !IsPlaylistFile(path)) {
            AppendChosenFile(path);
            ++appended;
        }
    }
    UpdateButtons();
    if (appended == 0)
        ShowAppMessageBox(QStringLiteral("No Media Files found..."), MessageStyleInformation);
}

void CPlayListEditor::OnRemove()
{
    const int selected = SelectedRow();
    if (selected < 0)
        return;
    // takeItem removes the item from the widget and passes ownership to the caller, so it has to
    // be deleted here.
    delete m_list->takeItem(selected);
    // Selects the row that moved up into the gap, or the new last row if the end was removed. Of
    // three rows, removing row 0 selects row 0 again, and removing row 2 selects row 1.
    SelectRow(selected < m_list->count() ? selected : selected - 1);
    UpdateButtons();
}

// Exchanges only the texts; the items and the selection stay where they are, so the callers select
// the new row themselves. Both rows must exist, as item() gives null otherwise.
void CPlayListEditor::SwapRows(int first, int second)
{
    QListWidgetItem* a = m_list->item(first);
    QListWidgetItem* b = m_list->item(second);
    const QString text = a->text();
    a->setText(b->text());
    b->setText(text);
}

void CPlayListEditor::OnUp()
{
    const int selected = SelectedRow();
    if (selected <= 0)
        return;
    SwapRows(selected - 1, selected);
    SelectRow(selected - 1);
    UpdateButtons();
}

void CPlayListEditor::OnDown()
{
    const int selected = SelectedRow();
    if (selected < 0 || selected >= m_list->count() - 1)
        return;
    SwapRows(selected, selected + 1);
    SelectRow(selected + 1);
    UpdateButtons();
}

void CPlayListEditor::OnOK()
{
    // With no rows no playlist is written, and the caller gets back the path it passed in.
    if (m_list->count() == 0) {
        accept();
        return;
    }
    const QStringList rows = Rows();
    const QString first = rows.first();
    if (m_playlistFolder.isEmpty())
        m_playlistFolder = GetFolderPart(first);
    PlayList playlist;
    for (const QString& row : rows)
        playlist.Add(row);

    QString target = m_mediaPath;
    const QString local = LocalMediaPath(target);
    // A media path that exists as a local file decides the playlist's place and name. Otherwise
    // the first row does, joined to m_playlistFolder if it has no folder part.
    if (target.isEmpty() || local.isEmpty() || !FileExists(local))
        target = GetFolderPart(first).isEmpty() ? JoinMediaPath(m_playlistFolder, first) : first;
    // The playlist lies beside the file it is named after: "/films/a.avi" gives "/films/a.m3u". A
    // path that already ends in .m3u is kept, so an existing playlist is written over.
    target = ReplaceExtension(target, QStringLiteral("m3u"));
    if (!playlist.Save(target)) {
        // The movie keeps its path: a playlist that was not written must not
        // become its location.
        ShowAppMessageBox(QStringLiteral("ERROR: Unable to write the playlist file|") + target, MessageStyleError);
        // Returns without accept(), so the dialog stays open with its rows and OK can be pressed
        // again.
        return;
    }
    m_mediaPath = RelativePaths() ? ToPortablePath(target) : target;
    accept();
}
