/*
 * Turns the packed codes, bit masks and numbers of the movie columns into the texts shown to the
 * user. Most words come from GetText, with a text number made of a table's textBase and an index
 * decoded from the value, so the order of those tables is tied to the stored codes. Functions that
 * take a movie index read its columns from the store, and the others work on the value passed in.
 * The code only reads the store and the settings.
 */
#include "collection/FieldTexts.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "app/SafeFormat.h"
#include "app/SharedTexts.h"
#include "collection/DateTexts.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "collection/TextUtilities.h"
#include "vocabulary/DisplayNames.h"
#include "vocabulary/LanguageTables.h"
#include "vocabulary/MediaTables.h"

#include <cmath>

namespace {
const QString kCheckMark = QStringLiteral("\u2714");

// asprintf writes a point whatever the locale, so the user's decimal sign is put in afterwards.
// Every point in the text is replaced, not only the first.
QString WithDecimalPoint(QString text)
{
    if (DecimalPoint != QLatin1String("."))
        text.replace(QChar('.'), DecimalPoint);
    return text;
}

void AppendJoined(QString& text, const QString& word)
{
    if (!text.isEmpty())
        text += QStringLiteral(", ");
    text += word;
}
} // namespace

QString LanguageCodesToText(const QString& codes)
{
    // A lone "&" stands for one fixed text and is not looked up as a language.
    if (codes == QLatin1String("&"))
        return GetText(3219);
    const auto& custom = Store().customLanguages;
    QString text;
    for (QChar code : codes) {
        const int position = FindLanguagePickerPosition(code);
        // A code without a picker position is skipped, and the rest of the list is still shown.
        if (position < 0)
            continue;
        // Built-in positions go through LanguagePickerOrder, since the picker's order is not the
        // order of the name texts. Positions after them count into the custom languages from 0,
        // and one beyond the end of that list is left out.
        if (position < BuiltInPickerPositions)
            AppendJoined(text, GetText(LanguageNameTexts.textBase + LanguagePickerOrder[position]));
        else if (position - BuiltInPickerPositions < static_cast<int>(custom.size()))
            AppendJoined(text, custom[static_cast<std::size_t>(position - BuiltInPickerPositions)]);
    }
    return text;
}

// Character i of both strings describes the same stream. Two formats with one language give the
// second stream a "?", and languages beyond the last format are not shown.
QString FormatStreamList(const QString& formatCodes, const QString& languageCodes)
{
    QString text;
    for (int i = 0; i < formatCodes.size(); ++i) {
        if (i > 0)
            text += QStringLiteral("  /  ");
        const QChar format = formatCodes[i];
        // Format 'a' adds no name, so such a stream shows its language alone.
        if (format != QChar('a'))
            text += GetAudioFormatName(format) + QStringLiteral(" - ");
        text += i < languageCodes.size() ? LanguageCodesToText(QString(languageCodes[i]))
                                         : QStringLiteral("?");
    }
    return text;
}

QString GetAudioStreamsText(int movie)
{
    const MovieStore& s = Store();
    return FormatStreamList(s.audioFormats[movie], s.audioLanguages[movie]);
}

QString FormatFeatureFlags(quint32 features, const QString& subtitleCodes)
{
    QString text;
    // This is the order of display, not of the bits. Set bits outside this list add nothing here.
    for (int bit : {0, 1, 8, 9, 10, 2, 6}) {
        if (!(features & (1u << bit)))
            continue;
        // Bit 2 has its own text rather than the one from ExtrasTexts, because the subtitle
        // languages follow it in brackets when there are codes.
        if (bit == 2) {
            QString word = GetText(2502, true);
            if (!subtitleCodes.isEmpty())
                word += QStringLiteral(" (") + LanguageCodesToText(subtitleCodes) + QChar(')');
            AppendJoined(text, word);
        } else {
            AppendJoined(text, GetText(ExtrasTexts.textBase + bit));
        }
    }
    return text;
}

QString Get3DText(quint32 features, bool emptyWhenNone)
{
    // The order is a priority: with bits 3 and 4 both set, only the text of bit 4 is given.
    for (int bit : {4, 7, 5, 3})
        if (features & (1u << bit))
            return GetText(ExtrasTexts.textBase + bit);
    return emptyWhenNone ? QString() : GetText(SharedText::No);
}

