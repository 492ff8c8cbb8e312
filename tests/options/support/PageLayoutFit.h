#pragma once
// The layout check of the main window's tests (tests/support/LayoutFit) over
// one option page: texts cut, controls overlapping or sticking out, with the
// page shown at its least size in the current language.
#include "app/LanguageTable.h"
#include "tests/support/LayoutFit.h"
#include "ui/CPropertyPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// In the language selected now, then in English.
inline void ExpectLayoutFitsNowAndInEnglish(const QString& name,
                                            const std::function<std::unique_ptr<CPropertyPage>()>& makePage)
{
    for (const bool english : {false, true}) {
        if (english)
            LanguageTable::Instance().SelectLanguage(0);
        const std::unique_ptr<CPropertyPage> page = makePage();
        page->show();
        page->resize(page->minimumSize());
        EXPECT_EQ(LayoutFitReport(CheckLayoutFit(*page, name)), QString()) << (english ? "English" : "as selected");
    }
}
