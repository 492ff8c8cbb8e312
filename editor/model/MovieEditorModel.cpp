#include "editor/model/MovieEditorModel.h"

#include "editor/model/EditorControlIds.h"
#include "editor/model/EditorSharedState.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "app/SharedTexts.h"
#include "collection/DateTexts.h"
#include "collection/FieldTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/NameLookups.h"
#include "collection/RecordOperations.h"
#include "collection/TextUtilities.h"
#include "collection/TitleTexts.h"
#include "vocabulary/CountryTables.h"
#include "vocabulary/DisplayNames.h"
#include "vocabulary/GenreTables.h"
#include "vocabulary/MediaTables.h"

#include <QStringList>
#include <vector>

using namespace EditorId;

namespace {
constexpr quint32 kWatchShift = 8;
constexpr qint32 kTmdbRatingOffset = 1000;

std::function<void(int)>& NfoWriter()
{
    static std::function<void(int)> writer;
    return writer;
}

// Check boxes of the features word by bit.
struct FeatureBox
{
    quint32 bit;
    int control;
};
constexpr FeatureBox kFeatureBoxes[] = {
    {0x1, Menu},          {0x2, Extras},      {0x8, ThreeD},          {0x10, SideBySide},
    {0x20, TwoDAndThreeD}, {0x40, DBox},      {0x80, OverUnder},      {0x1000, Trailers},
    {0x2000, Commentary}, {0x4000, AlternativeEndings}, {0x8000, CutScenes}, {0x10000, BehindTheScenes}};
constexpr quint32 kSubtitlesBit = 0x4;

// Check boxes of the flags word by bit.
constexpr FeatureBox kFlagBoxes[] = {
    {0x2, WishList}, {0x4, Own}, {0x8, ShortList}, {0x10, Locked}, {0x20, Favourite}};

QString WithoutLineBreakForms(QString text)
{
    NormalizeLineBreaks(text);
    return text;
}

// One field of the exchange with the store: a text or a number column and
// the getter that gives its value.
struct FieldExchange
{
    const char* name;
    TextColumn MovieStore::*textColumn;
    QString (*getText)(const MovieEditorModel&);
    NumberColumn MovieStore::*numberColumn;
    quint32 (*getNumber)(const MovieEditorModel&);
};

#define KIVO_TEXT_FIELD(column, getter)                                                            \
    FieldExchange{#column, &MovieStore::column,                                                    \
                  [](const MovieEditorModel& m) { return m.getter(); }, nullptr, nullptr}
#define KIVO_NUMBER_FIELD(column, getter)                                                          \
    FieldExchange{#column, nullptr, nullptr, &MovieStore::column,                                  \
                  [](const MovieEditorModel& m) { return static_cast<quint32>(m.getter()); }}

// Every field of the exchange, the movie id excepted, in the store's order.
const std::vector<FieldExchange>& ExchangedFields()
{
    static const std::vector<FieldExchange> fields = {
        KIVO_TEXT_FIELD(title, GetTitle),
        KIVO_TEXT_FIELD(alsoKnownAs, GetAlsoKnownAs),
        KIVO_TEXT_FIELD(studio, GetStudio),
        KIVO_TEXT_FIELD(year, GetYear),
        KIVO_TEXT_FIELD(directors, GetDirectors),
        KIVO_TEXT_FIELD(country, GetCountry),
        KIVO_TEXT_FIELD(resolution, GetResolution),
        KIVO_TEXT_FIELD(location, GetLocation),
        KIVO_TEXT_FIELD(writers, GetWriters),
        KIVO_TEXT_FIELD(composers, GetComposers),
        KIVO_TEXT_FIELD(genres, GetGenres),
        KIVO_TEXT_FIELD(imdbId, GetImdbId),
        KIVO_TEXT_FIELD(dateAdded, GetDateAdded),
        KIVO_TEXT_FIELD(certification, GetCertification),
        KIVO_TEXT_FIELD(season, GetSeasonInfo),
        KIVO_TEXT_FIELD(trailer, GetTrailer),
        KIVO_TEXT_FIELD(lastPlayed, GetLastPlayed),
        KIVO_TEXT_FIELD(tomatoesLink, GetTomatoesLink),
        KIVO_TEXT_FIELD(tmdbId, GetTmdbId),
        KIVO_TEXT_FIELD(audioFormats, GetAudioFormats),
        KIVO_TEXT_FIELD(audioLanguages, GetAudioLanguages),
        KIVO_TEXT_FIELD(customNumber, GetCustomNumber),
        KIVO_TEXT_FIELD(awards, GetAwardCode),
        KIVO_TEXT_FIELD(cast, GetCast),
        KIVO_TEXT_FIELD(characters, GetCharacters),
        KIVO_TEXT_FIELD(plot, GetPlot),
        KIVO_TEXT_FIELD(tagline, GetTagline),
        KIVO_TEXT_FIELD(tags, GetTags),
        KIVO_TEXT_FIELD(webLink, GetWebLink),
        KIVO_TEXT_FIELD(comments, GetComments),
        KIVO_TEXT_FIELD(spokenLanguages, GetSpokenLanguages),
        KIVO_TEXT_FIELD(subtitleLanguages, GetSubtitleLanguages),
        KIVO_TEXT_FIELD(eanUpc, GetEanUpc),
        KIVO_TEXT_FIELD(customField1, GetCustomField1),
        KIVO_TEXT_FIELD(customField2, GetCustomField2),
        KIVO_TEXT_FIELD(extraText, GetExtraText),
        KIVO_NUMBER_FIELD(collectionId, GetCollectionId),
        KIVO_NUMBER_FIELD(runningTime, GetRunningTime),
        KIVO_NUMBER_FIELD(videoFormat, GetVideoFormat),
        KIVO_NUMBER_FIELD(aspectRatio, GetAspectRatio),
        KIVO_NUMBER_FIELD(version, GetVersion),
        KIVO_NUMBER_FIELD(flags, GetCollectionFlags),
        KIVO_NUMBER_FIELD(discCount, GetDiscCount),
        KIVO_NUMBER_FIELD(colorAndFrameRate, GetColorAndFrameRate),
        KIVO_NUMBER_FIELD(videoSystem, GetVideoSystem),
        KIVO_NUMBER_FIELD(region, GetRegion),
        KIVO_NUMBER_FIELD(top250, GetTop250),
        KIVO_NUMBER_FIELD(price, GetPrice),
        KIVO_NUMBER_FIELD(imdbRating, GetImdbRating),
        KIVO_NUMBER_FIELD(userRating, GetUserRating),
        KIVO_NUMBER_FIELD(medium, GetMedium),
        KIVO_NUMBER_FIELD(caseType, GetCaseType),
        KIVO_NUMBER_FIELD(source, GetSource),
        KIVO_NUMBER_FIELD(features, GetFeatureFlags),
        KIVO_NUMBER_FIELD(imdbVotes, GetImdbVotes),
        KIVO_NUMBER_FIELD(fileSize, GetFileSize),
        KIVO_NUMBER_FIELD(scores, GetScores),
    };
    return fields;
}
#undef KIVO_TEXT_FIELD
#undef KIVO_NUMBER_FIELD

bool FieldDiffers(const FieldExchange& field, const MovieEditorModel& edited,
                  const MovieEditorModel& stored)
{
    if (field.textColumn)
        return field.getText(edited) != field.getText(stored);
    return field.getNumber(edited) != field.getNumber(stored);
}
} // namespace

