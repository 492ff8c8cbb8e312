#pragma once
// The option pages' window tests (OptionsPageTest) with what the settings
// round trips of the General, Startup and Bookshelf pages add: QTest helpers
// that act as the user does, the whole "kivo.cfg" as written, the
// never-shown check, a translation file of real wording, and a check that
// every control's text (combo box items and heights included) fits it in
// each dialog font the system has.
#include "tests/options/support/OptionsPageTest.h"

#include "ui/COptionsPage.h"

#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <utility>

class QComboBox;

class PageRoundTripTest : public OptionsPageTest
{
protected:
    void TearDown() override;

    // A left click on the control, on its check mark for a check box.
    static void Click(const CPropertyPage& page, int id);
    // Picks the item from the combo box's drop-down list, as the user does.
    static void ChooseItem(QComboBox* combo, int item);
    // Replaces the text of the line edit by typing.
    static void Type(const CPropertyPage& page, int id, const QString& text);

    // Copies the settings into the store and writes "kivo.cfg"; its text.
    QString WriteConfigFile();
    // The value written for the key of section "Settings" (quotes taken
    // off); "<none>" when the file does not have it.
    QString SavedSetting(const QString& key)
    {
        return SavedValue(QStringLiteral("Settings"), key).value_or(QStringLiteral("<none>"));
    }

    // Writes a translation file for the language with the texts and makes
    // it the current language.
    void SelectTranslation(int language, const QString& fileName,
                           const QVector<std::pair<int, QString>>& texts);

    // A page made and never shown stores nothing when the sheet closes: the
    // settings and the "kivo.cfg" written afterwards stay as they were, and
    // the views are not marked changed.
    void ExpectNeverShownPageStoresNothing(const std::function<std::unique_ptr<COptionsPage>()>& makePage);

    // Every visible control whose text does not fit it, with what is missing.
    static QStringList ControlsCuttingText(const QWidget& page);
    // The dialog fonts to measure the pages in: the program's own choice
    // ("Tahoma": Wine's where installed, else what fontconfig puts in its
    // place) and the installed fonts that commonly replace it.
    static QStringList DialogFontsToMeasure();
    // Makes the family the dialog font of pages made from now on.
    static void UseDialogFont(const QString& family);

    // In English and in the German file, in each dialog font to measure:
    // makes the page, shows it at its least size and, for each of its views
    // (tabs), expects every text to fit its control. Screenshots in the
    // first font are named "options-<name>-<en|de>" (with "-tab<n>" for a
    // page of several views).
    void ExpectTextsFit(const QString& name, const std::function<std::unique_ptr<CPropertyPage>()>& makePage,
                        int views = 1, const std::function<void(CPropertyPage&, int)>& showView = {});
};
