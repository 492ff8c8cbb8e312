#pragma once
// The loan strip below the details panel: typing a borrower lends the
// current movie from today (or renames the borrower of a lent one), the
// Loan/Return button returns it (with a history entry when
// "EnableLoanHistory" is on) and then selects the next row lent to the same
// borrower, or lends it again to the last borrower; the date picker changes
// the loan date; History shows the loan history. User-interface thread only.
#include <QObject>
#include <QString>
#include <functional>

class CLoanHistoryDialog;
class CommandDispatch;
class QDateEdit;
class QLineEdit;
class QPushButton;

class LoanCommands : public QObject
{
    Q_OBJECT
public:
    LoanCommands(QLineEdit& borrower, QLineEdit& dateText, QDateEdit& picker, QPushButton& loanButton,
                 CommandDispatch& dispatch, QObject* parent = nullptr);
    ~LoanCommands() override;

    void OnBorrowerChanged();
    void OnLoanButton();
    void OnLoanDateChanged();
    void OnLoanDateFocus();
    void OnLoanHistory();
    // Writes the borrower box and the loan date into the current movie's loan text.
    void StoreLoan();
    // The Loan button (box empty) is offered only with a last borrower.
    void UpdateLoanButton();

    const QString& LoanDate() const { return m_loanDate; }
    const QString& LastBorrower() const { return m_lastBorrower; }

    // Hooks of the main window; currentMovie and selectRow are needed.
    std::function<int()> currentMovie;
    std::function<void(int row)> selectRow;
    std::function<int()> firstSelectedRow; // -1 for none
    std::function<void()> repaintRows;     // the list and the bookshelf
    std::function<void()> refreshShelfCovers;
    std::function<void()> updateLoanControls;
    std::function<void()> updateHistoryButton; // enabled while the current movie has a loan text
    std::function<void()> restartIdleTimer;

    // How the history dialog runs; tests look at it instead of the user.
    using HistoryRunner = std::function<void(CLoanHistoryDialog& dialog)>;
    static void SetHistoryRunner(HistoryRunner runner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Current() const { return currentMovie ? currentMovie() : -1; }
    void SetDateBox(const QString& date);
    void Call(const std::function<void()>& hook) const;

    QLineEdit& m_borrower;
    QLineEdit& m_dateText;
    QDateEdit& m_picker;
    QPushButton& m_loanButton;
    QString m_loanDate;
    QString m_lastBorrower;
    bool m_settingPicker = false;
};
