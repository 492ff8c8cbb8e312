// The main window under input it must not act on and faults it must live
// through: every command, header click, sort and key sent while a large
// database loads (at start-up, on a reload and on a database switch) is
// refused, and the list shown after each load is the whole database in its
// sort order; an exception thrown by a handler, a worker or a timer abandons
// that action only, with a message, and writes nothing.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "mainwindow/model/CollectionListModel.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "platform/UiThread.h"
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "ui/MessagePump.h"

#include <QHeaderView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <random>

namespace {

constexpr int kBigTitles = 50000;

QString BigTitle(int i)
{
    return QStringLiteral("Film %1").arg(i, 5, 10, QLatin1Char('0'));
}

// The large database's file, written once for the whole program: its titles
// stand in the file in a shuffled order.
QByteArray BigCollectionBytes()
{
    static QByteArray bytes;
    if (bytes.isEmpty()) {
        QVector<FixtureMovie> movies;
        movies.reserve(kBigTitles);
        for (int i = 0; i < kBigTitles; ++i)
            movies.append({BigTitle(i), QStringLiteral("1999"), QString(), QString()});
        std::shuffle(movies.begin(), movies.end(), std::mt19937(11));
        TempTree scratch;
        WriteCollectionFile(scratch.path(QStringLiteral("big.dat")), movies);
        bytes = scratch.readFile(QStringLiteral("big.dat"));
    }
    return bytes;
}

// Sends the window one piece of input after another, each time the event
// loop turns while a database is being loaded: every command it has a
// handler for (the window's exit aside), header clicks, direct sorts and
// keys to the list.
class InputDuringLoad : public QObject
{
public:
    explicit InputDuringLoad(MainDialog& dialog) : m_dialog(dialog)
    {
        for (const CommandEntry& entry : CommandTable())
            if ((entry.kind == CommandKind::Command || entry.kind == CommandKind::CommandRange)
                && entry.id != Cmd::Exit)
                m_commands.append(entry.kind == CommandKind::CommandRange ? entry.id + 1 : entry.id);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] { Send(); });
        m_timer.start();
    }

    int sent = 0;

private:
    void Send()
    {
        if (LoadingDatabase == 0)
            return;
        const int turn = sent++;
        CollectionListView* list = m_dialog.List();
        switch (turn % 4) {
        case 0:
            m_dialog.Dispatch().Dispatch(m_commands[(turn / 4) % m_commands.size()]);
            break;
        case 1:
            emit list->horizontalHeader()->sectionClicked((turn / 4) % 6);
            break;
        case 2:
            m_dialog.SortByColumn((turn / 4) % 12, false, false);
            break;
        default: {
            QKeyEvent key(QEvent::KeyPress, turn % 8 == 3 ? Qt::Key_F : Qt::Key_End, Qt::NoModifier,
                          turn % 8 == 3 ? QStringLiteral("f") : QString());
            QApplication::sendEvent(list, &key);
            break;
        }
        }
    }

    MainDialog& m_dialog;
    QVector<int> m_commands;
    QTimer m_timer;
};

class MainDialogInputDuringLoad : public MainWindowTest
{
};

TEST_F(MainDialogInputDuringLoad, InputSentWhileALargeDatabaseLoadsIsRefused)
{
    const QByteArray big = BigCollectionBytes();
    tree.writeFile(QStringLiteral("data/KIVO/kivo.dat"), big);
    WriteCollectionFile(dataPath(QStringLiteral("Databases/Second/kivo.dat")), SmallCollection());
    setSetting(QStringLiteral("Databases"), QStringLiteral("*|Second"));
    setSetting(QStringLiteral("SortColumn"), 1);
    setSetting(QStringLiteral("SortDirection"), 0);
    startUp();

    QStringList bigSorted;
    for (int i = 0; i < kBigTitles; ++i)
        bigSorted << BigTitle(i);
    QStringList smallSorted;
    for (const FixtureMovie& movie : SmallCollection())
        smallSorted << movie.title;
    smallSorted.sort();

    std::unique_ptr<InputDuringLoad> input;
    int loads = 0;
    int sent = 0;
    runUntilShown(
        [&](MainDialog& dialog) {
            const auto expectShown = [&](const QStringList& titles, const char* which) {
                ++loads;
                EXPECT_EQ(Settings().SortColumn, 1) << which;
                EXPECT_FALSE(DatabaseModified) << which;
                const QStringList shown = ShownTitles(dialog);
                EXPECT_EQ(shown.size(), titles.size()) << which;
                EXPECT_TRUE(shown == titles) << which << ": first rows " << shown.mid(0, 3).join(u',').toStdString();
                EXPECT_EQ(dialog.List()->FocusedRow(), 0) << which;
            };
            expectShown(bigSorted, "start-up load");
            for (int i = 0; i < 2; ++i) {
                dialog.ReloadDatabase(false);
                expectShown(bigSorted, "reload");
            }
            dialog.OnDatabaseMenu(Cmd::DatabaseFirst + 1);
            expectShown(smallSorted, "switch to the second database");
            dialog.OnDatabaseMenu(Cmd::DatabaseFirst);
            expectShown(bigSorted, "switch back");
            sent = input->sent;
            input.reset();
        },
        [&](MainDialog& dialog) { input = std::make_unique<InputDuringLoad>(dialog); });
    EXPECT_EQ(loads, 5);
    EXPECT_GT(sent, 50) << "input was sent during the loads";
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/kivo.dat")), big);
}

} // namespace

