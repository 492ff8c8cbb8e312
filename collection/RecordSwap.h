#pragma once
// Exchanging two records of the store in place: every per-movie column but
// the running number, which stays with its place, so that the movie number
// (and with it every picture and series file) travels with its movie.
// User-interface thread only; an index outside a column throws
// std::invalid_argument before anything changes.
#include "collection/MovieStore.h"

void SwapTextEntries(TextColumn& column, int i, int j);
void SwapNumberEntries(NumberColumn& column, int i, int j);
// Swaps records i and j; nothing happens when they are the same.
void SwapRecords(int i, int j);
