// The movie editor's small pickers as the user sees them, and their buttons
// in the editor: genres, awards, collection, season entry, audio streams and
// the language grid.
#include "editor/CAddSeasonDialog.h"
#include "editor/CAwardsDialog.h"
#include "editor/CCollectionsDialog.h"
#include "editor/CEditAudioStreamsDialog.h"
#include "editor/CGenresDialog.h"
#include "editor/CSubtitleLanguagesDialog.h"
#include "tests/editor/EditorWindowSupport.h"

#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "editor/model/EditorControlIds.h"
#include "tests/collection/support/DatabaseTestSupport.h"
#include "vocabulary/LanguageTables.h"
#include "tests/support/ScreenshotFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {
using namespace EditorId;

// Checks the movie editor's small picker dialogs through their real controls, found by numeric id.
// A picker test sets a value, works the controls or calls handlers such as Step and OnAdd, then
// reads the value back. The last test goes through the editor instead: a button click opens a
// picker, a replaceable runner plays the user, and the result must arrive in the MovieEditorModel.
// Values are compact code strings, and codes for which a picker shows no box must survive the
// round trip.
QString Code(int languageIndex)
{
    return LanguageCodes[languageIndex].toString();
}
// Looks a language up by its exact English name and returns its table index. The result is -1 when
// nothing matches, which is no valid index for Code, so callers must use names that are in the
// table.
int LanguageNamed(const char* english)
{
    for (int i = 0; i < LanguageCount; ++i)
        if (LanguageNames[i] == QLatin1String(english))
            return i;
    return -1;
}

// The small store built for each test is what the expected values rest on: collection 999999 is
// Bond, 999998 is Trilogy, and custom genre 3 has no name while 4 has.
class PickerDialogsGuiTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        BuildSmallStore(); // custom genre 4 "Anime"; collections Bond and Trilogy
    }
    // Pending events are handled before the grab so that the layout is settled. The widget is
    // hidden again afterwards, which is why later checks use isVisibleTo(&dialog): it tells
    // whether a control would show if its dialog did.
    static void Screenshot(QWidget& widget, const QString& name)
    {
        widget.show();
        QApplication::processEvents();
        const QString folder = ScreenshotFolder();
        EXPECT_TRUE(widget.grab().toImage().save(folder + QStringLiteral("/") + name + QStringLiteral(".png")));
        widget.hide();
    }
    // The cast gives null when the id belongs to another widget class, so T must match the
    // control.
    template <class T> static T* Item(PickerDialog& d, int id) { return qobject_cast<T*>(d.GetDlgItem(id)); }
    // Finds a box by its shown text, because the boxes are filled in name order and no fixed id
    // belongs to a language. Returns null when no box has that text. Tests that build the dialog
    // themselves call Prepare first.
    static QCheckBox* LanguageBox(CSubtitleLanguagesDialog& d, const QString& name)
    {
        for (int id : CSubtitleLanguagesDialog::BoxIds)
            if (auto* box = Item<QCheckBox>(d, id); box->text() == name)
                return box;
        return nullptr;
    }
};

