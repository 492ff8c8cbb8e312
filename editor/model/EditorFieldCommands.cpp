#include "editor/model/EditorFieldCommands.h"

#include "editor/model/EditorControlIds.h"

#include "collection/DateTexts.h"
#include "collection/TextUtilities.h"
#include "scrapers/http/WebIds.h"

#include <algorithm>

using namespace EditorId;

namespace {
constexpr int kThreeDKinds[] = {SideBySide, OverUnder, TwoDAndThreeD};
constexpr int kExtrasKinds[] = {Trailers, Commentary, AlternativeEndings, CutScenes, BehindTheScenes};
constexpr int kMaxDiscs = 999;

QString DateText(const QDate& date)
{
    return QString::asprintf("%04d%02d%02d", date.year(), date.month(), date.day());
}

int WatchCount(const MovieEditorModel& model)
{
    return std::max(0, TextToInt(model.Text(PlayCount)));
}

// Watched at least once: a count of 0 becomes 1, the short list is left.
void MarkWatched(MovieEditorModel& model)
{
    if (WatchCount(model) == 0)
        model.SetText(PlayCount, QStringLiteral("1"));
    model.SetChecked(ShortList, false);
}
} // namespace

void ThreeDChanged(MovieEditorModel& model)
{
    if (!model.Checked(ThreeD))
        for (int id : kThreeDKinds)
            model.SetChecked(id, false);
}

void ExtrasChanged(MovieEditorModel& model)
{
    if (!model.Checked(Extras))
        for (int id : kExtrasKinds)
            model.SetChecked(id, false);
}

void ExtrasKindChanged(MovieEditorModel& model)
{
    bool any = false;
    for (int id : kExtrasKinds)
        any = any || model.Checked(id);
    model.SetChecked(Extras, any);
}

void TVSeriesChanged(MovieEditorModel& model)
{
    if (!model.Checked(TVSeries)) {
        model.SetText(SeasonLabel, QString());
        return;
    }
    const QString season = model.GetSeasonInfo();
    model.SetSeasonInfo(GetDelimitedField(season, 0, QChar('@')).isEmpty() ? QStringLiteral("1@0@0") : season);
}

void DateAddedPicked(MovieEditorModel& model, const QDate& date)
{
    model.SetDateAddedValue(DateText(date));
}

void LastPlayedPicked(MovieEditorModel& model, const QDate& date)
{
    model.SetLastPlayedValue(DateText(date));
    MarkWatched(model);
}

void PlayCountSpun(MovieEditorModel& model, bool up)
{
    const int before = WatchCount(model);
    const int count = std::max(0, before + (up ? 1 : -1));
    model.SetText(PlayCount, QString::number(count));
    if (before == 0 && count == 1)
        model.SetLastPlayedValue(GetTodayText(false));
    if (count == 0)
        model.SetLastPlayedValue(QString());
    else
        model.SetChecked(ShortList, false);
}

bool DiscCountSpun(MovieEditorModel& model, bool up)
{
    const int wanted = model.GetDiscCount() + (up ? 1 : -1);
    const int count = std::clamp(wanted, 0, kMaxDiscs);
    model.SetDiscCount(count);
    return count == wanted;
}

void PlayCountEdited(MovieEditorModel& model)
{
    const int count = WatchCount(model);
    model.SetText(PlayCount, QString::number(count));
    if (count == 0)
        model.SetLastPlayedValue(QString());
}

void UserRatingClicked(MovieEditorModel& model)
{
    MarkWatched(model);
}

void SwapTitleAndAlsoKnownAs(MovieEditorModel& model)
{
    const bool tagKept = model.HasAlsoKnownAsTag();
    const QString oldTitle = model.GetTitle();
    QString title = model.Text(AlsoKnownAs);
    const qsizetype open = title.indexOf(QChar('('));
    if (open >= 0)
        title.truncate(std::max<qsizetype>(open - 1, 0));
    model.SetTitle(title);
    model.SetAlsoKnownAs(!oldTitle.isEmpty() && !tagKept ? QStringLiteral("#O") + oldTitle : oldTitle);
}

void ClearIds(MovieEditorModel& model)
{
    model.SetImdbId(QString());
    model.SetTmdbId(QString());
    model.SetText(SearchId, QString());
    model.SearchIdTaken();
}

void ApplyTypedSearchId(MovieEditorModel& model, bool theMovieDb)
{
    if (!model.SearchIdTyped())
        return;
    model.SearchIdTaken();
    const QString typed = model.Text(SearchId).trimmed();
    const bool digits = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    if (typed.isEmpty()) {
        if (theMovieDb)
            model.SetTmdbId(QString());
        else
            model.SetImdbId(QString());
    } else if (IsImdbIdText(typed) && (typed.startsWith(QLatin1String("tt")) || !theMovieDb)) {
        model.SetImdbId(typed.startsWith(QLatin1String("tt")) ? typed.mid(2) : typed);
        if (theMovieDb)
            model.SetTmdbId(QString());
    } else if (theMovieDb && (digits || IsTmdbIdText(typed))) {
        model.SetTmdbId(typed);
    }
}

void PlayStarted(MovieEditorModel& model)
{
    if (model.Checked(Locked))
        return;
    model.SetText(PlayCount, QString::number(WatchCount(model) + 1));
    model.SetChecked(ShortList, false);
    model.SetLastPlayedValue(GetTodayText(false));
}