QString GetHdrText(quint32 features)
{
    // The first set bit in this order wins, so several set bits still give one text.
    for (int bit : {8, 9, 10, 11, 17, 18})
        if (features & (1u << bit))
            return GetText(ExtrasTexts.textBase + bit);
    return GetText(SharedText::No);
}

QString GetMediumName(quint32 medium)
{
    // A number beyond the table is shown as entry 0 instead of indexing past the media texts.
    if (medium >= static_cast<quint32>(MediaTypeNames.size()))
        medium = 0;
    return GetText(MediaTypeTexts.textBase + static_cast<int>(medium));
}

QString GetSourceText(quint32 value)
{
    // Three numbers share the value: the source in the last two digits, the service in the three
    // before them, and the cinema above. 300205 gives source 5, service 2 and cinema 3.
    quint32 source = (value % 100000) % 100;
    if (source > 16)
        source = 0;
    const quint32 service = (value % 100000) / 100;
    const quint32 cinema = value / 100000;
    QString text = GetText(SourceTexts.textBase + static_cast<int>(source));
    if (source == StreamingSourceIndex) {
        text += QStringLiteral(" (") + GetText(StreamingServiceTexts.textBase + static_cast<int>(service))
                + QChar(')');
    } else if (source == MovieTheaterSourceIndex) {
        QString name;
        // Low cinema numbers are built-in names, and the next CustomCinemaCount are the user's
        // own, counted from 0. Beyond both, the source is shown without brackets.
        if (cinema < FirstCustomCinema)
            name = CinemaNames[cinema].toString();
        else if (cinema < FirstCustomCinema + CustomCinemaCount)
            name = Store().customTheaters[cinema - FirstCustomCinema];
        else
            return text;
        text += QStringLiteral(" (") + name + QChar(')');
    }
    return text;
}

int GetContainerCode(int movie)
{
    const qint32 format = Store().videoFormat.Signed(movie);
    // The container is the hundreds and thousands of the packed format: 71234 leaves 1234, which
    // gives 12.
    return (format % 10000) / 100;
}

QString GetMovieNumberText(int movie, int row)
{
    switch (Settings().NumberDisplayMode) {
    case 2: return Store().customNumber[movie];
    case 1: return QString::number(row);
    default: return QString::number(Store().runningNumber.Signed(movie));
    }
}

QString FormatFileSize(double megabytes)
{
    // Zero, negative and vanishingly small sizes give an empty text rather than "0.00 bytes".
    if (megabytes < 1e-13)
        return {};
    double value = megabytes;
    const char* unit = "MB";
    // The comparisons are strict, so a size changes unit only above the limit: 1024 stays "1024
    // MB", while 1536 becomes "1.50 GB".
    if (megabytes > 1048576) {
        value = megabytes / 1048576;
        unit = "TB";
    } else if (megabytes > 1024) {
        value = megabytes / 1024;
        unit = "GB";
    } else if (megabytes <= 1) {
        const double bytes = megabytes * 1048576;
        if (bytes > 1024) {
            value = bytes / 1024;
            unit = "KB";
        } else {
            value = bytes;
            unit = "bytes";
        }
    }
    // Fewer decimals as the value grows keep about three digits: 1.50, 15.0, 150.
    const int decimals = value < 10 ? 2 : (value < 100 ? 1 : 0);
    return WithDecimalPoint(QString::asprintf("%0.*f %s", decimals, value, unit));
}

QString FormatCount(qint64 count)
{
    QString text;
    if (count > 1000000)
        text = QString::asprintf("%0.1fM", static_cast<double>(count) / 1000000);
    else if (count > 1000)
        text = QString::asprintf("%0.1fK", static_cast<double>(count) / 1000);
    else
        text = QString::number(count);
    // With a single decimal, ".0" can only be a whole value, so 2000 shows as "2K" and 1500 as
    // "1.5K". This relies on the point not yet being replaced by the user's decimal sign.
    text.remove(QStringLiteral(".0"));
    return text;
}

