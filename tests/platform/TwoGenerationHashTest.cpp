#include "platform/TwoGenerationHash.h"

#include <QString>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(TwoGenerationHash, WhatIsStillInUseSurvivesWhenTheTableTurns)
{
    TwoGenerationHash<int, QString> table(4);
    for (int key = 0; key < 4; ++key)
        table.Insert(key, QString::number(key));
    // The fifth entry turns the tables: the first four are older now, and
    // still found.
    table.Insert(4, QStringLiteral("4"));
    for (int key = 0; key < 5; ++key) {
        const QString* found = table.Find(key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(*found, QString::number(key));
    }
}

TEST(TwoGenerationHash, HoldsAtMostTwiceItsLimitAndForgetsTheLeastRecentFirst)
{
    TwoGenerationHash<int, int> table(100);
    table.Insert(7, 14);
    for (int key = 8; key < 10000; ++key) {
        table.Insert(key, key * 2);
        // One entry asked for at every step stays the whole time.
        ASSERT_NE(table.Find(7), nullptr) << key;
        EXPECT_LE(table.Size(), 200);
    }
    EXPECT_EQ(*table.Find(7), 14);
    EXPECT_EQ(table.Find(8), nullptr);
    EXPECT_EQ(table.Find(9000), nullptr);
    EXPECT_NE(table.Find(9999), nullptr);
}

TEST(TwoGenerationHash, InsertingAKeptKeyReplacesItsValue)
{
    TwoGenerationHash<QString, int> table(2);
    table.Insert(QStringLiteral("a"), 1);
    table.Insert(QStringLiteral("b"), 2);
    table.Insert(QStringLiteral("c"), 3); // "a" and "b" are older now
    table.Insert(QStringLiteral("a"), 10);
    EXPECT_EQ(*table.Find(QStringLiteral("a")), 10);
    EXPECT_EQ(table.Size(), 3);
    table.Clear();
    EXPECT_EQ(table.Size(), 0);
    EXPECT_EQ(table.Find(QStringLiteral("c")), nullptr);
}

// A value that counts how many of its kind are alive.
struct Counted
{
    static inline int alive = 0;
    Counted() { ++alive; }
    Counted(const Counted&) { ++alive; }
    Counted(Counted&&) noexcept { ++alive; }
    Counted& operator=(const Counted&) = default;
    Counted& operator=(Counted&&) noexcept = default;
    ~Counted() { --alive; }
};

TEST(TwoGenerationHash, EntriesThatGoAreFreedAFewAtATime)
{
    TwoGenerationHash<int, Counted> table(1000);
    int key = 0;
    for (; key < 2000; ++key)
        table.Insert(key, Counted());
    // The table turns again: the first thousand go, but the insert that
    // turns it frees only a few of them, and the later ones the rest.
    int most = 0;
    for (; key < 4000; ++key) {
        const int before = Counted::alive;
        table.Insert(key, Counted());
        most = std::max(most, before + 1 - Counted::alive);
        EXPECT_LE(Counted::alive, 3000) << key;
    }
    EXPECT_LE(most, 2);
    EXPECT_EQ(table.Size(), 2000);
    EXPECT_LE(table.Retired(), 1000);
    EXPECT_EQ(table.Find(1500), nullptr);
    EXPECT_NE(table.Find(2500), nullptr);
    EXPECT_NE(table.Find(3999), nullptr);

    // A copy and a move go on freeing from their own tables.
    TwoGenerationHash<int, Counted> copy = table;
    TwoGenerationHash<int, Counted> moved = std::move(table);
    for (int i = 0; i < 2000; ++i, ++key) {
        copy.Insert(key, Counted());
        moved.Insert(key, Counted());
    }
    EXPECT_EQ(copy.Size(), moved.Size());
    EXPECT_LE(copy.Retired(), 1000);
    copy.Clear();
    moved.Clear();
    EXPECT_EQ(Counted::alive, 0);
}

} // namespace
