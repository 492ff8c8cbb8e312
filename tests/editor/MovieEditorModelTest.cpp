// The movie editor's record model: each field's encoding both ways, the
// combo tables, and the exchange of whole records with the store.
#include "editor/model/EditorControlIds.h"
#include "editor/model/EditorSharedState.h"
#include "editor/model/MovieEditorModel.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "tests/collection/support/DatabaseTestSupport.h"

#include <QFile>
#include <stdexcept>

namespace {
using namespace EditorId;

class MovieEditorModelTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        savedMonetary = MonetaryDecimalPoint;
        MonetaryDecimalPoint = QStringLiteral(".");
    }
    void TearDown() override
    {
        MonetaryDecimalPoint = savedMonetary;
        SetNfoFileWriter({});
        DatabaseTest::TearDown();
    }

    // Every column of every slot, for checks that nothing was written.
    static QStringList StoreDump()
    {
        QStringList dump;
        MovieStore& s = Store();
        s.ForEachTextColumn([&dump](TextColumn& column) {
            for (const QString& text : column)
                dump.append(text);
        });
        s.ForEachNumberColumn([&dump](NumberColumn& column) {
            for (quint32 value : column)
                dump.append(QString::number(value));
        });
        return dump;
    }

    QString savedMonetary;
};

TEST_F(MovieEditorModelTest, AlsoKnownAsKeepsItsKindTag)
{
    struct Case
    {
        QString stored;
        QString typed; // empty: read back untouched
        bool userEdited;
        QString expected;
    };
    const Case cases[] = {
        // A language tag of three characters and a kind tag of two survive untouched.
        {QStringLiteral("#LEDer Film"), QString(), false, QStringLiteral("#LEDer Film")},
        {QStringLiteral("#OOriginal (1999)"), QString(), false, QStringLiteral("#OOriginal (1999)")},
        // One character or no "#": no tag, back as typed.
        {QStringLiteral("#"), QString(), false, QStringLiteral("#")},
        {QStringLiteral("Plain"), QString(), false, QStringLiteral("Plain")},
        // The user typed a tagged text: unchanged.
        {QStringLiteral("#OOld"), QStringLiteral("#ENew"), false, QStringLiteral("#ENew")},
        // A display form retyped keeps the tag, the kind's name cut off.
        {QStringLiteral("#OOld"), QStringLiteral("Newer (Original)"), false, QStringLiteral("#ONewer")},
        // A change by the user drops the tag.
        {QStringLiteral("#OOld"), QStringLiteral("Other"), true, QStringLiteral("Other")},
    };
    for (const Case& c : cases) {
        MovieEditorModel model;
        model.SetAlsoKnownAs(c.stored);
        if (!c.typed.isEmpty())
            model.SetText(AlsoKnownAs, c.typed);
        if (c.userEdited)
            model.AlsoKnownAsEdited();
        EXPECT_EQ(model.GetAlsoKnownAs(), c.expected) << c.stored.toStdString();
    }
    MovieEditorModel model;
    model.SetAlsoKnownAs(QStringLiteral("#OOriginal"));
    EXPECT_NE(model.Text(AlsoKnownAs), QStringLiteral("#OOriginal")) << "shown in its display form";
}

TEST_F(MovieEditorModelTest, RunningTimeInBothForms)
{
    Settings().ShowDurationInHoursMinutes = 1;
    MovieEditorModel model;
    model.SetRunningTime(135);
    EXPECT_EQ(model.Text(Hours), QStringLiteral("2"));
    EXPECT_EQ(model.Text(MinutesPart), QStringLiteral("15"));
    EXPECT_EQ(model.GetRunningTime(), 135);
    model.SetRunningTime(0);
    for (int id : {Minutes, Hours, MinutesPart})
        EXPECT_TRUE(model.Text(id).isEmpty());
    EXPECT_EQ(model.GetRunningTime(), 0);
    // Ten hours and more keep their minutes.
    model.SetRunningTime(605);
    EXPECT_EQ(model.Text(MinutesPart), QStringLiteral("5"));
    EXPECT_EQ(model.GetRunningTime(), 605);

    Settings().ShowDurationInHoursMinutes = 0;
    model.SetText(Minutes, QStringLiteral("98 min"));
    EXPECT_EQ(model.GetRunningTime(), 98);
    model.SetText(Minutes, QStringLiteral("none"));
    EXPECT_EQ(model.GetRunningTime(), 0);
}

