#pragma once
// The collection sizes a benchmark runs at: KIVO_BENCH_TITLES (numbers
// between commas, "300000" or "100000,300000") when it names any, else the
// benchmark's own. Sizes outside 1 .. 1,000,000 are left out.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace benchdb {

inline std::vector<int> TitleCounts(std::vector<int> defaults)
{
    std::vector<int> counts;
    const QStringList pieces = qEnvironmentVariable("KIVO_BENCH_TITLES").split(u',', Qt::SkipEmptyParts);
    for (const QString& piece : pieces) {
        bool ok = false;
        const int count = piece.trimmed().toInt(&ok);
        if (ok && count >= 1 && count <= 1000000)
            counts.push_back(count);
    }
    return counts.empty() ? defaults : counts;
}

} // namespace benchdb
