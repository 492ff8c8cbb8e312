#pragma once
// Shared set-up of the option page tests: the collection tests' store set-up
// with a fresh "kivo.cfg" in the private tree, QTest helpers that act as the
// user does, the "kivo.cfg" keys as written, a check that every control's
// text fits it in the dialog font, a German translation file, and
// screenshots.
#include "tests/collection/support/StoreTestSupport.h"

#include "ui/COptionsPage.h"

#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <utility>

class QComboBox;

class PageRoundTripTest : public StoreTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <typename Control>
    static Control* Item(const CPropertyPage& page, int id)
    {
        auto* control = qobject_cast<Control*>(page.GetDlgItem(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    // A left click on the control, on its check mark for a check box.
    static void Click(const CPropertyPage& page, int id);
    // Picks the item from the combo box's drop-down list, as the user does.
    static void ChooseItem(QComboBox* combo, int item);
    // Replaces the text of the line edit by typing.
    static void Type(const CPropertyPage& page, int id, const QString& text);

    // Copies the settings into the store and writes "kivo.cfg"; then the
    // value of each key as read back from the file ("" for a missing key).
    QString WriteConfigFile();
    static QString ConfigValue(const QString& key, const QString& section = QStringLiteral("Settings"));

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
    // ("Tahoma", which fontconfig replaces where it is missing) and the
    // installed fonts that commonly replace it.
    static QStringList DialogFontsToMeasure();
    // Makes the family the dialog font of pages made from now on.
    static void UseDialogFont(const QString& family);

    static void Screenshot(QWidget& page, const QString& name);

    // In English and in the German file, in each dialog font to measure:
    // makes the page, shows it at its least size and, for each of its views
    // (tabs), expects every text to fit its control. Screenshots in the
    // first font are named "options-<name>-<en|de>" (with "-tab<n>" for a
    // page of several views).
    void ExpectTextsFit(const QString& name, const std::function<std::unique_ptr<CPropertyPage>()>& makePage,
                        int views = 1, const std::function<void(CPropertyPage&, int)>& showView = {});
};