QString FormatRating(double rating, bool noScale, qint64 votes)
{
    // Ratings of 100 and more carry an extra 100 that is not shown: 107.5 reads as 7.5, and 100
    // itself becomes 0 and gives an empty text.
    if (rating >= 100)
        rating -= 100;
    if (rating == 0)
        return {};
    QString text = rating >= 10 ? QString::asprintf("%d", static_cast<int>(rating))
                                : QString::asprintf("%0.1f", rating);
    if (!noScale)
        text += QStringLiteral("/10");
    if (votes != 0)
        text += QStringLiteral("  (") + FormatCount(votes) + QChar(' ') + GetText(1079) + QChar(')');
    // Done last so that the vote count is covered too: with a decimal comma, 8.1 from 1500 votes
    // shows "8,1" and "1,5K".
    return WithDecimalPoint(text);
}

QString FormatDuration(int minutes, bool hoursAlways)
{
    if (minutes == 0)
        return {};
    // Without hoursAlways, hours begin above 600 minutes. The second test keeps 45 minutes in
    // minutes even when hours are asked for.
    if ((minutes > 600 || hoursAlways) && minutes >= 60) {
        const int hours = minutes / 60;
        // Up to 10 hours the minutes are shown, padded to two digits, so 605 gives 10 and 05. From
        // 11 hours on they are dropped, and 700 gives just 11.
        if (hours <= 10)
            return QString::asprintf("%d", hours) + GetText(SharedText::Hours)
                   + QString::asprintf(" %02d", minutes % 60) + GetText(SharedText::Minutes);
        return QString::asprintf("%d ", hours) + GetText(3249);
    }
    return QString::asprintf("%d ", minutes) + GetText(1025);
}

QString GetWatchedText(int movie, bool symbols, int dateShortening)
{
    const bool watched = IsWatched(movie);
    const int mode = Settings().ShowSeenMode;
    // Mode 2 without symbols falls through to the same two words as mode 1.
    if (mode == 2 && symbols)
        return watched ? kCheckMark : QString();
    if (mode == 1 || mode == 2)
        return GetText(watched ? 1053 : 1054);
    if (!watched)
        return GetText(SharedText::No);
    // In the other modes the date of the last play takes the place of "yes", which is left for a
    // watched movie without a date.
    const QString& lastPlayed = Store().lastPlayed[movie];
    if (lastPlayed.isEmpty())
        return GetText(SharedText::Yes);
    return dateShortening == 0 ? FormatDateText(lastPlayed, false)
                               : FormatShorterDateText(lastPlayed, false, dateShortening > 1);
}

AwardCounts ReadAwardCode(const QString& code)
{
    // The counts are pairs of digits at fixed places, and the characters at 0, 5 and 8 are
    // skipped: "x0312y02z01" gives 3, 12, 2 and 1.
    return {TextToInt(code.mid(1, 2)), TextToInt(code.mid(3, 2)), TextToInt(code.mid(6, 2)),
            TextToInt(code.mid(9, 2))};
}

QString FormatAwards(const QString& awardCode)
{
    const AwardCounts a = ReadAwardCode(awardCode);
    QString text;
    const auto countWord = [&text](int count, int one, int many) {
        text += QString::asprintf("%d ", count) + GetText(count == 1 ? one : many, true)
                + QStringLiteral(", ");
    };
    if (a.wins >= 1) {
        // Nominations are mentioned only when there are no wins.
        countWord(a.wins, 3200, 3201);
    } else if (a.nominations > 0) {
        const int number = a.nominations == 1 ? 3202 : 3203;
        // The whole phrase comes from the language table with its own %d, so a language can put
        // the number where its grammar needs it.
        const QString format = LanguageTable::Instance().GetFormatText(number, QStringLiteral("%d"), true);
        text += SafeFormat(format, QStringLiteral("%d"), a.nominations) + QStringLiteral(", ");
    }
    if (a.globes > 0)
        countWord(a.globes, 3204, 3205);
    if (a.baftas > 0)
        countWord(a.baftas, 3206, 3207);
    int end = text.size();
    // Each part ends with a comma and a space, so the last pair is cut off here. Without a part
    // the text is empty and the loop does not run.
    while (end > 0 && (text[end - 1] == QChar(',') || text[end - 1] == QChar(' ')))
        --end;
    text.truncate(end);
    return text;
}
