// Fuzz target: the maker's home page as the start-up reads it (at most
// kHomePageMaxChars characters, decoded as UTF-8) and the broadcast it
// carries. Promises checked beside "no crash, no hang, no leak, no UB":
// - every text value is at most kMaxAnnouncementChars long and, unless it
//   is the fallback, a part of the page;
// - the broadcast's message is no longer than its text;
// - the update check's decision offers at most one of the new version, the
//   hotfix and the restore notice.
#include "fuzz/FuzzSupport.h"
#include "scrapers/update/HomePageAnnouncements.h"
#include "scrapers/update/UpdateCheckPlan.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString page =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).left(kHomePageMaxChars);
    const QString fallback = QStringLiteral("\x01fallback");
    const HomePageAnnouncements values = ParseHomePage(page, fallback, 255);
    for (const QString& value : {values.splashMessage, values.splashColor, values.splashImage, values.splashImage2,
                                 values.version, values.hotfix, values.hotfixMessage, values.updaterVersion,
                                 values.broadcast}) {
        FuzzCheck(value.size() <= kMaxAnnouncementChars, "a value is bounded");
        FuzzCheck(value == fallback || page.contains(value), "a value is a part of the page");
    }
    const Broadcast broadcast = ParseBroadcast(values.broadcast);
    FuzzCheck(broadcast.message.size() <= values.broadcast.size(), "the broadcast's message is part of its text");

    UpdateCheckInput input;
    input.announced = values;
    input.currentVersion = 540;
    input.lastRanVersion = 540;
    const UpdateCheckPlan plan = PlanUpdateCheck(input);
    FuzzCheck(int(plan.offerNewVersion) + int(plan.offerHotfix) + int(plan.restoredNotice) <= 1,
              "at most one offer in a run");
    return 0;
}
