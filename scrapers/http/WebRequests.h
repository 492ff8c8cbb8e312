#pragma once
// The common frame of every request of the web helpers: the proxy of the
// options (UseProxy and ProxyServer; else the environment's), the
// connection time-out (30 s), the stall time-out (60 s) and the limit on
// the whole transfer of the kind of request: a page or API answer 120 s, a
// picture 180 s, any other file 900 s.
#include "platform/HttpService.h"

#include <QString>

enum class WebRequestKind { Page, Picture, File };

HttpRequest WebRequest(const QString& url, WebRequestKind kind = WebRequestKind::Page);

// Shorter time-outs for tests; 0 restores the defaults. The transfer limit
// given here holds for every kind.
void SetWebStallTimeoutSeconds(int seconds);
// The only certificate authority the requests trust (a test's loopback
// HTTPS site); empty: the system's.
void SetWebTrustedCaFile(const QString& caFile);
void SetWebTransferLimitSeconds(int seconds);
