#include "tests/options/support/OptionsPageTest.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SettingsStore.h"
#include "app/TextFileHelpers.h"
#include "app/Folders.h"
#include "collection/MovieViews.h"
#include "options/OptionsChanges.h"
#include "platform/StandardFolders.h"
#include "ui/ControlIds.h"
#include "tests/support/ScreenshotFolder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>

void OptionsPageTest::SetUp()
{
    StoreTest::SetUp();
    QDir().mkpath(ResourcesFolder());
    StandardFolders::SetProgramFolderOverride(tree->path(QStringLiteral("program")));
    ResetAllFolderCaches();
    SetDatabasePathOverride(DataFolder());
    ResetFolderCache();
    ResetSettingsStore();
    PendingOptionsChanges() = OptionsChanges();
    ViewsChanged = false;
    // The maker's site (update script, help) on a closed loopback port:
    // a page that reads from it never reaches the internet.
    Settings().MakerSite = QStringLiteral("https://127.0.0.1:1");
}

void OptionsPageTest::TearDown()
{
    LanguageTable::Instance().SelectLanguage(0);
    StandardFolders::SetProgramFolderOverride(QString());
    ResetSettingsStore();
    PendingOptionsChanges() = OptionsChanges();
    ViewsChanged = false;
    StoreTest::TearDown();
}

QString OptionsPageTest::ResourcesFolder() const
{
    return tree->path(QStringLiteral("program/share/kivo"));
}

void OptionsPageTest::WriteResource(const QString& relative, const QByteArray& bytes) const
{
    tree->writeFile(QStringLiteral("program/share/kivo/") + relative, bytes);
}

std::optional<QString> OptionsPageTest::SavedValue(const QString& section, const QString& key)
{
    SaveSettings();
    EXPECT_TRUE(SaveSettingsFile());
    QString text;
    EXPECT_TRUE(ReadTextFile(GetConfigFolder() + QStringLiteral("/kivo.cfg"), text));
    bool inSection = false;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(u'[')) {
            inSection = line == u'[' + section + u']';
            continue;
        }
        const QString prefix = key + QStringLiteral(" = ");
        if (inSection && line.startsWith(prefix)) {
            QString value = line.mid(prefix.size());
            if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return std::nullopt;
}

void OptionsPageTest::UseTranslation(const QList<int>& numbers)
{
    QByteArray file;
    for (const int number : numbers)
        file += QByteArray::number(number) + "=T" + QByteArray::number(number) + "\r\n";
    tree->writeFile(QStringLiteral("languages/German.lng"), file);
    LanguageTable& language = LanguageTable::Instance();
    language.SetLanguagesFolder(tree->path(QStringLiteral("languages")));
    language.SelectLanguage(3);
    ASSERT_TRUE(language.IsNotEnglish());
}

QStringList OptionsPageTest::ControlsTooSmall(const QWidget& page)
{
    QStringList tooSmall;
    for (const QWidget* control : page.findChildren<QWidget*>()) {
        if (control->isHidden() || control->parentWidget() != &page)
            continue;
        const QString name = QString::number(ControlIdOf(control)) + u' ' + control->property("text").toString();
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            if (label->text().isEmpty())
                continue;
            if (label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                  : label->sizeHint().width() > label->width())
                tooSmall.append(name);
        } else if (const auto* push = qobject_cast<const QPushButton*>(control)) {
            // A push button's size hint has a minimum width of its own.
            if (push->fontMetrics().horizontalAdvance(push->text()) + 6 > push->width())
                tooSmall.append(name);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            if (!button->text().isEmpty() && button->sizeHint().width() > button->width())
                tooSmall.append(name);
        } else if (const auto* box = qobject_cast<const QGroupBox*>(control)) {
            if (box->fontMetrics().horizontalAdvance(box->title()) + 16 > box->width())
                tooSmall.append(name);
        }
    }
    return tooSmall;
}

void OptionsPageTest::Screenshot(QWidget& page, const QString& name)
{
    page.resize(page.minimumSize());
    const QImage shot = page.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(ScreenshotFolder() + QLatin1Char('/') + name + QStringLiteral(".png")));
}
