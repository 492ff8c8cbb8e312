#include "options/LoanHistoryRows.h"

#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/DateTexts.h"

QVector<LoanHistoryRow> LoanHistoryRows(const QString& loanText)
{
    QVector<LoanHistoryRow> rows;
    const bool current = !loanText.startsWith(u'|');
    const QStringList entries = loanText.split(u'|');
    for (int i = 0; i < entries.size(); ++i) {
        const QString& entry = entries[i];
        if (entry.isEmpty())
            continue;
        const qsizetype slash = entry.indexOf(u'/');
        LoanHistoryRow row;
        row.name = slash < 0 ? QString() : entry.left(slash);
        const QString dates = slash < 0 ? entry : entry.mid(slash + 1);
        const qsizetype back = dates.indexOf(u'\\');
        const QString loaned = back < 0 ? dates : dates.left(back);
        row.loaned = FormatDateText(loaned, false);
        if (i == 0 && current) {
            row.returned = GetText(1555);
        } else if (back < 0) {
            row.returned = row.duration = GetText(SharedText::UnknownDate);
        } else {
            const QString returned = dates.mid(back + 1);
            row.returned = FormatDateText(returned, false);
            row.duration = FormatElapsedTime(loaned, returned);
        }
        rows.append(row);
    }
    return rows;
}