TEST_F(MovieEditorModelTest, FlagsGenresSeasonAndTexts)
{
    MovieEditorModel model;
    model.SetCollectionFlags(0x315);
    EXPECT_TRUE(model.Checked(Own));
    EXPECT_TRUE(model.Checked(Locked));
    EXPECT_FALSE(model.Checked(WishList));
    EXPECT_EQ(model.Text(PlayCount), QStringLiteral("3"));
    EXPECT_EQ(model.GetCollectionFlags(), 0x314u);

    model.SetGenres(QStringLiteral("AT#"));
    EXPECT_TRUE(model.Checked(TVSeries));
    model.SetChecked(TVSeries, false);
    EXPECT_EQ(model.GetGenres(), QStringLiteral("AT"));
    model.SetGenres(QStringLiteral("A#T"));
    EXPECT_EQ(model.GetGenres(), QStringLiteral("AT#"));

    model.SetSeasonInfo(QStringLiteral("S3@2@24"));
    EXPECT_EQ(model.ComboRowOf(EditorCombo::Status), 2);
    EXPECT_FALSE(model.Text(SeasonLabel).isEmpty());
    EXPECT_EQ(model.GetSeasonInfo(), QStringLiteral("S3@2@24"));
    model.SetSeasonInfo(QString());
    EXPECT_EQ(model.GetSeasonInfo(), QStringLiteral("@0@0"));

    model.SetTrailer(QStringLiteral("https://www.youtube.com/x?u=http://y"));
    EXPECT_EQ(model.GetTrailer(), QStringLiteral("www.youtube.com/x?u=y"));

    model.SetPlot(QStringLiteral("a\nb\rc\n\rd<br/>e"));
    EXPECT_EQ(model.GetPlot(), QStringLiteral("a\r\nb\r\nc\r\nd\r\ne"));

    model.SetDiscCount(3);
    EXPECT_EQ(model.GetDiscCount(), 3);
    model.SetText(DiscCount, QStringLiteral("x"));
    EXPECT_EQ(model.GetDiscCount(), 0);

    model.SetTop250(0);
    EXPECT_EQ(model.Text(Top250Text), GetText(1054));
    model.SetTop250(17);
    EXPECT_EQ(model.Text(Top250Text), QStringLiteral("17"));

    model.SetCast(QStringLiteral("0,10000001"));
    model.SetCharacters(QStringLiteral("Hero|Voice"));
    EXPECT_EQ(model.CastIds().size(), 2);
    EXPECT_EQ(model.GetCast(), QStringLiteral("0,10000001"));
    EXPECT_EQ(model.GetCharacters(), QStringLiteral("Hero|Voice"));
}

TEST_F(MovieEditorModelTest, PriceAndFileSizeFollowTheLocale)
{
    MonetaryDecimalPoint = QStringLiteral(",");
    MovieEditorModel model;
    model.SetPrice(1999);
    EXPECT_EQ(model.Text(Price), QStringLiteral("19,99"));
    EXPECT_EQ(model.GetPrice(), 1999);
    model.SetText(Price, QStringLiteral("0,29"));
    EXPECT_EQ(model.GetPrice(), 29);

    struct Case
    {
        QString typed;
        qint32 megabytes;
    };
    model.SetFileSize(1536);
    EXPECT_TRUE(model.Text(FileSize).endsWith(QStringLiteral("GB")));
    EXPECT_EQ(model.GetFileSize(), 1536);
    model.SetFileSize(1);
    EXPECT_EQ(model.Text(FileSize), QStringLiteral("1024 KB"));
    EXPECT_EQ(model.GetFileSize(), 1);
    for (const Case& c : {Case{QStringLiteral("2 TB"), 2097152}, Case{QStringLiteral("700"), 700},
                          Case{QStringLiteral("512 bytes"), 0}, Case{QString(), 0}}) {
        model.SetText(FileSize, c.typed);
        EXPECT_EQ(model.GetFileSize(), c.megabytes) << c.typed.toStdString();
    }
}

