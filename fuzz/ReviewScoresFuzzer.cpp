// Fuzz target: the review site's pages and the packed scores. The input's
// first line is the title looked for, its next four bytes the year, the rest
// a page (UTF-8), read as a title page by TomatoLookup::ParseScores and as a
// search page by TomatoLookup::FindTitleLink. The input's first four bytes
// are also a packed value for DecodePackedScores.
// Promises checked beside "no crash, no hang, no leak, no UB":
// - each score read is 0 to 100 or none, and certified only with a score;
// - the scores read pack and decode back to themselves (a certified 0 reads
//   back as an uncertified 100, the packing's one known ambiguity);
// - any packed value, decoded and packed again, gives valid scores;
// - a link found is a piece of the page.
#include "fuzz/FuzzSupport.h"
#include "scrapers/reviews/PackedScores.h"
#include "scrapers/reviews/TomatoLookup.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

bool InRange(int score)
{
    return score == NoScore || (score >= 0 && score <= 100);
}

void CheckScores(const ReviewScores& scores, const char* promise)
{
    FuzzCheck(InRange(scores.critics) && InRange(scores.audience), promise);
    FuzzCheck(!scores.criticsCertified || scores.critics != NoScore, promise);
    FuzzCheck(!scores.audienceCertified || scores.audience != NoScore, promise);
}

// What a packed value of the scores reads back as.
ReviewScores AfterPacking(ReviewScores scores)
{
    if (scores.criticsCertified && scores.critics == 0) {
        scores.critics = 100;
        scores.criticsCertified = false;
    }
    if (scores.audienceCertified && scores.audience == 0) {
        scores.audience = 100;
        scores.audienceCertified = false;
    }
    return scores;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (size >= 4) {
        int32_t packed = 0;
        std::memcpy(&packed, data, 4);
        // Outside the values PackScores makes, the decoder follows its
        // formula (a stored 500 reads as a certified 400); packed again, what
        // it read is a valid value.
        const ReviewScores read = DecodePackedScores(packed);
        if (packed < 0 || packed == NoScores)
            FuzzCheck(read == ReviewScores(), "a negative value or 999999 reads as no scores");
        CheckScores(DecodePackedScores(PackScores(read)), "any packed value packs again to valid scores");
    }

    const qsizetype lineEnd = bytes.indexOf('\n');
    const QString title = QString::fromUtf8(lineEnd < 0 ? QByteArray() : bytes.left(lineEnd));
    const QByteArray rest = lineEnd < 0 ? bytes : bytes.mid(lineEnd + 1);
    const QString year = QString::fromUtf8(rest.left(4));
    const QString page = QString::fromUtf8(rest.mid(4));

    const ReviewScores scores = TomatoLookup::ParseScores(page);
    CheckScores(scores, "a page's scores are 0 to 100 or none, certified only with a score");
    const int packed = PackScores(scores);
    FuzzCheck(packed >= 0 && packed <= NoScores, "packed scores are 0 to 999999");
    FuzzCheck(DecodePackedScores(packed) == AfterPacking(scores), "the scores read pack and decode back");

    const QString link = TomatoLookup::FindTitleLink(page, title, year);
    FuzzCheck(link.isEmpty() || page.contains(link), "a link found is a piece of the page");
    return 0;
}
