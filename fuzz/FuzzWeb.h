#pragma once
// The loopback web server of the fuzz targets whose input is a web answer:
// the answer is served by a server on 127.0.0.1 and fetched through the
// program's own request path (libcurl, header reading, body decoding), so
// the body arrives in the pieces the target chooses.
#include "tests/support/LoopbackServer.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

// Starts the server once (after StartFuzzProcess), points the barcode
// service at it and keeps requests off any proxy of the environment.
LoopbackServer& FuzzWebServer();

// "http://127.0.0.1:<port><path>".
QString FuzzWebAddress(const std::string& pathAndQuery);

// A header value the server can send: printable ASCII, no line break.
std::string HeaderSafe(const std::string& text);

// The piece size of a body sent in pieces: 0 (whole) for a split byte of 0
// or an empty body (the server holds an empty body sent in pieces as a
// stall), else the split byte, but at least half the body, so that a body
// comes in one or two pieces, cut where the input says: every small write
// of the server can wait for a delayed acknowledgement.
size_t FuzzPieceSize(uint8_t split, size_t bodySize);
