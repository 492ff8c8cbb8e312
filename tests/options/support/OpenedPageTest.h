#pragma once
// A page test that opens the page as the sheet does (on a dialog standing in
// for the sheet, shown and made active) and closes it as the sheet does
// (left, then StoreSettings), with the checks most page tests make.
#include "tests/options/support/PageRoundTripSupport.h"

#include <QAbstractButton>
#include <QDialog>
#include <memory>

template <typename PageType>
class OpenedPageTest : public PageRoundTripTest
{
protected:
    void Open()
    {
        page = std::make_unique<PageType>(&sheet);
        Prepare(*page);
        sheet.show();
        page->show();
        ASSERT_TRUE(page->IsInitialized());
        page->OnSetActive();
    }
    void Close()
    {
        EXPECT_TRUE(page->OnKillActive());
        page->StoreSettings();
        page.reset();
    }
    // Set-up of a new page before it is shown.
    virtual void Prepare(PageType&) {}

    bool Checked(int id) const { return Item<QAbstractButton>(*page, id)->isChecked(); }
    bool Enabled(int id) const { return page->GetDlgItem(id)->isEnabled(); }

    QDialog sheet;
    std::unique_ptr<PageType> page;
};
