// The custom service and edition names of a configuration from before 5.03
// reach the collection once, without replacing names it already has.
#include "collection/LegacyCustomNames.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "tests/collection/support/StoreTestSupport.h"

namespace {

using LegacyCustomNamesTest = StoreTest;

// Builds a ten-slot list from the given pairs and leaves the other slots empty. A slot must be 0
// to 9, since the list is indexed without growing.
QStringList TenNames(std::initializer_list<std::pair<int, QString>> names)
{
    QStringList list(10);
    for (const auto& [slot, name] : names)
        list[slot] = name;
    return list;
}

TEST_F(LegacyCustomNamesTest, EmptySlotsTakeTheLegacyNamesOnceAndNamedSlotsKeepTheirs)
{
    UpdateSettings([](AppSettings& s) {
        s.LegacyCustomServiceNames = TenNames({{0, QStringLiteral("Netflix")}, {3, QStringLiteral("Kino")}});
        s.LegacyCustomVersionNames = TenNames({{0, QStringLiteral("Director's Cut")}, {9, QStringLiteral("Fan Edit")}});
    });
    // Slot 3 is now named on both sides, while slot 0 is named only in the settings.
    Store().customServices[3] = QStringLiteral("Mubi");

    // True means that names were taken, even though the one for slot 3 was not used.
    EXPECT_TRUE(TakeLegacyCustomNames());
    EXPECT_EQ(Store().customServices[0], QStringLiteral("Netflix"));
    EXPECT_EQ(Store().customServices[3], QStringLiteral("Mubi")) << "the collection's own name stays";
    EXPECT_EQ(Store().customServices[1], QString());
    EXPECT_EQ(Store().customVersions[0], QStringLiteral("Director's Cut"));
    EXPECT_EQ(Store().customVersions[9], QStringLiteral("Fan Edit"));
    // Both lists are emptied whole, so the unused "Kino" is gone as well.
    EXPECT_TRUE(Settings().LegacyCustomServiceNames.isEmpty());
    EXPECT_TRUE(Settings().LegacyCustomVersionNames.isEmpty());

    // The next collection opened in the run does not get them again.
    Store().customServices[0].clear();
    // Slot 0 is empty again and would be refilled if the settings still held its name.
    EXPECT_FALSE(TakeLegacyCustomNames());
    EXPECT_EQ(Store().customServices[0], QString());
}

TEST_F(LegacyCustomNamesTest, NothingToTakeChangesNothing)
{
    UpdateSettings([](AppSettings& s) {
        // Ten empty names and a list with no entries both count as nothing to take, so the size of
        // the list alone must not decide the result.
        s.LegacyCustomServiceNames = QStringList(10);
        s.LegacyCustomVersionNames.clear();
    });
    EXPECT_FALSE(TakeLegacyCustomNames());
    for (const QString& name : Store().customServices)
        EXPECT_TRUE(name.isEmpty());
}

} // namespace
