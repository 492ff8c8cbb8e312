/*
 * Draws a row through two filters: the rows onlyUnseen allows, then those of them absent from the
 * shared history. The picked row joins the history, which shrinks the next draw until a round is
 * complete.
 */
#include "mainwindow/model/RandomMoviePick.h"

#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"

#include <QSet>
#include <random>
#include <vector>

namespace {

// Rows drawn since the history was last emptied (row numbers change with
// every search, filter and load, which is why those empty it).
QSet<int>& History()
{
    static QSet<int> history;
    return history;
}

int UniformDraw(int n)
{
    // Seeded once and kept, so successive draws continue one sequence.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, n - 1)(generator);
}

} // namespace

RandomPick PickRandomRow(const RowArray& rows, bool onlyUnseen,
                         const std::function<bool(int movie)>& isWatched,
                         const std::function<int(int n)>& draw)
{
    const auto watched = [&](int movie) {
        if (isWatched)
            return isWatched(movie);
        // An index outside the store counts as unwatched and is not passed to IsWatched.
        return movie >= 0 && movie < Store().SlotCount() && IsWatched(movie);
    };
    std::vector<int> candidates;
    candidates.reserve(static_cast<std::size_t>(rows.size()));
    for (int row = 0; row < rows.size(); ++row)
        if (!onlyUnseen || !watched(rows[row]))
            candidates.push_back(row);
    // Leaves before the history is touched, so a failed pick does not end the round.
    if (candidates.empty())
        return {};

    QSet<int>& history = History();
    std::vector<int> open;
    open.reserve(candidates.size());
    for (int row : candidates)
        if (!history.contains(row))
            open.push_back(row);
    if (open.empty()) {
        // Every row has been drawn: a new round starts.
        history.clear();
        open = candidates;
    }
    const int n = static_cast<int>(open.size());
    int index = draw ? draw(n) : UniformDraw(n);
    // Keeps a supplied draw inside the list: 7 with n = 3 becomes index 2.
    index = std::clamp(index, 0, n - 1);
    const int row = open[static_cast<std::size_t>(index)];
    history.insert(row);
    return {RandomPickOutcome::Picked, row};
}

void ClearRandomPickHistory()
{
    History().clear();
}

int RandomPickHistorySize()
{
    return static_cast<int>(History().size());
}
