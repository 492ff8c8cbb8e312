#include "tests/options/support/PageRoundTripSupport.h"

#include "tests/options/support/GermanPageTexts.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SettingsStore.h"
#include "app/TextFileHelpers.h"
#include "collection/MovieViews.h"
#include "ui/CComboBoxBold.h"
#include "ui/ControlIds.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

void PageRoundTripTest::TearDown()
{
    LanguageTable::Instance().SetLanguagesFolder(QString());
    OptionsPageTest::TearDown();
}

void PageRoundTripTest::Click(const CPropertyPage& page, int id)
{
    QWidget* control = page.GetDlgItem(id);
    ASSERT_NE(control, nullptr) << id;
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
}

void PageRoundTripTest::ChooseItem(QComboBox* combo, int item)
{
    ASSERT_NE(combo, nullptr);
    ASSERT_LT(item, combo->count());
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    const QModelIndex index = list->model()->index(item, combo->modelColumn(), list->rootIndex());
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 2000));
}

void PageRoundTripTest::Type(const CPropertyPage& page, int id, const QString& text)
{
    auto* edit = Item<QLineEdit>(page, id);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

QString PageRoundTripTest::WriteConfigFile()
{
    SaveSettings();
    EXPECT_TRUE(SaveSettingsFile());
    QString text;
    EXPECT_TRUE(ReadTextFile(GetConfigFolder() + QStringLiteral("/kivo.cfg"), text));
    return text;
}

void PageRoundTripTest::ExpectNeverShownPageStoresNothing(
    const std::function<std::unique_ptr<COptionsPage>()>& makePage)
{
    const QString fileBefore = WriteConfigFile();
    const AppSettings before = Settings();
    ViewsChanged = false;
    {
        const std::unique_ptr<COptionsPage> page = makePage();
        EXPECT_TRUE(page->OnKillActive());
        page->StoreSettings();
        EXPECT_FALSE(page->IsInitialized());
    }
    EXPECT_TRUE(Settings() == before);
    EXPECT_FALSE(ViewsChanged);
    EXPECT_EQ(WriteConfigFile(), fileBefore);
}

void PageRoundTripTest::SelectTranslation(int language, const QString& fileName,
                                        const QVector<std::pair<int, QString>>& texts)
{
    QByteArray file("\xEF\xBB\xBF");
    for (const auto& [number, text] : texts)
        file += QByteArray::number(number) + '=' + text.toUtf8() + "\r\n";
    tree->writeFile(QStringLiteral("languages/") + fileName + QStringLiteral(".lng"), file);
    LanguageTable& table = LanguageTable::Instance();
    table.SetLanguagesFolder(tree->path(QStringLiteral("languages")));
    table.SelectLanguage(language);
    ASSERT_EQ(table.GetCurrentLanguage(), language);
}

QStringList PageRoundTripTest::ControlsCuttingText(const QWidget& page)
{
    QStringList cut;
    const auto report = [&cut](const QWidget* control, const QString& text, int needed, int has) {
        if (needed > has)
            cut << QStringLiteral("%1 \"%2\": %3 px wide, needs %4").arg(ControlIdOf(control)).arg(text).arg(has).arg(
                needed);
    };
    for (const QWidget* control : page.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&page))
            continue;
        const QFontMetrics metrics(control->font());
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
                report(button, button->text(), button->sizeHint().width(), button->width());
                report(button, button->text(), metrics.height(), button->height());
            } else if (qobject_cast<const QPushButton*>(button)) {
                report(button, button->text(), metrics.horizontalAdvance(button->text()) + 8, button->width());
            }
        } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
            if (!label->wordWrap() && !label->text().isEmpty())
                report(label, label->text(), metrics.horizontalAdvance(label->text()), label->contentsRect().width());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
            if (!group->title().isEmpty())
                report(group, group->title(), metrics.horizontalAdvance(group->title()) + 16, group->width());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
            const int indent = qobject_cast<const CComboBoxBold*>(combo) ? 17 : 0;
            for (int item = 0; item < combo->count(); ++item) {
                const int icon = combo->itemIcon(item).isNull() ? 0 : combo->iconSize().width() + 4;
                report(combo, combo->itemText(item),
                       metrics.horizontalAdvance(combo->itemText(item)) + indent + icon + 28, combo->width());
            }
        }
    }
    return cut;
}

QStringList PageRoundTripTest::DialogFontsToMeasure()
{
    // Wine's Tahoma (package fonts-wine) lies outside fontconfig's folders;
    // where it is installed it is measured as the real Tahoma.
    static const bool wineTahoma =
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")) >= 0;
    (void)wineTahoma;
    QStringList families{QStringLiteral("Tahoma")};
    for (const QString& family : {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}) {
        if (QFontDatabase::hasFamily(family))
            families << family;
    }
    return families;
}

void PageRoundTripTest::UseDialogFont(const QString& family)
{
    SetSettingString(QStringLiteral("Settings"), QStringLiteral("ScreenFont"), family);
}

void PageRoundTripTest::ExpectTextsFit(const QString& name,
                                     const std::function<std::unique_ptr<CPropertyPage>()>& makePage, int views,
                                     const std::function<void(CPropertyPage&, int)>& showView)
{
    const QStringList fonts = DialogFontsToMeasure();
    for (const bool german : {false, true}) {
        if (german)
            SelectTranslation(3, QStringLiteral("German"), GermanPageTexts());
        for (const QString& font : fonts) {
            SCOPED_TRACE((german ? "German in " : "English in ") + font.toStdString());
            UseDialogFont(font);
            const std::unique_ptr<CPropertyPage> page = makePage();
            page->show();
            page->resize(page->minimumSize());
            for (int view = 0; view < views; ++view) {
                if (showView)
                    showView(*page, view);
                EXPECT_EQ(ControlsCuttingText(*page), QStringList()) << "view " << view;
                if (font != fonts.first())
                    continue;
                QString shot = QStringLiteral("options-%1-%2").arg(name, german ? "de" : "en");
                if (views > 1)
                    shot += QStringLiteral("-tab%1").arg(view);
                Screenshot(*page, shot);
            }
        }
    }
}
