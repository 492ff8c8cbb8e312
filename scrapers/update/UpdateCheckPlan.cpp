#include "scrapers/update/UpdateCheckPlan.h"

#include <algorithm>

int DeployedHotfixMark(int version, int hotfix)
{
    return std::clamp(version, 0, 1000000) * 1000 + std::clamp(hotfix, 0, 999);
}

UpdateCheckPlan PlanUpdateCheck(const UpdateCheckInput& input)
{
    UpdateCheckPlan plan;
    const HomePageAnnouncements& announced = input.announced;
    // An unread page (or one without a version) checks nothing further
    // while updates are checked for.
    if (announced.version.isEmpty() && input.checkForUpdates) {
        plan.skipped = true;
        return plan;
    }
    const int current = input.currentVersion;
    plan.announcedVersion = VersionNumberOf(announced.version);
    plan.hotfix = LeadingInteger(announced.hotfix);

    if (input.restoredPreviousVersion) {
        plan.restoredNotice = true;
    } else if (plan.announcedVersion > current && input.checkForUpdates) {
        plan.offerNewVersion = true;
    } else if (plan.announcedVersion == current && plan.hotfix > 0
               && DeployedHotfixMark(current, plan.hotfix) > input.deployedHotfix) {
        plan.offerHotfix = true;
    }
    plan.mediaInfoCheck = input.lastRanVersion >= 1 && input.lastRanVersion <= 357 && !input.mediaInfoPath.isEmpty();
    if (!plan.restoredNotice && current != input.lastRanVersion) {
        plan.firstRunOptions = true;
        return plan;
    }
    if (!announced.broadcast.isEmpty()) {
        plan.broadcast = ParseBroadcast(announced.broadcast);
        plan.showBroadcast = BroadcastIsDue(plan.broadcast, input.lastShownBroadcast, current);
    }
    return plan;
}
