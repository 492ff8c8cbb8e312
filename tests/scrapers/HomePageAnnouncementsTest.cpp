// The maker's home page as the start-up reads it, and what the update check
// makes of it: each meta element, missing ones, malformed values, the
// broadcast's range of versions, and the decision of one run.
#include "scrapers/update/HomePageAnnouncements.h"
#include "scrapers/update/UpdateCheckPlan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Name and content go in unescaped, so a double quote inside the content would end the value
// early. The two-argument arg() fills both places in one pass, which leaves a "%1" inside a value
// as it is.
QString Meta(const char* name, const char* content)
{
    return QStringLiteral("<meta name=\"%1\" content=\"%2\">\n").arg(QLatin1String(name), QString::fromUtf8(content));
}

// "splash-message" and "hotfix" stand before the longer names that begin with them, because the
// reader takes the first name that fits. The doubled backslash in the broadcast puts a backslash
// and an n into the page, two characters and not a line break.
const QString kFullPage = QStringLiteral("<!DOCTYPE html><html><head>\n") + Meta("splash-message", "Hello & welcome")
    + Meta("splash-message-overlay", "1") + Meta("splash-message-duration", "3500")
    + Meta("splash-min-duration", "1500") + Meta("splash-color", "10,20,30")
    + Meta("splash-image", "splash/a.png|40,30") + Meta("splash-image2", "splash/b.png|1,2")
    + Meta("version", "5.41") + Meta("hotfix", "2") + Meta("hotfix-message", "Fixes the import")
    + Meta("renova", "2.05") + Meta("broadcast", "#0012@0545~0530[Line one\\nLine two]")
    + Meta("feature-toggle", "0") + QStringLiteral("</head><body>...</body></html>");

} // namespace

TEST(HomePageAnnouncements, EveryMetaElementOfAFullPage)
{
    // The last two arguments are the fallbacks for the hotfix message and the feature toggle. The
    // page has a value for both, so neither "default message" nor 255 may show up below.
    const HomePageAnnouncements a = ParseHomePage(kFullPage, QStringLiteral("default message"), 255);
    EXPECT_TRUE(a.read);
    EXPECT_EQ(a.splashMessage, QStringLiteral("Hello & welcome"));
    EXPECT_EQ(a.splashMessageOverlay, 1);
    EXPECT_EQ(a.splashMessageDuration, 3500);
    EXPECT_EQ(a.splashMinDuration, 1500);
    EXPECT_EQ(a.splashColor, QStringLiteral("10,20,30"));
    // "splash-image" is listed before "splash-image2", so each finds its own.
    EXPECT_EQ(a.splashImage, QStringLiteral("splash/a.png|40,30"));
    EXPECT_EQ(a.splashImage2, QStringLiteral("splash/b.png|1,2"));
    EXPECT_EQ(a.version, QStringLiteral("5.41"));
    EXPECT_EQ(a.hotfix, QStringLiteral("2"));
    EXPECT_EQ(a.hotfixMessage, QStringLiteral("Fixes the import"));
    EXPECT_EQ(a.updaterVersion, QStringLiteral("2.05"));
    // The broadcast is kept raw here, escape included. Splitting it into fields and turning the
    // escape into a line break is left to ParseBroadcast.
    EXPECT_EQ(a.broadcast, QStringLiteral("#0012@0545~0530[Line one\\nLine two]"));
    EXPECT_EQ(a.featureToggle, 0);
}

