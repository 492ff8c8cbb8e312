#pragma once
// Record operations on many slots at once: every column and every row list
// is compacted or opened once, not once per slot, so that a selection of a
// thousand titles in a large collection goes as fast as one. User-interface
// thread only (see MovieStore.h); an index outside the columns throws
// std::invalid_argument before anything changes.
#include "collection/RecordOperations.h"

#include <vector>

// DeleteRecord for each of the slots (duplicates count once): their files go
// by the policy, their slots leave every column, later running numbers move
// down by the number of slots removed before them, and the views follow.
void DeleteRecords(std::vector<int> movies, MediaFiles media = MediaFiles::FollowSetting);
// ClearRecord for each of the slots, the views fixed once.
void ClearRecords(std::vector<int> movies, MediaFiles media = MediaFiles::FollowSetting);
// Opens count default records before the index (0 .. slot count), as count
// calls of InsertRecord would; the new slots are movie .. movie + count - 1,
// and every later slot is renumbered. The views are the caller's.
void InsertRecords(int movie, int count);
