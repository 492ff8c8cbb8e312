// The captions of every options page do not depend on the pages shown
// before it: pages that give one text number to controls of different
// captions each keep their own caption in English, whichever page the
// sheet opened on and whichever pages were shown first.
#include "options/COptionsSheet.h"

#include "app/LanguageTable.h"
#include "tests/options/support/OptionsSheetTest.h"
#include "ui/CFancyTab.h"
#include "ui/CPropertyPage.h"
#include "ui/ControlIds.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMap>

namespace {

// Every numbered control's caption and every tab of the page's strips.
QMap<QString, QString> CaptionsOf(const CPropertyPage& page)
{
    QMap<QString, QString> captions;
    for (const QWidget* control : page.findChildren<QWidget*>()) {
        const int id = ControlIdOf(control);
        QString text;
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            text = button->text();
        else if (const auto* label = qobject_cast<const QLabel*>(control))
            text = label->text();
        else if (const auto* box = qobject_cast<const QGroupBox*>(control))
            text = box->title();
        if (const auto* strip = qobject_cast<const CFancyTab*>(control)) {
            for (int tab = 0; tab < strip->GetTabCount(); ++tab)
                captions.insert(QStringLiteral("tab %1.%2").arg(id).arg(tab), strip->TabText(tab));
            continue;
        }
        if (id != 0 && !text.isEmpty())
            captions.insert(QStringLiteral("%1 %2").arg(QString::fromLatin1(control->metaObject()->className())).arg(id),
                            text);
    }
    return captions;
}

class OptionsSheetCaptionsGuiTest : public OptionsSheetTest
{
protected:
    // The sheet's texts as at the program's start: no caption learned yet.
    static void FreshTexts()
    {
        LanguageTable::Instance().ForgetLearnedEnglishTexts();
        LanguageTable::Instance().SelectLanguage(0);
    }
};

TEST_F(OptionsSheetCaptionsGuiTest, EveryPageKeepsItsOwnCaptionsAfterEveryOtherPage)
{
    // Each page's captions when it is the first page the program shows.
    QMap<QString, QString> alone[OptionsPageCount];
    for (int index = 0; index < OptionsPageCount; ++index) {
        FreshTexts();
        COptionsSheet sheet(OptionsPageContext(), nullptr, index);
        sheet.show();
        alone[index] = CaptionsOf(*sheet.GetPage(index));
        ASSERT_FALSE(alone[index].isEmpty()) << index;
        sheet.done(OptionsEndOk);
    }
    // A known pair: the Bookshelf page's favourite box shares its text
    // number with a box of the Data sources page.
    EXPECT_EQ(alone[BookshelfPage].value(QStringLiteral("QCheckBox 1128")), QStringLiteral("Show Favorite icon."));
    EXPECT_EQ(alone[DataSourcesPage].value(QStringLiteral("QCheckBox 1006")),
              QStringLiteral("Include Adult results in Queries."));

    // The sheet opened on each page, then every page shown in turn.
    for (int first = 0; first < OptionsPageCount; ++first) {
        FreshTexts();
        COptionsSheet sheet(OptionsPageContext(), nullptr, first);
        sheet.show();
        for (int index = 0; index < OptionsPageCount; ++index)
            ASSERT_TRUE(sheet.SetActivePage(index)) << index;
        for (int index = 0; index < OptionsPageCount; ++index) {
            const QMap<QString, QString> now = CaptionsOf(*sheet.GetPage(index));
            for (auto it = alone[index].cbegin(); it != alone[index].cend(); ++it)
                EXPECT_EQ(now.value(it.key()), it.value())
                    << "page " << index << " " << it.key().toStdString() << " after opening on page " << first;
        }
        sheet.done(OptionsEndOk);
    }
}

} // namespace
