#pragma once
// The maker's site of the benchmarks' starts of the real program: a loopback
// home page whose "splash-min-duration" of 0 lets the splash go as soon as
// the list is filled, so that a start shows the program's own time.
#include "tests/support/LoopbackServer.h"

// False when the site could not listen.
inline bool ServeQuickSplashHome(LoopbackServer& site)
{
    if (!site.isValid())
        return false;
    site.reply("/", CannedReply::Text("<!DOCTYPE html><html><head>\n"
                                      "<meta name=\"splash-min-duration\" content=\"0\">\n"
                                      "</head><body></body></html>"));
    return true;
}
