#include "platform/VersionProbes.h"

// The reported system version is 6.2: new enough for every modern code path,
// and "before 10" for the web requests that pick their connection settings.
namespace {
constexpr int kReportedMajor = 6;
constexpr int kReportedMinor = 2;
}

bool IsVistaOrLater() { return kReportedMajor > 5; }
bool IsWindows7OrLater() { return kReportedMajor > 5 && kReportedMinor != 0; }
bool IsBeforeWindows10() { return kReportedMajor < 10; }
