#pragma once
// The Random movie command's draw: a row of the shown list, never the same
// row twice until every row has been drawn (the history is process-wide and
// emptied by every search, filter, Back and database load). Draws are
// uniform over the rows still open, for lists of any length.
#include "collection/CheckedArray.h"

#include <functional>

enum class RandomPickOutcome {
    Picked,
    NothingToPick, // empty list, or only watched movies while only unseen ones count
};

struct RandomPick
{
    RandomPickOutcome outcome = RandomPickOutcome::NothingToPick;
    int row = -1;
};

// Picks a row of rows. onlyUnseen leaves out rows whose movie is watched
// (isWatched; the store's IsWatched when empty). draw(n) gives a number in
// 0 .. n-1; uniform random when empty.
RandomPick PickRandomRow(const RowArray& rows, bool onlyUnseen,
                         const std::function<bool(int movie)>& isWatched = {},
                         const std::function<int(int n)>& draw = {});

// Empties the history (searches, filters, Back, database loads).
void ClearRandomPickHistory();
// Rows drawn since the history was last emptied.
int RandomPickHistorySize();
