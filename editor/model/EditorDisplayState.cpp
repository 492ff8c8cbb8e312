/*
 * Works out how the movie editor should look from the model, the settings and a few probed facts,
 * without touching a widget. ComputeEditorDisplay starts with a fresh EditorDisplayState and hands
 * it through a Builder to one step after another, each writing the entries of its controls by
 * number. A later write to the same entry wins, which is why the lock step runs last. PlaceLinkRow
 * stands apart and packs the link buttons; the two lists at the end name the controls that a lock
 * affects.
 */
#include "editor/model/EditorDisplayState.h"

#include "editor/model/EditorControlIds.h"
#include "editor/model/MovieEditorModel.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/CastTexts.h"
#include "collection/MovieStore.h"
#include "collection/NameLookups.h"
#include "collection/RecordOperations.h"
#include "collection/TextUtilities.h"
#include "media/CMediaInfo.h"
#include "media/PlayMedia.h"
#include "scrapers/http/WebIds.h"
#include "vocabulary/MediaTables.h"
#include "vocabulary/OtherTables.h"

#include <QVariantList>

using namespace EditorId;

namespace {
// The secure address of the IMDb home page, without a trailing "/".
const QString kImdbSite = QStringLiteral("https://www.imdb.com");

constexpr int kOk = 1, kOpenLocation = 3, kAddAndContinue = 4, kNext = 7, kPrevious = 8, kPlay = 12;
constexpr int kMediaInfo = 1179, kCollectionButton = 1572, kSearch = 1031, kIdLabel = 65003;
constexpr int kDetails = 1035, kStatusLabel = 1185, kStudioLabel = 1192;
// A text number for GetText, unlike the control numbers around it.
constexpr int kImdbRatingText = 1021; // "IMDb Rating:"
constexpr int kMoviePage = 128, kReviewSite = 138, kTrailerButton = 130, kWebLinkButton = 139;
constexpr int kTomatoBadge = 137, kTomatoEdit = 1554, kTomatoLabel = 1161;
constexpr int kImdbBar = 1292, kImdbLabel = 1291, kUserBar = 1295, kUserLabel = 1294;
constexpr int kMetascore = 131, kMetascoreLabel = 1170;
constexpr int kServiceLabel = 1159, kCinemaLabel = 1183;
constexpr int kMinutesLabel = 1113, kHoursLabel = 1124, kMinutesPartLabel = 1128;
constexpr int kCastScrollBar = 1498;

// The text in the TheMovieDb wording ("TMDb", or "TheMovieDb" long).
QString WithTmdbWording(QString text, bool longForm)
{
    ImdbToTmdbWording(text, longForm);
    return text;
}

// Short forms for writing into the state it refers to, which must outlive it. Each setter changes
// one property of a control and leaves the others as they were.
struct Builder
{
    EditorDisplayState& state;
    ControlDisplay& operator[](int id) { return state.controls[id]; }
    void Enable(int id, bool on) { state.controls[id].enabled = on; }
    void Show(int id, bool on) { state.controls[id].visible = on; }
    void Caption(int id, const QString& text) { state.controls[id].text = text; }
};

bool IsBarcodeSearch(const MovieEditorModel& model)
{
    return model.Text(SearchId).isEmpty() && IsEanCode(model.GetTitle());
}

void UpdateActionButtons(const MovieEditorModel& model, const EditorDisplayInputs& in, Builder& b)
{
    const bool hasTitle = !model.GetTitle().isEmpty();
    const QString location = model.GetLocation();
    const bool web = IsWebAddress(location);
    const bool bracket = StartsWithBracket(location);
    b.Enable(kOk, hasTitle);
    b.Enable(kAddAndContinue, model.AddAndContinueEnabled() && !model.EditingExisting() && hasTitle);
    b.Enable(kPlay, IsVideoFile(location) || web);
    b.Caption(kPlay, GetText(web ? 1108 : 1047));
    // A location that starts with a bracket counts as openable without a check that it exists;
    // media info accepts it likewise but also needs its program.
    b.Enable(kOpenLocation, bracket || in.locationExists);
    b.Enable(kMediaInfo, in.mediaInfoExists && (in.locationExists || bracket));
    // Stepping works on zero-based rows: with 3 rows, row 0 has no previous and row 2 no next.
    const bool stepping = model.EditMode() == 1;
    b.Enable(kPrevious, stepping && model.Row() > 0);
    b.Enable(kNext, stepping && model.Row() < model.RowCount() - 1);

    const bool hoursForm = Settings().ShowDurationInHoursMinutes != 0;
    const bool details = in.tab == 0;
    for (int id : {Minutes, kMinutesLabel})
        b.Show(id, details && !hoursForm);
    for (int id : {Hours, kHoursLabel, MinutesPart, kMinutesPartLabel})
        b.Show(id, details && hoursForm);
}

void UpdateTVSeriesControls(const MovieEditorModel& model, Builder& b)
{
    const bool series = model.Checked(TVSeries);
    for (int id : {kDetails, kStatusLabel, StatusCombo})
        b.Enable(id, series);
    b.Caption(SeasonLabel, series ? model.Text(SeasonLabel) : QString());
    b.Caption(kStudioLabel, GetText(series ? 1082 : 1081));
}

void UpdateSearchCaption(const MovieEditorModel& model, Builder& b)
{
    b.state.barcodeMode = IsBarcodeSearch(model);
    const int scraper = Settings().CurrentScraper;
    QString caption;
    if (b.state.barcodeMode) {
        caption = GetText(1169);
    } else {
        // For scraper 1 the IMDb id decides the caption, for any other the TMDb id; an id of the
        // other kind alone does not count.
        const bool hasId = scraper == 1 ? !model.GetImdbId().isEmpty() : !model.GetTmdbId().isEmpty();
        caption = GetText(hasId ? 1132 : 1102);
        if (scraper == 0)
            caption = WithTmdbWording(caption, false);
    }
    b.Caption(kSearch, caption);
    // The id is put straight after "tt", so GetImdbId has to give it without that prefix. No id
    // leaves the address empty.
    b.state.metascoreAddress = model.GetImdbId().isEmpty()
                                   ? QString()
                                   : kImdbSite + QStringLiteral("/title/tt") + model.GetImdbId()
                                         + QStringLiteral("/criticreviews");
}

void UpdateIdLabel(const MovieEditorModel& model, Builder& b)
{
    const bool tmdb = !model.GetTmdbId().isEmpty();
    // What the user types stays in the edit until a search takes it.
    if (!model.SearchIdTyped())
        b.Caption(SearchId, tmdb ? model.GetTmdbId() : model.GetImdbId());
    // With no id at all the label follows the scraper in use; otherwise it names the kind of id
    // shown, and a TMDb id goes first when both exist.
    const bool longTmdb = tmdb || (model.GetImdbId().isEmpty() && Settings().CurrentScraper == 0);
    const QString label = GetText(3256);
    b.Caption(kIdLabel, longTmdb ? WithTmdbWording(label, true) : label);
}

void UpdateLinkButtons(const MovieEditorModel& model, Builder& b)
{
    EditorDisplayState& s = b.state;
    const bool tmdb = !model.GetTmdbId().isEmpty();
    const bool moviePage = tmdb || !model.GetImdbId().isEmpty();
    s.moviePageSource = tmdb ? WebSource::Tmdb : WebSource::Imdb;
    const QString pageTooltip = GetText(SharedText::ShowMovieOnImdb);
    s.moviePageTooltip = tmdb ? WithTmdbWording(pageTooltip, false) : pageTooltip;
    // With a TMDb id, a rating of 999 gives the TMDb caption and 1000 the IMDb one.
    s.imdbBarGreen = tmdb && model.GetImdbRating() < 1000;
    b.Caption(kImdbLabel, s.imdbBarGreen ? WithTmdbWording(GetText(kImdbRatingText), false) : GetText(kImdbRatingText));

    const QString trailer = model.Text(Trailer);
    // The tests are case-sensitive and YouTube goes first. Any other text, even an empty one, gets
    // the local picture, but the button is hidden below when the text is empty.
    if (trailer.contains(QStringLiteral("youtube"))) {
        s.trailerPicture = QStringLiteral("IDP_YOUTUBE");
        s.trailerTooltip = GetText(1091);
    } else if (trailer.contains(QStringLiteral("imdb"))) {
        s.trailerPicture = QStringLiteral("IDP_TRAILER");
        s.trailerTooltip = GetText(1090);
    } else {
        s.trailerPicture = QStringLiteral("IDP_LOCAL_TRAILER");
        s.trailerTooltip = GetText(3227);
    }
    const bool tomato = Settings().ShowTomatoMeterScore != 0;
    for (int id : {kTomatoBadge, kTomatoEdit, kTomatoLabel})
        b.Show(id, tomato);
    // The flags stand in the order of LinkRowButtons, as the loop pairs them by index: movie page,
    // tomatoes, trailer, web link.
    s.linkRowShown = {moviePage, tomato && !model.GetTomatoesLink().isEmpty(), !trailer.isEmpty(),
                      !model.GetWebLink().isEmpty()};
    for (std::size_t i = 0; i < LinkRowButtons.size(); ++i)
        b.Show(LinkRowButtons[i], s.linkRowShown[i]);
}

void UpdatePictureButtons(const MovieEditorModel& model, const EditorDisplayInputs& in, Builder& b)
{
    // A read-only record keeps its pictures as well as its fields.
    const bool unlocked = !model.Checked(Locked) && !model.ReadOnly();
    const bool hasTitle = !model.GetTitle().isEmpty();
    for (int id : {1068, 1002, 1004, 1191})
        b.Enable(id, hasTitle && unlocked);
    for (int id : {1005, 1073})
        b.Enable(id, !in.coverIsDefault && unlocked);
    // Without the window, the controls below keep whatever was written before.
    if (!in.windowExists)
        return;
    for (int id : {1070, 1007})
        b.Enable(id, hasTitle && unlocked);
    for (int id : {1074, 1018})
        b.Enable(id, !in.noBackdrop && unlocked);
    b.Enable(1016, Settings().CurrentScraper == 0 && hasTitle && unlocked);
}

void ApplyLock(const MovieEditorModel& model, const EditorDisplayInputs& in, Builder& b)
{
    const bool editable = !model.ReadOnly() && !model.Checked(Locked);
    // This enables the whole list on an editable record, so the narrower rules must follow it: the
    // 3D layouts need ThreeD checked, and UpdatePictureButtons takes back picture buttons from a
    // record without a title.
    for (int id : LockedControls())
        b.Enable(id, editable);
    b.Enable(kTomatoEdit, editable); // the scores are fields of the record too
    for (int id : ReadOnlyWhenLockedEdits())
        b[id].readOnly = !editable;
    b.state.userBarClickable = editable;
    if (editable) {
        for (int id : {SideBySide, OverUnder, TwoDAndThreeD})
            b.Enable(id, model.Checked(ThreeD));
        b.Enable(kSearch, !model.GetTitle().isEmpty());
        b.Enable(kCollectionButton, model.EditingExisting() || model.InitialCollectionId() == -1);
    } else {
        b.Enable(kSearch, false);
        b.Enable(kCollectionButton, false);
    }
    UpdatePictureButtons(model, in, b);
}

void UpdateCaption(const MovieEditorModel& model, const EditorDisplayInputs& in, Builder& b)
{
    // Indexes are zero-based and shown from 1: index 4 of 20 slots ends in "(5 / 20)". The title
    // is joined outside arg, so a "%1" in it stays as it is.
    if (!model.EditingExisting())
        b.state.windowCaption = GetText(1100) + QStringLiteral(" : ") + QString::number(model.GetMovieIndex() + 1);
    else
        b.state.windowCaption = GetText(1101) + QStringLiteral(": ") + model.GetTitle()
                                + QStringLiteral(" (%1 / %2)").arg(model.GetMovieIndex() + 1).arg(in.slotCount);
}

void TabControls(const MovieEditorModel& model, Builder& b)
{
    // 0 shows the IMDb rating, 1 the user's, 2 both; any other value hides the two.
    const int ratings = Settings().ShowRatings;
    for (int id : {kImdbBar, kImdbLabel, ImdbRatingText})
        b.Show(id, ratings == 0 || ratings == 2);
    for (int id : {kUserBar, kUserLabel, UserRatingText})
        b.Show(id, ratings == 1 || ratings == 2);
    const int source = model.ComboRowOf(EditorCombo::Source);
    for (int id : {kServiceLabel, ServiceCombo})
        b.Show(id, source == StreamingSourceIndex);
    for (int id : {kCinemaLabel, CinemaCombo})
        b.Show(id, source == MovieTheaterSourceIndex);
    const bool metascore = Settings().ShowMetaScore != 0;
    b.Show(kMetascore, metascore);
    b.Show(kMetascoreLabel, metascore);
}

void CastStrip(const MovieEditorModel& model, const EditorDisplayInputs& in, Builder& b)
{
    const RowArray& cast = model.CastIds();
    const TextArray& characters = model.CharacterNames();
    const int count = cast.size();
    // The strip shows six members from here. A start that would leave slots empty at the end falls
    // back to 0, not to the last full page: of 8 members, a start of 2 shows 2 to 7, a start of 3
    // shows 0 to 5.
    int first = in.firstVisibleCast;
    if (first > count - 6)
        first = 0;
    b.state.firstVisibleCast = first;
    b.state.castScrollEnabled = count > 6;
    b.Enable(kCastScrollBar, count > 6);
    for (int k = 0; k < 6; ++k) {
        CastSlotDisplay& slot = b.state.castSlots[static_cast<std::size_t>(k)];
        const int i = first + k;
        slot.visible = k < count;
        slot.isMember = i >= 0 && i < count;
        if (!slot.isMember)
            continue;
        const qint32 id = cast[i];
        // An id at or above kVoiceRoleOffset marks a voice role; the person is what remains after
        // the offset. FormatRoleCaption below gets the full id, offset included.
        const qint64 person = id >= qint64(kVoiceRoleOffset) ? id - qint64(kVoiceRoleOffset) : id;
        if (person < 0)
            continue; // a damaged reference names nobody
        slot.name = GetActorName(person);
        if (i < characters.size())
            slot.character = FormatRoleCaption(id, characters[i]);
        const QString key = GetActorKey(person);
        slot.photoKey = key;
        // The photo key stays whole while the id is cut from it: "c123" gives "nm123", "ctmdb-55"
        // gives "tmdb-55" with TMDb as source, and "x7" gives no id, which hides the web button.
        QString idText = key.startsWith(QChar('c')) ? key.mid(1) : key;
        const bool tmdb = idText.startsWith(QStringLiteral("tmdb-"));
        if (idText.startsWith(QChar('x')))
            idText.clear();
        // A key may hold the IMDb id with or without its "nm".
        if (!idText.isEmpty() && !tmdb && !idText.startsWith(QStringLiteral("nm")))
            idText.prepend(QStringLiteral("nm"));
        slot.idText = idText;
        slot.webButtonVisible = !idText.isEmpty();
        slot.webSource = tmdb ? WebSource::Tmdb : WebSource::Imdb;
        const QString tooltip = LanguageTable::Instance().FormatText(SharedText::ShowPersonOnImdb, QStringLiteral("%s"),
                                                                     QVariantList{slot.name});
        slot.webTooltip = tmdb ? WithTmdbWording(tooltip, false) : tooltip;
    }
}
} // namespace

