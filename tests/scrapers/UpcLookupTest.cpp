// The barcode lookup against the loopback service: answers written here and
// an answer the real service sent (tests/scrapers/fixtures/barcode).
#include "scrapers/barcode/UpcLookup.h"
#include "tests/scrapers/support/RecordedPages.h"
#include "tests/scrapers/support/WebTestEnvironment.h"

#include <gtest/gtest.h>

namespace {
CannedReply Answer(std::string body, const char* remaining, int status = 200)
{
    CannedReply reply = CannedReply::Text(std::move(body), "application/json", status);
    if (remaining)
        reply.headers = {{"X-RateLimit-Remaining", remaining}};
    return reply;
}
}

TEST(UpcLookup, TitlesCountsAndRefusals)
{
    WebTestEnvironment env;
    LoopbackServer& server = env.server();
    server.reply("/prod/trial/lookup?upc=5051892011236",
                 Answer(R"({"code":"OK","total":1,"items":[{"ean":"5051892011236","title":"Some Movie [Blu-ray] / Region \"B\""}]})", "99"));
    server.reply("/prod/trial/lookup?upc=0012345678905",
                 Answer(R"({"code":"OK","items":[{"title":"(Import) Some Movie"}]})", "98"));
    server.reply("/prod/trial/lookup?upc=00123456",
                 Answer(R"({"code":"OK","items":[]})", nullptr));
    server.reply("/prod/trial/lookup?upc=4006680015321", Answer(R"({"code":"TOO_FAST","message":"slow down"})", "0"));
    server.reply("/prod/trial/lookup?upc=4006680015338", Answer(R"({"code":"INVALID"})", "42", 400));

    UpcLookup lookup;
    EXPECT_EQ(lookup.Lookup(QStringLiteral("5051892011236")), 1);
    EXPECT_EQ(lookup.GetTitle(), QStringLiteral("Some Movie "));
    EXPECT_EQ(lookup.GetRemainingRequests(), 99);

    EXPECT_EQ(lookup.Lookup(QStringLiteral("0012345678905")), 0) << "a title starting with \"(\"";
    EXPECT_EQ(lookup.GetTitle(), QString());
    EXPECT_EQ(lookup.GetRemainingRequests(), 98);

    EXPECT_EQ(lookup.Lookup(QStringLiteral("00123456")), 0) << "no items";
    EXPECT_EQ(lookup.GetRemainingRequests(), 98) << "no header, no change";

    EXPECT_EQ(lookup.Lookup(QStringLiteral("4006680015321")), 0) << "a refused answer";
    EXPECT_EQ(lookup.GetRemainingRequests(), 0);

    EXPECT_EQ(lookup.Lookup(QStringLiteral("4006680015338")), 0) << "an error status";
    EXPECT_EQ(lookup.GetRemainingRequests(), 0);

    // Codes with letters or other characters, too short or too long, make
    // no request at all.
    server.clearRequests();
    for (const char* code : {"50518920112AB", "5051892011236&upc=1", "1234567", "123456789012345", ""})
        EXPECT_EQ(lookup.Lookup(QString::fromLatin1(code)), 0) << code;
    EXPECT_TRUE(server.requests().empty());
}

// The service sends its answers indented: a line feed and blanks after each
// "[" and "{", and offers with titles of their own after the item's title.
TEST(UpcLookup, RecordedIndentedAnswer)
{
    const QString recorded = RecordedPage("barcode", "lookup-9780441018697.json");
    ASSERT_FALSE(recorded.isEmpty());
    WebTestEnvironment env;
    env.server().reply("/prod/trial/lookup?upc=9780441018697", Answer(recorded.toStdString(), "97"));

    UpcLookup lookup;
    EXPECT_EQ(lookup.Lookup(QStringLiteral("9780441018697")), 1);
    EXPECT_EQ(lookup.GetTitle(), QStringLiteral("The Lost Fleet: Victorious - by Jack Campbell "));
    EXPECT_EQ(lookup.GetRemainingRequests(), 97);
}
