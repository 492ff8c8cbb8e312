#pragma once
// A property sheet: pages shown one at a time beside (or under) a page
// chooser, with OK, Cancel and Apply. DoModalWithFont shows the sheet and
// every page in a chosen font; DoModal keeps the default font. Sheets with
// a page tree replace the chooser (SetNavigation).
#include <QDialog>
#include <QFont>
#include <QVector>

class CPropertyPage;
class QDialogButtonBox;
class QHBoxLayout;
class QStackedWidget;
class QTabBar;

class CCBPropertySheet : public QDialog
{
    Q_OBJECT
public:
    explicit CCBPropertySheet(const QString& caption, QWidget* parent = nullptr,
                              int firstPage = 0);

    // The sheet takes the page.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const { return m_pages.value(index); }
    int GetActiveIndex() const { return m_active; }
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }
    // Shows the page when the current one may be left and the new one
    // agrees; returns whether it is shown.
    bool SetActivePage(int index);

    int DoModalWithFont(const QString& face, int pointSize);
    int DoModal();

    // Asks every page to store its values; true when all did.
    bool Apply();

    // Replaces the tab bar by the owner's page chooser, which calls
    // SetActivePage itself.
    void SetNavigation(QWidget* chooser);

    // OK applies every page first; Cancel tells every page.
    void accept() override;
    void reject() override;

signals:
    void activePageChanged(int index);

private:
    QVector<CPropertyPage*> m_pages;
    int m_active = -1;
    int m_firstPage = 0;
    QTabBar* m_tabBar;
    QStackedWidget* m_stack;
    QDialogButtonBox* m_buttons;
    QHBoxLayout* m_body;
};
