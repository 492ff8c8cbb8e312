#pragma once
// The common form of the reference vocabulary: fixed, read-only tables of
// texts (or numbers) indexed by the small value that records and settings
// store. Tables are complete before main() runs and never change, so any
// thread may read them without a lock.
#include <QChar>
#include <QStringView>
#include <span>

using TextTable = std::span<const QStringView>;
using NumberTable = std::span<const int>;

// A table whose names the user interface shows translated: entry i is the
// English text of user-interface text `textBase + i` for the entries
// `firstCopied` to `firstCopied + copiedCount - 1`.
struct TranslatedTable
{
    TextTable names;
    int textBase;
    int firstCopied;
    int copiedCount;
    // Entry 0 is the "not known" value of the field; a value outside the
    // table shows as entry 0. Otherwise such a value shows as an empty text.
    bool entryZeroIsUnknown;

    bool IsCopied(int index) const
    {
        return index >= firstCopied && index < firstCopied + copiedCount;
    }
};

// Search by code: the first index whose entry is exactly the one character
// `code`; -1 when none is (empty entries and longer entries never match).
int FindCodeIndex(TextTable codes, QChar code);

// Search by text: the first index whose entry equals `text` exactly (case
// counts); -1 when none does.
int FindEntryIndex(TextTable table, QStringView text);
// The same, with `defaultIndex` when none does.
int FindEntryIndexOr(TextTable table, QStringView text, int defaultIndex);

// Index look-ups that never read outside the table: entry `index`, or entry 0
// (for tables whose entry 0 is the "not known" value), or an empty text.
QStringView EntryOrUnknown(TextTable table, long long index);
QStringView EntryOrEmpty(TextTable table, long long index);

// The translatable tables in the order in which the English texts are set.
std::span<const TranslatedTable* const> TranslatedTablesInCopyOrder();
