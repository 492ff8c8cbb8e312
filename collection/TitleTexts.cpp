#include "collection/TitleTexts.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SafeFormat.h"
#include "app/SharedTexts.h"
#include "collection/MovieStore.h"
#include "collection/NameLookups.h"
#include "collection/RecordOperations.h"
#include "vocabulary/CountryTables.h"
#include "vocabulary/DisplayNames.h"
#include "vocabulary/GenreTables.h"
#include "vocabulary/LanguageTables.h"
#include "vocabulary/MediaTables.h"

QString GetDisplayTitle(int movie, bool forSorting)
{
    QString title = Store().title[movie];
    if (title.startsWith(QChar('"'))) {
        int end = title.size();
        while (end > 0 && title[end - 1] == QChar('"'))
            --end;
        int start = 0;
        while (start < end && title[start] == QChar('"'))
            ++start;
        title = title.mid(start, end - start);
    }
    const AppSettings& set = Settings();
    if (set.ShowSeasonInfoInTVSeriesNames && IsTVSeries(movie))
        title += QStringLiteral(" - ") + GetMovieSeasonText(movie);
    if (forSorting && set.IgnorePrefixOnTitleSort)
        RemoveTitlePrefix(title);
    return title;
}

namespace {
struct AkaKind
{
    char16_t letter;
    int text;
};
constexpr AkaKind kAkaKinds[] = {{u'A', 3501}, {u'I', 3500}, {u'C', 3506}, {u'S', 3507},
                                 {u'D', 3502}, {u'W', 3503}, {u'T', 3504}, {u'O', 3508},
                                 {u'U', 3505}, {u'E', 3510}};
} // namespace

void FormatAlsoKnownAs(QString& text, bool plain)
{
    if (!text.startsWith(QChar('#')))
        return;
    const bool languageTag = text.startsWith(QStringLiteral("#L"));
    if (plain) {
        text.remove(0, languageTag ? 3 : 2);
        return;
    }
    if (text.size() >= 2) {
        for (const AkaKind& kind : kAkaKinds) {
            if (text[1] == QChar(kind.letter)) {
                text = text.mid(2) + QStringLiteral(" (") + GetText(kind.text) + QChar(')');
                return;
            }
        }
    }
    if (!languageTag)
        return;
    const int row = text.size() > 2 ? FindLanguageCode(text[2]) : -1;
    QString language;
    if (row >= 0) {
        language = LanguageDisplayName(row, Store().customLanguages);
    } else {
        const int country = Settings().ScraperCountry;
        if (country >= 0 && country < static_cast<int>(CountryNames.size()))
            language = CountryNames[country].toString();
    }
    const QString format = LanguageTable::Instance().GetFormatText(3509, QStringLiteral("%s"));
    text = text.mid(3) + QStringLiteral(" (") + SafeFormat(format, QStringLiteral("%s"), language)
           + QChar(')');
}

QString FormatSeasonText(const QString& season)
{
    const int at = season.indexOf(QChar('@'));
    const QString seasons = at < 0 ? season : season.left(at);
    if (seasons.startsWith(QChar('S')))
        return GetText(SharedText::Specials, true);
    if (seasons.startsWith(QChar('!')))
        return GetText(SharedText::CompleteSeries, true);
    return GetText(SharedText::SeasonLabel, true) + QChar(' ') + (seasons.isEmpty() ? QStringLiteral("???") : seasons);
}

QString GetMovieSeasonText(int movie)
{
    return IsTVSeries(movie) ? FormatSeasonText(Store().season[movie]) : QString();
}

QString GetVersionText(int movie)
{
    const MovieStore& s = Store();
    QString text;
    if (s.genres[movie].contains(TVSeriesGenreCode))
        text = GetGenreNameByCode(TVSeriesGenreCode, false);
    const quint32 v = s.version[movie];
    if (v < static_cast<quint32>(FirstCustomEdition + CustomEditionCount)) {
        if (!text.isEmpty())
            text += QStringLiteral(" - ");
        text += v < static_cast<quint32>(FirstCustomEdition)
                    ? GetText(EditionTexts.textBase + static_cast<int>(v))
                    : s.customVersions[v - FirstCustomEdition];
    }
    return text;
}

void SetTitlePrefixes(const QStringList& prefixes)
{
    Settings().Prefixes = prefixes;
    TextArray& stored = Store().titlePrefixes;
    stored.clear();
    for (const QString& prefix : prefixes)
        stored.append(prefix);
}

bool ApplyTitlePrefixRule(QString& title, bool moveToEnd)
{
    for (const QString& prefix : Store().titlePrefixes) {
        if (moveToEnd) {
            if (title.startsWith(prefix + QChar(' '))) {
                title = title.mid(prefix.size() + 1) + QStringLiteral(", ") + prefix;
                return true;
            }
        } else if (title.endsWith(QStringLiteral(", ") + prefix)) {
            title = prefix + QChar(' ') + title.left(title.size() - prefix.size() - 2);
            return true;
        }
    }
    return false;
}

void RemoveTitlePrefix(QString& title)
{
    for (const QString& prefix : Store().titlePrefixes) {
        if (prefix.endsWith(QChar('\''))) {
            if (title.startsWith(prefix)) {
                title.remove(0, prefix.size());
                return;
            }
        } else if (title.size() > prefix.size() && title.startsWith(prefix)
                   && title[prefix.size()] == QChar(' ')) {
            title.remove(0, prefix.size() + 1);
            return;
        }
    }
}