EditorDisplayInputs EditorDisplayInputs::Probe(const MovieEditorModel& model, int tab)
{
    // Only four inputs are filled in here. The caller sets firstVisibleCast, coverIsDefault,
    // noBackdrop and windowExists before ComputeEditorDisplay, or they keep their defaults.
    EditorDisplayInputs in;
    in.tab = tab;
    const QString location = model.GetLocation();
    in.locationExists = !location.isEmpty() && FileExists(location);
    in.mediaInfoExists = !CMediaInfo::ProgramPath().isEmpty(); // an empty setting: the one on the PATH
    in.slotCount = Store().SlotCount();
    return in;
}

EditorDisplayState ComputeEditorDisplay(const MovieEditorModel& model, const EditorDisplayInputs& inputs)
{
    EditorDisplayState state;
    Builder b{state};
    TabControls(model, b);
    UpdateActionButtons(model, inputs, b);
    UpdateTVSeriesControls(model, b);
    UpdateSearchCaption(model, b);
    UpdateIdLabel(model, b);
    UpdateLinkButtons(model, b);
    UpdateCaption(model, inputs, b);
    b.Caption(Top250Text, model.Text(Top250Text));
    CastStrip(model, inputs, b);
    // The lock goes last: it may take back what the others enabled.
    ApplyLock(model, inputs, b);
    return state;
}

