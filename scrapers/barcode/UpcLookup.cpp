#include "scrapers/barcode/UpcLookup.h"

#include "app/AppSettings.h"
#include "app/AppSettingsWebSources.h"
#include "scrapers/http/PageDumps.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace {

// The value after the first ":" of the header, its first five characters
// after leading blanks, as a number; none without the header.
std::optional<int> RemainingFromHeaders(const QString& headers)
{
    const qsizetype header = headers.indexOf(QLatin1String("X-RateLimit-Remaining:"), 0, Qt::CaseInsensitive);
    if (header < 0)
        return std::nullopt;
    qsizetype at = headers.indexOf(QLatin1Char(':'), header) + 1;
    while (at < headers.size() && headers[at] == QLatin1Char(' '))
        ++at;
    const QString value = headers.mid(at, 5);
    qsizetype digits = 0;
    while (digits < value.size() && value[digits] >= u'0' && value[digits] <= u'9')
        ++digits;
    return value.left(digits).toInt();
}

void CutBefore(QString& title, QChar mark)
{
    const qsizetype at = title.indexOf(mark);
    if (at >= 0)
        title.truncate(at);
}

} // namespace

bool UpcLookup::IsBarcodeText(const QString& code)
{
    if (code.size() < 8 || code.size() > 14)
        return false;
    for (const QChar c : code) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

int UpcLookup::Lookup(const QString& code)
{
    m_title.clear();
    if (!IsBarcodeText(code))
        return 0;
    FetchedText fetched =
        FetchScraperPage(JoinWebAddress(SettingsSnapshot().BarcodeApi, QStringLiteral("/prod/trial/lookup?upc=") + code),
                         QStringLiteral("Barcode"), QStringLiteral("result.json"), m_stop);
    if (!fetched.ok)
        return 0;
    if (const std::optional<int> remaining = RemainingFromHeaders(fetched.headers))
        m_remainingRequests = *remaining;
    // The answer parsed whole, so its layout (compact or indented) and its
    // escapes read alike; an answer that is no JSON object finds nothing.
    const QJsonObject answer = QJsonDocument::fromJson(fetched.text.toUtf8()).object();
    if (answer.value(u"code").toString() != u"OK")
        return 0;
    const QJsonArray items = answer.value(u"items").toArray();
    if (items.isEmpty())
        return 0;
    QString title = items.first().toObject().value(u"title").toString();
    CutBefore(title, u'(');
    CutBefore(title, u'[');
    CutBefore(title, u'/');
    m_title = title;
    return m_title.isEmpty() ? 0 : 1;
}