void SetNfoFileWriter(std::function<void(int movie)> writer)
{
    NfoWriter() = std::move(writer);
}

MovieEditorModel::MovieEditorModel()
    : m_tables(BuildComboTables())
{
    m_comboRows.fill(-1);
    EditorCollectionToSelect = -1;
    ClearFields();
}

// --- Combos ---

void MovieEditorModel::ShowComboValue(EditorCombo combo, qint32 value)
{
    m_comboRows[Slot(combo)] = RowOfValue(combo, Rows(combo), value);
    m_unmatched[Slot(combo)] = value;
}

qint32 MovieEditorModel::ComboValue(EditorCombo combo) const
{
    const int row = ComboRowOf(combo);
    return row >= 0 ? ValueOfRow(Rows(combo), row) : m_unmatched[Slot(combo)];
}

// --- Identity ---

void MovieEditorModel::SetMovieIndex(int movie)
{
    m_movieIndex = movie;
    m_rowCount = GetRowCount();
    for (int row = 0; row < m_rowCount; ++row) {
        if (GetMovieOfRow(row) == movie) {
            m_row = row;
            break;
        }
    }
}

void MovieEditorModel::NoteAddedMovie(int movie, bool reusedSlot)
{
    m_addedMovies.append(movie);
    m_addedReusedSlot.append(reusedSlot ? 1 : 0);
}

