#pragma once
// Operating-system version probes. The program asks them where it chooses
// between older and newer system behaviour; on this platform every probe
// answers as the newest supported system does.

bool IsVistaOrLater();
bool IsWindows7OrLater();
bool IsBeforeWindows10();
