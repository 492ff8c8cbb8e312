/*
 * Keeps three things in step while a movie is lent, renamed, redated or returned: the borrower
 * box, the date shown beside it and the loan text in the store. Lending and date changes first set
 * the working date and then pass through StoreLoan, which combines it with the box into the loan
 * text; a return writes the text itself. The last borrower outlives a return, which lets the same
 * button lend the next movie to that person. Most handlers do nothing without a current movie.
 */
#include "mainwindow/editing/LoanCommands.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/DateTexts.h"
#include "collection/LoanTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "options/CLoanHistoryDialog.h"
#include "ui/FancyMessageBox.h"

#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kLoanButton = 1001;
constexpr int kHistoryButton = 1003;

// One runner for all instances. It is empty until a test sets it, and OnLoanHistory then runs the
// dialog itself.
LoanCommands::HistoryRunner& Runner()
{
    static LoanCommands::HistoryRunner runner;
    return runner;
}
} // namespace

LoanCommands::LoanCommands(QLineEdit& borrower, QLineEdit& dateText, QDateEdit& picker, QPushButton& loanButton,
                           CommandDispatch& dispatch, QObject* parent)
    : QObject(parent), m_borrower(borrower), m_dateText(dateText), m_picker(picker), m_loanButton(loanButton)
{
    m_borrower.setReadOnly(false);
    m_picker.setEnabled(false);
    m_picker.setCalendarPopup(true);
    dispatch.Register(kLoanButton, [this](int) { OnLoanButton(); });
    dispatch.Register(kHistoryButton, [this](int) { OnLoanHistory(); });
    // Typing only: the window's own updates of the box are no loan.
    connect(&m_borrower, &QLineEdit::textEdited, this, [this] { OnBorrowerChanged(); });
    // setDate also emits dateChanged, so the flag keeps OnLoanDateFocus from storing a loan when
    // it merely shows the stored date.
    connect(&m_picker, &QDateEdit::dateChanged, this, [this] {
        if (!m_settingPicker)
            OnLoanDateChanged();
    });
    // QDateEdit has no signal for gaining the focus, so the event is watched instead.
    m_picker.installEventFilter(this);
}

LoanCommands::~LoanCommands() = default;

void LoanCommands::SetHistoryRunner(HistoryRunner runner)
{
    Runner() = std::move(runner);
}

bool LoanCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_picker && event->type() == QEvent::FocusIn)
        OnLoanDateFocus();
    // The event is passed on, so the picker still handles its own focus change.
    return QObject::eventFilter(watched, event);
}

void LoanCommands::Call(const std::function<void()>& hook) const
{
    if (hook)
        hook();
}

void LoanCommands::SetDateBox(const QString& date)
{
    m_dateText.setText(date.isEmpty() ? QString() : FormatDateText(date, false));
}

// Callers set m_loanDate first, as it is written together with the box text. An empty box leaves
// the last borrower alone, so the name stays available for the next loan.
void LoanCommands::StoreLoan()
{
    const int movie = Current();
    if (movie < 0)
        return;
    const QString box = m_borrower.text();
    QString& loan = Store().loan[movie];
    loan = StoreLoanText(loan, box, m_loanDate, Settings().EnableLoanHistory != 0);
    if (!box.isEmpty())
        m_lastBorrower = CleanBorrowerName(box);
    Call(repaintRows);
    DatabaseModified = 1;
}

void LoanCommands::OnBorrowerChanged()
{
    const int movie = Current();
    if (movie < 0)
        return;
    // Taken before StoreLoan rewrites the loan text, since the comparison at the end needs the
    // earlier state. A movie already lent keeps its date, so correcting the name does not restart
    // the loan.
    const bool wasLent = IsLoaned(movie);
    if (wasLent) {
        m_loanDate = GetLoanDate(Store().loan[movie]);
    } else {
        m_loanDate = GetTodayText(false);
        SetDateBox(m_loanDate);
    }
    if (m_borrower.text().isEmpty()) {
        m_loanDate.clear();
        SetDateBox(QString());
    }
    StoreLoan();
    UpdateLoanButton();
    // True only when the state changed: lent before and the box now empty, or not lent before and
    // a name now present. A mere rename leaves the covers as they are.
    if (wasLent == m_borrower.text().isEmpty())
        Call(refreshShelfCovers);
}

