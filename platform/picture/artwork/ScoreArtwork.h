#pragma once
// The review-score badge's eight pictures, 32 x 32: critics (no score,
// rotten, tomato, certified fresh) and audience (no score, low, good,
// verified hot).
#include <QImage>

enum class ScoreArt {
    NoCriticsScore,
    Rotten,
    Tomato,
    CertifiedFresh,
    NoAudienceScore,
    LowAudienceScore,
    AudienceScore,
    VerifiedHot,
};

QImage DrawScoreArt(ScoreArt art);
