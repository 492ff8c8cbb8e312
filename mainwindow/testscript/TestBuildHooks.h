#pragma once
// What the test build of the program (kivo-scripted) adds to the catalogue:
// the script runner of KIVO_TEST_SCRIPT on the main window, and plain http
// addresses for the web sources, so the process tests can point them at
// loopback fixture sites; and the watch of the file jobs' steps that the
// kill tests end the process by (platform/JobSteps.h). The catalogue itself
// never calls this.
void InstallTestBuildHooks();
