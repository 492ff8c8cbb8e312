// The main window's life cycle: the crash marker written as soon as it
// runs, the start-up notice, and the window placement kept between runs.
#include "mainwindow/MainDialog.h"

#include "app/Folders.h"
#include "app/SettingsStore.h"

#include "tests/support/TempTree.h"

#include <QDir>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

QString ConfigText(const TempTree& tree)
{
    const QByteArray bytes = tree.readFile(QStringLiteral("data/KIVO/kivo.cfg"));
    if (!bytes.startsWith("\xFF\xFE"))
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

class MainDialogLife : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = qgetenv("XDG_DATA_HOME");
        QDir().mkpath(tree.path(QStringLiteral("data/KIVO")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(tree.path(QStringLiteral("data"))));
        ResetAllFolderCaches();
        ResetSettingsStore();
    }

    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", saved);
        ResetAllFolderCaches();
        ResetSettingsStore();
    }

    // Runs the window modally; `whileRunning` sees it up, then it closes.
    void run(MainDialog& dialog, const std::function<void()>& whileRunning)
    {
        QTimer::singleShot(0, &dialog, [&] {
            whileRunning();
            dialog.reject();
        });
        dialog.exec();
    }

    TempTree tree;
    QByteArray saved;
};

TEST_F(MainDialogLife, CrashMarkerIsWrittenAsSoonAsTheWindowRuns)
{
    SetSettingInt(QStringLiteral("Settings"), QStringLiteral("SuccessfullyEnded"), 1);
    MainDialog dialog;
    QString whileUp;
    run(dialog, [&] { whileUp = ConfigText(tree); });
    EXPECT_TRUE(whileUp.contains(QStringLiteral("\r\nSuccessfullyEnded = 0\r\n")));
}

TEST_F(MainDialogLife, StartupNoticeIsShownAsPlainText)
{
    MainDialog dialog;
    dialog.SetStartupMessage(QStringLiteral("Created backup <b>x</b>.dat"), 5000);
    bool shown = false;
    run(dialog, [&] {
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("Created backup <b>x</b>.dat")) {
                shown = label->isVisible();
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
            }
        }
    });
    EXPECT_TRUE(shown);
}

TEST_F(MainDialogLife, PlacementIsKeptBetweenRuns)
{
    const QString settings = QStringLiteral("Settings");
    SetSettingInt(settings, QStringLiteral("x pos"), 40);
    SetSettingInt(settings, QStringLiteral("y pos"), 30);
    SetSettingInt(settings, QStringLiteral("cx"), 700);
    SetSettingInt(settings, QStringLiteral("cy"), 500);
    {
        MainDialog dialog;
        QRect placed;
        run(dialog, [&] { placed = dialog.geometry(); });
        EXPECT_EQ(placed.size(), QSize(700, 500));
    }
    EXPECT_EQ(GetSettingInt(settings, QStringLiteral("WindowState"), -1), 0);
    EXPECT_EQ(GetSettingInt(settings, QStringLiteral("cx"), 0), 700);
    EXPECT_EQ(GetSettingInt(settings, QStringLiteral("cy"), 0), 500);
}

TEST_F(MainDialogLife, AMaximisedWindowKeepsTheStoredPlacement)
{
    const QString settings = QStringLiteral("Settings");
    SetSettingInt(settings, QStringLiteral("WindowState"), 1);
    SetSettingInt(settings, QStringLiteral("cx"), 640);
    SetSettingInt(settings, QStringLiteral("cy"), 480);
    {
        MainDialog dialog;
        bool maximised = false;
        run(dialog, [&] { maximised = dialog.isMaximized(); });
        EXPECT_TRUE(maximised);
    }
    EXPECT_EQ(GetSettingInt(settings, QStringLiteral("WindowState"), -1), 1);
    EXPECT_EQ(GetSettingInt(settings, QStringLiteral("cx"), 0), 640);
    EXPECT_EQ(GetSettingInt(settings, QStringLiteral("cy"), 0), 480);
}

TEST(MainDialogPlacement, StoredPlacementIsFittedIntoTheScreen)
{
    const QRect area(0, 0, 1920, 1040);
    const QSize minimum(400, 300);
    struct Case
    {
        QRect stored;
        QRect expected;
    };
    const Case cases[] = {
        {{100, 50, 800, 600}, {100, 50, 800, 600}},       // inside: kept
        {{1500, 50, 800, 600}, {1120, 50, 800, 600}},     // past the right edge: moved back
        {{-300, -20, 800, 600}, {0, 0, 800, 600}},        // before the left and top edges
        {{10, 700, 800, 600}, {10, 440, 800, 600}},       // past the bottom edge
        {{0, 0, 5000, 3000}, {0, 0, 1920, 1040}},         // larger than the screen: cut
        {{20, 20, 100, 50}, {20, 20, 400, 300}},          // smaller than the window can be
        {{99999, 99999, 800, 600}, {1120, 440, 800, 600}}, // far off every screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainDialog::PlacementOnScreen(c.stored, minimum, area), c.expected)
            << c.stored.x() << "," << c.stored.y();
    // Without a screen the stored placement stands.
    EXPECT_EQ(MainDialog::PlacementOnScreen(QRect(5, 6, 7, 8), minimum, QRect()), QRect(5, 6, 7, 8));
}

} // namespace
