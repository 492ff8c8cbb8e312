#include "editor/model/PickerCodes.h"

#include "app/LanguageTable.h"
#include "vocabulary/AudioFormatTables.h"
#include "vocabulary/GenreTables.h"
#include "vocabulary/LanguageTables.h"

#include <QCollator>
#include <algorithm>

GenreFlags GenreFlagsOfCodes(const QString& codes)
{
    GenreFlags flags{};
    for (std::size_t i = 0; i < flags.size(); ++i)
        flags[i] = codes.contains(GenreCodes[i], Qt::CaseSensitive);
    return flags;
}

QString GenreCodesOfFlags(const GenreFlags& flags)
{
    QString codes;
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i])
            codes += GenreCodes[i];
    return codes;
}

QString FormatAwardCode(const AwardCounts& counts)
{
    const auto held = [](int count) { return std::clamp(count, 0, MaxAwardCount); };
    return QString::asprintf("O%02d%02dG%02dB%02d", held(counts.wins), held(counts.nominations), held(counts.globes),
                             held(counts.baftas));
}

int StepAwardCount(int count, bool up)
{
    return std::clamp(count + (up ? 1 : -1), 0, MaxAwardCount);
}

QString AwardCountText(int count)
{
    return count == 0 ? GetText(1094) : QString::number(count);
}

QString SeasonTextOf(int season)
{
    if (season == 0)
        return {};
    return QString::asprintf(season < 100 ? "%02d" : "%04d", season);
}

int SeasonNumberOf(const QString& text, bool specials)
{
    if (specials)
        return 0;
    int digits = 0;
    while (digits < text.size() && text[digits] >= u'0' && text[digits] <= u'9')
        ++digits;
    if (digits == 0)
        return -1;
    bool ok = false;
    const int number = text.left(digits).toInt(&ok);
    return ok ? number : -1;
}

QList<int> OfferedAudioFormats()
{
    QList<int> offered;
    for (int i = 0; i < 42; ++i)
        if (i != 16 && !AudioFormatCodes[i].isEmpty())
            offered.append(i);
    return offered;
}

bool AudioStreams::Add(int formatIndex, int languagePosition)
{
    if (!OfferedAudioFormats().contains(formatIndex) || languagePosition < 0
        || languagePosition >= LanguageBoxCount)
        return false;
    formats += AudioFormatCodes[formatIndex];
    languages += LanguageCodes[LanguagePickerOrder[languagePosition]];
    return true;
}

bool AudioStreams::Remove(int stream)
{
    if (stream < 0 || stream >= Count())
        return false;
    if (stream < formats.size())
        formats.remove(stream, 1);
    if (stream < languages.size())
        languages.remove(stream, 1);
    return true;
}

namespace {
QChar CodeOfPosition(int position)
{
    const QStringView code = LanguageCodes[LanguagePickerOrder[position]];
    return code.isEmpty() ? QChar() : code[0];
}
} // namespace

LanguageBoxes ArrangeLanguageBoxes(const std::array<QString, LanguageBoxCount>& names)
{
    LanguageBoxes boxes;
    std::vector<int> shown, hidden;
    for (int p = 0; p < LanguageBoxCount; ++p) {
        const bool silent = LanguagePickerOrder[p] == SilentLanguageIndex;
        (names[std::size_t(p)].isEmpty() || silent ? hidden : shown).push_back(p);
    }
    QCollator collator;
    std::stable_sort(shown.begin(), shown.end(), [&](int a, int b) {
        return collator.compare(names[std::size_t(a)], names[std::size_t(b)]) < 0;
    });
    boxes.shownCount = int(shown.size());
    std::size_t j = 0;
    for (const std::vector<int>* group : {&shown, &hidden})
        for (int p : *group) {
            boxes.position[j] = p;
            boxes.name[j] = names[std::size_t(p)];
            boxes.visible[j] = group == &shown;
            ++j;
        }
    return boxes;
}

LanguageBoxFlags TickedLanguageBoxes(const LanguageBoxes& boxes, const QString& codes)
{
    LanguageBoxFlags ticked{};
    for (std::size_t j = 0; j < ticked.size(); ++j) {
        const QChar code = CodeOfPosition(boxes.position[j]);
        ticked[j] = boxes.visible[j] && !code.isNull() && codes.contains(code);
    }
    return ticked;
}

QString CodesWithoutBox(const LanguageBoxes& boxes, const QString& codes)
{
    QString shownCodes;
    for (std::size_t j = 0; j < boxes.position.size(); ++j)
        if (boxes.visible[j])
            shownCodes += CodeOfPosition(boxes.position[j]);
    QString kept;
    for (QChar c : codes)
        if (c != SilentLanguageCode && !shownCodes.contains(c) && !kept.contains(c))
            kept += c;
    return kept;
}

QString LanguageCodesOfBoxes(const LanguageBoxes& boxes, const LanguageBoxFlags& ticked, const QString& kept,
                             bool silent)
{
    QString codes;
    for (std::size_t j = 0; j < ticked.size(); ++j)
        if (ticked[j] && boxes.visible[j])
            codes += CodeOfPosition(boxes.position[j]);
    codes += kept;
    if (silent)
        codes += SilentLanguageCode;
    return codes;
}