namespace {

// --- Exceptions ---------------------------------------------------------------

using MainDialogExceptions = MainWindowTest;

TEST_F(MainDialogExceptions, AnExceptionAbandonsOnlyItsActionAndTellsTheUser)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    const QByteArray before = tree.readFile(QStringLiteral("data/KIVO/kivo.dat"));
    startUp();

    // A bounds check of the collection, the way a fault in the program throws.
    const auto readPastTheEnd = [] { (void)Store().title[Store().SlotCount() + 3]; };
    struct Case
    {
        const char* where;
        std::function<void()> handler;
    };
    const Case cases[] = {
        {"a command's handler", readPastTheEnd},
        {"a worker", [&] { RunWorkerWhilePumping(readPastTheEnd); }},
        {"a job that a worker asks of the window",
         [&] { RunWorkerWhilePumping([&] { RunOnUiThread(readPastTheEnd); }); }},
        {"a timer", [&] { QTimer::singleShot(0, readPastTheEnd); }},
        {"something else than a standard exception", [] { throw 42; }},
    };
    runUntilShown([&](MainDialog& dialog) {
        const QStringList titles = ShownTitles(dialog);
        ASSERT_EQ(titles.size(), 5);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.where);
            messages.clear();
            dialog.Dispatch().Register(Cmd::About, [&](int) { c.handler(); });
            // The command arrives as the toolbar's would: from the event loop.
            QTimer::singleShot(0, dialog.Dispatch().Action(Cmd::About), &QAction::trigger);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 5000));
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].startsWith(QStringLiteral("An internal error stopped the last action")))
                << messages[0].toStdString();
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(ShownTitles(dialog), titles);
            EXPECT_FALSE(DatabaseModified);
        }
        // The window goes on taking commands.
        bool ran = false;
        dialog.Dispatch().Register(Cmd::About, [&](int) { ran = true; });
        QTimer::singleShot(0, dialog.Dispatch().Action(Cmd::About), &QAction::trigger);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 5000));
    });
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/kivo.dat")), before);
}

TEST_F(MainDialogExceptions, ALoadWhoseWorkerThrowsLeavesAnEmptyCollectionThatIsNotSaved)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    const QByteArray before = tree.readFile(QStringLiteral("data/KIVO/kivo.dat"));
    startUp();
    // The load fills part of the store, then meets a fault.
    MainDialog::SetDatabaseOpener([](const DatabaseOpenRequest&) {
        const int slot = AppendDefaultRecord();
        Store().title[slot] = QStringLiteral("Half");
        DatabaseModified = 1;
        (void)Store().title[slot + 10];
        return DatabaseOpenOutcome();
    });
    runUntilShown([&](MainDialog& dialog) {
        EXPECT_EQ(dialog.List()->ListModel()->rowCount(), 0);
        EXPECT_EQ(Store().SlotCount(), 0);
        EXPECT_FALSE(DatabaseModified);
        EXPECT_TRUE(dialog.isEnabled());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("An internal error stopped the last action")));
        // What the user adds now is not saved over the file unasked.
        const int slot = AppendDefaultRecord();
        Store().title[slot] = QStringLiteral("New");
        DatabaseModified = 1;
    });
    MainDialog::SetDatabaseOpener({});
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].contains(QStringLiteral("could not be read when it was opened"))) << messages[1].toStdString();
    EXPECT_EQ(tree.readFile(QStringLiteral("data/KIVO/kivo.dat")), before);
}

} // namespace