TEST_F(MovieEditorModelTest, FeaturesAndHdr)
{
    MovieEditorModel model;
    model.SetFeatureFlags(0x300);
    EXPECT_EQ(model.ComboRowOf(EditorCombo::Hdr), 1);
    EXPECT_EQ(model.GetFeatureFlags(), 0x100u);
    model.SetFeatureFlags(0x40 | 0x800);
    EXPECT_TRUE(model.Checked(DBox));
    EXPECT_EQ(model.ComboRowOf(EditorCombo::Hdr), 6);
    EXPECT_EQ(model.GetFeatureFlags(), 0x840u);
    // Bit 2 follows the subtitle languages alone.
    model.SetFeatureFlags(0x4);
    EXPECT_EQ(model.GetFeatureFlags(), 0u);
    model.SetSubtitleLanguages(QStringLiteral("E"));
    EXPECT_EQ(model.GetFeatureFlags(), 0x4u);
    for (int row = 0; row < 7; ++row) {
        model.SelectComboRow(EditorCombo::Hdr, row);
        EXPECT_EQ(HdrRowOfFeatures(model.GetFeatureFlags()), row);
    }
}

TEST_F(MovieEditorModelTest, RatingsShowTheirSource)
{
    struct Case
    {
        qint32 rating;
        bool withTmdbId;
        int shown;
        bool green;
    };
    for (const Case& c : {Case{1075, true, 75, false}, Case{68, true, 68, true}, Case{68, false, 68, false}}) {
        MovieEditorModel model;
        if (c.withTmdbId)
            model.SetTmdbId(QStringLiteral("550"));
        model.SetImdbRating(c.rating);
        EXPECT_EQ(model.ImdbBarValue(), c.shown);
        EXPECT_EQ(model.ImdbBarGreen(), c.green);
        EXPECT_TRUE(model.Text(ImdbRatingText).startsWith(QString::number(c.shown / 10.0, 'f', 1)));
        EXPECT_EQ(model.GetImdbRating(), c.rating);
    }
}

TEST_F(MovieEditorModelTest, CombosMatchTheirValues)
{
    MovieEditorModel model;
    model.SetAspectRatio(18);
    EXPECT_EQ(model.ComboRowOf(EditorCombo::AspectRatio), 3);
    model.SelectComboRow(EditorCombo::AspectRatio, 17);
    EXPECT_EQ(model.GetAspectRatio(), 3);
    model.SetAspectRatio(999999);
    EXPECT_EQ(model.ComboRowOf(EditorCombo::AspectRatio), -1);
    EXPECT_EQ(model.GetAspectRatio(), 0);

    // A value without a row shows no selection and is given back as it was.
    model.SetVideoFormat(999999);
    EXPECT_EQ(model.ComboRowOf(EditorCombo::Codec), -1);
    EXPECT_EQ(model.GetVideoFormat(), 999999);
    model.SetVideoFormat(20103);
    EXPECT_EQ(model.ComboRowOf(EditorCombo::BitDepth), 2);
    EXPECT_EQ(model.ComboRowOf(EditorCombo::Container), 1);
    EXPECT_EQ(model.ComboRowOf(EditorCombo::Codec), 3);
    EXPECT_EQ(model.GetVideoFormat(), 20103);
    model.SetColorAndFrameRate(301);
    EXPECT_EQ(model.GetColorAndFrameRate(), 301);
    model.SetMedium(40);
    EXPECT_EQ(model.ComboRowOf(EditorCombo::Medium), -1);
    EXPECT_EQ(model.GetMedium(), 40);

    Store().customTheaters[2] = QStringLiteral("Odeon");
    LanguageTable::Instance().SetEnglishText(2553, QStringLiteral("Tape"));
    MovieEditorModel withCustom;
    const qint32 word = 15 * 100000 + 3 * 100 + 13;
    withCustom.SetSource(word);
    EXPECT_EQ(withCustom.ComboRowOf(EditorCombo::Source), 13);
    const int serviceRow = withCustom.ComboRowOf(EditorCombo::Service);
    ASSERT_GE(serviceRow, 0);
    EXPECT_EQ(withCustom.Rows(EditorCombo::Service)[std::size_t(serviceRow)].value, 3);
    EXPECT_EQ(withCustom.GetSource(), word);
    LanguageTable::Instance().SetEnglishText(2553, QString());

    // The tables as the editor fills them.
    struct Count
    {
        EditorCombo combo;
        std::size_t rows;
    };
    for (const Count& c : {Count{EditorCombo::Source, 17}, Count{EditorCombo::FrameRate, 7},
                           Count{EditorCombo::Hdr, 7}, Count{EditorCombo::BitDepth, 4},
                           Count{EditorCombo::VideoSystem, 4}, Count{EditorCombo::Region, 13},
                           Count{EditorCombo::Version, 18}, Count{EditorCombo::Status, 5},
                           Count{EditorCombo::Medium, 32}, Count{EditorCombo::Case, 22},
                           Count{EditorCombo::AspectRatio, 19}, Count{EditorCombo::Codec, 18},
                           Count{EditorCombo::Container, 14}, Count{EditorCombo::Colour, 4},
                           Count{EditorCombo::Resolution, 11}})
        EXPECT_EQ(model.Rows(c.combo).size(), c.rows) << ComboControlId(c.combo);
    EXPECT_EQ(model.Rows(EditorCombo::Container)[5].value, 500);
    EXPECT_EQ(model.Rows(EditorCombo::Version)[0].value, -1);
    EXPECT_EQ(model.Rows(EditorCombo::Source)[0].text, GetText(1052));
    EXPECT_EQ(withCustom.Rows(EditorCombo::Cinema).back().text, QStringLiteral("Odeon"));
}