TEST_F(PickerDialogsGuiTest, GenresTableOrderHiddenCodesKept)
{
    CGenresDialog dialog;
    dialog.SetGenres(QStringLiteral("TA#3"));
    auto* action = Item<QCheckBox>(dialog, 1036);
    auto* thriller = Item<QCheckBox>(dialog, 1039);
    EXPECT_TRUE(action->isChecked() && thriller->isChecked());
    EXPECT_EQ(action->text(), QStringLiteral("Action"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Genres"));
    Screenshot(dialog, QStringLiteral("picker-genres"));
    // TV series and the unnamed custom genre 3 have no box shown; named
    // custom genre 4 has.
    EXPECT_FALSE(Item<QCheckBox>(dialog, 1083)->isVisibleTo(&dialog));
    EXPECT_FALSE(Item<QCheckBox>(dialog, 1375)->isVisibleTo(&dialog));
    EXPECT_TRUE(Item<QCheckBox>(dialog, 1376)->isVisibleTo(&dialog));
    EXPECT_EQ(Item<QCheckBox>(dialog, 1376)->text(), QStringLiteral("Anime"));
    // T and A are put into table order, while # and 3 come through although their boxes are
    // hidden.
    EXPECT_EQ(dialog.GetGenres(), QStringLiteral("AT#3"));
    // Action goes off and Anime comes on, so A leaves and 4 is added at its place in table order:
    // AT#3 becomes T#34.
    action->click();
    Item<QCheckBox>(dialog, 1376)->click();
    EXPECT_EQ(dialog.GetGenres(), QStringLiteral("T#34"));
}

TEST_F(PickerDialogsGuiTest, AwardsCountsShownAndHeld)
{
    CAwardsDialog dialog;
    // Each count takes two digits: 03 and 12 follow the O, 02 the G and 01 the B. The boxes show
    // them without the leading zero.
    dialog.SetAwardCode(QStringLiteral("O0312G02B01"));
    const auto text = [&](int id) { return Item<QLineEdit>(dialog, id)->text(); };
    EXPECT_EQ(text(1162), QStringLiteral("3"));
    EXPECT_EQ(text(1163), QStringLiteral("12"));
    EXPECT_EQ(text(12340), QStringLiteral("2"));
    EXPECT_EQ(text(12341), QStringLiteral("1"));
    Screenshot(dialog, QStringLiteral("picker-awards"));
    // An empty code reads as four zero counts. Zero is shown as None, yet the code written back
    // has its full length with zeros in place.
    dialog.SetAwardCode(QString());
    for (int id : {1162, 1163, 12340, 12341})
        EXPECT_EQ(text(id), QStringLiteral("None"));
    EXPECT_EQ(dialog.GetAwardCode(), QStringLiteral("O0000G00B00"));
    dialog.Step(1162, false); // down at 0
    EXPECT_EQ(text(1162), QStringLiteral("None"));
    dialog.SetAwardCode(QStringLiteral("O9900G00B00"));
    // The count stops at 99, since a third digit would push the later fields out of place. The
    // second step, on another count, shows that those still change on their own.
    dialog.Step(1162, true); // up at 99
    dialog.Step(12341, true);
    EXPECT_EQ(dialog.GetAwardCode(), QStringLiteral("O9900G00B01"));
}

TEST_F(PickerDialogsGuiTest, CollectionsFirstEntryNoneAndUnknownIdKept)
{
    CCollectionsDialog dialog;
    auto* combo = Item<QComboBox>(dialog, 1569);
    // Three entries: the one for no collection, with id -1, then Bond and Trilogy.
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemData(0).toInt(), -1);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Bond"));
    dialog.SetTitle(QStringLiteral("Select collection for Heat"));
    dialog.SetCollectionId(999998);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Trilogy"));
    Screenshot(dialog, QStringLiteral("picker-collection"));
    // No entry has this id, so the combo shows nothing selected, but the dialog still returns it.
    // A movie with an unknown collection thus keeps its id unless the user picks another.
    dialog.SetCollectionId(12345);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(dialog.GetCollectionId(), 12345);
    combo->setCurrentIndex(1);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the test sends it by hand to act out picking Bond.
    emit combo->activated(1);
    EXPECT_EQ(dialog.GetCollectionId(), 999999);
}

TEST_F(PickerDialogsGuiTest, SeasonNumberOrSpecials)
{
    CAddSeasonDialog dialog;
    auto* text = Item<QLineEdit>(dialog, 12300);
    dialog.SetSeason(5);
    EXPECT_EQ(text->text(), QStringLiteral("05"));
    EXPECT_EQ(dialog.GetSeasonNumber(), 5);
    Screenshot(dialog, QStringLiteral("picker-season"));
    dialog.SetSeason(2020);
    EXPECT_EQ(dialog.GetSeasonText(), QStringLiteral("2020"));
    // Season 0 stands for the specials: it selects the other radio button and empties the text. It
    // differs from -1, which GetSeasonNumber returns below when the text gives no number.
    dialog.SetSeason(0);
    EXPECT_TRUE(Item<QRadioButton>(dialog, 1560)->isChecked());
    EXPECT_TRUE(text->text().isEmpty());
    EXPECT_EQ(dialog.GetSeasonNumber(), 0);
    EXPECT_EQ(dialog.GetSeasonText(), QStringLiteral("Specials"));
    // Typing chooses the number; a text without digits is no season.
    QTest::keyClicks(text, QStringLiteral("abc"));
    EXPECT_TRUE(Item<QRadioButton>(dialog, 1009)->isChecked());
    EXPECT_EQ(dialog.GetSeasonNumber(), -1);
}

TEST_F(PickerDialogsGuiTest, AudioStreamsAddRemoveClear)
{
    CEditAudioStreamsDialog dialog;
    dialog.SetStreams(QString(), QString());
    auto* list = Item<QListWidget>(dialog, 1002);
    auto* formats = Item<QComboBox>(dialog, 1250);
    EXPECT_EQ(list->count(), 0);
    // With no streams there is nothing to remove or clear, so both buttons are off.
    EXPECT_FALSE(dialog.GetDlgItem(1177)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(1249)->isEnabled());
    // These formats are not offered for adding, so the combo has no entry carrying their number.
    for (int left : {16, 42, 43})
        EXPECT_EQ(formats->findData(left), -1) << left;
    EXPECT_EQ(Item<QComboBox>(dialog, 1005)->currentText(), QStringLiteral("English"));
    formats->setCurrentIndex(formats->findText(QStringLiteral("Dolby Digital 5.1")));
    // Adding the same stream twice is allowed. Each stream is one letter in the format text and
    // one in the language text, so two of them give cc and EE, and the newest row becomes current.
    dialog.OnAdd();
    dialog.OnAdd();
    QString f, l;
    dialog.GetStreams(f, l);
    EXPECT_EQ(f, QStringLiteral("cc"));
    EXPECT_EQ(l, QStringLiteral("EE"));
    EXPECT_EQ(list->currentRow(), 1);

    dialog.SetStreams(QStringLiteral("abc"), QStringLiteral("EDF"));
    Screenshot(dialog, QStringLiteral("picker-audio-streams"));
    // Removing row 0 takes the first letter from both texts, abc and EDF, leaving bc and DF;
    // taking it from one only would pair formats with the wrong languages. The current row stays
    // at 0, now the former second stream.
    list->setCurrentRow(0);
    dialog.OnRemove();
    dialog.GetStreams(f, l);
    EXPECT_EQ(f, QStringLiteral("bc"));
    EXPECT_EQ(l, QStringLiteral("DF"));
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(list->item(0)->background().color(), QColor(240, 255, 240));
    dialog.OnClear();
    dialog.GetStreams(f, l);
    EXPECT_TRUE(f.isEmpty() && l.isEmpty());
    EXPECT_FALSE(dialog.GetDlgItem(1249)->isEnabled());
}

TEST_F(PickerDialogsGuiTest, LanguagesBoxOrderOkAndCancel)
{
    const QString english = Code(0), dutch = Code(LanguageNamed("Dutch"));
    const QString unnamedCustom = Code(FirstCustomLanguage + 2);
    {
        CSubtitleLanguagesDialog dialog;
        dialog.SetCaption(QStringLiteral("Spoken Language(s)"));
        // The input is deliberately not in box order, and the custom language in its middle has no
        // name and so no box. The result must be sorted by box, with the boxless code at the end.
        dialog.SetLanguageCodes(english + unnamedCustom + dutch);
        // Codes, caption and the silent option are set before Prepare in these tests, and the
        // boxes are read only after it.
        dialog.Prepare();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Spoken Language(s)"));
        // LanguageBox may return null, so this stops the test before the pointers are used.
        ASSERT_TRUE(LanguageBox(dialog, QStringLiteral("Dutch")) && LanguageBox(dialog, QStringLiteral("English")));
        EXPECT_TRUE(LanguageBox(dialog, QStringLiteral("English"))->isChecked());
        EXPECT_TRUE(dialog.GetDlgItem(CSubtitleLanguagesDialog::SilentBoxId)->isVisibleTo(&dialog));
        Screenshot(dialog, QStringLiteral("picker-spoken-languages"));
        dialog.accept();
        EXPECT_EQ(dialog.GetLanguageCodes(), dutch + english + unnamedCustom);
    }
    {
        // Cancel after ticking: the opening state, in box order.
        CSubtitleLanguagesDialog dialog;
        dialog.ShowSilentOption(false);
        dialog.SetLanguageCodes(english + dutch + QStringLiteral("&"));
        dialog.Prepare();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Subtitle language(s)"));
        EXPECT_FALSE(dialog.GetDlgItem(CSubtitleLanguagesDialog::SilentBoxId)->isVisibleTo(&dialog));
        // The French tick is dropped by the cancel, but the codes still come back rearranged. The
        // & stays too, even though its box is not shown in this dialog.
        LanguageBox(dialog, QStringLiteral("French"))->click();
        dialog.reject();
        EXPECT_EQ(dialog.GetLanguageCodes(), dutch + english + QStringLiteral("&"));
    }
}

TEST_F(PickerDialogsGuiTest, SilentMovieClearsAndDisablesBoxes)
{
    CSubtitleLanguagesDialog dialog;
    // Two silent codes go in and one comes out at the end of the test.
    dialog.SetLanguageCodes(Code(0) + QStringLiteral("&&"));
    dialog.Prepare();
    auto* silent = Item<QCheckBox>(dialog, CSubtitleLanguagesDialog::SilentBoxId);
    auto* english = LanguageBox(dialog, QStringLiteral("English"));
    EXPECT_TRUE(silent->isChecked());
    EXPECT_TRUE(english->isEnabled()); // until the box is clicked
    silent->click(); // off: boxes cleared, enabled
    EXPECT_FALSE(english->isChecked());
    EXPECT_TRUE(english->isEnabled());
    silent->click(); // on: cleared and disabled
    EXPECT_FALSE(english->isEnabled());
    // Cancel keeps what the Silent Movie box did.
    dialog.reject();
    // The English tick is not brought back, unlike an ordinary tick or untick, which a cancel
    // undoes. Only the silent code is left because the last click turned that box on.
    EXPECT_EQ(dialog.GetLanguageCodes(), QStringLiteral("&"));
}

TEST_F(PickerDialogsGuiTest, CaptionsEnglishOwnOrTranslated)
{
    // In English the dialogs keep their own captions ("Remove", although
    // text 1070 reads otherwise); under a translation the numbered texts.
    {
        // This dialog lives in its own block and is gone before the language changes; the ones
        // below are built after the change and take the translated texts.
        CEditAudioStreamsDialog streams;
        EXPECT_EQ(static_cast<QPushButton*>(streams.GetDlgItem(1177))->text(), QStringLiteral("Remove"));
    }
    LanguageTable& table = LanguageTable::Instance();
    // The language file is written before the table is pointed at its folder and told to select
    // the language. Entry 1146 ends in a colon, which the awards dialog leaves out of its title.
    tree->writeFile("languages/German.lng", "1070=Entfernen\r\n1146=Preise:\r\n3219=Stummfilm\r\n");
    table.SetLanguagesFolder(tree->path("languages"));
    table.SelectLanguage(3);
    ASSERT_TRUE(table.IsNotEnglish());
    CEditAudioStreamsDialog streams;
    EXPECT_EQ(static_cast<QPushButton*>(streams.GetDlgItem(1177))->text(), QStringLiteral("Entfernen"));
    CAwardsDialog awards;
    EXPECT_EQ(awards.windowTitle(), QStringLiteral("Preise"));
    CSubtitleLanguagesDialog languages;
    EXPECT_EQ(static_cast<QCheckBox*>(languages.GetDlgItem(CSubtitleLanguagesDialog::SilentBoxId))->text(),
              QStringLiteral("Stummfilm"));
    // The table is a single shared instance that outlives this test, so the selection is put back
    // for the tests that follow.
    table.SelectLanguage(0);
}

TEST_F(PickerDialogsGuiTest, EditorButtonsTakeThePickersValues)
{
    CAddDialog editor;
    PrepareEditing(editor, 0);
    editor.show();
    QApplication::processEvents();
    for (int id : {1253, 1555, 1572, 9, 1242, 1243})
        EXPECT_TRUE(editor.GetDlgItem(id)->isEnabled()) << id;
    MovieEditorModel& m = editor.Model();
    // The custom code is put before English on purpose, so that the reordering after the cancelled
    // dialog further down can be seen.
    m.SetSpokenLanguages(Code(FirstCustomLanguage + 2) + Code(0));
    m.SetAwardCode(QStringLiteral("O0100G00B00"));
    m.SetSubtitleLanguages(Code(0));

    std::function<int(QDialog&)> answer;
    // The runner takes the place of running the dialog and holds answer by reference, so assigning
    // a new answer changes what the next click does. It must be set before the click, and its cast
    // must fit the dialog that button opens.
    editor.SetDialogRunner([&answer](QDialog& d) { return answer(d); });
    // The mouse click is handled before it returns, so the model can be checked on the next line.
    const auto click = [&editor](int id) {
        QTest::mouseClick(static_cast<QPushButton*>(editor.GetDlgItem(id)), Qt::LeftButton);
    };

    answer = [](QDialog& d) {
        static_cast<CGenresDialog&>(d).SetGenres(QStringLiteral("KD"));
        return int(QDialog::Accepted);
    };
    click(1253);
    // The record may carry the hidden # mark, which the picker keeps, so it is removed before
    // comparing. KD comes back as DK, and the label lists the names in the same order.
    EXPECT_EQ(m.GetGenres().remove(QChar('#')), QStringLiteral("DK"));
    EXPECT_EQ(static_cast<QLabel*>(editor.GetDlgItem(GenresText))->text(), QStringLiteral("Drama, Comedy"));

    answer = [](QDialog& d) {
        auto& awards = static_cast<CAwardsDialog&>(d);
        // One step up from the 1 already in the model gives 2, so this also shows that the dialog
        // opens with the model's award code.
        awards.Step(1162, true);
        return int(QDialog::Accepted);
    };
    click(1555);
    EXPECT_EQ(m.GetAwardCode(), QStringLiteral("O0200G00B00"));
    // Cancel leaves the value.
    answer = [](QDialog& d) {
        static_cast<CAwardsDialog&>(d).Step(1162, true);
        return int(QDialog::Rejected);
    };
    // Inside the dialog the count reached 3, but the rejected result means the model keeps 2.
    click(1555);
    EXPECT_EQ(m.GetAwardCode(), QStringLiteral("O0200G00B00"));

    answer = [](QDialog& d) {
        auto& picker = static_cast<CCollectionsDialog&>(d);
        EXPECT_TRUE(picker.windowTitle().startsWith(QStringLiteral("Select collection for ")));
        picker.SetCollectionId(999998);
        return int(QDialog::Accepted);
    };
    click(1572);
    EXPECT_EQ(m.GetCollectionId(), 999998);
    EXPECT_EQ(static_cast<QLabel*>(editor.GetDlgItem(CollectionName))->text(), QStringLiteral("Trilogy"));

    answer = [](QDialog& d) {
        auto& streams = static_cast<CEditAudioStreamsDialog&>(d);
        // Clearing first makes the outcome independent of the streams the record had: one stream
        // remains, with the language the combo starts on.
        streams.OnClear();
        streams.OnAdd();
        return int(QDialog::Accepted);
    };
    click(9);
    EXPECT_EQ(m.GetAudioFormats().size(), 1);
    EXPECT_EQ(m.GetAudioLanguages(), Code(0));

    // Languages are taken also after Cancel: the unshown custom code stays.
    answer = [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Spoken Language(s)"));
        return int(QDialog::Rejected);
    };
    click(1242);
    // Nothing was ticked, yet the order changed: English has a box and comes first, the unnamed
    // custom code follows.
    EXPECT_EQ(m.GetSpokenLanguages(), Code(0) + Code(FirstCustomLanguage + 2));
    answer = [&](QDialog& d) {
        auto& grid = static_cast<CSubtitleLanguagesDialog&>(d);
        LanguageBox(grid, QStringLiteral("German"))->click();
        grid.accept();
        // accept has already set the result, so returning it reports the dialog as accepted.
        return grid.result();
    };
    click(1243);
    EXPECT_EQ(m.GetSubtitleLanguages(), Code(0) + Code(LanguageNamed("German"))); // box order
    Screenshot(editor, QStringLiteral("editor-with-pickers"));

    // Locking the record closes the pickers of locked fields.
    static_cast<QCheckBox*>(editor.GetDlgItem(Locked))->click();
    // Only four of the six buttons are checked here; the awards and collection buttons, 1555 and
    // 1572, are left out of the list.
    for (int id : {1253, 9, 1242, 1243})
        EXPECT_FALSE(editor.GetDlgItem(id)->isEnabled()) << id;
}

} // namespace