void MovieEditorModel::NoteEditedMovie(int movie)
{
    m_editedMovies.append(movie);
}

// --- Fields ---

void MovieEditorModel::SetAlsoKnownAs(const QString& text)
{
    m_akaTag.clear();
    if (text.size() >= 2 && text[0] == QChar('#'))
        m_akaTag = text.left(text[1] == QChar('L') ? 3 : 2);
    QString shown = text;
    FormatAlsoKnownAs(shown, false);
    SetText(AlsoKnownAs, shown);
}

QString MovieEditorModel::GetAlsoKnownAs() const
{
    QString text = Text(AlsoKnownAs);
    if ((text.size() >= 2 && text[0] == QChar('#')) || m_akaTag.isEmpty())
        return text;
    const qsizetype open = text.lastIndexOf(QChar('('));
    if (open >= 0)
        text.truncate(std::max<qsizetype>(open - 1, 0));
    return m_akaTag + text;
}

void MovieEditorModel::SetCollectionId(qint32 id)
{
    m_initialCollectionId = id;
    ChangeCollectionId(id);
}

void MovieEditorModel::ChangeCollectionId(qint32 id)
{
    m_collectionId = id;
    SetText(CollectionName, id == -1 ? QString() : GetCollectionName(id));
}

void MovieEditorModel::SetDirectors(const QString& ids)
{
    m_directors = ids;
    SetText(DirectorsText, DirectorIdsToText(ids, false));
}

void MovieEditorModel::SetWriters(const QString& ids)
{
    m_writers = ids;
    SetText(WritersText, WriterIdsToText(ids, false));
}

void MovieEditorModel::SetComposers(const QString& ids)
{
    m_composers = ids;
    SetText(ComposersText, ComposerIdsToText(ids, false));
}

void MovieEditorModel::SetRunningTime(qint32 minutes)
{
    if (minutes == 0) {
        SetText(Minutes, QString());
        SetText(Hours, QString());
        SetText(MinutesPart, QString());
        return;
    }
    SetText(Minutes, QString::number(minutes));
    SetText(Hours, QString::number(minutes / 60));
    // The minutes part is shown for any number of hours, so that reading
    // back never loses it.
    SetText(MinutesPart, QString::number(minutes % 60));
}

qint32 MovieEditorModel::GetRunningTime() const
{
    if (Settings().ShowDurationInHoursMinutes)
        return TextToInt(Text(Hours)) * 60 + TextToInt(Text(MinutesPart));
    return TextToInt(Text(Minutes));
}

void MovieEditorModel::SetCountry(const QString& country)
{
    m_country = country;
    SetText(Country, CountryDisplayName(country));
}

