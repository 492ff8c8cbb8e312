/*
 * Collects a name format and a scope, turns the scope into a list of movie numbers and hands both
 * to RenameMediaFiles on a worker. The public members renameFormat and renameScope stand between
 * settings and controls: the constructor loads them, FillControls shows them, and ReadControls
 * takes them back before a run, on leaving the page and on storing. OnRename then writes the
 * database if it is marked as modified. Log lines from the worker go through RunOnUiThread,
 * because the list widget belongs to the user-interface thread.
 */
#include "media/widgets/CMediaRenameOptionsPage.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "media/MediaRenamer.h"
#include "platform/UiThread.h"
#include "ui/DialogUnits.h"
#include "ui/MessagePump.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

// The tag legend, in its order on the page.
const struct {
    int id;
    const char16_t* text;
} kLegend[] = {
    {CMediaRenameOptionsPage::IdTagTitle, u"%T = Title"},
    {CMediaRenameOptionsPage::IdTagYear, u"%Y = Year"},
    {CMediaRenameOptionsPage::IdTagCountry, u"%C = Country"},
    {CMediaRenameOptionsPage::IdTagNumber, u"%N = Number"},
    {CMediaRenameOptionsPage::IdTagSource, u"%S = Source"},
    {CMediaRenameOptionsPage::IdTag3D, u"%3 = 3D"},
    {CMediaRenameOptionsPage::IdTagVersion, u"%V = Version"},
    {CMediaRenameOptionsPage::IdTagAudio, u"%A = Audio"},
    {CMediaRenameOptionsPage::IdTagImdbId, u"%I = IMDb Id"},
    {CMediaRenameOptionsPage::IdTagAlternativeTitle, u"%L = Alternative Title"},
    {CMediaRenameOptionsPage::IdTagTmdbId, u"%M = TMDB Id"},
    {CMediaRenameOptionsPage::IdTagResolution, u"%R = Resolution"},
    {CMediaRenameOptionsPage::IdTagCertification, u"%F = Certification"},
    {CMediaRenameOptionsPage::IdTagOriginalFilename, u"%O = Original filename"},
    {CMediaRenameOptionsPage::IdTagDirectors, u"%D = Director(s)"},
    {CMediaRenameOptionsPage::IdTagSeen, u"%W = Seen"},
    {CMediaRenameOptionsPage::IdTagCollection, u"%G = Collection"},
};

// Control number to text number.
const int kTranslations[][2] = {
    {CMediaRenameOptionsPage::IdGroup, 5111}, {CMediaRenameOptionsPage::IdHelp, 5112},
    {CMediaRenameOptionsPage::IdTagTitle, 5113}, {CMediaRenameOptionsPage::IdTagAlternativeTitle, 5508},
    {CMediaRenameOptionsPage::IdTagNumber, 5114}, {CMediaRenameOptionsPage::IdTagImdbId, 5132},
    {CMediaRenameOptionsPage::IdTagTmdbId, 5674}, {CMediaRenameOptionsPage::IdTagYear, 5115},
    {CMediaRenameOptionsPage::IdTagSource, 5116}, {CMediaRenameOptionsPage::IdTagResolution, 5151},
    {CMediaRenameOptionsPage::IdTagCollection, 5295}, {CMediaRenameOptionsPage::IdTagCountry, 5117},
    {CMediaRenameOptionsPage::IdTag3D, 5118}, {CMediaRenameOptionsPage::IdTagCertification, 5152},
    {CMediaRenameOptionsPage::IdTagSeen, 5269}, {CMediaRenameOptionsPage::IdTagVersion, 5119},
    {CMediaRenameOptionsPage::IdTagAudio, 5120}, {CMediaRenameOptionsPage::IdTagOriginalFilename, 5153},
    {CMediaRenameOptionsPage::IdTagDirectors, 5571}, {CMediaRenameOptionsPage::IdFormatLabel, 5121},
    {CMediaRenameOptionsPage::IdRename, 5124}, {CMediaRenameOptionsPage::IdScopeAll, 5262},
    {CMediaRenameOptionsPage::IdScopeSelected, 5263}, {CMediaRenameOptionsPage::IdScopeResults, 5264},
};

} // namespace

