// A worker's copy of the settings: the user-interface thread changes the
// live settings in place without a lock, so a worker must never copy them
// while it does (a copy of a text being replaced corrupts the heap). It
// copies what that thread last handed over instead.
#include "app/AppSettings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

QString SiteSeenByAWorker()
{
    QString seen;
    std::thread worker([&] { seen = SettingsSnapshot().ImdbSite; });
    worker.join();
    return seen;
}

class SettingsSnapshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_kept = Settings().ImdbSite;
        Settings().ImdbSite = QStringLiteral("https://before.localhost");
        PublishSettings();
    }
    void TearDown() override
    {
        Settings().ImdbSite = m_kept;
        PublishSettings();
    }

private:
    QString m_kept;
};

TEST_F(SettingsSnapshotTest, AWorkerSeesWhatWasHandedOverNeverTheLiveCopy)
{
    Settings().ImdbSite = QStringLiteral("https://changing.localhost");
    EXPECT_EQ(SettingsSnapshot().ImdbSite, QStringLiteral("https://changing.localhost"));
    EXPECT_EQ(SiteSeenByAWorker(), QStringLiteral("https://before.localhost"));
    PublishSettings();
    EXPECT_EQ(SiteSeenByAWorker(), QStringLiteral("https://changing.localhost"));
}

TEST_F(SettingsSnapshotTest, WhatTheEventsChangedIsHandedOverOnceTheyAreHandled)
{
    QTimer::singleShot(0, [] { Settings().ImdbSite = QStringLiteral("https://from-an-event.localhost"); });
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(SiteSeenByAWorker(), QStringLiteral("https://from-an-event.localhost"));
}

// Many copies on a worker while this thread keeps replacing a text: with
// the live copy read by the worker this corrupts the heap or reads a torn
// text (seen with the thread checker); each copy must be a whole value.
TEST_F(SettingsSnapshotTest, CopiesOnAWorkerWhileTheLiveTextsChangeAreWhole)
{
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::thread worker([&] {
        while (!stop.load()) {
            const QString site = SettingsSnapshot().ImdbSite;
            if (!site.startsWith(QStringLiteral("https://")))
                ++torn;
        }
    });
    for (int i = 0; i < 20000; ++i) {
        Settings().ImdbSite = QStringLiteral("https://site-%1.localhost").arg(i);
        if (i % 100 == 0)
            PublishSettings();
    }
    stop = true;
    worker.join();
    EXPECT_EQ(torn.load(), 0);
}

} // namespace