void MovieEditorModel::CountryEdited()
{
    m_country = Text(Country);
    const int country = FindCountryByTypedName(m_country);
    if (country >= 0)
        m_country = QChar('#') + CountryCodes[country].toString();
}

void MovieEditorModel::SetVideoFormat(qint32 value)
{
    ShowComboValue(EditorCombo::BitDepth, value / 10000);
    ShowComboValue(EditorCombo::Container, (value % 10000) / 100 * 100);
    ShowComboValue(EditorCombo::Codec, value % 100);
}

qint32 MovieEditorModel::GetVideoFormat() const
{
    return ComboValue(EditorCombo::BitDepth) * 10000 + ComboValue(EditorCombo::Container)
           + ComboValue(EditorCombo::Codec);
}

void MovieEditorModel::SetAspectRatio(qint32 code)
{
    ShowComboValue(EditorCombo::AspectRatio, code);
}

qint32 MovieEditorModel::GetAspectRatio() const
{
    const int row = ComboRowOf(EditorCombo::AspectRatio);
    return row >= 0 ? ValueOfRow(Rows(EditorCombo::AspectRatio), row) : 0;
}

void MovieEditorModel::SetVersion(qint32 version)
{
    ShowComboValue(EditorCombo::Version, version);
}

qint32 MovieEditorModel::GetVersion() const
{
    return ComboValue(EditorCombo::Version);
}

void MovieEditorModel::SetCollectionFlags(quint32 flags)
{
    for (const FeatureBox& box : kFlagBoxes)
        SetChecked(box.control, (flags & box.bit) != 0);
    SetText(PlayCount, QString::number(flags >> kWatchShift));
}

quint32 MovieEditorModel::GetCollectionFlags() const
{
    quint32 flags = 0;
    for (const FeatureBox& box : kFlagBoxes)
        if (Checked(box.control))
            flags |= box.bit;
    const qint32 watched = TextToInt(Text(PlayCount));
    return flags + (watched > 0 ? static_cast<quint32>(watched) << kWatchShift : 0);
}

void MovieEditorModel::SetDiscCount(qint32 count)
{
    SetText(DiscCount, QString::number(count));
}

qint32 MovieEditorModel::GetDiscCount() const
{
    return TextToInt(Text(DiscCount));
}

void MovieEditorModel::SetColorAndFrameRate(qint32 value)
{
    ShowComboValue(EditorCombo::FrameRate, value / 100);
    ShowComboValue(EditorCombo::Colour, value % 100);
}

qint32 MovieEditorModel::GetColorAndFrameRate() const
{
    return ComboValue(EditorCombo::FrameRate) * 100 + ComboValue(EditorCombo::Colour);
}

void MovieEditorModel::SetGenres(const QString& codes)
{
    m_genres = codes;
    SetText(GenresText, GenreCodesToText(codes));
    SetChecked(TVSeries, codes.contains(TVSeriesGenreCode));
}

void MovieEditorModel::ChangeGenres(const QString& codes)
{
    m_genres = codes;
    SetText(GenresText, GenreCodesToText(codes));
}

QString MovieEditorModel::GetGenres() const
{
    QString codes = m_genres;
    codes.remove(TVSeriesGenreCode);
    if (Checked(TVSeries))
        codes += TVSeriesGenreCode;
    return codes;
}

void MovieEditorModel::SetTop250(qint32 position)
{
    m_top250 = position;
    SetText(Top250Text, position <= 0 ? GetText(SharedText::No) : QString::number(position));
}

void MovieEditorModel::SetDateAddedValue(const QString& date)
{
    m_dateAdded = date;
    SetText(DateAdded, FormatDateText(date, true));
}

void MovieEditorModel::SetLastPlayedValue(const QString& date)
{
    m_lastPlayed = date;
    SetText(LastPlayed, FormatDateText(date, true));
}