CMediaRenameOptionsPage::CMediaRenameOptionsPage(const QVector<int>& selectedRows, QWidget* parent)
    : COptionsPage(parent), m_selectedRows(selectedRows)
{
    setFont(DialogUnits::DialogFont());
    const DialogUnits units = DialogUnits::ForDialogFont();
    setMinimumSize(units.Size(400, 272));
    SetCaption(QStringLiteral("Rename Media Files"));
    renameFormat = Settings().RenameMediaFormat;
    // Any stored value other than 1 opens the page with the selected movies. The search results
    // scope is never restored from the settings, since StoreSettings saves it as 0 too.
    renameScope = Settings().RenameMediaAll == 1 ? ScopeAll : ScopeSelected;

    Place(new QGroupBox(QStringLiteral("Rename Media Files based on database tags."), this), IdGroup, 7, 7, 386, 128);
    auto* help = new QLabel(QStringLiteral("The media files of the chosen movies get names made of the format's "
                                           "tags. Files with the same name and the extension .nfo, .srt or .ssa "
                                           "are renamed with them; no file is ever replaced."),
                            this);
    help->setWordWrap(true);
    Place(help, IdHelp, 14, 19, 372, 18);
    Place(new QLabel(QStringLiteral("Format:"), this), IdFormatLabel, 14, 44, 32, 8);
    Place(new QLineEdit(this), IdFormat, 48, 42, 220, 13);
    int i = 0;
    for (const auto& tag : kLegend) {
        // Lays the legend out in three columns, filled row by row. Entry 7 (%A), for example, gets
        // column 7 % 3 = 1 and row 7 / 3 = 2, so it lies at x = 14 + 124 = 138 and y = 62 + 22 =
        // 84. The last of the 17 entries ends at y = 126, inside the group box, which ends at 135;
        // a seventh row would end at 137 and cross its border.
        Place(new QLabel(QString::fromUtf16(tag.text), this), tag.id, 14 + (i % 3) * 124, 62 + (i / 3) * 11, 120, 9);
        ++i;
    }
    Place(new QRadioButton(QStringLiteral("All Movies"), this), IdScopeAll, 14, 140, 110, 10);
    Place(new QRadioButton(QStringLiteral("Selected Movies."), this), IdScopeSelected, 130, 140, 110, 10);
    Place(new QRadioButton(QStringLiteral("Filter / Search results."), this), IdScopeResults, 246, 140, 140, 10);
    auto* rename = new QPushButton(QStringLiteral("Rename"), this);
    Place(rename, IdRename, 14, 156, 80, 14);
    m_log = new QListWidget(this);
    m_log->setSelectionMode(QAbstractItemView::SingleSelection);
    Place(m_log, IdLog, 14, 174, 372, 92);

    connect(rename, &QPushButton::clicked, this, [this] { OnRename(); });
}

void CMediaRenameOptionsPage::OnInitPage()
{
    FillControls();
    // The results can be chosen only while the views show result rows.
    GetDlgItem(IdScopeResults)->setEnabled(Views().ShowResultRows);
    TranslateControls();
}

bool CMediaRenameOptionsPage::OnKillActive()
{
    // Keeps the edits in the members only; the settings are not written here. A page that was not
    // initialized has empty controls, which would wipe the loaded values.
    if (IsInitialized())
        ReadControls();
    return true;
}

void CMediaRenameOptionsPage::TranslateControls()
{
    TranslateControlTable(kTranslations);
}

void CMediaRenameOptionsPage::FillControls()
{
    qobject_cast<QLineEdit*>(GetDlgItem(IdFormat))->setText(renameFormat);
    // The order must match the values of Scope, because renameScope is used as the index. The
    // clamp keeps a value set from outside within the array: 5, for example, checks the search
    // results button.
    const int ids[] = {IdScopeAll, IdScopeSelected, IdScopeResults};
    qobject_cast<QRadioButton*>(GetDlgItem(ids[std::clamp(renameScope, 0, 2)]))->setChecked(true);
}

