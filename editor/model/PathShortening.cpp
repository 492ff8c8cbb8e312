#include "editor/model/PathShortening.h"

#include <algorithm>

QString ShortenPath(const QString& path, int n)
{
    if (path.size() <= n)
        return path;
    const int cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = cut >= 0 ? path.mid(cut + 1) : path;
    if (name.size() > n - 3)
        return QStringLiteral("...") + path.right(std::max(n - 3, 0));
    const QChar separator = cut >= 0 ? path[cut] : QLatin1Char('/');
    const int head = std::max(n - static_cast<int>(name.size()) - 4, 0);
    return path.left(head) + QStringLiteral("...") + separator + name;
}