void MovieEditorModel::SetSeasonInfo(const QString& season)
{
    m_seasons = GetDelimitedField(season, 0, QChar('@'));
    ShowComboValue(EditorCombo::Status, TextToInt(GetDelimitedField(season, 1, QChar('@'))));
    m_episodeCount = TextToInt(GetDelimitedField(season, 2, QChar('@')));
    SetText(SeasonLabel, FormatSeasonText(m_seasons));
}

QString MovieEditorModel::GetSeasonInfo() const
{
    return m_seasons + QChar('@') + QString::number(ComboValue(EditorCombo::Status)) + QChar('@')
           + QString::number(m_episodeCount);
}

void MovieEditorModel::SetPrice(qint32 cents)
{
    QString text = QString::asprintf("%0.2f", cents / 100.0);
    if (!MonetaryDecimalPoint.isEmpty())
        text.replace(QChar('.'), MonetaryDecimalPoint);
    SetText(Price, text);
}

qint32 MovieEditorModel::GetPrice() const
{
    QString text = Text(Price);
    if (!MonetaryDecimalPoint.isEmpty())
        text.replace(MonetaryDecimalPoint, QStringLiteral("."));
    return static_cast<qint32>((TextToDouble(text) + 0.00001) * 100);
}

QString MovieEditorModel::GetTrailer() const
{
    QString text = Text(Trailer);
    text.remove(QStringLiteral("https://"));
    text.remove(QStringLiteral("http://"));
    return text;
}

void MovieEditorModel::SetAudioStreams(const QString& formats, const QString& languages)
{
    m_audioFormats = formats;
    m_audioLanguages = languages;
    SetText(AudioStreamsText, FormatStreamList(formats, languages));
}

void MovieEditorModel::SetAwardCode(const QString& code)
{
    m_awardCode = code;
    SetText(AwardsText, FormatAwards(code));
}

void MovieEditorModel::SetCast(const QString& cast)
{
    m_castIds.clear();
    if (!cast.isEmpty())
        SplitToIdArray(cast, m_castIds, QChar(','));
}

QString MovieEditorModel::GetCast() const
{
    return JoinIds(m_castIds, QChar(','));
}

void MovieEditorModel::SetCharacters(const QString& characters)
{
    m_characterNames.clear();
    if (!characters.isEmpty())
        SplitText(characters, m_characterNames, QChar('|'));
}

QString MovieEditorModel::GetCharacters() const
{
    return JoinTexts(m_characterNames, QChar('|'));
}

QString MovieEditorModel::GetPlot() const
{
    return WithoutLineBreakForms(Text(Plot));
}

QString MovieEditorModel::GetTagline() const
{
    return WithoutLineBreakForms(Text(Tagline));
}

QString MovieEditorModel::GetComments() const
{
    return WithoutLineBreakForms(Text(Comments));
}

void MovieEditorModel::SetImdbRating(qint32 tenths)
{
    m_imdbRating = tenths;
    ShowRatingTexts();
}

void MovieEditorModel::SetImdbVotes(qint32 votes)
{
    m_imdbVotes = votes;
    ShowRatingTexts();
}

void MovieEditorModel::ShowRatingTexts()
{
    const bool fromTmdbSite = m_imdbRating < kTmdbRatingOffset;
    m_imdbBarValue = fromTmdbSite ? m_imdbRating : m_imdbRating - kTmdbRatingOffset;
    m_imdbBarGreen = !m_tmdbId.isEmpty() && fromTmdbSite;
    SetText(ImdbRatingText, FormatRating(m_imdbBarValue / 10.0, false, m_imdbVotes));
}

void MovieEditorModel::SetUserRating(qint32 tenths)
{
    m_userBarValue = tenths;
    SetText(UserRatingText, FormatRating(tenths / 10.0, false, 0));
}

void MovieEditorModel::SetSource(qint32 value)
{
    ShowComboValue(EditorCombo::Cinema, value / 100000);
    ShowComboValue(EditorCombo::Service, (value % 100000) / 100);
    ShowComboValue(EditorCombo::Source, value % 100000 % 100);
}

