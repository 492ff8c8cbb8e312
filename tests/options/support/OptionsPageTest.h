#pragma once
// Set-up of the option pages' window tests: the collection tests' store,
// settings at their defaults, the configuration file and the program's
// resources (with its skins) inside the test's tree, and no pending change
// flags. Helpers read what SaveSettings wrote to "kivo.cfg", check that
// controls fit their texts in the fonts the system really has, and save
// screenshots.
#include "tests/collection/support/StoreTestSupport.h"

#include "ui/CPropertyPage.h"

#include <QString>

class QWidget;

class OptionsPageTest : public StoreTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The program's resources folder in the tree ("program/share/kivo").
    QString ResourcesFolder() const;
    // Writes a file under the resources folder.
    void WriteResource(const QString& relative, const QByteArray& bytes) const;

    // Saves the settings into the store and writes "kivo.cfg"; the value
    // written for the key (quotes taken off), or none.
    std::optional<QString> SavedValue(const QString& section, const QString& key);

    // Loads a translation file that gives each text number "T<number>" and
    // makes it the current language (German).
    void UseTranslation(const QList<int>& numbers);

    // Every label, button and box of the page whose text is wider than the
    // control (word-wrapped labels: taller).
    static QStringList ControlsTooSmall(const QWidget& page);

    static void Screenshot(QWidget& page, const QString& name);

    template <typename Control>
    static Control* Item(const CPropertyPage& page, int id)
    {
        auto* control = qobject_cast<Control*>(page.GetDlgItem(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
};