TEST_F(MovieEditorModelTest, ListsOfStoredMoviesCheckTheirIndex)
{
    MovieEditorModel model;
    model.NoteAddedMovie(4, true);
    model.NoteEditedMovie(2);
    EXPECT_EQ(model.GetAddedMovieCount(), 1);
    EXPECT_EQ(model.GetAddedMovie(0), 4);
    EXPECT_EQ(model.GetAddedMovieReusedSlot(0), 1);
    EXPECT_EQ(model.GetEditedMovie(0), 2);
    EXPECT_THROW(model.GetAddedMovie(1), std::invalid_argument);
    EXPECT_THROW(model.GetAddedMovieReusedSlot(-1), std::invalid_argument);
    EXPECT_THROW(model.GetEditedMovie(1), std::invalid_argument);
    EXPECT_THROW(model.RecordToControls(0), std::invalid_argument);
}

// Every fixture movie, shown and read back untouched, counts as unchanged
// and stores nothing, in both running-time forms.
TEST_F(MovieEditorModelTest, UntouchedFixtureMoviesAreUnchanged)
{
    BuildSmallStore();
    Settings().UseAddMovieDefaults = 1;
    Settings().DefaultSeenOwnWishList = 0x15;
    Settings().DefaultFeatures = 0x20004;
    AppendDefaultRecord();
    AddMovie(QStringLiteral("Long")); // default record with a title
    Store().runningTime[Store().SlotCount() - 1] = 605;
    for (int i = 0; i < Store().SlotCount(); ++i)
        Store().runningNumber[i] = quint32(i + 1);
    DatabaseModified = 0;
    const QStringList before = StoreDump();
    for (int hoursForm : {0, 1}) {
        Settings().ShowDurationInHoursMinutes = hoursForm;
        for (int i = 0; i < Store().SlotCount(); ++i) {
            MovieEditorModel model;
            model.SetMovieIndex(i);
            model.RecordToControls(i);
            EXPECT_FALSE(model.IsRecordChanged()) << i << ": " << model.ChangedFields(i).join(',').toStdString();
            EXPECT_EQ(model.ControlsToRecord(i), 0) << i;
        }
    }
    EXPECT_EQ(StoreDump(), before);
    EXPECT_EQ(DatabaseModified, 0);
}

