#pragma once
// The "Loan Tracking" page of the options sheet (dialog 12394): whether an
// ended loan is kept as a history entry, how the main window sorts and
// shows its loan column, and "Clear Loan History", which, after the user
// agrees, keeps only the current loan of every movie. Controls carry their
// numbers (GetDlgItem).
//
// The three settings are read when the page is first shown and written back
// only through StoreSettings; a changed sort or display choice marks the
// views changed. Clearing acts on the collection at once.
#include "ui/COptionsPage.h"

class QAbstractButton;

class CLoanTrackingOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdLoanGroup = 1224,
        IdEnableHistory = 1168,
        IdClearHistory = 1001,
        IdSortGroup = 1225,
        IdSortOnNames = 1222,
        IdSortOnDuration = 1223,
        IdDisplayGroup = 1226,
        IdShowLoanDate = 1227,
        IdShowDuration = 1228,
    };

    explicit CLoanTrackingOptionsPage(QWidget* parent = nullptr);

    void StoreSettings() override;
    void TranslateControls() override;

    // Asks the user, then removes every movie's loan history and tells how
    // many movies had one.
    void OnClearHistory();

    // Cuts every loan text at its first "|" (keeping the current loan);
    // the number of movies changed. Marks the database modified and the
    // views changed when any was.
    static int ClearAllLoanHistories();

protected:
    void OnInitPage() override;

private:
    QAbstractButton* Button(int id) const;
    void AddRadio(int id, const char* text, int x, int y);
};
