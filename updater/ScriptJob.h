#pragma once
// The script jobs of the updater (update, hotfix, self-update, assets): the
// signed script is fetched into the private cache, checked whole (signature,
// version, every path), every file it downloads is fetched beside its
// target and checked against its SHA-256 and size, and only then are the
// lines carried out, in order, as one change that is taken back entirely
// when a step fails.
#include "updater/UpdaterRun.h"

UpdaterOutcome RunScriptJob(const UpdaterCommand& command, const UpdaterSetup& setup);
