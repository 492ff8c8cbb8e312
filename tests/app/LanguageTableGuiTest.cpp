// Translating dialog controls by their text numbers.
#include "app/LanguageTable.h"
#include "tests/app/support/QtPrinters.h"
#include "tests/support/TempTree.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Translations come from a Dutch.lng in a temporary folder. Number 1000 has both English and Dutch
// text, 1001 has English only and 1002 has Dutch only, so the three numbers cover the ways a
// lookup can go.
class TranslateControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Widgets cannot be made without a QApplication, and a skip in SetUp keeps the test body
        // from running. The constructor runs before this check, so it must not create any widget.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "needs the QApplication that window tests are given";
    }

    TranslateControlTest()
    {
        table.SetLanguagesFolder(tree.path());
        table.SetEnglishText(1000, QStringLiteral("&Search..."));
        table.SetEnglishText(1001, QStringLiteral("*IVO and IMDB"));
        tree.writeFile(QStringLiteral("Dutch.lng"), QByteArray("1000=&Zoeken...\n1002=Omslag\n"));
    }

    TempTree tree;
    LanguageTable table;
};

TEST_F(TranslateControlTest, SetsTheTextOfEachKindOfControl)
{
    table.SelectLanguage(1);
    QLabel label;
    QPushButton button;
    QGroupBox group;
    QDialog dialog;
    table.TranslateControl(&label, 1000);
    // With true the shortcut mark and the final dots go, so "&Zoeken..." becomes "Zoeken"; without
    // it the text arrives as it stands in the file.
    table.TranslateControl(&button, 1000, true);
    table.TranslateControl(&group, 1000);
    table.TranslateControl(&dialog, 1000, true);
    EXPECT_EQ(label.text(), QStringLiteral("&Zoeken..."));
    EXPECT_EQ(button.text(), QStringLiteral("Zoeken"));
    EXPECT_EQ(group.title(), QStringLiteral("&Zoeken..."));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zoeken"));
}

TEST_F(TranslateControlTest, ControlSuppliesMissingEnglish)
{
    QLabel label(QStringLiteral("Cover"));
    // English is still selected and 1002 has no English text, so the label's caption "Cover" is
    // taken into the table as the English for that number.
    table.TranslateControl(&label, 1002);
    EXPECT_EQ(table.GetEnglishText(1002), QStringLiteral("Cover"));
    table.SelectLanguage(1);
    QLabel translated(QStringLiteral("Cover"));
    table.TranslateControl(&translated, 1002);
    EXPECT_EQ(translated.text(), QStringLiteral("Omslag"));
}

// Two dialogs give one number without a built-in English text to controls
// of different captions: in English each keeps its own, whichever came
// first and after a translation was shown; a translation reaches both; a
// built-in English text still wins over a control's caption.
TEST_F(TranslateControlTest, ControlsSharingANumberKeepTheirOwnEnglishCaptions)
{
    QLabel first(QStringLiteral("Show Favorite icon."));
    QLabel second(QStringLiteral("Include Adult results in Queries."));
    table.TranslateControl(&first, 1002);
    table.TranslateControl(&second, 1002);
    EXPECT_EQ(first.text(), QStringLiteral("Show Favorite icon."));
    EXPECT_EQ(second.text(), QStringLiteral("Include Adult results in Queries."));
    // The table keeps the first caption it learned for a number; the second label did not
    // overwrite it.
    EXPECT_EQ(table.GetEnglishText(1002), QStringLiteral("Show Favorite icon."));
    table.SelectLanguage(1);
    table.TranslateControl(&first, 1002);
    table.TranslateControl(&second, 1002);
    EXPECT_EQ(first.text(), QStringLiteral("Omslag"));
    EXPECT_EQ(second.text(), QStringLiteral("Omslag"));
    table.SelectLanguage(0);
    // The order is reversed here, and both labels now show "Omslag". Each must get back its own
    // caption, not the one learned for 1002 and not the text it shows at the moment.
    table.TranslateControl(&second, 1002);
    table.TranslateControl(&first, 1002);
    EXPECT_EQ(first.text(), QStringLiteral("Show Favorite icon."));
    EXPECT_EQ(second.text(), QStringLiteral("Include Adult results in Queries."));

    QLabel designed(QStringLiteral("Find"));
    table.TranslateControl(&designed, 1000);
    EXPECT_EQ(designed.text(), QStringLiteral("&Search..."));

    // Forgotten, the next control teaches the number again.
    table.ForgetLearnedEnglishTexts();
    QLabel later(QStringLiteral("Cover"));
    table.TranslateControl(&later, 1002);
    EXPECT_EQ(table.GetEnglishText(1002), QStringLiteral("Cover"));
    // Forgetting drops only what controls taught. Text 1000 was set with SetEnglishText and stays.
    EXPECT_EQ(table.GetEnglishText(1000), QStringLiteral("&Search..."));
}

TEST_F(TranslateControlTest, LeavesTokensAndUnregisteredNumbersAlone)
{
    QLabel label(QStringLiteral("as designed"));
    table.TranslateControl(&label, 1008); // not registered
    EXPECT_EQ(label.text(), QStringLiteral("as designed"));
    table.TranslateControl(&label, 1001);
    // TranslateControl writes the raw text: the "*IVO" and "IMDB" replacements made by GetText do
    // not happen here.
    EXPECT_EQ(label.text(), QStringLiteral("*IVO and IMDB"));
    // A null control must be accepted; the test passes when this call simply returns.
    table.TranslateControl(nullptr, 1000);
}

} // namespace
