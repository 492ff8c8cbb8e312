/*
 * Edits the poster and thumbnail settings and runs the job that copies covers beside the media.
 * The constructor copies four settings into members; OnInitPage shows them, ReadControls reads the
 * controls back into them, and StoreSettings writes them out. The default thumbnail skips that
 * route: Browse and Reset change the setting at once and mark the views as changed. Step and
 * RunCopyJob call ReadControls first, so that they work on what the user has entered. RunCopyJob
 * does its slow parts in RunWorkerWhilePumping, with the page held meanwhile.
 */
#include "options/CThumbnailOptionsPage.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "collection/MoviePictures.h"
#include "collection/MovieViews.h"
#include "options/OptionsJobHold.h"
#include "ui/CCover.h"
#include "ui/CExtendedFileDialog.h"
#include "ui/CImportingProgressDialog.h"
#include "ui/CSpinArrows.h"
#include "ui/DialogUnits.h"
#include "ui/FancyMessageBox.h"
#include "ui/MessagePump.h"
#include "ui/ProgressWindow.h" // completes the type CImportingProgressDialog.h points to

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <climits>
#include <optional>

namespace {

const int kTranslations[][2] = {
    {CThumbnailOptionsPage::IdDefaultGroup, 1386}, {CThumbnailOptionsPage::IdBrowse, 1387},
    {CThumbnailOptionsPage::IdReset, 1388}, {CThumbnailOptionsPage::IdPosterSubtitles, 5563},
    {CThumbnailOptionsPage::IdSlideShow, 5568}, {CThumbnailOptionsPage::IdDelayLabel, 5569},
    {CThumbnailOptionsPage::IdIntervalLabel, 5570}, {CThumbnailOptionsPage::IdCopyGroup, 5155},
    {CThumbnailOptionsPage::IdUpdateAll, 5156}, {CThumbnailOptionsPage::IdOnlyMissing, 5157},
    {CThumbnailOptionsPage::IdCopy, 5158}, {CThumbnailOptionsPage::IdPostersGroup, 5572},
    {CThumbnailOptionsPage::IdQualityGroup, 5697}, {CThumbnailOptionsPage::IdQualityHint, 5698},
};

// The position in this array is the value kept in ThumbnailQuality, so reordering it would change
// what a stored setting selects.
constexpr int kQualityTexts[] = {5699, 5700, 5701};

// The controls the slideshow box turns on and off.
constexpr int kSlideShowControls[] = {
    CThumbnailOptionsPage::IdIntervalArrows, CThumbnailOptionsPage::IdDelayArrows,
    CThumbnailOptionsPage::IdDelayLabel,     CThumbnailOptionsPage::IdIntervalLabel,
    CThumbnailOptionsPage::IdDelay,          CThumbnailOptionsPage::IdInterval,
};

// Gives an empty string when the dialog is cancelled, which Browse takes as no change.
QString ChoosePicture(QWidget* parent, const QString& start)
{
    CExtendedFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!start.isEmpty())
        dialog.selectFile(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// The seconds of an edit; at least 1.
int SecondsOf(const QLineEdit* edit)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    // Empty text, 0, a negative number or one too large for an int comes out as 1; "45" gives 45.
    return ok && value >= 1 ? value : 1;
}

} // namespace

