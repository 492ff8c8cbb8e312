#pragma once
// What the test build of the program (kivo-scripted) adds to the catalogue:
// the script runner of KIVO_TEST_SCRIPT on the main window, and plain http
// addresses for the web sources, so the process tests can point them at
// loopback fixture sites; and the watch of the file jobs' steps that the
// kill tests end the process by (platform/JobSteps.h); and, for the tests
// that run it with the updater, the update site's test authority
// (KIVO_TEST_TRUSTED_CA_FILE), the update scripts' test key
// (KIVO_TEST_UPDATE_PUBLIC_KEY, base64) and, without a script, the answer to
// the new-version dialog and the message boxes (KIVO_TEST_ANSWER=yes|no)
// with every box's text appended to KIVO_TEST_MESSAGE_LOG, its program
// folder (KIVO_TEST_PROGRAM_FOLDER: the folder of the updater it starts)
// and its end once the update check is over
// (KIVO_TEST_END_AFTER_UPDATE_CHECK). The catalogue itself never calls this.
void InstallTestBuildHooks();
