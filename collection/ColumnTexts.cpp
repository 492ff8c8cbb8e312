/*
 * Turns one movie's stored fields into the text of a column, and column ids into headings.
 * GetColumnText hands the id to ColumnValue, a single switch that picks the field from Store(),
 * unpacks it where several values share one number and passes it to the formatter for its kind;
 * GetColumnText then escapes and cuts the result. Settings and views are read anew on each call,
 * so a text follows the settings of the moment. The movie must be a valid index into the store's
 * fields.
 */
#include "collection/ColumnTexts.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/CastTexts.h"
#include "collection/DateTexts.h"
#include "collection/FieldTexts.h"
#include "collection/MoviePictures.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/NameLookups.h"
#include "collection/RecordOperations.h"
#include "collection/TextUtilities.h"
#include "collection/TitleTexts.h"
#include "vocabulary/DisplayNames.h"
#include "vocabulary/LanguageTables.h"
#include "vocabulary/MediaTables.h"
#include "vocabulary/VideoTables.h"

namespace {
const QString kCheckMark = QStringLiteral("\u2714");

// Text numbers for GetText, indexed by column id, so the order must follow ColumnId and a new id
// needs its entry at the same place. The two zeros are ids 38 and 39, the custom fields, whose
// headings GetColumnCaption takes from the settings before it looks here.
constexpr int kCaptionTexts[ColumnId::Count] = {
    1028, 1011, 1012, 1023, 1024, 1013, 1022, 1015, 1021, 1031, 1014, 1036, 1038, 1032, 1016, 1020,
    1034, 1113, 3256, 1037, 1043, 2502, 1127, 1126, 1030, 1119, 1075, 1114, 2503, 1081, 1017, 1136,
    3263, 3900, 1142, 1018, 1112, 1099, 0,    0,    1040, 1146, 1141, 1085, 3216, 1164, 3229, 3234,
    1175, 3237, 3240, 3242, 1166, 3250, 3252, 1165, 3257, 2525, 1035, 3272, 1174, 3279, 3280, 1098};

QString Check(bool on)
{
    return on ? kCheckMark : QString();
}

// The number is left-aligned and padded with spaces to at least width: in mode 1, row 6 and width
// 4 give "7" and three spaces, as rows count from 0. A custom number is returned without padding.
QString NumberText(int movie, int row, int width)
{
    const MovieStore& s = Store();
    switch (Settings().NumberDisplayMode) {
    case 2: return s.customNumber[movie];
    case 1: return QString::asprintf("%-*d", width, row + 1);
    default: return QString::asprintf("%-*d", width, s.runningNumber.Signed(movie));
    }
}

// The collection's name replaces the title only when the caller asks for it, ShowCollections is
// on, ShowCollectionRows is off and the movie belongs to a collection. While ShowResultRows is
// set, ResultsFiltered must be set too; otherwise the movie's own title is used.
QString TitleText(int movie, bool collectionNameWanted)
{
    const MovieViews& v = Views();
    if (collectionNameWanted && Settings().ShowCollections && !v.ShowCollectionRows
        && IsInCollection(movie) && (!v.ShowResultRows || v.ResultsFiltered))
        return GetMovieCollectionName(movie);
    return GetDisplayTitle(movie, false);
}

QString LoanText(int movie)
{
    const QString& loan = Store().loan[movie];
    const QString borrower = GetLoanedTo(loan);
    // Without a borrower the column stays empty, even if the loan text holds a date.
    if (borrower.isEmpty())
        return {};
    // An empty loan date is caught before FormatElapsedTime, so no duration is asked of an empty
    // text. The borrower then stands alone, without the " - ".
    const QString date = Settings().ShowLoanDuration ? (GetLoanDate(loan).isEmpty()
                                                            ? QString()
                                                            : FormatElapsedTime(GetLoanDate(loan)))
                                                     : GetLoanDateText(loan);
    return date.isEmpty() ? borrower : borrower + QStringLiteral(" - ") + date;
}

// Three scores share one number: the lowest three decimal digits are the Metascore, the next three
// this score, and the rest the audience score. 85192074 gives 192 here, 74 for the Metascore
// column and 85 for AudienceScoreText.
QString CriticsScoreText(quint32 scores)
{
    int c = static_cast<int>((scores / 1000) % 1000);
    // 999 leaves the column empty. 0 does not, unlike in the Metascore column.
    if (c == 999)
        return {};
    bool certified = false;
    // A value above 100 carries an extra 100 as a mark: 192 becomes 92 and certified, 150 becomes
    // 50 without the certified text, and a plain 100 stays 100.
    if (c > 100) {
        c -= 100;
        certified = c >= 60;
    }
    QString text = IntToPaddedText(c, 0) + QChar('%');
    if (certified)
        text += QStringLiteral(" (") + GetText(SharedText::CertifiedFresh) + QChar(')');
    return text;
}

// This score holds the top digits, so the division alone isolates it. The extra 100 is taken off
// as in CriticsScoreText but adds no words: 185 and 85 give the same text.
QString AudienceScoreText(quint32 scores)
{
    int a = static_cast<int>(scores / 1000000);
    if (a == 999)
        return {};
    if (a > 100)
        a -= 100;
    return IntToPaddedText(a, 0) + QChar('%');
}

// Only Number uses row and numberWidth, and only Title uses collectionNameWanted; the other cases
// ignore them.
QString ColumnValue(int column, int movie, int row, int numberWidth, bool collectionNameWanted)
{
    using namespace ColumnId;
    const MovieStore& s = Store();
    const AppSettings& set = Settings();
    switch (column) {
    case Number: return NumberText(movie, row, numberWidth);
    case Title: return TitleText(movie, collectionNameWanted);
    case Year: return s.year[movie];
    case Country: return CountryDisplayName(s.country[movie]);
    // A negative running time is raised to 0 before it is formatted.
    case Runtime: return FormatDuration(qMax(0, s.runningTime.Signed(movie)), set.ShowDurationInHoursMinutes);
    case Genres: return GenreCodesToText(s.genres[movie]);
    case Loaned: return LoanText(movie);
    case Cast: return FormatCastList(s.cast[movie]);
    // Ratings are stored in tenths, so 78 is 7.8. With ShowNumberOfVotes off, 0 is passed in place
    // of the votes.
    case ImdbRating:
        // The list shows the rating without "/10"; the heading says what it is.
        return FormatRating(s.imdbRating[movie] / 10.0, true, set.ShowNumberOfVotes ? s.imdbVotes[movie] : 0);
    case Storyline: return s.plot[movie];
    case Directors: return DirectorIdsToText(s.directors[movie], false);
    case Seen: return GetWatchedText(movie, true);
    case Certification: return s.certification[movie];
    case Location: return s.location[movie];
    case Medium: return GetMediumName(s.medium[movie]);
    case SpokenLanguages: return LanguageCodesToText(s.spokenLanguages[movie]);
    case AlsoKnownAs: {
        // FormatAlsoKnownAs changes its argument in place, so it gets a copy and the stored text
        // stays as it is.
        QString text = s.alsoKnownAs[movie];
        FormatAlsoKnownAs(text, false);
        return text;
    }
    // videoFormat packs three codes: the last two decimal digits are the codec, the two before
    // them the container, and the rest the bit depth. 100302 holds codec 2, container 3 and bit
    // depth code 10.
    case VideoCodec: return EntryOrUnknown(VideoCodecNames, s.videoFormat[movie] % 100).toString();
    case ImdbId: return s.imdbId[movie];
    // Padded on the left to four places: 2 becomes three spaces and the digit.
    case Discs: return QString::asprintf("% 4d", s.discCount.Signed(movie));
    case Comments: return s.comments[movie];
    case Subtitles: return LanguageCodesToText(s.subtitleLanguages[movie]);
    // The low byte of flags holds yes/no bits and the play count stands above it. 0x306 has the
    // bits 2 and 4 set, so both WishList and Own get the check mark, and its play count is 3.
    case WishList: return Check(s.flags[movie] & 2);
    case Own: return Check(s.flags[movie] & 4);
    case DateAdded: return FormatDateText(s.dateAdded[movie], false);
    case Region: return EntryOrUnknown(DiscRegionNames, s.region[movie]).toString();
    case UserRating: return FormatRating(s.userRating[movie] / 10.0, true, 0);
    case Resolution: return s.resolution[movie];
    case ThreeD: return Get3DText(s.features[movie], false);
    case Studio: return s.studio[movie];
    case Source: return GetSourceText(s.source[movie]);
    // The price is in hundredths: 1250 gives 12.50. A price of 0 gives an empty text.
    case Value: return s.price[movie] == 0 ? QString() : QString::asprintf("%0.2f", s.price[movie] / 100.0);
    case Collection: return GetMovieCollectionName(movie);
    case CoverPath: return LoadThumbnail(nullptr, movie, true);
    case CustomNumber: return s.customNumber[movie];
    case AudioStreams: return GetAudioStreamsText(movie);
    case AspectRatio: return EntryOrUnknown(AspectRatioNames, s.aspectRatio[movie]).toString();
    case FileSize: return FormatFileSize(s.fileSize[movie]);
    case CustomField1: return s.customField1[movie];
    case CustomField2: return s.customField2[movie];
    // The last two decimal digits are the colour type and the digits above them the frame rate
    // code: 2401 is colour type 1 and frame rate code 24.
    case Color: return DisplayName(ColorTypeTexts, static_cast<int>(s.colorAndFrameRate[movie] % 100));
    case Awards: return FormatAwards(s.awards[movie]);
    case Trailer: return s.trailer[movie];
    case ShortList: return Check(s.flags[movie] & 8);
    case Writers: return WriterIdsToText(s.writers[movie], false);
    case Composers: return ComposerIdsToText(s.composers[movie], false);
    case ExternalDrive: return QStringLiteral("UNSUPPORTED");
    case Metascore: {
        const int m = static_cast<int>(s.scores[movie] % 1000);
        return m == 0 ? QString() : IntToPaddedText(m, 0);
    }
    case LastPlayed: return FormatDateText(s.lastPlayed[movie], false);
    // A rank below 1, negative ones included, gives an empty text.
    case Top250: return s.top250.Signed(movie) < 1 ? QString() : IntToPaddedText(s.top250.Signed(movie), 0);
    case CriticsScore: return CriticsScoreText(s.scores[movie]);
    case EanUpc: return s.eanUpc[movie];
    case Hdr: return GetHdrText(s.features[movie]);
    case Tagline: return s.tagline[movie];
    case FrameRate: {
        const quint32 f = s.colorAndFrameRate[movie] / 100;
        return f == 0 ? GetText(SharedText::Unknown) : EntryOrUnknown(FrameRateNames, f).toString();
    }
    case Container: return DisplayName(ContainerTexts, static_cast<int>((s.videoFormat[movie] % 10000) / 100));
    case TmdbId:
        if (s.tmdbId[movie].isEmpty())
            return {};
        // A film with the id 603 gives movie/603. The empty id is handled first, so a prefix does
        // not appear alone.
        return (IsTVSeries(movie) ? QStringLiteral("tv/") : QStringLiteral("movie/")) + s.tmdbId[movie];
    case BitDepth: {
        const quint32 b = s.videoFormat[movie] / 10000;
        return b == 0 ? QString() : DisplayName(BitDepthTexts, static_cast<int>(qMin<quint32>(b, 9999)));
    }
    case Version: return GetVersionText(movie);
    case Tags: return TagIdsToText(s.tags[movie]);
    case PlayCount: return IntToPaddedText(static_cast<int>(s.flags[movie] >> 8), 0);
    case AudienceScore: return AudienceScoreText(s.scores[movie]);
    case Favorite: return Check(s.flags[movie] & 32);
    // The cap comes before the cast: a stored value beyond the range of int would otherwise reach
    // DisplayName as a negative number.
    case Case: return DisplayName(CaseTypeTexts, static_cast<int>(qMin<quint32>(s.caseType[movie], 9999)));
    default: return QStringLiteral("Missing case in GetColumnText()");
    }
}
} // namespace