TEST(HomePageAnnouncements, MissingAndMalformedElements)
{
    // Each page holds only the elements its row is about, so the other columns show the defaults:
    // empty strings, 2000 for both durations, 7 and "default" from the call below. An element that
    // is there but unreadable does not fall back: "soon" gives 0.
    const struct {
        const char* what;
        QString page;
        // Expected values.
        QString version;
        QString hotfix;
        // Numbers are read from the front: " 42ms" skips the space and stops at the m, giving 42.
        // A value too large for an int is held at 2147483647, while a negative one such as -5
        // passes through unchanged.
        int duration;
        int minDuration;
        // An empty value keeps the toggle passed in, but "x" counts as a value and reads as 0.
        int toggle;
        QString hotfixMessage;
    } cases[] = {
        {"no meta at all", QStringLiteral("<html><body>Welcome</body></html>"), {}, {}, 2000, 2000, 7,
         QStringLiteral("default")},
        {"numbers that are no numbers",
         Meta("splash-message-duration", "soon") + Meta("splash-min-duration", " 42ms") + Meta("feature-toggle", "x"),
         {}, {}, 0, 42, 0, QStringLiteral("default")},
        {"an empty feature toggle keeps the old value", Meta("feature-toggle", ""), {}, {}, 2000, 2000, 7,
         QStringLiteral("default")},
        {"no content attribute: the default", QStringLiteral("<meta name=\"version\">"), {}, {}, 2000, 2000, 7,
         QStringLiteral("default")},
        {"no closing quote: the default", QStringLiteral("<meta name=\"version\" content=\"5.41"), {}, {}, 2000,
         2000, 7, QStringLiteral("default")},
        {"names are case-sensitive", QStringLiteral("<META NAME=\"version\" CONTENT=\"9\">")
                                         + QStringLiteral("<meta name=\"Version\" content=\"9\">"),
         {}, {}, 2000, 2000, 7, QStringLiteral("default")},
        // The message listed first is what "hotfix" finds: no number, no hotfix.
        {"hotfix-message before hotfix", Meta("hotfix-message", "Please deploy") + Meta("hotfix", "3"), {},
         QStringLiteral("Please deploy"), 2000, 2000, 7, QStringLiteral("Please deploy")},
        {"only the first of two", Meta("version", "5.41") + Meta("version", "6.00"), QStringLiteral("5.41"), {},
         2000, 2000, 7, QStringLiteral("default")},
        {"a negative and a huge number", Meta("splash-min-duration", "-5") + Meta("splash-message-duration", "99999999999"),
         {}, {}, 2147483647, -5, 7, QStringLiteral("default")},
    };
    for (const auto& c : cases) {
        // No row writes a 7 as its toggle, so a 7 in the result can only be the fallback passed
        // here.
        const HomePageAnnouncements a = ParseHomePage(c.page, QStringLiteral("default"), 7);
        EXPECT_EQ(a.version, c.version) << c.what;
        EXPECT_EQ(a.hotfix, c.hotfix) << c.what;
        EXPECT_EQ(a.splashMessageDuration, c.duration) << c.what;
        EXPECT_EQ(a.splashMinDuration, c.minDuration) << c.what;
        EXPECT_EQ(a.featureToggle, c.toggle) << c.what;
        EXPECT_EQ(a.hotfixMessage, c.hotfixMessage) << c.what;
    }
    // A value is plain text of bounded length however long the page.
    const QString huge = QStringLiteral("<meta name=\"splash-message\" content=\"") + QString(100000, u'x') + u'"';
    // The value has 100000 characters, so the comparison also needs the limit to be no larger than
    // that. The element has its closing quote but no closing bracket, and is read all the same.
    EXPECT_EQ(ParseHomePage(huge, {}, 0).splashMessage.size(), kMaxAnnouncementChars);
}

