#pragma once
// Giving every record the movie number of its place (1, 2, 3 ... in record
// order) with its pictures and series files following it, so that no two
// records share a picture name ("Fix duplicate Thumbnails"). User-interface
// thread only, on the store.
//
// The files never stand where the saved collection does not expect them:
// each record first passes through a number above every number in use. Its
// pictures get the passing number as a second name (a hard link, a copy
// where the file system has none) and its series folder a copy, then the
// collection is saved with the passing numbers and only then the old names
// go; the same again from the passing number to the final one. A kill at
// any moment leaves the saved collection naming files that are there; at
// worst a picture also lies under a name no record holds. The pictures of a
// number that several records share follow the first of them. Whatever
// already holds a name a record takes belongs to no record and is moved
// aside as "before_reindex_<name>" (numbered when taken), never replaced.
#include "options/maintenance/RecordJobs.h"

#include <functional>

// Drops the reserved entries (DropReservedEntries), then renumbers. save
// writes the collection to its file; when it fails the records keep the
// numbers the file has and the names made for the next ones go again. The
// last movie number given becomes the count + 1.
RecordJobReport ReindexMovieNumbers(const ProgressHook& progress, const std::function<bool()>& save);
