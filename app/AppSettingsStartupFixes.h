#pragma once
// What start-up changes in the settings it has just read: values written by
// older versions brought up to date ("LastRanVersion" 0, a first run, is
// older than every version), and the defaults that depend on the folders
// and the user-interface texts.
#include "app/AppSettings.h"
#include "app/AppSettingsEnvironment.h"

void ApplyStartupFixes(AppSettings& s, const SettingsEnvironment& environment);