CThumbnailOptionsPage::CThumbnailOptionsPage(QWidget* parent) : COptionsPage(parent), m_choosePicture(ChoosePicture)
{
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 256));
    SetCaption(QStringLiteral("Images"));

    const AppSettings& s = Settings();
    m_subtitles = s.PosterSubtitles;
    m_slideShow = s.PosterSlideShow;
    m_interval = s.PosterSlideShowInterval;
    m_delay = s.PosterSlideShowDelay;

    // The default thumbnail, on the left.
    Place(new QGroupBox(QStringLiteral("Default Thumbnail"), this), IdDefaultGroup, 7, 7, 118, 206)->lower();
    auto* preview = Place(new CCover(this), IdPreview, 17, 20, 98, 148);
    preview->SetDisplayMode(CCover::Fill, 100);
    auto* browse = Place(new QPushButton(QStringLiteral("Browse"), this), IdBrowse, 17, 174, 98, 14);
    auto* reset = Place(new QPushButton(QStringLiteral("Reset"), this), IdReset, 17, 192, 98, 14);
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    connect(reset, &QPushButton::clicked, this, [this] { Reset(); });

    // The posters.
    Place(new QGroupBox(QStringLiteral("Posters"), this), IdPostersGroup, 132, 7, 328, 74)->lower();
    Place(new QCheckBox(QStringLiteral("Show Titles below the Posters."), this), IdPosterSubtitles, 140, 20, 310, 10);
    auto* slideShow = Place(new QCheckBox(QStringLiteral("Enable Poster SlideShow Screensaver."), this), IdSlideShow,
                            140, 33, 310, 10);
    connect(slideShow, &QCheckBox::clicked, this, [this] {
        // The members must be refreshed first, since EnableSlideShowControls goes by m_slideShow
        // and not by the check box.
        ReadControls();
        EnableSlideShowControls();
    });
    struct Row
    {
        int label, edit, arrows;
        const char* caption;
        int y;
    };
    const Row rows[] = {{IdDelayLabel, IdDelay, IdDelayArrows, "ScreenSaver delay (in seconds):", 48},
                        {IdIntervalLabel, IdInterval, IdIntervalArrows, "SlideShow Interval (in seconds):", 63}};
    for (const Row& row : rows) {
        Place(new QLabel(QString::fromUtf8(row.caption), this), row.label, 150, row.y + 2, 200, 8);
        auto* edit = Place(new QLineEdit(this), row.edit, 356, row.y, 50, 13);
        // The validator lets an empty edit stand while the user types, which is why SecondsOf
        // still needs its own lower bound.
        edit->setValidator(new QIntValidator(1, INT_MAX, edit));
        edit->setAlignment(Qt::AlignRight);
        auto* arrows = Place(new CSpinArrows(this), row.arrows, 407, row.y, 10, 13);
        // The id is copied into the lambda because rows is a local array that ends with the
        // constructor.
        connect(arrows, &CSpinArrows::stepped, this, [this, id = row.edit](bool up) { Step(id, up); });
    }

    // The download quality.
    Place(new QGroupBox(QStringLiteral("Thumbnail download quality (higher quality is larger file sizes)"), this),
          IdQualityGroup, 132, 86, 328, 52)
        ->lower();
    auto* quality = Place(new QComboBox(this), IdQuality, 140, 99, 180, 13);
    for (const int text : kQualityTexts)
        quality->addItem(GetText(text));
    auto* hint = Place(new QLabel(QStringLiteral("Only usefull when zooming the bookshelf or displaying the HTML "
                                                 "export on 4K screens"),
                                  this),
                       IdQualityHint, 140, 115, 312, 18);
    hint->setWordWrap(true);

    // The copy job.
    Place(new QGroupBox(QStringLiteral("Copy thumbnails to media folders"), this), IdCopyGroup, 132, 143, 328, 70)
        ->lower();
    Place(new QRadioButton(QStringLiteral("Update all."), this), IdUpdateAll, 140, 157, 200, 10);
    Place(new QRadioButton(QStringLiteral("Only missing ones."), this), IdOnlyMissing, 140, 171, 200, 10);
    auto* copy = Place(new QPushButton(QStringLiteral("Copy"), this), IdCopy, 140, 190, 80, 14);
    connect(copy, &QPushButton::clicked, this, [this] { RunCopyJob(); });
}

CCover* CThumbnailOptionsPage::Preview() const
{
    return qobject_cast<CCover*>(GetDlgItem(IdPreview));
}

QLineEdit* CThumbnailOptionsPage::Edit(int id) const
{
    return qobject_cast<QLineEdit*>(GetDlgItem(id));
}

