#include "platform/VersionProbes.h"

#include <gtest/gtest.h>

TEST(VersionProbes, AnswerAsTheModernSystem)
{
    EXPECT_TRUE(IsVistaOrLater());
    EXPECT_TRUE(IsWindows7OrLater());
    EXPECT_TRUE(IsBeforeWindows10());
}
