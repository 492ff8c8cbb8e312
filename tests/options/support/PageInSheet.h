#pragma once
// A page made inside a dialog that stands for the options sheet. The page
// is made when first asked for (after the test's set-up); Show shows both,
// which fills the page's controls.
#include <QDialog>

template <typename Page>
class PageInSheet
{
public:
    Page* Make()
    {
        if (!page)
            page = new Page(&sheet);
        return page;
    }

    Page* Show()
    {
        Make();
        sheet.show();
        page->show();
        return page;
    }

    QDialog sheet;
    Page* page = nullptr;
};
