// The web-site dialog: what it opens with (default folder, the "default"
// template set, the patch list), the picked folder without trailing
// separators, settings stored on Escape as on Exit, a whole-site run and a
// patch run through its buttons, a run whose pages could not all be
// written reported as an error, the patch controls of a results-only
// export, the backup note, its own texts from the text table, the layout
// and a screenshot.
#include "exchange/widgets/CGenerateHTMLDialog.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "collection/MovieStore.h"
#include "exchange/widgets/CExportDialog.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/exchange/support/HtmlSiteFixture.h"
#include "tests/support/LayoutFit.h"
#include "ui/FancyMessageBox.h"
#include "tests/support/ScreenshotFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace HtmlFixture;

namespace {

// These tests drive the real dialog through its buttons and keys, then compare the global
// settings, the files under the test tree and the dialog's own controls. Settings are written
// before a dialog is built, because its opening state is checked straight after construction. The
// outcome of a run is read either through a result handler or through a hook that catches the
// message box. A click on a run button is expected to return with the run finished, so the checks
// follow it without waiting.
class CGenerateHTMLDialogGuiTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        BuildHtmlFixtureCollection();
        // ExportResultsOnly is a global that outlives a test. A leftover 1 would disable the patch
        // controls in the next one.
        ExportResultsOnly = 0;
    }
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT, so the flag is reset even when a test stops
        // halfway.
        ExportResultsOnly = 0;
        StoreTest::TearDown();
    }
};

TEST_F(CGenerateHTMLDialogGuiTest, OpensWithTheDefaultFolderTemplateAndPatchStart)
{
    Settings().OutputPath.clear();
    // An index of 7 is expected to fall back to the "default" entry and to be stored as 0 on
    // closing.
    Settings().LastUsedTemplate = 7;
    Settings().CreateHTMLPatchFrom = Free; // a free slot: the nearest movie below it
    CGenerateHTMLDialog dialog;
    EXPECT_EQ(dialog.OutputFolder(), GetMyDocumentsFolder() + QStringLiteral("/KIVO/HTML"));
    EXPECT_EQ(dialog.TemplateList()->currentText(), QStringLiteral("default"));
    EXPECT_EQ(dialog.PatchList()->count(), 6);
    // The list starts with the highest number, so index 0 is the shortest possible patch; the full
    // and patch run test relies on this.
    EXPECT_EQ(dialog.PatchList()->itemText(0), QStringLiteral("7 - Aliens"));
    // The title holds a character that takes two UTF-16 units, so the comparison also catches a
    // title damaged on its way into the list.
    EXPECT_EQ(dialog.PatchList()->currentText(), QStringLiteral("2 - \u00C9lan \U0001F600 Vital"));
    EXPECT_TRUE(dialog.Button(CGenerateHTMLDialog::FullSiteId)->isEnabled());
    EXPECT_TRUE(dialog.Button(CGenerateHTMLDialog::PatchId)->isEnabled());
    EXPECT_FALSE(dialog.PublishLoansBox()->isChecked());
    EXPECT_FALSE(dialog.PublishLocationsBox()->isChecked());

    // Escape stores the settings as Exit does; the default folder becomes OutputPath.
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // OutputPath is kept without the "/HTML" that OutputFolder() adds. Storing the longer path
    // would nest another HTML folder at the next opening.
    EXPECT_EQ(Settings().OutputPath, GetMyDocumentsFolder() + QStringLiteral("/KIVO"));
    EXPECT_EQ(Settings().LastUsedTemplate, 0);
}

TEST_F(CGenerateHTMLDialogGuiTest, PickedFolderLosesTrailingSeparatorsAndTheNoteNamesTheBackupFolder)
{
    CGenerateHTMLDialog dialog;
    const QString picked = tree->path(QStringLiteral("web"));
    // The picker stands in for the folder window, which would wait for a user. It returns "web//"
    // with two separators, so removing just one of them would still fail the check.
    dialog.SetFolderPicker([&](const QString&) { return picked + QStringLiteral("//"); });
    dialog.Button(CGenerateHTMLDialog::BrowseId)->click();
    EXPECT_EQ(dialog.OutputFolder(), picked + QStringLiteral("/HTML"));
    bool noted = false;
    // The note is found by its text among all labels. The backup folder is a sibling of the
    // output: "web/HTML-backup" beside "web/HTML".
    for (QLabel* label : dialog.findChildren<QLabel*>())
        noted = noted || label->text().contains(QDir::toNativeSeparators(picked + QStringLiteral("/HTML-backup")));
    EXPECT_TRUE(noted);
    dialog.Button(CGenerateHTMLDialog::ExitId)->click();
    EXPECT_EQ(Settings().OutputPath, picked);
}

