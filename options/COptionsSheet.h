#pragma once
// The options sheet: 26 pages in a flat tree on the left, each page made
// the first time it is shown, and one OK button. It opens on the page
// "Last Options Page" (or a page the caller names) and, however it closes,
// remembers the active page there and has every page that was shown store
// its settings, in a fixed order. exec() answers one of OptionsSheetEnd.
#include "options/OptionsPageFactory.h"

#include <QDialog>
#include <array>

class CPropertyPage;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

class COptionsSheet : public QDialog
{
    Q_OBJECT
public:
    static constexpr int PageCount = OptionsPageCount;

    // startPage -1: the page "Last Options Page" names.
    explicit COptionsSheet(OptionsPageContext context = {}, QWidget* parent = nullptr, int startPage = -1);
    ~COptionsSheet() override;

    // Runs the sheet modally with the dialog font (face and point size;
    // an empty face or a size of 0 keeps the default font).
    int DoModalWithFont(const QString& face, int pointSize);
    // What DoModalWithFont does before it runs the sheet: sets the dialog
    // font and places the sheet over its owner, whole on the owner's screen.
    void PrepareToShow(const QString& face, int pointSize);

    // Window caption, tree items and OK button in the current language.
    void SetCaptions();

    // Makes the page the active one, making it first when it was never
    // shown; false when the index is out of range or a page refuses.
    bool SetActivePage(int index);
    int GetActiveIndex() const { return m_active; }
    // The page when it was made (shown at least once), else null.
    CPropertyPage* GetPage(int index) const;

    QTreeWidget* PageTree() const { return m_tree; }
    QPushButton* OkButton() const { return m_ok; }

    // The sheet that shows the widget (the widget or one of its parents);
    // null when none does.
    static COptionsSheet* OfWidget(QWidget* widget);

    // A page's job holds the sheet open while it runs (OptionsJobHold);
    // holds count, the sheet closes again once the last one has gone.
    void Hold(bool hold) { m_holds += hold ? 1 : -1; }
    bool IsHeld() const { return m_holds > 0; }

    // Every way of closing comes here: the active page is left, its index
    // remembered, the pages store their settings; a rejection becomes
    // OptionsEndClosed. Nothing happens while a job holds the sheet.
    void done(int result) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void StorePages();
    // Ctrl+Tab: the page's next tab (step 1) or the one before (-1); on a
    // page without tabs the next or previous page.
    void StepTab(int step);
    // The tree's width and height for its captions in the sheet's font.
    void FitTree();
    // Centred over the owner, inside the owner's screen.
    void PlaceOverOwner();

    OptionsPageContext m_context;
    QTreeWidget* m_tree;
    QStackedWidget* m_stack;
    QPushButton* m_ok;
    std::array<CPropertyPage*, PageCount> m_pages{};
    int m_active = -1;
    bool m_closed = false;
    int m_holds = 0;
};
