#pragma once
// The loopback web server of the fuzz targets whose input is a web answer:
// the answer is served by a server on 127.0.0.1 and fetched through the
// program's own request path (libcurl, header reading, body decoding), so
// the body arrives in the pieces the target chooses.
#include "tests/support/LoopbackServer.h"

#include <QString>
#include <string>

// Starts the server once (after StartFuzzProcess), points the barcode
// service at it and keeps requests off any proxy of the environment.
LoopbackServer& FuzzWebServer();

// "http://127.0.0.1:<port><path>".
QString FuzzWebAddress(const std::string& pathAndQuery);

// A header value the server can send: printable ASCII, no line break.
std::string HeaderSafe(const std::string& text);
