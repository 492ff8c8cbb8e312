/*
 * Renames the media files of movies after a template and records the new locations. For each movie
 * the fields are copied on the UI thread, the disk work runs on that copy, and the new location
 * goes back to the store on the UI thread. A name is made in a fixed order: fill the template,
 * drop empty tags, remove unusable characters, then cut to length while looking for a free suffix.
 * The media file is renamed before its companions, and a companion that fails does not undo it.
 * The rename call itself sits in one replaceable function shared by all callers.
 */
#include "media/MediaRenamer.h"

#include "app/FileHelpers.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/FieldTexts.h"
#include "collection/MovieStore.h"
#include "collection/NameLookups.h"
#include "collection/RecordOperations.h"
#include "collection/TitleTexts.h"
#include "media/MediaPaths.h"
#include "platform/RawFile.h"
#include "platform/RenameNoReplace.h"
#include "platform/UiThread.h"
#include "vocabulary/DisplayNames.h"
#include "vocabulary/MediaTables.h"

#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

// Counted in UTF-8 bytes, not characters, and covers stem, suffix and extension together: 200
// letters "é" already take 400.
constexpr int kMaxNameBytes = 255;
// The highest numbered suffix tried before the movie is given up.
constexpr int kMaxSuffix = 9999;
// A bit mask tested against the movie's features field.
constexpr quint32 kThreeDFeature = 8;

// The files of the media's base name that go with it: its NFO file, its
// subtitles and the cover picture written beside it.
const char* const kCompanionExtensions[] = {".nfo", ".srt", ".ssa", ".jpg"};

// Stands in the filled template for a tag whose text is empty, until the
// separators around it are dropped (a private-use character, taken out of
// the tags' texts).
constexpr QChar kEmptyTag(0xE000);

bool IsSeparator(QChar c)
{
    return QStringLiteral(" ,;-_.&+\u2013\u2014\u00B7").contains(c);
}

bool IsOpener(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{');
}

bool IsCloser(QChar c)
{
    return c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}');
}

// Returns a reference so that SetMediaRenameStep can replace the function in place. There is no
// lock around it, so set it while no rename is running.
MediaRenameStep& RenameStep()
{
    static MediaRenameStep step = RenameNoReplace;
    return step;
}

int Utf8Size(const QString& text)
{
    return static_cast<int>(text.toUtf8().size());
}

// A name inside a folder; a location without a folder stays a bare name.
QString InFolder(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : JoinMediaPath(folder, name);
}

// Letters match in either case. A null pointer means the letter is no tag, which the caller must
// tell apart from a tag with empty text. The result points into the arguments and is valid as long
// as they are.
const QString* TagText(QChar tag, const RenameTagValues& tags, const QString& originalName)
{
    switch (tag.toLower().unicode()) {
    case 'd': return &tags.directors;
    case 'n': return &tags.number;
    case 't': return &tags.title;
    case 'l': return &tags.alternativeTitle;
    case 'y': return &tags.year;
    case 'c': return &tags.country;
    case 'v': return &tags.version;
    case 'i': return &tags.imdbId;
    case 'm': return &tags.tmdbId;
    case 'o': return &originalName;
    case 'r': return &tags.resolution;
    case 'f': return &tags.certification;
    case 'w': return &tags.seen;
    case '3': return &tags.threeD;
    case 'a': return &tags.audio;
    case 'g': return &tags.collection;
    case 's': return &tags.source;
    default: return nullptr;
    }
}

void LogFailure(const RenameLogLine& log, const QString& from, const QString& to, int error)
{
    // All three texts go into one arg() call, which replaces the markers in a single pass; a file
    // name that contains "%2" is therefore not filled in by a later argument.
    log(QStringLiteral("ERROR: Unable to rename '%1' to '%2': %3")
            .arg(from, to, error == EEXIST ? QStringLiteral("a file of that name exists")
                                           : RawFile::SystemErrorText(error)));
}

struct Companion
{
    QString localSource;
    QString extension;
};

// The filled template with, for each character, whether it came from the
// template itself (only those can be dropped as separators).
struct FilledTemplate
{
    QString text;
    // Runs parallel to text, one flag per character, so every change made while separators are
    // still being tested must touch both.
    QVector<bool> literal;

