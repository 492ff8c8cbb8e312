#include "scrapers/http/WebIds.h"

#include <QStringList>

namespace {

bool AllDigits(QStringView text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// The end of a part that starts at position: the next "_" after it, or the
// end of the text.
qsizetype PartEnd(const QString& url, qsizetype position)
{
    const qsizetype end = url.indexOf(QLatin1Char('_'), position + 1);
    return end < 0 ? url.size() : end;
}

void RewriteCrop(QString& url, qsizetype v1, int width, int height)
{
    qsizetype crop = url.indexOf(QLatin1String("_CR"), v1);
    if (crop < 0)
        return;
    const qsizetype second = url.indexOf(QLatin1String("_CR"), crop + 3);
    if (second >= 0)
        crop = second;
    const qsizetype end = PartEnd(url, crop);
    const QStringList parts = url.mid(crop + 3, end - crop - 3).split(QLatin1Char(','));
    if (parts.size() != 4)
        return;
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return;
    }
    const auto [x, y, w, h] = numbers;
    if ((x != 0 && w <= 0) || (y != 0 && h <= 0))
        return;
    const int newX = x == 0 ? 0 : int(double(width) / w * x);
    const int newY = y == 0 ? 0 : int(double(height) / h * y);
    url.replace(crop, end - crop, QStringLiteral("_CR%1,%2,%3,%4").arg(newX).arg(newY).arg(width).arg(height));
}

} // namespace

void ResizeImdbImageUrl(QString& url, int width, int height)
{
    const qsizetype v1 = url.indexOf(QLatin1String("_V1_"));
    if (v1 < 0)
        return;
    RewriteCrop(url, v1, width, height);
    const qsizetype ux = url.indexOf(QLatin1String("_UX"), v1);
    if (ux >= 0) {
        url.replace(ux, PartEnd(url, ux) - ux, QStringLiteral("_UX%1").arg(width));
        return;
    }
    const qsizetype uy = url.indexOf(QLatin1String("_UY"), v1);
    if (uy >= 0)
        url.replace(uy, PartEnd(url, uy) - uy, QStringLiteral("_UY%1").arg(height));
}

bool IsImdbIdText(const QString& text)
{
    QStringView digits(text);
    if (digits.startsWith(QLatin1String("tt")))
        digits = digits.mid(2);
    return (digits.size() == 7 || digits.size() == 8) && AllDigits(digits);
}

bool IsTmdbIdText(const QString& text)
{
    for (const QLatin1String prefix : {QLatin1String("movie/"), QLatin1String("tv/")}) {
        if (text.startsWith(prefix))
            return AllDigits(QStringView(text).mid(prefix.size()));
    }
    return false;
}

void ImdbToTmdbWording(QString& text, bool longForm)
{
    const QString name = longForm ? QStringLiteral("TheMovieDb") : QStringLiteral("TMDb");
    text.replace(QLatin1String("IMDb"), name);
    text.replace(QLatin1String("IMDB"), name);
}
