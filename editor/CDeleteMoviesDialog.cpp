/*
 * Lets the user tick, out of a list of movies, the ones to delete. m_state holds the entries,
 * their ticks and the first visible row, while the row widgets are a fixed set that FillRows loads
 * from it. Input therefore goes to m_state first: a scroll then refills the rows through
 * AfterScroll, and a changed tick brings the delete button up to date. The close cross and the
 * select-all band are not widgets but rectangles, tested in the mouse handlers.
 */
#include "editor/CDeleteMoviesDialog.h"

#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/FieldTexts.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "ui/CCheckedMovieItemButton.h"
#include "ui/CFancyButton.h"
#include "ui/CFancyCheckBox.h"
#include "ui/CFancyScrollBar.h"
#include "ui/ControlFonts.h"
#include "ui/NamedPictures.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

constexpr QColor kBackground(43, 43, 43);
// The same grey as kBackground (0x2B is 43), in the form SetBackgroundColor takes, so an unlocked
// row blends into the window.
constexpr unsigned int kBackgroundRgb = 0x2B2B2B;
constexpr unsigned int kLockedRow = 0x4A2E2E;
constexpr int kWidth = 640;
constexpr int kHeight = 680;
// Nine rows of 50 from 118 end at 568, 13 pixels above the select-all band. A change to the row
// count or height has to move kSelectAllTop as well.
constexpr int kRowTop = 118;
constexpr int kRowHeight = 50;
constexpr int kSelectAllTop = 581;

// The label's text is its text number's; a number without English text of
// its own takes the caption given here.
QLabel* DarkLabel(QWidget* parent, int number, const char* caption, double points, QColor colour)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    LanguageTable::Instance().TranslateControl(label, number);
    label->setFont(PointFont(QStringLiteral("Verdana"), points));
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    // Mouse events pass through the label to the dialog, so a press on the heading can drag the
    // window and one on the select-all text reaches the band test in mousePressEvent.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

CDeleteMoviesDialog::CDeleteMoviesDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setFixedSize(kWidth, kHeight);
    // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent could
    // not tell m_drag that the pointer is over the cross or the band.
    setMouseTracking(true);
    auto* heading = DarkLabel(this, 7100, "Delete entries with missing media files", 14, QColor(214, 214, 214));
    heading->setGeometry(28, 16, kWidth - 90, 30);
    auto* info = DarkLabel(this, 7101, "The entries below don't have a valid media location anymore. The files might be deleted, moved or renamed. Do you want to delete the entries from the database?", 11, QColor(164, 164, 164));
    info->setWordWrap(true);
    info->setGeometry(28, 50, kWidth - 56, 62);
    for (int row = 0; row < DeleteChecklistState::kRows; ++row) {
        auto* item = new CCheckedMovieItemButton(this);
        // The id comes back as the row argument of OnRowToggled. It is the place in the window,
        // not the entry, so it stays the same when the list scrolls.
        item->SetItemId(row);
        item->setGeometry(28, kRowTop + row * kRowHeight, kWidth - 80, kRowHeight - 3);
        connect(item, &CCheckedMovieItemButton::checkToggled, this, &CDeleteMoviesDialog::OnRowToggled);
        m_rows[row] = item;
    }
    m_scrollBar = new CFancyScrollBar(this);
    m_scrollBar->setGeometry(kWidth - 44, kRowTop, 16, DeleteChecklistState::kRows * kRowHeight - 3);
    connect(m_scrollBar, &CFancyScrollBar::scrolled, this, &CDeleteMoviesDialog::OnScroll);
    m_selectAll = new CFancyCheckBox(this);
    m_selectAll->setGeometry(28, kSelectAllTop + 4, 22, 22);
    connect(m_selectAll, &QAbstractButton::clicked, this, &CDeleteMoviesDialog::ToggleSelectAll);
    m_selectAllLabel = DarkLabel(this, 7102, "Select all entries", 11, QColor(164, 164, 164));
    m_selectAllLabel->setGeometry(56, kSelectAllTop + 4, 300, 22);
    m_delete = new CFancyButton(this);
    m_delete->setGeometry(kWidth - 330, kHeight - 52, 170, 32);
    m_delete->setDefault(true);
    connect(m_delete, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new CFancyButton(GetText(SharedText::Cancel), this);
    cancel->setGeometry(kWidth - 150, kHeight - 52, 122, 32);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // With no entries added yet, this marks the rows empty and leaves the delete button disabled.
    FillRows();
    UpdateDeleteButton();
}

void CDeleteMoviesDialog::AddEntries(const QList<int>& movies)
{
    m_state.AddEntries(movies);
    // The range ends at the last entry's position: 20 entries give 0 to 19. The max keeps an empty
    // list at 0 to 0 instead of ending at -1.
    m_scrollBar->SetRange(0, std::max(m_state.Count() - 1, 0));
    m_scrollBar->SetPageSize(DeleteChecklistState::kRows);
    m_scrollBar->SetPos(m_state.FirstRow());
    FillRows();
    UpdateDeleteButton();
}

void CDeleteMoviesDialog::GetCheckedEntries(QList<int>& out) const
{
    out = m_state.CheckedEntries();
}