    void add(QChar c, bool fromTemplate)
    {
        text += c;
        literal.append(fromTemplate);
    }
    void remove(qsizetype from, qsizetype count)
    {
        text.remove(from, count);
        literal.remove(from, count);
    }
    // Separators that came from a tag's own text, such as the dash in a title, do not count and
    // are kept.
    bool separatorAt(qsizetype i) const { return literal[i] && IsSeparator(text.at(i)); }
};

// Drops every empty tag with the template's separators that joined it to
// its neighbours: after an opening bracket or at the start, those that
// follow it, elsewhere those before it; then brackets left empty go.
QString DropEmptyTags(FilledTemplate filled)
{
    QString& text = filled.text;
    // Each pass removes one marker and adds none, so the loop ends.
    for (qsizetype at = text.indexOf(kEmptyTag); at >= 0; at = text.indexOf(kEmptyTag)) {
        qsizetype start = at;
        while (start > 0 && filled.separatorAt(start - 1))
            --start;
        // With an empty year, "(%Y, %C)" reaches this branch just after "(": the marker and the ",
        // " behind it go, leaving "(France)".
        if (start == 0 || (filled.literal[start - 1] && IsOpener(text.at(start - 1)))) {
            qsizetype end = at + 1;
            while (end < text.size() && filled.separatorAt(end))
                ++end;
            filled.remove(start, end - start);
            continue;
        }
        // In "%T - %C - %Y" with no country, the " - " before the marker goes and the one after it
        // stays: "Film - 1999". The blank is noted here because the removal takes it away.
        const bool blankBefore = text.mid(start, at - start).contains(QLatin1Char(' '));
        filled.remove(start, at + 1 - start);
        // "A %C(%Y)" keeps the blank that divided A from what follows.
        if (blankBefore && start < text.size() && !IsSeparator(text.at(start)) && !IsCloser(text.at(start))
            && text.at(start) != kEmptyTag) {
            // "Film %C(%Y)" without a country has become "Film(1999)" at this point and gets its
            // blank back. A following empty tag gets none, since that tag would have to remove it
            // again.
            text.insert(start, QLatin1Char(' '));
            filled.literal.insert(start, true);
        }
    }
    static const QRegularExpression emptyBrackets(QStringLiteral("\\s*(\\(\\s*\\)|\\[\\s*\\]|\\{\\s*\\})"));
    // Removing a pair can empty the one around it, so "([])" needs two rounds; eight rounds bound
    // the nesting. The flags are no longer updated from here on, as no separator test follows.
    for (int round = 0; round < 8 && text.contains(emptyBrackets); ++round)
        text.remove(emptyBrackets);
    return text;
}

} // namespace

void SetMediaRenameStep(MediaRenameStep step)
{
    // An empty function puts the default step back, so RenameStep() can be called without a check.
    RenameStep() = step ? std::move(step) : MediaRenameStep(RenameNoReplace);
}

// Copies what the rename needs, so that the caller can go on without touching the store. Must run
// where reading the store is allowed; RenameMediaFiles calls it on the UI thread.
MediaRenameInput ReadMediaRenameInput(int movie)
{
    const MovieStore& s = Store();
    MediaRenameInput input;
    input.location = s.location[movie];
    input.title = s.title[movie];
    RenameTagValues& tags = input.tags;
    tags.directors = DirectorIdsToText(s.directors[movie], false);
    tags.number = GetMovieNumberText(movie, movie + 1);
    tags.title = s.title[movie];
    tags.alternativeTitle = s.alsoKnownAs[movie];
    // Changes the copy in tags in place; the stored text is left as it is.
    FormatAlsoKnownAs(tags.alternativeTitle, true);
    tags.year = s.year[movie];
    tags.country = CountryDisplayName(s.country[movie]);
    tags.version = GetVersionText(movie);
    tags.imdbId = s.imdbId[movie];
    tags.tmdbId = s.tmdbId[movie];
    tags.resolution = s.resolution[movie];
    tags.certification = s.certification[movie];
    // Left empty for an unwatched movie, so the tag disappears from the name together with its
    // separators.
    if (IsWatched(movie))
        tags.seen = GetText(SharedText::SeenLabel);
    if (s.features[movie] & kThreeDFeature)
        tags.threeD = DisplayName(ExtrasTexts, 3);
    // The first stream stands for the movie; the test keeps at(0) from being called on an empty
    // list.
    if (!s.audioFormats[movie].isEmpty())
        tags.audio = GetAudioFormatName(s.audioFormats[movie].at(0));
    tags.collection = GetMovieCollectionName(movie);
    // The last two decimal digits select the text: 203 gives 3, while 0 or 100 gives no source.
    const int source = static_cast<int>(s.source[movie] % 100);
    if (source != 0)
        tags.source = DisplayName(SourceTexts, source);
    return input;
}

