// Pieces made on several threads and handed on in order: the order holds
// whatever piece ends first, a refusal stops the making, a failure comes
// back to the caller, the makers stay a bounded way ahead, and only as many
// of them make as the taking needs.
#include "collection/OrderedPieces.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace {
QString PieceText(int piece)
{
    return QString::number(piece) + u';';
}
} // namespace

TEST(OrderedPieces, PiecesComeInOrderWhicheverEndsFirst)
{
    for (const int threads : {1, 3, 16}) {
        QString joined;
        QString expected;
        for (int piece = 0; piece < 200; ++piece)
            expected += PieceText(piece);
        const bool done = RunOrderedPieces(
            200, threads,
            [](int piece, QString& out) {
                // A buffer goes round emptied, whatever it held.
                EXPECT_TRUE(out.isEmpty());
                if (piece % 7 == 0)
                    out.fill(u'x', 5000);
                // Later pieces often end before earlier ones.
                std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::global()->bounded(300)));
                out += PieceText(piece);
                if (piece % 7 == 0)
                    out.remove(0, 5000);
            },
            [&joined](QStringView text) {
                joined += text;
                return true;
            });
        EXPECT_TRUE(done);
        EXPECT_EQ(joined, expected) << threads << " threads";
    }
    EXPECT_TRUE(RunOrderedPieces(0, 4, [](int, QString&) { throw std::logic_error("none made"); },
                                 [](QStringView) { return false; }));
}

TEST(OrderedPieces, ARefusalStopsTheMakingAndTheMakersStayClose)
{
    std::atomic<int> highestMade{-1};
    int taken = 0;
    const bool done = RunOrderedPieces(
        100000, 8,
        [&highestMade](int piece, QString& out) {
            int seen = highestMade.load();
            while (piece > seen && !highestMade.compare_exchange_weak(seen, piece)) {
            }
            out += PieceText(piece);
        },
        [&taken](QStringView text) {
            EXPECT_EQ(text, PieceText(taken));
            return ++taken < 5;
        });
    EXPECT_FALSE(done);
    EXPECT_EQ(taken, 5);
    // No piece beyond a few threads' worth past the refused one was made.
    EXPECT_LT(highestMade.load(), 5 + 2 * 8 + 2 + 8);
}

TEST(OrderedPieces, AFailureOfAMakerIsThrownToTheCaller)
{
    int taken = 0;
    EXPECT_THROW(RunOrderedPieces(
                     50, 4,
                     [](int piece, QString& out) {
                         if (piece == 20)
                             throw std::runtime_error("piece 20");
                         out += PieceText(piece);
                     },
                     [&taken](QStringView) {
                         ++taken;
                         return true;
                     }),
                 std::runtime_error);
    // The pieces before the failed one were handed on, none after it.
    EXPECT_EQ(taken, 20);
}

// Half the makers start; more join only while the taking waits for pieces.
TEST(OrderedPieces, OnlyAsManyMakeAsKeepTheTakingFed)
{
    struct Case
    {
        const char* name;
        std::chrono::microseconds makeTime;
        std::chrono::microseconds takeTime;
        int fewestMakers;
        int mostMakers;
    };
    const Case cases[] = {
        // The taking is the slow part: the starting half is enough.
        {"slow taking", std::chrono::microseconds(0), std::chrono::microseconds(1000), 1, 7},
        // The making is: every maker there may be is put to work.
        {"slow making", std::chrono::microseconds(2000), std::chrono::microseconds(0), 8, 8},
    };
    for (const Case& c : cases) {
        std::mutex mutex;
        std::set<std::thread::id> makers;
        int taken = 0;
        const bool done = RunOrderedPieces(
            100, 8,
            [&](int piece, QString& out) {
                {
                    const std::lock_guard lock(mutex);
                    makers.insert(std::this_thread::get_id());
                }
                std::this_thread::sleep_for(c.makeTime);
                out += PieceText(piece);
            },
            [&](QStringView text) {
                EXPECT_EQ(text, PieceText(taken));
                // The first piece is taken slowly enough for any starting
                // maker to be ready with the pieces it may make ahead.
                std::this_thread::sleep_for(taken == 0 ? 50 * c.takeTime : c.takeTime);
                ++taken;
                return true;
            });
        EXPECT_TRUE(done);
        EXPECT_EQ(taken, 100) << c.name;
        EXPECT_GE(int(makers.size()), c.fewestMakers) << c.name;
        EXPECT_LE(int(makers.size()), c.mostMakers) << c.name;
    }
}