void CThumbnailOptionsPage::OnInitPage()
{
    ShowDefaultThumbnail();
    SetChecked(IdPosterSubtitles, m_subtitles != 0);
    SetChecked(IdSlideShow, m_slideShow != 0);
    Edit(IdDelay)->setText(QString::number(m_delay));
    Edit(IdInterval)->setText(QString::number(m_interval));
    SetChecked(m_copyMode == CoverCopyMode::UpdateAll ? IdUpdateAll : IdOnlyMissing, true);
    TranslateControls();
    EnableSlideShowControls();
    auto* quality = qobject_cast<QComboBox*>(GetDlgItem(IdQuality));
    const int stored = Settings().ThumbnailQuality;
    // A stored number outside the list, such as 3 with three entries, falls back to the first
    // entry.
    quality->setCurrentIndex(stored >= 0 && stored < quality->count() ? stored : 0);
}

// The quality entries are renamed in place rather than refilled, so the current choice survives a
// change of language.
void CThumbnailOptionsPage::TranslateControls()
{
    LanguageTable::Instance().TranslateControl(this, 1385);
    TranslateControlTable(kTranslations);
    auto* quality = qobject_cast<QComboBox*>(GetDlgItem(IdQuality));
    for (int i = 0; i < quality->count(); ++i)
        quality->setItemText(i, GetText(kQualityTexts[i]));
}

// Works from the settings rather than from a path argument, so Browse and Reset must store their
// change before calling it.
void CThumbnailOptionsPage::ShowDefaultThumbnail()
{
    LoadThumbnail(Preview(), -1, false);
    Preview()->Refresh();
}

void CThumbnailOptionsPage::Browse()
{
    const QString chosen = m_choosePicture(this, Settings().DefaultThumbnail);
    if (chosen.isEmpty())
        return;
    UpdateSettings([&](AppSettings& s) { s.DefaultThumbnail = chosen; });
    ShowDefaultThumbnail();
    ViewsChanged = true;
}

void CThumbnailOptionsPage::Reset()
{
    UpdateSettings([](AppSettings& s) { s.DefaultThumbnail.clear(); });
    ShowDefaultThumbnail();
    ViewsChanged = true;
}

void CThumbnailOptionsPage::EnableSlideShowControls()
{
    const bool on = m_slideShow != 0;
    for (const int id : kSlideShowControls)
        GetDlgItem(id)->setEnabled(on);
}

// An edit with unusable text yields 1 in the member, while the control keeps its text until
// something writes it back, as Step does.
void CThumbnailOptionsPage::ReadControls()
{
    m_subtitles = IsChecked(IdPosterSubtitles) ? 1 : 0;
    m_slideShow = IsChecked(IdSlideShow) ? 1 : 0;
    m_delay = SecondsOf(Edit(IdDelay));
    m_interval = SecondsOf(Edit(IdInterval));
    m_copyMode = IsChecked(IdOnlyMissing) ? CoverCopyMode::OnlyMissing : CoverCopyMode::UpdateAll;
}

// Starts from the text as typed: with 30 in the edit, up gives 31. Going down from 1 would give 0,
// so it beeps and stays at 1.
void CThumbnailOptionsPage::Step(int editId, bool up)
{
    ReadControls();
    int& value = editId == IdDelay ? m_delay : m_interval;
    // Computed in 64 bits, since INT_MAX + 1 would overflow an int; the result is then capped at
    // INT_MAX.
    const qint64 next = qint64(value) + (up ? 1 : -1);
    if (next < 1) {
        QApplication::beep();
        value = 1;
    } else {
        value = int(std::min<qint64>(next, INT_MAX));
    }
    // Both edits are rewritten, because ReadControls may have replaced unusable text in either one
    // by 1.
    Edit(IdDelay)->setText(QString::number(m_delay));
    Edit(IdInterval)->setText(QString::number(m_interval));
}

