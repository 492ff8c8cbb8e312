#include "scrapers/update/HomePageAnnouncements.h"

#include <cmath>
#include <limits>
#include <mutex>

namespace {

std::mutex currentMutex;
HomePageAnnouncements& Current()
{
    static HomePageAnnouncements values;
    return values;
}

QString Bounded(const QString& text)
{
    return text.left(kMaxAnnouncementChars);
}

// The four characters after the first marker, as a decimal number.
int FieldAfter(const QString& text, QChar marker)
{
    const qsizetype at = text.indexOf(marker);
    return at < 0 ? 0 : LeadingInteger(text.mid(at + 1, 4));
}

} // namespace

HomePageAnnouncements CurrentAnnouncements()
{
    std::lock_guard lock(currentMutex);
    return Current();
}

void SetCurrentAnnouncements(const HomePageAnnouncements& values)
{
    std::lock_guard lock(currentMutex);
    Current() = values;
}

QString ReadHomePageMeta(const QString& page, const QString& name, const QString& fallback)
{
    const qsizetype at = page.indexOf(QStringLiteral("<meta name=\"") + name);
    if (at < 0 || name.isEmpty())
        return fallback;
    const QString content = QStringLiteral("content=\"");
    const qsizetype contentAt = page.indexOf(content, at);
    if (contentAt < 0)
        return fallback;
    const qsizetype start = contentAt + content.size();
    const qsizetype end = page.indexOf(QLatin1Char('"'), start);
    if (end < 0)
        return fallback;
    return Bounded(page.mid(start, end - start));
}

int LeadingInteger(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return int(negative ? -value : value);
}

int VersionNumberOf(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !(value >= 0 && value < 10000000.0))
        return 0;
    return int(std::floor(value * 100 + 0.5));
}

HomePageAnnouncements ParseHomePage(const QString& page, const QString& hotfixMessageDefault, int featureToggle)
{
    HomePageAnnouncements values;
    values.read = true;
    values.splashMessage = ReadHomePageMeta(page, QStringLiteral("splash-message"));
    values.splashMessageOverlay = LeadingInteger(ReadHomePageMeta(page, QStringLiteral("splash-message-overlay"), QStringLiteral("0")));
    values.splashMessageDuration =
        LeadingInteger(ReadHomePageMeta(page, QStringLiteral("splash-message-duration"), QStringLiteral("2000")));
    values.splashMinDuration =
        LeadingInteger(ReadHomePageMeta(page, QStringLiteral("splash-min-duration"), QStringLiteral("2000")));
    values.splashColor = ReadHomePageMeta(page, QStringLiteral("splash-color"));
    values.splashImage = ReadHomePageMeta(page, QStringLiteral("splash-image"));
    values.splashImage2 = ReadHomePageMeta(page, QStringLiteral("splash-image2"));
    values.version = ReadHomePageMeta(page, QStringLiteral("version"));
    values.hotfix = ReadHomePageMeta(page, QStringLiteral("hotfix"));
    values.hotfixMessage = ReadHomePageMeta(page, QStringLiteral("hotfix-message"), hotfixMessageDefault);
    values.updaterVersion = ReadHomePageMeta(page, QStringLiteral("renova"));
    values.broadcast = ReadHomePageMeta(page, QStringLiteral("broadcast"));
    const QString toggle = ReadHomePageMeta(page, QStringLiteral("feature-toggle"));
    values.featureToggle = toggle.isEmpty() ? featureToggle : LeadingInteger(toggle);
    return values;
}

Broadcast ParseBroadcast(const QString& text)
{
    Broadcast broadcast;
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return broadcast;
    broadcast.valid = true;
    broadcast.id = FieldAfter(text, QLatin1Char('#'));
    broadcast.highest = FieldAfter(text, QLatin1Char('@'));
    broadcast.lowest = FieldAfter(text, QLatin1Char('~'));
    const qsizetype open = text.indexOf(QLatin1Char('['), hash);
    if (open >= 0) {
        const qsizetype close = text.indexOf(QLatin1Char(']'), open + 1);
        broadcast.message = close < 0 ? text.mid(open + 1) : text.mid(open + 1, close - open - 1);
        broadcast.message.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        broadcast.message.replace(QStringLiteral("\\r"), QStringLiteral("\r"));
    }
    return broadcast;
}

bool BroadcastIsDue(const Broadcast& broadcast, int lastShownId, int runningVersion)
{
    return broadcast.valid && broadcast.id > lastShownId && broadcast.lowest <= runningVersion
           && runningVersion <= broadcast.highest;
}