std::array<QRect, 4> PlaceLinkRow(const std::array<QRect, 4>& atOpening, const std::array<bool, 4>& shown)
{
    std::array<QRect, 4> placed = atOpening;
    const int y = atOpening[0].top();
    // Packs the row leftwards from button 0, which never moves. With buttons 20 wide and button 0
    // at left 200, button 1 goes to 175 and the next shown one to 150; a hidden button takes no
    // room and keeps its old place. If button 0 is hidden, the row starts at its right edge
    // instead.
    int x = shown[0] ? atOpening[0].left() - 5 : atOpening[0].right();
    for (std::size_t i = 1; i < placed.size(); ++i) {
        if (!shown[i])
            continue;
        const int left = x - atOpening[i].width();
        placed[i].moveTo(left, y);
        x = left - 5;
    }
    return placed;
}

const std::vector<int>& LockedControls()
{
    // Picture buttons and the 3D layouts are listed too, although ApplyLock narrows them
    // afterwards. The Locked box, 1147, is left out so that a locked record can be unlocked.
    static const std::vector<int> ids = {
        1034, 1207, 1003, 1242, 1083, 1142, 1143, 1146, 1176, 1004, 1068, 1002, 1005, 1073, 1243, 5,
        1178, 1177, 9,    1164, 1044, 1014, 1086, 1087, 1096, 1088, 1090, 1403, 1117, 1119, 1120, 1256,
        1116, 1136, 1138, 1191, 1121, 1149, 1151, 1154, 1153, 1084, 1189, 1253, 1095, 1172, 1424, 1423};
    return ids;
}

const std::vector<int>& ReadOnlyWhenLockedEdits()
{
    // None of these is in LockedControls, so a lock turns them read-only and leaves their enabled
    // state alone.
    static const std::vector<int> ids = {1022, 1082, 1023, 1080, 1123, 1127, 1099, 1089,
                                         1079, 1094, 1111, 1063, 1131, 1132, 1066};
    return ids;
}