// Works in up to two passes: one counts the existing targets, only in the update-all mode, and one
// copies. An abort during the first pass or the question skips the second. In either case the
// progress window closes, the page is released, a result message appears and copyFinished is
// emitted.
void CThumbnailOptionsPage::RunCopyJob()
{
    ReadControls();
    const QVector<CoverCopyItem> items = CollectCoverCopyItems();
    // Cleared first, so that a run aborted before copying does not report the numbers of an
    // earlier run.
    m_lastCopy = CoverCopyOutcome();

    CImportingProgressDialog progress;
    progress.KeepAbortButton();
    progress.SetBusy(false);
    progress.SetImage(QStringLiteral("IDP_HOURGLASS"), 85);
    // The window belongs to the sheet, so that holding the page leaves its
    // Abort usable.
    progress.Open(window(), GetText(5155, true));
    // An empty line for the counter: ReplaceLastLine overwrites it at each step instead of adding
    // lines.
    progress.AddLine(QString());
    // While the job runs the page and the sheet's page choice and OK wait,
    // and the sheet stays open.
    std::optional<OptionsJobHold> hold(std::in_place, this, OptionsJobHold::PageAndChoices);

    // Nothing that lies beside the media is replaced unless the user says so.
    if (m_copyMode == CoverCopyMode::UpdateAll) {
        int existing = 0;
        RunWorkerWhilePumping([&] { existing = CountExistingCoverTargets(items, progress.AbortFlag()); });
        if (existing > 0 && !progress.IsAborted()
            && ShowFancyMessageBox(FormatText(ProgramText::ReplaceCoversBesideMedia, QStringLiteral("%d"), existing),
                                   FancyButtonsYesNo | FancyIconQuestion)
                   != FancyResultYes) {
            // An answer other than Yes does not cancel the job; it goes on in the milder mode.
            // Only the member changes, and the radio buttons still show the user's choice, which
            // the later ReadControls picks up.
            m_copyMode = CoverCopyMode::OnlyMissing;
        }
    }
    if (!progress.IsAborted()) {
        // A local copy keeps the mode fixed for the whole pass.
        const CoverCopyMode mode = m_copyMode;
        RunWorkerWhilePumping([&] {
            m_lastCopy = CopyCoversBesideMedia(items, mode, progress.AbortFlag(), [&progress](int done, int total) {
                progress.ReplaceLastLine(QStringLiteral("%1 / %2").arg(done).arg(total));
                // 3 of 8 gives 37 percent; a total of 0 counts as complete and avoids a division
                // by zero.
                progress.SetProgress(total > 0 ? done * 100 / total : 100);
            });
        });
    } else {
        // The copy pass never started, so the flag is set by hand to select the "stopped" message.
        m_lastCopy.stopped = true;
    }
    progress.DestroyWindow();
    // Released before the result message and the signal, so the page is usable again by then.
    hold.reset();
    // The mode the user chose stays on the page.
    ReadControls();
    ShowFancyMessageBox(FormatText(m_lastCopy.stopped ? ProgramText::CoversCopyStopped : ProgramText::CoversCopied,
                                   QStringLiteral("%d%d"), m_lastCopy.copied, m_lastCopy.failed),
                        FancyIconInformation);
    emit copyFinished();
}

// A page that was never initialised leaves the settings alone: its empty edits would otherwise be
// stored as 1 and its unchecked boxes as 0.
void CThumbnailOptionsPage::StoreSettings()
{
    if (!IsInitialized())
        return;
    ReadControls();
    const int quality = qobject_cast<QComboBox*>(GetDlgItem(IdQuality))->currentIndex();
    UpdateSettings([&](AppSettings& s) {
        s.PosterSubtitles = m_subtitles;
        s.PosterSlideShow = m_slideShow;
        s.PosterSlideShowInterval = m_interval;
        s.PosterSlideShowDelay = m_delay;
        // currentIndex is -1 when nothing is selected; 0 is stored then.
        s.ThumbnailQuality = std::max(quality, 0);
    });
}