// Copies the visible part of m_state into the row widgets. It has to run after a change of the
// first row or of many ticks at once, because the widgets keep showing what they were last given.
void CDeleteMoviesDialog::FillRows()
{
    const MovieStore& s = Store();
    for (int row = 0; row < DeleteChecklistState::kRows; ++row) {
        CCheckedMovieItemButton* item = m_rows[row];
        // Two lookups lead to the movie: EntryOfRow turns the window row into a position in the
        // checklist, and Entry turns that into an index into the store's arrays. A negative
        // position means the row has no entry, so there is no movie to read.
        const int position = m_state.EntryOfRow(row);
        item->SetEmpty(position < 0);
        if (position < 0)
            continue;
        const int m = m_state.Entry(position);
        const QString year = s.year[m].isEmpty() ? QStringLiteral("????") : s.year[m];
        item->SetTitle(QStringLiteral("%1 - %2 (%3)").arg(GetMovieNumberText(m, -1), s.title[m], year));
        // A locked title shows on a reddish row; select all passes it by.
        item->SetBackgroundColor(IsLocked(m) ? kLockedRow : kBackgroundRgb);
        item->SetFileText(s.location[m]);
        item->SetChecked(m_state.Ticked(position));
    }
    update();
}

void CDeleteMoviesDialog::UpdateDeleteButton()
{
    const int count = m_state.TickedCount();
    m_delete->setEnabled(count > 0);
    m_delete->setText(LanguageTable::Instance().FormatText(7104, QStringLiteral("%d"), {count}));
}

void CDeleteMoviesDialog::OnRowToggled(int row, int checked)
{
    const int position = m_state.EntryOfRow(row);
    if (position < 0)
        return;
    m_state.SetTicked(position, checked != 0);
    // One row without a tick means that not everything is selected, so the box is cleared. Only
    // the box changes here: SetAll is not called and the other ticks stay. Ticking the last open
    // row does not set the box again.
    if (!checked)
        m_selectAll->SetChecked(false);
    UpdateDeleteButton();
    update();
}

// Shared by a click on the box and a press on the band around it. The box flips first because its
// new state is what SetAll then applies to the entries.
void CDeleteMoviesDialog::ToggleSelectAll()
{
    m_selectAll->Toggle();
    m_state.SetAll(m_selectAll->IsChecked());
    FillRows();
    UpdateDeleteButton();
}

void CDeleteMoviesDialog::AfterScroll(bool changed)
{
    if (!changed)
        return;
    // The position is read back from m_state, which decides where a scroll ends, so bar and rows
    // agree whether the wheel, a key or the bar itself caused it.
    m_scrollBar->SetPos(m_state.FirstRow());
    FillRows();
}

void CDeleteMoviesDialog::OnScroll(int code, int position)
{
    AfterScroll(m_state.Scroll(code, position));
}

void CDeleteMoviesDialog::keyPressEvent(QKeyEvent* event)
{
    const int first = m_state.FirstRow();
    if (m_state.Key(event->key())) {
        // A key can be handled without moving the list, so the first row from before the call
        // tells whether the rows must be refilled.
        if (first != m_state.FirstRow())
            AfterScroll(true);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event); // Escape cancels
}

void CDeleteMoviesDialog::wheelEvent(QWheelEvent* event)
{
    // Qt reports 120 per notch, positive when the wheel turns away from the user. The sign is
    // flipped so that positive means down the list: -240 becomes 2.
    const int notches = -event->angleDelta().y() / 120;
    AfterScroll(m_state.Wheel(notches));
    event->accept();
}

QRect CDeleteMoviesDialog::CloseCross() const
{
    // x 605 to 629 and y 11 to 34 in the 640 wide window, four or five pixels more on each side
    // than the 15 pixel cross that paintEvent draws. Both are placed from the right edge and have
    // to move together.
    return QRect(width() - 35, 11, 25, 24);
}

QRect CDeleteMoviesDialog::SelectAllBand() const
{
    const int right = m_selectAllLabel->geometry().right();
    // Runs from the box to the end of the label, x 29 to 355 and y 581 to 611, so the text and the
    // gap beside the box work like the box.
    return QRect(QPoint(29, kSelectAllTop), QPoint(right, kSelectAllTop + 30));
}

void CDeleteMoviesDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QDialog::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    if (CloseCross().contains(at))
        reject();
    else if (SelectAllBand().contains(at))
        ToggleSelectAll();
    else
        m_drag.Press(this, event);
}

void CDeleteMoviesDialog::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The last argument tells m_drag that the pointer is over one of the two clickable areas,
    // where a press does not start a drag.
    m_drag.Move(this, event, CloseCross().contains(at) || SelectAllBand().contains(at));
}

void CDeleteMoviesDialog::mouseReleaseEvent(QMouseEvent*)
{
    m_drag.Release();
}

void CDeleteMoviesDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.drawImage(QRect(width() - 30, 15, 15, 15), NamedPictureImage(QStringLiteral("IDP_WHITE_CLOSE")));
    // The keyboard cursor is not drawn; the rows draw their own marks.
}
