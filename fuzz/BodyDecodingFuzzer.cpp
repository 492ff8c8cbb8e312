// Fuzz target: the decoding of a web answer's body. The input chooses a
// Content-Type, the size of the pieces the body is sent in and the body.
// The body is served by the loopback server in those pieces and fetched with
// FetchUrlText, as every page and API answer is, and is also decoded with
// DecodeWebBody directly as a page of a UTF-8 source and of any other site.
// Promises checked beside "no crash, no hang, no leak, no UB":
// - the fetched text is the whole body decoded at once, however the pieces
//   cut it (a UTF-8 character split across two pieces is not lost), except
//   for JSON that is not UTF-8, which is refused;
// - the text has at most one character per byte of the body; decoded as
//   Windows-1252 it has exactly one;
// - a valid UTF-8 body of a UTF-8 source decodes without loss (only a
//   leading byte-order mark is dropped).
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzWeb.h"
#include "scrapers/http/BodyDecoding.h"
#include "scrapers/http/FetchUrlText.h"

#include <QStringDecoder>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

// Content types as servers send them; the last is made from the input.
const char* const kContentTypes[] = {
    "text/html",
    "text/html; charset=utf-8",
    "text/html; charset=\"UTF-8\"",
    "text/html;charset=ISO-8859-1",
    "text/html; charset=windows-1252",
    "text/plain; charset=us-ascii",
    "application/json",
    "application/json; charset=utf-8",
    "text/xml; charset=koi8-r",
    "text/html; charset=",
};

bool IsValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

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
    const size_t choice = input.ConsumeIntegralInRange<size_t>(0, std::size(kContentTypes));
    const std::string contentType = choice < std::size(kContentTypes)
                                        ? std::string(kContentTypes[choice])
                                        : "text/html; " + HeaderSafe(input.ConsumeRandomLengthString(40));
    const uint8_t split = input.ConsumeIntegral<uint8_t>();
    const std::string bodyText = input.ConsumeRemainingBytesAsString();
    const size_t pieceSize = FuzzPieceSize(split, bodyText.size());
    const QByteArray body(bodyText.data(), qsizetype(bodyText.size()));
    const QByteArray type = QByteArray::fromStdString(contentType);

    for (const bool utf8Source : {false, true}) {
        const QString text = DecodeWebBody(body, type, utf8Source);
        FuzzCheck(text.size() <= body.size(), "a decoded body has at most one character per byte");
        const QString windows = DecodeWebBody(body, "text/html; charset=windows-1252", utf8Source);
        FuzzCheck(windows.size() == body.size(), "a Windows-1252 body has one character per byte");
        if (utf8Source && !type.contains("charset") && IsValidUtf8(body)) {
            QByteArray expected = body;
            if (expected.startsWith("\xEF\xBB\xBF"))
                expected.remove(0, 3);
            FuzzCheck(text.toUtf8() == expected, "a valid UTF-8 body decodes without loss");
        }
    }

    LoopbackServer& server = FuzzWebServer();
    server.clearRequests();
    CannedReply reply = CannedReply::Text(bodyText, contentType);
    reply.pieceSize = pieceSize;
    server.reply("/page", reply);
    const FetchedText fetched = FetchUrlText(FuzzWebAddress("/page"));
    if (IsBrokenUtf8Text(body, type, false)) {
        FuzzCheck(!fetched.ok && fetched.text.isEmpty(), "JSON that is not UTF-8 is refused");
        return 0;
    }
    FuzzCheck(fetched.ok, "a whole answer with status 200 is fetched");
    FuzzCheckEqual(fetched.text, DecodeWebBody(body, type, false),
                   "the fetched text is the whole body decoded at once");
    return 0;
}
