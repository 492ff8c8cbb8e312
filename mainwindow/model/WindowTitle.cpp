/*
 * Builds the title from a struct of plain facts, with its wording taken from numbered language
 * texts. The status part tests its cases in a fixed order: clipboard, a selection of two or more,
 * a shown collection, the whole list, and filter results last. For results, four filters add a
 * name to the count, a table covers those that need the count alone, and the others share one
 * general text.
 */
#include "mainwindow/model/WindowTitle.h"

#include "app/LanguageTable.h"
#include "app/SharedTexts.h"

namespace {

struct FilterText
{
    int filter;
    int text;
};

// Result texts of the filters that take only the result count.
constexpr FilterText kCountTexts[] = {
    {30, 3700}, {31, 3701}, {32, 3702}, {33, 3703}, {36, 3704}, {37, 3705}, {38, 3706},
    {39, 3707}, {40, 3708}, {41, 3709}, {42, 3710}, {43, 3712}, {44, 3711}, {45, 3713},
    {46, 3716}, {47, 3717}, {48, 3724}, {50, 3723}, {54, 3725},
};

// "a|b|c" as "a, b and c".
QString JoinBorrowers(const QString& names)
{
    const int last = names.lastIndexOf(u'|');
    if (last < 0)
        return names;
    QString head = names.left(last);
    head.replace(u'|', QStringLiteral(", "));
    return head + u' ' + GetText(SharedText::And) + u' ' + names.mid(last + 1);
}

QString ResultText(const WindowTitleFacts& facts)
{
    const int n = facts.resultCount;
    switch (facts.currentFilter) {
    case 3:
        return FormatText(3721, QStringLiteral("%d%s"), n, facts.lastActorSearch);
    case 19:
        return FormatText(3715, QStringLiteral("%d%s"), n, facts.editionName);
    case 20:
        return FormatText(3718, QStringLiteral("%d%s"), n, facts.mediumNames);
    case 24:
        return FormatText(3719, QStringLiteral("%d"), n) + u' ' + JoinBorrowers(facts.borrowers);
    default:
        break;
    }
    for (const FilterText& entry : kCountTexts)
        if (entry.filter == facts.currentFilter)
            return FormatText(entry.text, QStringLiteral("%d"), n);
    // Filters without a row in the table, such as the default 34, end here.
    return FormatText(1029, QStringLiteral("%d"), n);
}

} // namespace

QString VersionText(int version)
{
    // Dividing by 100.0 keeps the fraction: 540 gives 5.40, where integer division would give
    // 5.00.
    return QString::number(version / 100.0, 'f', 2);
}

QString WindowDatabasePart(int currentDatabase, const QStringList& databaseNames)
{
    if (currentDatabase < 1 && !databaseNames.isEmpty() && databaseNames.first() == QStringLiteral("*"))
        return QString();
    // An index outside the list gives an empty name between the quotes instead of an out-of-range
    // access.
    const QString name = currentDatabase >= 0 && currentDatabase < databaseNames.size()
                             ? databaseNames.at(currentDatabase)
                             : QString();
    return GetText(1095) + QStringLiteral(" '") + name + QStringLiteral("' - ");
}

QString WindowStatusText(const WindowTitleFacts& facts)
{
    if (facts.clipboardCount > 0) {
        const QString noun = GetText(facts.clipboardCount == 1 ? 4069 : 4070);
        return FormatText(4068, QStringLiteral("%d%s"), facts.clipboardCount, noun);
    }
    // A single collection row with five members has selectedRows 1 and selectedCount 5, so it is
    // not a multiple selection here; with selectedRows at -1 the count of movies decides.
    if ((facts.selectedRows < 0 ? facts.selectedCount : facts.selectedRows) >= 2) {
        // A translation may name only the selected count, or no number.
        const QString text = GetText(3720);
        // The arguments must match the placeholders in the translation, so these are counted
        // first; a text with neither one nor two is shown as it is.
        const int numbers = text.count(QStringLiteral("%d"));
        if (numbers == 2)
            return SafeFormat(text, QStringLiteral("%d%d"), facts.selectedCount, facts.movieCount);
        if (numbers == 1)
            return SafeFormat(text, QStringLiteral("%d"), facts.selectedCount);
        return text;
    }
    if (facts.collectionShown)
        return FormatText(3722, QStringLiteral("%s%d"), facts.collectionName, facts.collectionRowCount);
    if (!facts.resultsShown)
        return FormatText(1078, QStringLiteral("%d"), facts.movieCount);
    return ResultText(facts);
}

QString BuildWindowTitle(const WindowTitleFacts& facts)
{
    return facts.productTitle.left(4) + QStringLiteral(" V") + VersionText(facts.version) + QStringLiteral(" - ")
           + WindowDatabasePart(facts.currentDatabase, facts.databaseNames) + WindowStatusText(facts)
           + QStringLiteral(" - ") + GetText(1000);
}