qint32 MovieEditorModel::GetSource() const
{
    return ComboValue(EditorCombo::Cinema) * 100000 + ComboValue(EditorCombo::Service) * 100
           + ComboValue(EditorCombo::Source);
}

void MovieEditorModel::SetFeatureFlags(quint32 features)
{
    for (const FeatureBox& box : kFeatureBoxes)
        SetChecked(box.control, (features & box.bit) != 0);
    SelectComboRow(EditorCombo::Hdr, HdrRowOfFeatures(features));
}

quint32 MovieEditorModel::GetFeatureFlags() const
{
    quint32 features = 0;
    for (const FeatureBox& box : kFeatureBoxes)
        if (Checked(box.control))
            features |= box.bit;
    if (!m_subtitleLanguages.isEmpty())
        features |= kSubtitlesBit;
    return features | HdrBitOfRow(ComboRowOf(EditorCombo::Hdr));
}

void MovieEditorModel::SetSpokenLanguages(const QString& codes)
{
    m_spokenLanguages = codes;
    SetText(SpokenLanguagesText, LanguageCodesToText(codes));
}

void MovieEditorModel::SetSubtitleLanguages(const QString& codes)
{
    m_subtitleLanguages = codes;
    SetText(SubtitleLanguagesText, LanguageCodesToText(codes));
}

void MovieEditorModel::SetFileSize(qint32 megabytes)
{
    m_fileSize = megabytes;
    SetText(FileSize, FormatFileSize(megabytes));
}

qint32 MovieEditorModel::GetFileSize() const
{
    QString text = Text(FileSize);
    if (!DecimalPoint.isEmpty())
        text.replace(DecimalPoint, QStringLiteral("."));
    double size = TextToDouble(text);
    text = text.toLower();
    if (text.contains(QStringLiteral("gb")))
        size *= 1024;
    else if (text.contains(QStringLiteral("tb")))
        size *= 1048576;
    else if (text.contains(QStringLiteral("kb")))
        size /= 1024;
    else if (text.contains(QStringLiteral("bytes")))
        size /= 1048576;
    return static_cast<qint32>(size);
}

// --- Whole records ---

void MovieEditorModel::RecordToControls(int movie)
{
    const MovieStore& s = Store();
    m_searchIdTyped = false;
    SetTitle(s.title[movie]);
    SetAlsoKnownAs(s.alsoKnownAs[movie]);
    SetStudio(s.studio[movie]);
    SetYear(s.year[movie]);
    SetDirectors(s.directors[movie]);
    SetCountry(s.country[movie]);
    SetResolution(s.resolution[movie]);
    SetLocation(s.location[movie]);
    SetWriters(s.writers[movie]);
    SetComposers(s.composers[movie]);
    SetGenres(s.genres[movie]);
    SetImdbId(s.imdbId[movie]);
    SetDateAdded(s.dateAdded[movie]);
    SetCertification(s.certification[movie]);
    SetSeasonInfo(s.season[movie]);
    SetTrailer(s.trailer[movie]);
    SetLastPlayed(s.lastPlayed[movie]);
    SetTomatoesLink(s.tomatoesLink[movie]);
    SetTmdbId(s.tmdbId[movie]);
    SetAudioStreams(s.audioFormats[movie], s.audioLanguages[movie]);
    SetCustomNumber(s.customNumber[movie]);
    SetAwardCode(s.awards[movie]);
    SetCast(s.cast[movie]);
    SetCharacters(s.characters[movie]);
    SetPlot(s.plot[movie]);
    SetTagline(s.tagline[movie]);
    SetTags(s.tags[movie]);
    SetWebLink(s.webLink[movie]);
    SetComments(s.comments[movie]);
    SetSpokenLanguages(s.spokenLanguages[movie]);
    SetSubtitleLanguages(s.subtitleLanguages[movie]);
    SetEanUpc(s.eanUpc[movie]);
    SetCustomField1(s.customField1[movie]);
    SetCustomField2(s.customField2[movie]);
    SetExtraText(s.extraText[movie]);
    SetCollectionId(s.collectionId.Signed(movie));
    SetRunningTime(s.runningTime.Signed(movie));
    SetVideoFormat(s.videoFormat.Signed(movie));
    SetAspectRatio(s.aspectRatio.Signed(movie));
    SetVersion(s.version.Signed(movie));
    SetCollectionFlags(s.flags[movie]);
    SetDiscCount(s.discCount.Signed(movie));
    SetColorAndFrameRate(s.colorAndFrameRate.Signed(movie));
    SetVideoSystem(s.videoSystem.Signed(movie));
    SetRegion(s.region.Signed(movie));
    m_movieId = s.movieId.Signed(movie);
    SetTop250(s.top250.Signed(movie));
    SetPrice(s.price.Signed(movie));
    SetImdbRating(s.imdbRating.Signed(movie));
    SetUserRating(s.userRating.Signed(movie));
    SetMedium(s.medium.Signed(movie));
    SetCaseType(s.caseType.Signed(movie));
    SetSource(s.source.Signed(movie));
    SetFeatureFlags(s.features[movie]);
    SetImdbVotes(s.imdbVotes.Signed(movie));
    SetFileSize(s.fileSize.Signed(movie));
    SetScores(s.scores[movie]);
    SetText(SearchId, m_tmdbId.isEmpty() ? m_imdbId : m_tmdbId);
}