QString GetColumnText(int column, int movie, int row, int numberWidth, bool escapeAmpersands,
                      int maximumLength, bool collectionNameWanted)
{
    QString text = ColumnValue(column, movie, row, numberWidth, collectionNameWanted);
    // Escaping comes before cutting, so a doubled ampersand counts as two characters against the
    // limit. A limit of 5 leaves a four-character text whole and cuts "abcde" to "abcd"; a limit
    // of 0 cuts nothing.
    if (escapeAmpersands && text.contains(QChar('&')))
        text = EscapeAmpersands(text);
    if (maximumLength >= 1 && text.size() >= maximumLength)
        text.truncate(maximumLength - 1);
    return text;
}

QString GetColumnCaption(int column, bool removeColons, bool ensureColon)
{
    QString caption;
    if (column == ColumnId::CustomField1)
        caption = Settings().CustomField1;
    else if (column == ColumnId::CustomField2)
        caption = Settings().CustomField2;
    else if (column >= 0 && column < ColumnId::Count)
        caption = GetText(kCaptionTexts[column]);
    else
        return {};
    // removeColons wins when both flags are set, so no colon is appended then.
    if (removeColons)
        caption.remove(QChar(':'));
    else if (ensureColon && !caption.endsWith(QChar('.')) && !caption.endsWith(QChar(':')))
        caption += QChar(':');
    return caption;
}

// The result is a column id. Modes 2 and 3 give the same one and differ only in direction, which
// IsSortInGroupsMode3 tells.
int GetSortInGroupsLevel()
{
    switch (Settings().SortInGroupsMode) {
    case 1: return ColumnId::Number;
    case 2:
    case 3: return ColumnId::Year;
    default: return ColumnId::Title;
    }
}

bool IsSortInGroupsMode3()
{
    return Settings().SortInGroupsMode == 3;
}

QString GetLanguageName(int position)
{
    // Picker positions do not follow the order of the texts: LanguagePickerOrder turns a position
    // into an offset from textBase.
    if (position >= 0 && position < BuiltInPickerPositions)
        return GetText(LanguageNameTexts.textBase + LanguagePickerOrder[position]);
    // Custom languages follow the built-in ones: with 55 built-in positions, position 57 is custom
    // entry 2. A negative position stays negative here and ends at the empty text, as does one
    // past the end of the list.
    const int custom = position - BuiltInPickerPositions;
    if (custom >= 0 && custom < static_cast<int>(Store().customLanguages.size()))
        return Store().customLanguages[static_cast<std::size_t>(custom)];
    return {};
}
