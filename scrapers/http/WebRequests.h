#pragma once
// The common frame of every request of the web helpers: the proxy of the
// options (UseProxy and ProxyServer; else the environment's), the
// connection time-out (30 s) and the stall time-out (60 s).
#include "platform/HttpService.h"

#include <QString>

HttpRequest WebRequest(const QString& url);

// Shorter time-outs for tests; 0 restores the defaults.
void SetWebStallTimeoutSeconds(int seconds);
