#include "platform/TwoGenerationHash.h"

#include <QString>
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

} // namespace
