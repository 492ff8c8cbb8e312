// Fuzz target: the barcode service's answer. The input chooses the status,
// the "X-RateLimit-Remaining" header (or none), the size of the pieces the
// body is sent in and the JSON body; the loopback server serves it and
// UpcLookup::Lookup fetches and reads it as the program does.
// Promises checked beside "no crash, no hang, no leak, no UB":
// - Lookup answers 1 exactly when it kept a title;
// - the title is no longer than the answer and holds no "(", "[" or "/";
// - only an answer with status 200 is read; the remaining count is a number
//   of at most five digits, kept from the last answer that had the header.
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzWeb.h"
#include "scrapers/barcode/UpcLookup.h"

#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

namespace {
const char kCode[] = "5051892011236";
const char kRoute[] = "/prod/trial/lookup?upc=5051892011236";
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
    FuzzWebServer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool ok = input.ConsumeIntegralInRange<int>(0, 7) != 0;
    const bool withHeader = input.ConsumeBool();
    const std::string remaining = HeaderSafe(input.ConsumeRandomLengthString(12));
    const uint8_t split = input.ConsumeIntegral<uint8_t>();
    const std::string body = input.ConsumeRemainingBytesAsString();
    const size_t pieceSize = FuzzPieceSize(split, body.size());

    LoopbackServer& server = FuzzWebServer();
    server.clearRequests();
    CannedReply reply = CannedReply::Text(body, "application/json", ok ? 200 : 404);
    if (withHeader)
        reply.headers = {{"X-RateLimit-Remaining", remaining}};
    reply.pieceSize = pieceSize;
    server.reply(kRoute, reply);

    UpcLookup lookup;
    const int found = lookup.Lookup(QString::fromLatin1(kCode));
    FuzzCheck(server.requests().size() == 1, "one lookup makes one request");
    const QString title = lookup.GetTitle();
    FuzzCheck((found == 1) == !title.isEmpty(), "Lookup answers 1 exactly when it kept a title");
    FuzzCheck(found == 0 || ok, "only an answer with status 200 gives a title");
    FuzzCheck(title.size() <= qsizetype(body.size()), "the title is no longer than the answer");
    FuzzCheck(!title.contains(u'(') && !title.contains(u'[') && !title.contains(u'/'),
              "the title is cut before \"(\", \"[\" and \"/\"");
    const int count = lookup.GetRemainingRequests();
    FuzzCheck(count >= 0 && count <= 99999, "the remaining count has at most five digits");
    if (!withHeader || !ok)
        FuzzCheck(count == 0, "an answer without the header or status 200 leaves the count");
    return 0;
}