TEST_F(MovieEditorModelTest, ChangesAreFoundAndOnlyTheyAreWritten)
{
    BuildSmallStore();
    MovieStore& s = Store();
    MovieEditorModel model;
    model.SetMovieIndex(0);
    model.RecordToControls(0);
    EXPECT_EQ(model.MovieId(), 17);
    EXPECT_EQ(model.Text(SearchId), QStringLiteral("550"));
    model.SetTitle(QStringLiteral("Renamed"));
    model.SetChecked(Menu, true);
    EXPECT_TRUE(model.IsRecordChanged());
    EXPECT_EQ(model.ChangedFields(0), (QStringList{QStringLiteral("title"), QStringLiteral("features")}));

    const QString subtitlesBefore = s.subtitleLanguages[0];
    const quint32 featuresBefore = s.features[0];
    EditorResortNeeded = 0;
    EXPECT_EQ(model.ControlsToRecord(0), 2);
    EXPECT_EQ(s.title[0], QStringLiteral("Renamed"));
    EXPECT_EQ(s.features[0], featuresBefore | 0x1 | 0x4);
    EXPECT_EQ(s.subtitleLanguages[0], subtitlesBefore);
    EXPECT_EQ(s.season[0], QStringLiteral("1")) << "unchanged fields keep their stored form";
    EXPECT_EQ(DatabaseModified, 1);
    EXPECT_EQ(EditorResortNeeded, 0);

    // A collection change is noticed for the main window.
    model.ChangeCollectionId(999998);
    model.ControlsToRecord(0);
    EXPECT_EQ(s.collectionId.Signed(0), 999998);
    EXPECT_EQ(EditorResortNeeded, 1);
    EXPECT_EQ(EditorCollectionToSelect, 999998);

    // A deleted person makes the record count as changed.
    MovieEditorModel other;
    other.SetMovieIndex(2);
    other.RecordToControls(2);
    EXPECT_FALSE(other.IsRecordChanged());
    other.SetPersonsDeleted();
    EXPECT_TRUE(other.IsRecordChanged());
}

TEST_F(MovieEditorModelTest, StoringWritesTheNfoFileOnlyBesideExistingMedia)
{
    BuildSmallStore();
    Settings().BrowseCreateNFO = 1;
    QList<int> written;
    SetNfoFileWriter([&written](int movie) { written.append(movie); });
    MovieEditorModel model;
    model.SetMovieIndex(2);
    model.RecordToControls(2);
    model.ControlsToRecord(2);
    const QString media = tree->path(QStringLiteral("film.mkv"));
    QFile file(media);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    model.SetLocation(media);
    model.ControlsToRecord(2);
    EXPECT_EQ(written, QList<int>{2});
}

TEST_F(MovieEditorModelTest, ClearFieldsAndInitialValues)
{
    ::CurrencySymbol = QStringLiteral("€");
    MovieEditorModel model;
    model.SetCollectionId(999999);
    model.SetTitle(QStringLiteral("x"));
    model.SetFeatureFlags(0x108);
    model.SetVersion(3);
    model.ClearFields();
    EXPECT_TRUE(model.GetTitle().isEmpty());
    EXPECT_EQ(model.Text(DiscCount), QStringLiteral("1"));
    EXPECT_EQ(model.Text(EditorId::CurrencySymbol), QStringLiteral("€"));
    EXPECT_EQ(model.Text(ImdbRatingText), QStringLiteral("0/10"));
    EXPECT_EQ(model.Text(UserRatingText), QStringLiteral("0/10"));
    EXPECT_EQ(model.GetFeatureFlags(), 0u);
    EXPECT_EQ(model.GetVersion(), -1);
    EXPECT_EQ(model.GetScores(), 999999000u);
    EXPECT_EQ(model.GetCollectionId(), 999999);
    EXPECT_EQ(model.GetDateAdded(), QStringLiteral("20240515"));

    AppSettings& set = Settings();
    set.DefaultResolution = QStringLiteral("1080p");
    set.DefaultSource = 13;
    set.DefaultService = 1;
    set.DefaultMedia = 4;
    set.DefaultAspectRatio = 18;
    set.DefaultCodec = 3;
    set.DefaultContainer = 200;
    set.DefaultSeenOwnWishList = 0x1 | 0x4 | 0x20;
    set.DefaultFeatures = 0x400 | 0x2;
    set.DefaultSubtitleLanguages = QStringLiteral("G");
    model.ApplyInitialValues();
    EXPECT_EQ(model.GetResolution(), QStringLiteral("1080p"));
    EXPECT_EQ(model.GetSource(), 113);
    EXPECT_EQ(model.GetMedium(), 4);
    EXPECT_EQ(model.GetAspectRatio(), 18);
    EXPECT_EQ(model.GetVideoFormat(), 203);
    EXPECT_EQ(model.GetCollectionFlags(), 0x4u | 0x20u | 0x100u);
    EXPECT_EQ(model.GetLastPlayed(), QStringLiteral("20240515"));
    EXPECT_EQ(model.GetFeatureFlags(), 0x400u | 0x2u | 0x4u);
}
} // namespace
