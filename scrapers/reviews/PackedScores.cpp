#include "scrapers/reviews/PackedScores.h"

namespace {
bool IsScore(int score)
{
    return score >= 0 && score <= 100;
}
}

int PackScores(const ReviewScores& scores)
{
    const int critics = IsScore(scores.critics) ? scores.critics : NoScore;
    const int audience = IsScore(scores.audience) ? scores.audience : NoScore;
    const int criticsCertified = IsScore(critics) && scores.criticsCertified ? 1 : 0;
    const int audienceCertified = IsScore(audience) && scores.audienceCertified ? 1 : 0;
    return critics + 100 * criticsCertified + 1000 * audience + 100000 * audienceCertified;
}

ReviewScores DecodePackedScores(int packed)
{
    ReviewScores scores;
    if (packed < 0)
        return scores;
    const int c = packed % 1000;
    const int q = packed / 1000;
    scores.audienceCertified = packed >= 101000 && !(packed >= 999000 && packed <= NoScores);
    scores.audience = q - (scores.audienceCertified ? 100 : 0);
    if (c != NoScore) {
        scores.criticsCertified = c > 100;
        scores.critics = scores.criticsCertified ? c - 100 : c;
    }
    return scores;
}