TEST(HomePageAnnouncements, BroadcastFieldsAndRangeOfVersions)
{
    // The number after "@" is the highest version and the one after "~" the lowest. Leading zeros
    // do not count, so "0012" is 12. Both escapes become real control characters, and the text
    // after "]" is dropped.
    const Broadcast b = ParseBroadcast(QStringLiteral("#0012@0545~0530[Line one\\nLine two\\r!]tail"));
    EXPECT_TRUE(b.valid);
    EXPECT_EQ(b.id, 12);
    EXPECT_EQ(b.highest, 545);
    EXPECT_EQ(b.lowest, 530);
    EXPECT_EQ(b.message, QStringLiteral("Line one\nLine two\r!"));

    const struct {
        const char* text;
        // A broadcast is due only if its id is greater than this one: 12 is due after 11 but not
        // after 12. With -1 even an id of 0 is new.
        int lastShown;
        // Versions are compared as whole numbers, 540 for 5.40, in the same form as the ends of
        // the range.
        int running;
        bool due;
    } cases[] = {
        {"#0012@0545~0530[x]", -1, 540, true},
        {"#0012@0545~0530[x]", 11, 530, true},  // the range includes its ends
        {"#0012@0545~0530[x]", 11, 545, true},
        {"#0012@0545~0530[x]", 12, 540, false}, // shown already
        {"#0012@0535~0530[x]", -1, 540, false}, // for older versions only
        {"#0012@0560~0541[x]", -1, 540, false}, // for newer versions only
        {"#00a2@0545~0530[x]", -1, 540, true},  // "00a2" reads as 0, still above -1
        {"no hash @0545~0530[x]", -1, 540, false},
        {"#0012", -1, 540, false},              // no range: 0 to 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(BroadcastIsDue(ParseBroadcast(QString::fromLatin1(c.text)), c.lastShown, c.running), c.due)
            << c.text << " for " << c.running;
    // The message is found at or after the "#"; a missing "]" takes the rest.
    EXPECT_EQ(ParseBroadcast(QStringLiteral("[early] #0001@0999~0000[late")).message, QStringLiteral("late"));
}

TEST(HomePageAnnouncements, WhatOneRunOfTheUpdateCheckDoes)
{
    // An empty hotfix or broadcast leaves its element out altogether, so the reader meets a
    // missing element and not one with an empty value.
    auto page = [](const char* version, const char* hotfix = "", const char* broadcast = "") {
        QString text = Meta("version", version);
        if (*hotfix)
            text += Meta("hotfix", hotfix);
        if (*broadcast)
            text += Meta("broadcast", broadcast);
        return ParseHomePage(text, {}, 255);
    };
    // The running version equals the one that ran last, so a case is no first run unless it
    // changes lastRanVersion. Fields not set here keep the defaults of UpdateCheckInput, and each
    // case changes only what it is about.
    auto input = [](HomePageAnnouncements announced) {
        UpdateCheckInput in;
        in.announced = std::move(announced);
        in.currentVersion = 540;
        in.lastRanVersion = 540;
        return in;
    };
    // The range 530 to 545 holds the running 540, so a case in which this is not shown has another
    // reason for it.
    const char* const kBroadcast = "#0012@0545~0530[Please read]";
    struct Case {
        const char* what;
        UpdateCheckInput in;
        // The rows fill these flags by position, in the order of the checks at the end of the
        // test. All are bool, so swapping two of them, or adding one in the middle, still compiles
        // and shifts the meaning of every row.
        bool skipped, restored, newVersion, hotfix, mediaInfo, firstRun, broadcast;
    };
    std::vector<Case> cases;
    cases.push_back({"5.41 announced: offered", input(page("5.41")), false, false, true, false, false, false, false});
    cases.push_back({"5.39 announced: nothing", input(page("5.39")), false, false, false, false, false, false, false});
    // The hotfix counts because its page announces 5.40, the version that is running.
    cases.push_back({"a hotfix of this version", input(page("5.40", "1")), false, false, false, true, false, false, false});
    {
        UpdateCheckInput deployed = input(page("5.40", "1"));
        // The mark joins version and hotfix number. Hotfix 1 of 540 is thereby done, while the
        // same mark still lets hotfix 2 through in the next case.
        deployed.deployedHotfix = DeployedHotfixMark(540, 1);
        cases.push_back({"a deployed hotfix is not offered again", deployed, false, false, false, false, false, false,
                         false});
        deployed.announced = page("5.40", "2");
        cases.push_back({"a later hotfix is", deployed, false, false, false, true, false, false, false});
    }
    // An announcement object built from nothing stands for a page that was not read. With the
    // update check on, this skips the run; with it off, as below, the run goes on.
    cases.push_back({"no page while checking", input(HomePageAnnouncements{}), true, false, false, false, false,
                     false, false});
    {
        UpdateCheckInput off = input(page("5.41", "", kBroadcast));
        off.checkForUpdates = false;
        cases.push_back({"updates off: no offer, the broadcast still", off, false, false, false, false, false, false,
                         true});
        off.announced = HomePageAnnouncements{};
        cases.push_back({"updates off and no page: the rest runs", off, false, false, false, false, false, false,
                         false});
        off.announced = page("5.40", "3");
        cases.push_back({"updates off: the hotfix still", off, false, false, false, true, false, false, false});
    }
    {
        UpdateCheckInput restored = input(page("5.41", "", kBroadcast));
        restored.restoredPreviousVersion = true;
        // The last run was 541 and the running version is 540, the state after going back. The
        // page announces 5.41 again, yet it must not be offered.
        restored.lastRanVersion = 541;
        cases.push_back({"after a restore: the notice, no first-run page, the broadcast", restored, false, true,
                         false, false, false, false, true});
    }
    {
        UpdateCheckInput upgraded = input(page("5.40", "", kBroadcast));
        // 539 is below the running 540, which makes this a first run. The broadcast would be due
        // by id and range, but gives way to the options.
        upgraded.lastRanVersion = 539;
        cases.push_back({"first run of 5.40 over 5.39: options, no broadcast", upgraded, false, false, false, false,
                         false, true, false});
        upgraded.lastRanVersion = 0;
        cases.push_back({"the very first run too", upgraded, false, false, false, false, false, true, false});
        upgraded.lastRanVersion = 357;
        // The path stays set for the next case too, so there the version alone turns the step off:
        // 357 still gets it and 358 does not.
        upgraded.mediaInfoPath = QStringLiteral("C:\\MediaInfo\\MediaInfo.exe");
        cases.push_back({"an upgrade from before 3.58 with MediaInfo", upgraded, false, false, false, false, true,
                         true, false});
        upgraded.lastRanVersion = 358;
        cases.push_back({"from 3.58 no MediaInfo step", upgraded, false, false, false, false, false, true, false});
    }
    {
        UpdateCheckInput shown = input(page("5.40", "", kBroadcast));
        cases.push_back({"a due broadcast", shown, false, false, false, false, false, false, true});
        // Equal to the broadcast's own id 12, which is enough to hold it back.
        shown.lastShownBroadcast = 12;
        cases.push_back({"shown before", shown, false, false, false, false, false, false, false});
    }
    for (const Case& c : cases) {
        const UpdateCheckPlan plan = PlanUpdateCheck(c.in);
        EXPECT_EQ(plan.skipped, c.skipped) << c.what;
        EXPECT_EQ(plan.restoredNotice, c.restored) << c.what;
        EXPECT_EQ(plan.offerNewVersion, c.newVersion) << c.what;
        EXPECT_EQ(plan.offerHotfix, c.hotfix) << c.what;
        EXPECT_EQ(plan.mediaInfoCheck, c.mediaInfo) << c.what;
        EXPECT_EQ(plan.firstRunOptions, c.firstRun) << c.what;
        EXPECT_EQ(plan.showBroadcast, c.broadcast) << c.what;
    }
}