QString FillRenameTemplate(const QString& format, const RenameTagValues& tags, const QString& originalName)
{
    FilledTemplate filled;
    filled.text.reserve(format.size() * 2);
    bool anyEmpty = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // A "%" at the end or before an unknown letter falls through and is added as an ordinary
        // character; PlainRenameName removes it later.
        if (format.at(i) == QLatin1Char('%') && i + 1 < format.size()) {
            if (const QString* text = TagText(format.at(i + 1), tags, originalName)) {
                QString inserted = *text;
                // A marker inside a tag's text would be mistaken for an empty tag, so it is taken
                // out first.
                inserted.remove(kEmptyTag);
                // A text of blanks alone counts as empty too.
                if (inserted.trimmed().isEmpty()) {
                    filled.add(kEmptyTag, true);
                    anyEmpty = true;
                } else {
                    for (const QChar c : std::as_const(inserted))
                        filled.add(c, false);
                }
                ++i;
                continue;
            }
        }
        if (format.at(i) != kEmptyTag)
            filled.add(format.at(i), true);
    }
    // Without an empty tag the filled text is returned unchanged, including the separators and
    // brackets of the template.
    return anyEmpty ? DropEmptyTags(std::move(filled)) : filled.text;
}

QString PlainRenameName(const QString& filled)
{
    // Dropping "/" and "\" keeps a tag's text from naming another folder: "AC/DC: Live" becomes
    // "ACDC Live".
    static const QString kUnsafe = QStringLiteral(":/\\?*\"%><|");
    QString name;
    name.reserve(filled.size());
    for (const QChar c : filled) {
        if (kUnsafe.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F)
            continue;
        name += c;
    }
    // Trimmed after the removal, because a dropped character can leave a blank at the end, as in
    // "Film ?".
    name = name.trimmed();
    // These two names stand for folders and cannot name a file.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

QString CutToUtf8Bytes(const QString& name, int maxBytes)
{
    if (Utf8Size(name) <= maxBytes)
        return name;
    QString cut;
    int bytes = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A surrogate pair is measured and copied as one character, since half of it is not valid
        // text. With a limit of 4 bytes, "café" is cut to "caf": the "é" needs 2 bytes and only 1
        // is left.
        const qsizetype length = name.at(i).isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const QString character = name.mid(i, length);
        const int size = Utf8Size(character);
        if (bytes + size > maxBytes)
            break;
        cut += character;
        bytes += size;
        i += length - 1;
    }
    // The cut can fall just after a blank, so the result may be shorter than the limit allows.
    return cut.trimmed();
}

int MediaPartNumber(const QString& fileName)
{
    // A plain search inside the name, with lower numbers first: "Film CD2.avi" gives 2, and a name
    // holding both "cd1" and "disc2" gives 1.
    const QString lower = fileName.toLower();
    for (int part = 1; part <= 3; ++part) {
        if (lower.contains(QStringLiteral("cd%1").arg(part)) || lower.contains(QStringLiteral("disc%1").arg(part)))
            return part;
    }
    return 0;
}

