#include "batch/TitleJobRules.h"

int UniqueYearMatch(const QStringList& resultYears, const QString& movieYear)
{
    if (movieYear.isEmpty())
        return -1;
    int match = -1;
    for (qsizetype i = 0; i < resultYears.size(); ++i) {
        QString year = resultYears[i];
        if (year.size() >= 6)
            year = year.mid(2, 4);
        if (year != movieYear)
            continue;
        if (match >= 0)
            return -1;
        match = static_cast<int>(i);
    }
    return match;
}

bool SaveDueAfter(int processed, bool saveDuringBatch, int saveEvery)
{
    if (!saveDuringBatch || processed <= 0)
        return false;
    return processed % std::max(saveEvery, 1) == 0;
}

QString WithoutCountPlaceholder(QString text)
{
    text.remove(QStringLiteral("(%d/%d)"));
    return text;
}
