#pragma once
// Keys of a movie object in the database file, and the pairs that repair
// text stored as UTF-8 bytes but read back one byte per character.
#include "vocabulary/VocabularyTable.h"

#include <QString>

// 11 keys; the index names the group of fields that the key's value carries.
extern const TextTable ColumnKeys;
// The ColumnKeys indexes in the order in which the writer puts the keys.
extern const NumberTable ColumnKeyWriteOrder;

// Pairs: entry 2k is a two-character mis-decoded sequence, entry 2k + 1 the
// letter that replaces it. Every sequence of the first table begins with
// U+00C3, every sequence of the second with U+00C5.
extern const TextTable Utf8RepairTable;      // 108 entries (54 pairs)
extern const TextTable Utf8RepairLigatures;  // 4 entries (2 pairs)

// Replaces every pair's sequence by its letter: the U+00C3 pairs in table
// order when the text holds U+00C3, then the ligature pairs when it holds
// U+00C5. Other text is left as it is.
void RepairMisdecodedText(QString& text);