// Gives the new location in its stored form, or an empty text when the media file was not renamed.
// Checks, suffix search and companion list all come before the first change on disk, so an early
// return leaves the files as they were.
QString RenameOneMediaFile(const MediaRenameInput& input, const QString& format, const RenameLogLine& log)
{
    const QString& path = input.location;
    if (path.isEmpty())
        return {};
    const QString local = LocalMediaPath(path);
    // Folder locations are passed over without a log line; missing files below do get one.
    if (!local.isEmpty() && IsDirectory(local))
        return {};
    if (local.isEmpty() || !FileExists(local)) {
        log(FormatText(4046, QStringLiteral("%s"), path));
        log(QString());
        return {};
    }

    const QString fileName = GetFileNameOfPath(path, false);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : fileName.mid(dot);
    const QString base = dot < 0 ? fileName : fileName.left(dot);
    const QString folder = GetFolderPart(path);
    const QString localFolder = GetFolderPart(local);

    const QString lower = fileName.toLower();
    // Players find a DVD or Blu-ray structure by these fixed names, so the files must keep them.
    if (lower == QLatin1String("video_ts.ifo") || lower == QLatin1String("index.bdmv")) {
        log(FormatText(4045, QStringLiteral("%s"), input.title));
        log(QString());
        return {};
    }

    QString filled = FillRenameTemplate(format, input.tags, base);
    // The part number is read from the old name, because the tags would give both discs of a film
    // the same name. The added " - CD1" is found again by the next rename.
    if (const int part = MediaPartNumber(fileName))
        filled += QStringLiteral(" - CD%1").arg(part);
    const QString name = PlainRenameName(filled);
    if (name.isEmpty()) {
        log(QStringLiteral("ERROR: The format gives no usable file name for '%1': Skipping...").arg(path));
        log(QString());
        return {};
    }

    QVector<Companion> companions;
    int longestExtension = Utf8Size(extension);
    for (const char* companionExtension : kCompanionExtensions) {
        const QString ext = QString::fromLatin1(companionExtension);
        const QString source = InFolder(localFolder, base + ext);
        // The media file can itself have one of these extensions and must not be listed as its own
        // companion.
        if (source != local && FileExists(source) && !IsDirectory(source)) {
            companions.append({source, ext});
            longestExtension = std::max(longestExtension, Utf8Size(ext));
        }
    }

    // The first suffix that leaves the media file and every companion a
    // free name; a name that a file already has counts as free for it.
    auto isFree = [](const QString& target, const QString& own) { return target == own || !FileExists(target); };
    QString stem;
    QString suffix;
    QString localTarget;
    bool found = false;
    // The media file and all its companions must be free under the same suffix, so that they keep
    // a common base name. If "Film.srt" belongs to another movie, the whole group moves on to
    // "Film (1)".
    for (int k = 0; k <= kMaxSuffix && !found; ++k) {
        suffix = k == 0 ? QString() : QStringLiteral(" (%1)").arg(k);
        // Room is kept for the longest extension, so one stem fits every file: with ".mkv" and "
        // (1)" it may have 255 - 4 - 4 = 247 bytes.
        stem = CutToUtf8Bytes(name, kMaxNameBytes - Utf8Size(suffix) - longestExtension);
        if (stem.isEmpty())
            break;
        localTarget = InFolder(localFolder, stem + suffix + extension);
        found = isFree(localTarget, local);
        for (const Companion& companion : companions)
            found = found && isFree(InFolder(localFolder, stem + suffix + companion.extension), companion.localSource);
    }
    if (!found) {
        log(QStringLiteral("ERROR: No free file name for '%1': Skipping...").arg(path));
        log(QString());
        return {};
    }

    const QString targetName = stem + suffix + extension;
    // Joined to the stored folder, so a location written with "\" keeps that style, while
    // localTarget is the path used on disk.
    const QString target = InFolder(folder, targetName);
    // Also reached with a suffix: "Film (1).mkv" stays as it is while another file holds
    // "Film.mkv".
    if (localTarget == local) {
        log(target + QStringLiteral(" is already fine: Skipping..."));
        log(QString());
        return {};
    }

    // The step returns 0 on success, else an errno value. A name taken since isFree looked can
    // still be reported here, as EEXIST.
    if (const int error = RenameStep()(local, localTarget)) {
        LogFailure(log, path, targetName, error);
        log(QString());
        return {};
    }
    for (const Companion& companion : companions) {
        const QString companionName = stem + suffix + companion.extension;
        // The media file has already moved, so a failure is logged and the loop goes on; the new
        // location must still reach the caller.
        if (const int error = RenameStep()(companion.localSource, InFolder(localFolder, companionName)))
            LogFailure(log, companion.localSource, companionName, error);
    }
    log(FormatText(4043, QStringLiteral("%s"), path) + FormatText(4044, QStringLiteral("%s"), targetName));
    log(QString());
    return target;
}

int RenameMediaFiles(const QVector<int>& movies, const QString& format, const RenameLogLine& log)
{
    int renamed = 0;
    for (const int movie : movies) {
        // Read movie by movie, right before its rename, so changes made in the store during a long
        // run are seen.
        const MediaRenameInput input = RunOnUiThreadWithResult([movie] { return ReadMediaRenameInput(movie); });
        const QString target = RenameOneMediaFile(input, format, log);
        if (target.isEmpty())
            continue;
        // The lambda borrows target, so this relies on the call returning after the lambda has
        // run. Writing the location after each rename keeps the store in step with the disk even
        // when later movies fail.
        RunOnUiThread([movie, &target] {
            Store().location[movie] = target;
            DatabaseModified = 1;
        });
        ++renamed;
    }
    return renamed;
}
