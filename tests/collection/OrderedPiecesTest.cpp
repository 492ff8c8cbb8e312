// Pieces made on several threads and handed on in order: the order holds
// whatever piece ends first, a refusal stops the making, a failure comes
// back to the caller, and the makers stay a bounded way ahead.
#include "collection/OrderedPieces.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <atomic>
#include <chrono>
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
            [](int piece) {
                // Later pieces often end before earlier ones.
                std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::global()->bounded(300)));
                return PieceText(piece);
            },
            [&joined](QString&& text) {
                joined += text;
                return true;
            });
        EXPECT_TRUE(done);
        EXPECT_EQ(joined, expected) << threads << " threads";
    }
    EXPECT_TRUE(RunOrderedPieces(0, 4, [](int) -> QString { throw std::logic_error("none made"); },
                                 [](QString&&) { return false; }));
}

TEST(OrderedPieces, ARefusalStopsTheMakingAndTheMakersStayClose)
{
    std::atomic<int> highestMade{-1};
    int taken = 0;
    const bool done = RunOrderedPieces(
        100000, 8,
        [&highestMade](int piece) {
            int seen = highestMade.load();
            while (piece > seen && !highestMade.compare_exchange_weak(seen, piece)) {
            }
            return PieceText(piece);
        },
        [&taken](QString&& text) {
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
                     [](int piece) {
                         if (piece == 20)
                             throw std::runtime_error("piece 20");
                         return PieceText(piece);
                     },
                     [&taken](QString&&) {
                         ++taken;
                         return true;
                     }),
                 std::runtime_error);
    // The pieces before the failed one were handed on, none after it.
    EXPECT_EQ(taken, 20);
}
