#pragma once
// The search sheet: one page per criterion, 31 in a tree on the left, in a
// fixed order whose index "LastUsedSearchTab" remembers. OK is captioned
// "Search"; when it is pressed the active page writes SheetSearchRequest()
// and no other page writes anything. The index of the active page is stored
// whenever the sheet closes, by OK or by Cancel.
#include "ui/CCBPropertySheet.h"

class CSearchPage;
class QTreeWidget;

// The movie that the person pages treat as current (-1 for none); the main
// window sets it right before it shows the sheet.
extern int SearchCurrentMovie;

class CSearchSheet : public CCBPropertySheet
{
    Q_OBJECT
public:
    static constexpr int PageCount = 31;

    explicit CSearchSheet(QWidget* parent = nullptr);
    ~CSearchSheet() override;

    // Accepted and ignored: the pages read SearchCurrentMovie.
    void SetCurrentMovie(int) {}
    // The page tree (one top-level item per page, in page order).
    QTreeWidget* PageTree() const { return m_tree; }
    CSearchPage* SearchPage(int index) const;

    void done(int result) override;

private:
    QTreeWidget* m_tree;
};