void LoanCommands::OnLoanButton()
{
    const int movie = Current();
    if (movie < 0)
        return;
    if (m_borrower.text().isEmpty()) {
        // setText does not emit textEdited, so the handler is called by hand.
        m_borrower.setText(m_lastBorrower);
        OnBorrowerChanged();
        DatabaseModified = 1;
        Call(updateLoanControls);
        UpdateLoanButton();
        return;
    }
    // The name is kept before the box is cleared, because the search for the next lent movie
    // compares with it.
    const QString name = m_borrower.text().toLower();
    m_borrower.clear();
    m_dateText.clear();
    m_loanDate.clear();
    QString& loan = Store().loan[movie];
    loan = ReturnLoanText(loan, GetTodayText(false), Settings().EnableLoanHistory != 0);
    Call(repaintRows);
    Call(refreshShelfCovers);
    DatabaseModified = 1;
    Call(updateLoanControls);
    UpdateLoanButton();

    // The next movie lent to the same borrower, further down the shown list.
    const RowArray& rows = Views().CurrentRows();
    const int first = firstSelectedRow ? firstSelectedRow() : -1;
    // With row 4 selected the search begins at row 5, without a selection at row 0. It ends at the
    // bottom and does not wrap round; case is ignored.
    for (int row = first < 0 ? 0 : first + 1; row < rows.size(); ++row) {
        if (GetLoanedTo(Store().loan[rows[row]]).toLower() == name) {
            selectRow(row);
            break;
        }
    }
}

void LoanCommands::OnLoanDateChanged()
{
    if (Current() < 0 || m_borrower.text().isEmpty())
        return;
    // The same eight-digit form that OnLoanDateFocus takes apart.
    m_loanDate = m_picker.date().toString(QStringLiteral("yyyyMMdd"));
    SetDateBox(m_loanDate);
    StoreLoan();
}

void LoanCommands::OnLoanDateFocus()
{
    const int movie = Current();
    if (movie < 0)
        return;
    const QString date = GetLoanDate(Store().loan[movie]);
    if (date.isEmpty())
        return;
    // The stored text has the year in characters 0 to 3, the month in 4 and 5 and the day in 6 and
    // 7.
    const QDate day(date.mid(0, 4).toInt(), date.mid(4, 2).toInt(), date.mid(6, 2).toInt());
    m_settingPicker = true;
    m_picker.setDate(day);
    m_settingPicker = false;
}

void LoanCommands::OnLoanHistory()
{
    const int movie = Current();
    if (movie >= 0 && !Store().loan[movie].isEmpty()) {
        CLoanHistoryDialog dialog(m_borrower.window());
        dialog.SetHistory(Store().loan[movie]);
        dialog.SetMovieTitle(Store().title[movie]);
        // A runner need not call exec, so the dialog is filled here before it is handed over.
        if (Runner()) {
            dialog.OnInitDialog();
            Runner()(dialog);
        } else {
            dialog.exec();
        }
    } else {
        ShowFancyMessageBox(GetText(4011), FancyIconInformation);
    }
    Call(restartIdleTimer);
}

void LoanCommands::UpdateLoanButton()
{
    // The caption says what a click does: Return while the box names a borrower, else Loan.
    LanguageTable::Instance().TranslateControl(&m_loanButton, m_borrower.text().isEmpty() ? 1026 : 1027);
    // With an empty box and no last borrower a click would have nobody to lend to.
    m_loanButton.setEnabled(!m_borrower.text().isEmpty() || !m_lastBorrower.isEmpty());
    // A loan date belongs to a borrower.
    m_picker.setEnabled(!m_borrower.text().isEmpty());
    Call(updateHistoryButton);
}
