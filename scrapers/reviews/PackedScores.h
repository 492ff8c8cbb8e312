#pragma once
// The review scores as the rest of the program keeps them: one integer,
// critics + 100 x critics certified + 1000 x audience + 100000 x audience
// certified, each score 0 to 100 or 999 for none. 999999 means neither.
inline constexpr int NoScore = 999;
inline constexpr int NoScores = 999999;

struct ReviewScores {
    int critics = NoScore;
    int audience = NoScore;
    bool criticsCertified = false;  // Certified Fresh
    bool audienceCertified = false; // Verified Hot

    bool operator==(const ReviewScores&) const = default;
};

// A score outside 0..100 packs as none; a certified flag counts only with a
// score.
int PackScores(const ReviewScores& scores);

// The one decoder of packed scores: c = packed mod 1000, q = packed div
// 1000; the audience is certified when packed >= 101000 and not within
// 999000..999999, and is q less 100 when certified; a critics part above 100
// is certified with 100 less. A certified 0 therefore reads back as an
// uncertified 100. A negative value reads as no scores.
ReviewScores DecodePackedScores(int packed);
