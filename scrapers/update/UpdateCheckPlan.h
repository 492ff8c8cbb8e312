#pragma once
// What the start-up update check does in this run, decided from the home
// page's announcements and the settings before anything is asked: the
// user-interface thread then asks and acts in this order. An offer the user
// takes ends the program for the updater, and nothing after it happens.
#include "scrapers/update/HomePageAnnouncements.h"

#include <QString>

struct UpdateCheckInput {
    HomePageAnnouncements announced;
    bool checkForUpdates = true;
    int currentVersion = 0;  // times 100
    int lastRanVersion = 0;  // of the run before (0: first run)
    bool restoredPreviousVersion = false;
    int lastShownBroadcast = -1;
    // The hotfix last deployed, as DeployedHotfixMark(version, hotfix); a
    // hotfix is offered only above it, so a deployed one is not offered
    // again at every start.
    int deployedHotfix = 0;
    QString mediaInfoPath;
};

struct UpdateCheckPlan {
    bool skipped = false; // nothing but the media-folder scan
    int announcedVersion = 0;
    int hotfix = 0;
    bool restoredNotice = false;
    bool offerNewVersion = false;
    bool offerHotfix = false;
    // An upgrade from a version before 3.58 with a MediaInfo path: the
    // system's mediainfo is looked for (a hint where it is missing).
    bool mediaInfoCheck = false;
    bool firstRunOptions = false; // the what's-new page; no broadcast then
    bool showBroadcast = false;
    Broadcast broadcast;
};

UpdateCheckPlan PlanUpdateCheck(const UpdateCheckInput& input);

// The mark kept for a deployed hotfix of a version.
int DeployedHotfixMark(int version, int hotfix);
