// Fuzz target: delimited text files for the import. The first byte of the
// input chooses the separator (";", ",", tab or "|", its two lowest bits)
// and the header flag (bit 2); the other bytes are the file. They are
// decoded, split and imported into an empty collection, every column
// filling a field; the new movies are exported as CSV by our own export
// and imported again. Promises checked beside "no crash, no hang, no leak,
// no UB":
// - no row has more than 36 fields, and every row becomes one movie with
//   a title;
// - the preview's first row is the first row imported (without a header);
// - the collection imported from the export is exported to the same text:
//   what the export writes, the import reads back as the same records
//   (with the series titles shown without their season text).
#include "app/AppSettings.h"
#include "collection/ColumnTexts.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "exchange/CollectionExport.h"
#include "exchange/DelimitedImport.h"
#include "exchange/DelimitedText.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

namespace {

const QChar kSeparators[] = {QChar(';'), QChar(','), QChar('\t'), QChar('|')};

// Every field the import fills and the export writes in a form the import
// reads (the loan column shows a display text of its own, so it stays out).
struct Field
{
    int column;
    int position;
};
const Field kFields[] = {
    {ColumnId::Title, 0},          {ColumnId::Year, 1},           {ColumnId::Country, 2},
    {ColumnId::Runtime, 3},        {ColumnId::Genres, 4},         {ColumnId::Cast, 6},
    {ColumnId::ImdbRating, 7},     {ColumnId::UserRating, 8},     {ColumnId::Storyline, 9},
    {ColumnId::Directors, 10},     {ColumnId::Seen, 11},          {ColumnId::Certification, 12},
    {ColumnId::Location, 13},      {ColumnId::Medium, 14},        {ColumnId::SpokenLanguages, 15},
    {ColumnId::AlsoKnownAs, 16},   {ColumnId::ImdbId, 17},        {ColumnId::Discs, 18},
    {ColumnId::Comments, 19},      {ColumnId::Subtitles, 20},     {ColumnId::WishList, 21},
    {ColumnId::Own, 22},           {ColumnId::DateAdded, 23},     {ColumnId::Region, 24},
    {ColumnId::Resolution, 26},    {ColumnId::CustomNumber, 27},  {ColumnId::CustomField1, 28},
    {ColumnId::CustomField2, 29},  {ColumnId::EanUpc, 30},        {ColumnId::TmdbId, 31},
};

// The first import: column k fills the field of the list at (k + offset)
// modulo the list, so that every field meets every kind of text.
ImportColumnChoices Shifted(int offset)
{
    ImportColumnChoices columns;
    for (int k = 0; k < ImportColumnCount; ++k)
        columns[size_t(k)] = (k + offset) % (ImportFieldCount + 1);
    return columns;
}

QString ExportOf(const QVector<int>& movies, const ExportColumns& columns)
{
    RowArray rows;
    for (const int movie : movies)
        rows.append(movie);
    return BuildExportText(ExportFormat::Csv, rows, columns, QChar(';'));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
    PlaceProgramFoldersInFuzzFolder();
    // The list's season text behind a series title is for showing only;
    // exported, it would become part of the title read back.
    Settings().ShowSeasonInfoInTVSeriesNames = 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QChar separator = kSeparators[data[0] & 3];
    const bool header = (data[0] & 4) != 0;
    const int offset = (data[0] >> 3) % (ImportFieldCount + 1);
    const QString text = DecodeDelimitedBytes(QByteArrayView(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));

    const QVector<QStringList> rows = ParseImportRows(text, separator, header);
    for (const QStringList& row : rows)
        FuzzCheck(row.size() >= 1 && row.size() <= ImportColumnCount, "a row has 1 to 36 fields");
    const QStringList preview = FirstDelimitedRow(text, separator, header, ImportColumnCount);
    const QVector<QStringList> allRows = SplitDelimitedText(text, separator, ImportColumnCount);
    FuzzCheck(allRows.isEmpty() == preview.isEmpty() || header, "the preview shows a row when there is one");
    if (!header && !allRows.isEmpty())
        FuzzCheck(preview == allRows.first(), "the preview's row is the first row");

    ClearAllRecords();
    const QVector<int> first = AddImportedMovies(rows, Shifted(offset));
    FuzzCheck(first.size() == rows.size(), "every row becomes a movie");
    for (const int movie : first)
        FuzzCheck(!Store().title[movie].isEmpty(), "an imported movie has a title");

    ExportColumns columns{{}, QVector<int>(ColumnId::Count, 0)};
    ImportColumnChoices back;
    back.fill(ImportNotUsed);
    for (size_t k = 0; k < std::size(kFields); ++k) {
        columns.ids << kFields[k].column;
        back[k] = kFields[k].position;
    }
    const QString exported = ExportOf(first, columns);

    ClearAllRecords();
    const QVector<int> second = AddImportedMovies(ParseImportRows(exported, QChar(';'), true), back);
    FuzzCheck(second.size() == first.size(), "the export imports back as many movies");
    FuzzCheckEqual(ExportOf(second, columns), exported, "the export imports back as the same records");
    ClearAllRecords();
    return 0;
}