QStringList MovieEditorModel::ChangedFields(int movie) const
{
    MovieEditorModel stored(*this);
    stored.RecordToControls(movie);
    QStringList changed;
    for (const FieldExchange& field : ExchangedFields())
        if (FieldDiffers(field, *this, stored))
            changed.append(QString::fromLatin1(field.name));
    return changed;
}

bool MovieEditorModel::IsRecordChanged() const
{
    return m_personsDeleted || !ChangedFields(m_movieIndex).isEmpty();
}

int MovieEditorModel::ControlsToRecord(int movie)
{
    MovieStore& s = Store();
    MovieEditorModel stored(*this);
    stored.RecordToControls(movie);
    int written = 0;
    for (const FieldExchange& field : ExchangedFields()) {
        if (!FieldDiffers(field, *this, stored))
            continue;
        if (field.textColumn)
            (s.*field.textColumn)[movie] = field.getText(*this);
        else
            (s.*field.numberColumn)[movie] = field.getNumber(*this);
        ++written;
    }
    s.runningNumber[movie] = static_cast<quint32>(movie + 1);
    if (m_collectionId != m_initialCollectionId) {
        EditorResortNeeded = 1;
        EditorCollectionToSelect = m_collectionId;
    }
    ComputeCollectionWatched(movie);
    if (Settings().BrowseCreateNFO && NfoWriter() && FileExists(GetLocation()))
        NfoWriter()(movie);
    if (written > 0)
        DatabaseModified = 1;
    return written;
}