TEST_F(CGenerateHTMLDialogGuiTest, FullAndPatchRunsWriteTheSiteAndMoveThePatchStart)
{
    Settings().OutputPath = tree->path(QStringLiteral("web"));
    CGenerateHTMLDialog dialog;
    QList<HtmlSiteResult> results;
    dialog.SetResultHandler([&](const HtmlSiteResult& result) { results << result; });
    dialog.show();
    dialog.Button(CGenerateHTMLDialog::FullSiteId)->click();
    // An ASSERT, because the next line reads results[0] and an empty list has no such element.
    ASSERT_EQ(results.size(), 1);
    EXPECT_TRUE(results[0].completed) << results[0].error.toStdString();
    EXPECT_TRUE(QFileInfo(tree->path(QStringLiteral("web/HTML/index.html"))).isFile());
    EXPECT_TRUE(QFileInfo(tree->path(QStringLiteral("web/HTML/movies/7.html"))).isFile());
    // A full run moves the start to SlotCount, which is no entry of the list. The next dialog
    // turns it into the nearest movie below, here 7.
    EXPECT_EQ(Settings().CreateHTMLPatchFrom, SlotCount);
    EXPECT_EQ(dialog.StatusLine()->text(), QStringLiteral("Done."));
    EXPECT_TRUE(dialog.Button(CGenerateHTMLDialog::ExitId)->isEnabled());
    {
        // The next opening offers the newest movie as the patch start.
        CGenerateHTMLDialog next;
        // The first dialog is still open, so the start seen here was stored by the run itself and
        // not by closing.
        EXPECT_EQ(next.PatchList()->currentText(), QStringLiteral("7 - Aliens"));
    }

    dialog.PatchList()->setCurrentIndex(0); // "7 - Aliens"
    dialog.Button(CGenerateHTMLDialog::PatchId)->click();
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[1].moviePagesWritten, 1);
    // The whole file list is compared, so a page of an older movie in the patch folder would fail
    // the test as well.
    EXPECT_EQ(QDir(tree->path(QStringLiteral("web/HTML/patch/movies"))).entryList(QDir::Files), QStringList{QStringLiteral("7.html")});
}

TEST_F(CGenerateHTMLDialogGuiTest, AFailedWriteIsReportedAsAnErrorAndKeepsThePatchStart)
{
    // A folder where a movie page belongs: that page cannot be written.
    Settings().OutputPath = tree->path(QStringLiteral("web"));
    ASSERT_TRUE(QDir().mkpath(tree->path(QStringLiteral("web/HTML/movies/7.html"))));
    // With the result display off, a run ends in a message box, which the hook can catch, and no
    // browser is opened.
    Settings().ShowHTMLResult = false;
    // The start must differ from SlotCount, the value a successful run stores, or the last check
    // could not tell a kept start from a moved one.
    Settings().CreateHTMLPatchFrom = Monkeys;
    QList<FancyMessageRequest> boxes;
    // The hook answers OK at once, so no modal box waits for a click. It holds a reference to
    // boxes and must not outlive that list.
    const FancyMessageBoxHook previous = SetFancyMessageBoxHook([&](const FancyMessageRequest& request) {
        boxes << request;
        return FancyResultOk;
    });
    {
        CGenerateHTMLDialog dialog;
        dialog.show();
        dialog.Button(CGenerateHTMLDialog::FullSiteId)->click();
        EXPECT_NE(dialog.StatusLine()->text(), QStringLiteral("Done."));
    }
    // Restored before the ASSERT below, which leaves the function on failure and would otherwise
    // leave a hook writing to a destroyed list.
    SetFancyMessageBoxHook(previous);
    ASSERT_EQ(boxes.size(), 1);
    // The flags can carry more than the icon, so the mask cuts out the icon bits before they are
    // compared.
    EXPECT_EQ(boxes[0].flags & FancyIconMask, unsigned(FancyIconError));
    EXPECT_FALSE(boxes[0].text.contains(QStringLiteral("successfully")));
    EXPECT_EQ(Settings().CreateHTMLPatchFrom, Monkeys);
}