void CMediaRenameOptionsPage::ReadControls()
{
    renameFormat = qobject_cast<QLineEdit*>(GetDlgItem(IdFormat))->text();
    // "Selected Movies." is the fallback, so it also applies when no button is checked.
    if (qobject_cast<QRadioButton*>(GetDlgItem(IdScopeAll))->isChecked())
        renameScope = ScopeAll;
    else if (qobject_cast<QRadioButton*>(GetDlgItem(IdScopeResults))->isChecked())
        renameScope = ScopeResults;
    else
        renameScope = ScopeSelected;
}

// Builds a separate list, so the movies of a run stay the same even if the views change while it
// is going on. An unknown scope is treated like the selected movies.
QVector<int> CMediaRenameOptionsPage::MoviesOfScope(int scope) const
{
    QVector<int> movies;
    const MovieViews& views = Views();
    if (scope == ScopeAll || scope == ScopeResults) {
        // Both arrays already hold movie numbers, which are copied without translation.
        const RowArray& rows = scope == ScopeAll ? views.AllMovieRows : views.ResultRows;
        for (int row = 0; row < rows.size(); ++row)
            movies.append(rows[row]);
        return movies;
    }
    // These are row numbers taken over when the page was constructed, so each has to be turned
    // into a movie number now. Rows that give a negative number are left out.
    for (const int row : m_selectedRows) {
        const int movie = GetMovieOfRow(row);
        if (movie >= 0)
            movies.append(movie);
    }
    return movies;
}

// Touches the list widget directly, so it has to be called on the user-interface thread.
void CMediaRenameOptionsPage::AddLogLine(const QString& text)
{
    m_log->addItem(text);
    m_log->setCurrentRow(m_log->count() - 1);
    m_log->scrollToItem(m_log->item(m_log->count() - 1));
    // Making the line current also selected it; clearing the selection keeps the newest line from
    // being highlighted.
    m_log->clearSelection();
}

void CMediaRenameOptionsPage::OnRename()
{
    m_log->clear();
    ReadControls();
    const QVector<int> movies = MoviesOfScope(renameScope);
    // A copy of its own, because leaving the page or storing the settings during the run can
    // assign renameFormat again.
    const QString format = renameFormat;
    QWidget* button = GetDlgItem(IdRename);
    // Events are still handled during the run, so an enabled button could start a second run
    // inside this one.
    button->setEnabled(false);
    // Log lines are added on the user-interface thread while the worker
    // waits, so the list shows each as it comes.
    const RenameLogLine log = [this](const QString& line) { RunOnUiThread([this, &line] { AddLogLine(line); }); };
    // The worker gets the movies, the format and the log function by reference. They are locals of
    // this method, so it must not return before the worker has ended.
    RunWorkerWhilePumping([&movies, &format, &log] { RenameMediaFiles(movies, format, log); });
    button->setEnabled(true);
    // Added whatever the run achieved, and before the database is written, so a message about a
    // failed write comes below it.
    AddLogLine(GetText(4038));
    if (!DatabaseModified)
        return;
    const QString path = GetDatabaseFolder() + QStringLiteral("/kivo.dat");
    const DatabaseSaveStatus status = WriteDatabase(path, false, false);
    if (status != DatabaseSaveStatus::Saved) {
        // Not every status has a message of its own; for an empty one a general text naming the
        // file is logged instead.
        const QString message = DatabaseSaveMessage(status);
        AddLogLine(message.isEmpty() ? FormatText(ProgramText::DatabaseNotWritten, QStringLiteral("%s"), path)
                                     : message);
    }
}

void CMediaRenameOptionsPage::StoreSettings()
{
    // Without initialization ReadControls would find an empty format and no checked button, and
    // those would replace the stored values.
    if (!IsInitialized())
        return;
    ReadControls();
    UpdateSettings([this](AppSettings& settings) {
        settings.RenameMediaFormat = renameFormat;
        // Only two states are kept: ScopeAll gives 1, while ScopeSelected and ScopeResults both
        // give 0.
        settings.RenameMediaAll = renameScope == ScopeAll ? 1 : 0;
    });
}