void MovieEditorModel::ClearFields()
{
    m_searchIdTyped = false;
    for (int id : {Title,     AlsoKnownAs, Studio,    Year,         Minutes,  Hours,    MinutesPart,
                   Country,   Resolution,  Location,  Certification, Trailer, CustomNumber, Plot,
                   Tagline,   WebLink,     Comments,  Price,        FileSize, EanUpc,   CustomField1,
                   CustomField2, PlayCount, LastPlayed, SearchId,   GenresText, DirectorsText,
                   WritersText, ComposersText, SpokenLanguagesText, SubtitleLanguagesText,
                   AudioStreamsText, AwardsText, SeasonLabel, Top250Text})
        SetText(id, QString());
    m_checks.clear();
    m_akaTag.clear();
    m_directors.clear();
    m_writers.clear();
    m_composers.clear();
    m_country.clear();
    m_genres.clear();
    m_imdbId.clear();
    m_tmdbId.clear();
    m_tomatoesLink.clear();
    m_lastPlayed.clear();
    m_seasons.clear();
    m_episodeCount = 0;
    m_audioFormats.clear();
    m_audioLanguages.clear();
    m_awardCode.clear();
    m_extraText.clear();
    m_castIds.clear();
    m_characterNames.clear();
    m_tags.clear();
    m_spokenLanguages.clear();
    m_subtitleLanguages.clear();
    SetText(DiscCount, QStringLiteral("1"));
    SetText(EditorId::CurrencySymbol, ::CurrencySymbol);
    m_imdbRating = 0;
    m_imdbVotes = 0;
    m_userBarValue = 0;
    m_imdbBarValue = 0;
    m_imdbBarGreen = false;
    SetText(ImdbRatingText, QStringLiteral("0/10"));
    SetText(UserRatingText, QStringLiteral("0/10"));
    m_scores = kUnknownScores;
    for (EditorCombo combo : {EditorCombo::Source, EditorCombo::Service, EditorCombo::Cinema,
                              EditorCombo::FrameRate, EditorCombo::Medium, EditorCombo::Case,
                              EditorCombo::AspectRatio, EditorCombo::Codec, EditorCombo::Container,
                              EditorCombo::BitDepth, EditorCombo::Colour, EditorCombo::VideoSystem,
                              EditorCombo::Region, EditorCombo::Hdr, EditorCombo::Status})
        ShowComboValue(combo, 0);
    ShowComboValue(EditorCombo::Version, NoEdition);
    m_fileSize = 0;
    m_top250 = 0;
    ChangeCollectionId(m_initialCollectionId);
    SetDateAddedValue(GetTodayText(false));
}

void MovieEditorModel::ApplyInitialValues()
{
    const AppSettings& set = Settings();
    SetResolution(set.DefaultResolution);
    SetLocation(set.DefaultLocation);
    ShowComboValue(EditorCombo::Source, set.DefaultSource);
    if (set.DefaultSource == StreamingSourceIndex)
        ShowComboValue(EditorCombo::Service, set.DefaultService);
    if (set.DefaultSource == MovieTheaterSourceIndex)
        ShowComboValue(EditorCombo::Cinema, 0);
    ShowComboValue(EditorCombo::Medium, set.DefaultMedia);
    ShowComboValue(EditorCombo::AspectRatio, set.DefaultAspectRatio);
    ShowComboValue(EditorCombo::Codec, set.DefaultCodec);
    ShowComboValue(EditorCombo::VideoSystem, set.DefaultSystem);
    ShowComboValue(EditorCombo::Region, set.DefaultRegion);
    ShowComboValue(EditorCombo::Case, set.DefaultCase);
    ShowComboValue(EditorCombo::Container, set.DefaultContainer);
    const quint32 seenOwnWish = static_cast<quint32>(set.DefaultSeenOwnWishList);
    SetText(PlayCount, QString());
    if (seenOwnWish & 0x1) {
        SetText(PlayCount, QStringLiteral("1"));
        SetLastPlayedValue(GetTodayText(false));
    }
    SetChecked(ShortList, (seenOwnWish & 0x8) != 0);
    SetChecked(Own, (seenOwnWish & 0x4) != 0);
    SetChecked(Favourite, (seenOwnWish & 0x20) != 0);
    SetChecked(WishList, (seenOwnWish & 0x2) != 0);
    SetSpokenLanguages(set.DefaultLanguages);
    SetAudioStreams(set.DefaultSoundTypes, set.DefaultSoundLanguages);
    SetFeatureFlags(static_cast<quint32>(set.DefaultFeatures));
    SetSubtitleLanguages(set.DefaultSubtitleLanguages);
}