TEST_F(CGenerateHTMLDialogGuiTest, UntickingShowResultIsFollowedInTheSameSession)
{
    // The stored setting says "show", the box was unticked in this session:
    // each run ends with the notice, never the browser.
    Settings().OutputPath = tree->path(QStringLiteral("web"));
    Settings().ShowHTMLResult = 1;
    QStringList notices;
    const FancyMessageBoxHook previous = SetFancyMessageBoxHook([&](const FancyMessageRequest& request) {
        notices << request.text;
        return FancyResultOk;
    });
    {
        CGenerateHTMLDialog dialog;
        dialog.show();
        QCheckBox* showResult = nullptr;
        // The box is looked up by the start of its English text, so rewording that text makes the
        // search end with a null pointer.
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (box->text().startsWith(QLatin1String("Show result")))
                showResult = box;
        ASSERT_NE(showResult, nullptr);
        ASSERT_TRUE(showResult->isChecked());
        showResult->setChecked(false);
        dialog.Button(CGenerateHTMLDialog::FullSiteId)->click();
        // The second run shows that the first did not bring back the stored "show" value.
        dialog.Button(CGenerateHTMLDialog::FullSiteId)->click();
    }
    SetFancyMessageBoxHook(previous);
    // QStringList(2, text) is a list of two equal texts, so the number of notices is checked along
    // with their wording.
    EXPECT_EQ(notices, QStringList(2, QStringLiteral("HTML Pages successfully created...")));
}

TEST_F(CGenerateHTMLDialogGuiTest, ResultsOnlyExportOffersNoPatch)
{
    // Set before the dialog is built, since the patch controls are expected to be disabled from
    // the start.
    ExportResultsOnly = 1;
    Settings().OutputPath = tree->path(QStringLiteral("web"));
    CGenerateHTMLDialog dialog;
    dialog.SetResultHandler([](const HtmlSiteResult&) {});
    EXPECT_FALSE(dialog.Button(CGenerateHTMLDialog::PatchId)->isEnabled());
    EXPECT_FALSE(dialog.PatchList()->isEnabled());
    // The end of a run enables buttons again. The checks after it make sure that the patch button
    // is not enabled along with the full-site button.
    dialog.Button(CGenerateHTMLDialog::FullSiteId)->click();
    EXPECT_FALSE(dialog.Button(CGenerateHTMLDialog::PatchId)->isEnabled());
    EXPECT_TRUE(dialog.Button(CGenerateHTMLDialog::FullSiteId)->isEnabled());
}

TEST_F(CGenerateHTMLDialogGuiTest, ItsOwnTextsComeFromTheTextTable)
{
    LanguageTable& texts = LanguageTable::Instance();
    const int numbers[] = {ProgramText::SitePublishLoans, ProgramText::SitePublishLocations, ProgramText::SiteBackupNote};
    QStringList english;
    for (const int number : numbers) {
        english << texts.GetEnglishText(number);
        // arg() replaces only %1, so "%s" stays in the stored text. The dialog is expected to put
        // the output folder in its place in the backup note.
        texts.SetEnglishText(number, QStringLiteral("T%1 %s").arg(number));
    }
    {
        CGenerateHTMLDialog dialog;
        // Only the start is compared, because the stored text goes on after the number.
        EXPECT_TRUE(dialog.PublishLoansBox()->text().startsWith(QStringLiteral("T%1").arg(numbers[0])));
        EXPECT_TRUE(dialog.PublishLocationsBox()->text().startsWith(QStringLiteral("T%1").arg(numbers[1])));
        bool noted = false;
        for (QLabel* label : dialog.findChildren<QLabel*>())
            noted = noted || label->text().startsWith(QStringLiteral("T%1 ").arg(numbers[2]) + QDir::toNativeSeparators(dialog.OutputFolder()));
        EXPECT_TRUE(noted);
    }
    // The table is one shared instance, so the English texts go back in the order they were saved.
    // Otherwise later tests would see the "T" texts.
    for (int i = 0; i < 3; ++i)
        texts.SetEnglishText(numbers[i], english[i]);
}

TEST_F(CGenerateHTMLDialogGuiTest, LayoutFitsAndScreenshot)
{
    Settings().OutputPath = tree->path(QStringLiteral("web"));
    CGenerateHTMLDialog dialog;
    dialog.show();
    // Pending layout and paint events must be handled first, or the sizes measured next might not
    // be final.
    QApplication::processEvents();
    const QList<LayoutFitCase> cases = CheckLayoutFit(dialog, QStringLiteral("Generate HTML"));
    EXPECT_TRUE(cases.isEmpty()) << LayoutFitReport(cases).toStdString();
    const QString folder = ScreenshotFolder();
    // save() returns false when the picture cannot be written, so an unusable screenshot folder
    // fails the test.
    EXPECT_TRUE(dialog.grab().toImage().save(folder + QStringLiteral("/html-dialog.png")));
}

} // namespace
