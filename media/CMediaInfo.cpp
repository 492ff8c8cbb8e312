/*
 * Runs the MediaInfo command-line program on one media file and turns its text report into the
 * numeric codes and short strings of the record. Analyse resolves the given path to a real stream
 * file, runs the program, brings the output to CR LF line ends and hands it to ParseReport, which
 * can also be called on its own with such a text. ParseReport clears the record, requires a
 * General "Format" and then fills the fields section by section. Every value is fetched through
 * FindValue, which depends on the CR LF line ends and on the report's fixed key column, so a
 * change to either must be made in both places.
 */
#include "media/CMediaInfo.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "media/MediaInfoTables.h"
#include "media/MediaPaths.h"
#include "media/PlayList.h"
#include "platform/ProgramStart.h"
#include "vocabulary/AudioFormatTables.h"
#include "vocabulary/LanguageTables.h"
#include "vocabulary/VideoTables.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <stdexcept>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Width to which the report pads a key before its colon: "Format" (6 characters) is followed by 35
// blanks and then ":".
constexpr int kKeyColumn = 41;
// Highest "#n" tried for audio and text sections. Number 0 stands for the heading without a
// number, so 32 headings are looked up per kind.
constexpr int kLastStreamNumber = 31;

// The number at the start of the text (blanks skipped), truncated.
int LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    qsizetype end = i;
    while (end < text.size() && (text[end].isDigit() || text[end] == QLatin1Char('.')))
        ++end;
    const double value = text.mid(i, end - i).toDouble();
    // Converting a double beyond the int range is undefined, hence the cap before the cast.
    return value >= 2147483647.0 ? 2147483647 : static_cast<int>(value);
}

QString BeforeFirstBlank(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

QString NumberedSection(const char* kind, int number)
{
    // 0 gives "Audio", 3 gives "Audio #3": the report numbers its headings only when there are
    // several streams of a kind.
    return number == 0 ? QString::fromLatin1(kind) : QStringLiteral("%1 #%2").arg(QLatin1String(kind)).arg(number);
}

// The report with every line end as CR LF, the last line included.
QString WithCrLfLines(const QByteArray& output)
{
    QString text = QString::fromUtf8(output);
    // Dropping every CR first makes LF and CR LF input come out the same; otherwise a CR LF line
    // would end in two CRs and FindValue would miss the headings and blank lines.
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Output that ends in a line break splits into one empty piece too many. Removing it keeps
    // empty output empty, which ParseReport then rejects.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QString result;
    for (const QString& line : std::as_const(lines))
        result += line + kCrLf;
    return result;
}

// Whole minutes of a duration, seconds dropped: "1 h 35 min" gives 1 * 60 + 35 = 95 and "45 min 10
// s" gives 45. A text with neither hours nor minutes, such as "50 s", counts as 1, so that 0 is
// left for a missing duration or one that reads as zero.
int RunningTimeOf(const QString& duration)
{
    if (duration.isEmpty())
        return 0;
    const qsizetype h = duration.indexOf(QLatin1Char('h'));
    if (h >= 0) {
        // Hours and minutes of a damaged report can pass the int range.
        const qint64 total = qint64(LeadingNumber(duration.left(h + 1))) * 60 + LeadingNumber(duration.mid(h + 1));
        return int(std::min<qint64>(total, std::numeric_limits<int>::max()));
    }
    qsizetype minutes = duration.indexOf(QLatin1String("min"));
    if (minutes < 0)
        minutes = duration.indexOf(QLatin1String("mn"));
    if (minutes >= 0)
        return LeadingNumber(duration.left(minutes));
    return 1;
}

// The largest file of the folder whose name matches the pattern without
// regard to case, by its media size in whole megabytes or by its length in
// bytes; a later file replaces the best only when it is larger. Empty when
// every size is 0.
QString LargestFileIn(const QString& folder, const QString& pattern, bool inMegabytes)
{
    // The name filter ignores case because QDir::CaseSensitive is not among the filters. The
    // entries are unsorted, so among files of equal size the winner depends on the directory's
    // order.
    const QFileInfoList entries =
        QDir(folder).entryInfoList({pattern}, QDir::Files | QDir::Hidden, QDir::Unsorted | QDir::IgnoreCase);
    QString best;
    double bestSize = 0;
    for (const QFileInfo& entry : entries) {
        // (A stream file's media size is that of its whole disc.)
        const double size = inMegabytes ? GetMediaSize(entry.filePath(), true) : double(entry.size());
        if (size > bestSize) {
            bestSize = size;
            best = entry.filePath();
        }
    }
    return best;
}

int PixelCount(QString value)
{
    // Large numbers are grouped with blanks: "1 920 pixels" becomes "1920pixels" and reads as
    // 1920, where LeadingNumber alone would stop at 1.
    value.remove(QLatin1Char(' '));
    return LeadingNumber(value);
}

} // namespace

void CMediaInfo::Reset()
{
    audioTypes.clear();
    audioLanguages.clear();
    subtitles.clear();
    resolution.clear();
    audioLanguageCodes.clear();
    audioFormatCodes.clear();
    runningTime = 0;
    hdr = 0;
    bitDepth = 0;
    container = 0;
    // 0 is a usable codec index, so -1 marks a record without a parsed report; ParseVideo never
    // leaves codec negative.
    codec = -1;
    aspectRatio = -1;
}

// The index counts the streams ParseAudio kept, not the "#n" of the report, since skipped sections
// leave no entry.
quint32 CMediaInfo::GetAudioType(int i) const
{
    if (i < 0 || i >= audioTypes.size())
        throw std::invalid_argument("audio stream index out of range");
    return audioTypes[i];
}

quint32 CMediaInfo::GetAudioLanguage(int i) const
{
    if (i < 0 || i >= audioLanguages.size())
        throw std::invalid_argument("audio stream index out of range");
    return audioLanguages[i];
}

QString CMediaInfo::ProgramPath()
{
    const QString setting = SettingsSnapshot().MediaInfoPath;
    const QString program = setting.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("mediainfo")) : setting;
    // A configured path that names no file gives an empty result; there is no fallback to the
    // program on the PATH.
    return !program.isEmpty() && FileExists(program) ? program : QString();
}

QString CMediaInfo::FailureText(const QString& path) const
{
    QString text = QStringLiteral("MediaInfo could not analyse ") + LocalMediaPath(path);
    if (status != 0)
        text += QStringLiteral(" (error %1)").arg(status);
    return text;
}

QString CMediaInfo::FileToAnalyse(const QString& path)
{
    const QString local = LocalMediaPath(path);
    const QString extension = GetFileExtension(local, true);
    // A disc's entry file holds no streams: its largest stream file is the
    // movie (a DVD's VOB files beside it, a Blu-ray's BDMV/STREAM files).
    if (extension == QLatin1String("ifo") || extension == QLatin1String("bdmv")) {
        const QString folder = GetFolderPart(local);
        const QString base = folder.isEmpty() ? QStringLiteral(".") : folder;
        const QString largest = extension == QLatin1String("ifo")
            ? LargestFileIn(base, QStringLiteral("*.VOB"), true)
            : LargestFileIn(base + QStringLiteral("/STREAM"), QStringLiteral("*.m2ts"), false);
        // Without a stream file of a size above 0 the entry file itself is analysed. An empty
        // playlist likewise falls through to its own path below.
        return largest.isEmpty() ? local : largest;
    }
    if (extension == QLatin1String("m3u")) {
        PlayList playlist;
        playlist.Load(local);
        if (playlist.GetSize() > 0)
            return LocalMediaPath(ResolvePlaylistEntry(local, playlist.GetAt(0)));
    }
    return local;
}

bool CMediaInfo::Analyse(const QString& path)
{
    // Cleared before any check, so that a failed analysis does not leave the previous file's
    // streams and codes behind.
    Reset();
    const QString file = FileToAnalyse(path);
    const QString program = ProgramPath();
    if (program.isEmpty() || file.isEmpty() || !FileExists(file))
        return false;
    // An absolute path never reads as an option, whatever its name. Under a
    // locale that is not installed the program cannot open a name outside
    // ASCII; C.UTF-8 is always there and keeps the report in English.
    const QString argument = QFileInfo(file).absoluteFilePath();
    const ProgramRun run = RunProgram(program, {argument}, m_timeoutMs, m_stop,
                                      {QStringLiteral("LC_ALL=C.UTF-8"), QStringLiteral("LANG=C.UTF-8")});
    if (!run.started) {
        // The program file exists at this point, so a failed start is told apart by its execute
        // permission: ENOEXEC when it has it, EACCES when not.
        status = QFileInfo(program).isExecutable() ? ENOEXEC : EACCES;
        return false;
    }
    // Tested before the time-out, so that a run ended by the stop flag reports ECANCELED even if
    // it also counts as unfinished.
    if (run.stopped) {
        status = ECANCELED;
        return false;
    }
    if (!run.finished) {
        status = ETIMEDOUT;
        return false;
    }
    return ParseReport(WithCrLfLines(run.output));
}

QString CMediaInfo::FindValue(const QString& report, const QString& key, const QString& section,
                              const QString& alternative)
{
    auto sectionStart = [&report](const QString& name) -> qsizetype {
        if (name.isEmpty())
            return -1;
        // "General" opens the report and has no line end before it. The other headings must fill a
        // whole line, so that a value ending in "Video" is not taken for one.
        if (name == QLatin1String("General"))
            return report.indexOf(name + kCrLf);
        return report.indexOf(kCrLf + name + kCrLf);
    };
    qsizetype start = sectionStart(section);
    if (start < 0)
        start = sectionStart(alternative);
    if (start < 0)
        return QString();
    // A blank line ends a section. For a heading other than "General", start lies on the line end
    // right before the name, so the blank line above the heading is not mistaken for the section's
    // end.
    qsizetype end = report.indexOf(kCrLf + kCrLf, start);
    if (end < 0)
        end = report.size();
    // The padding makes the key match exactly: "Format" does not find "Format version", and "ID"
    // with its 39 blanks does not find "Codec ID", which has only 33.
    const QString pattern = key + QString(std::max<qsizetype>(0, kKeyColumn - key.size()), QLatin1Char(' '))
        + QLatin1Char(':');
    const qsizetype line = report.indexOf(pattern, start);
    // The search runs on to the end of the report, so a hit beyond the section belongs to another
    // stream and is refused.
    if (line < 0 || line >= end)
        return QString();
    const qsizetype colon = report.indexOf(QLatin1String(": "), line);
    if (colon < 0)
        return QString();
    const qsizetype lineEnd = report.indexOf(kCrLf, colon);
    return report.mid(colon + 2, lineEnd < 0 ? -1 : lineEnd - colon - 2);
}

int CMediaInfo::HdrCodeFromText(const QString& text)
{
    // The order decides when a text names several formats: "SMPTE ST 2094 App 4, HDR10+" also
    // contains "HDR10" and must give 512, not 256.
    if (text.contains(QLatin1String("ST 2094")))
        return 512;
    if (text.contains(QLatin1String("Dolby Vision")))
        return 1024;
    if (text.contains(QLatin1String("HDR10")) || text.contains(QLatin1String("ST 2086")))
        return 256;
    return 0;
}

bool CMediaInfo::ParseReport(const QString& report)
{
    Reset();
    const QString general = QStringLiteral("General");
    const QString format = FindValue(report, QStringLiteral("Format"), general);
    if (format.isEmpty())
        return false;
    runningTime = RunningTimeOf(FindValue(report, QStringLiteral("Duration"), general));
    container = FindMediaInfoContainer(format);
    ParseVideo(report);
    ParseAudio(report);
    ParseSubtitles(report);
    return true;
}

void CMediaInfo::ParseVideo(const QString& report)
{
    const QString video = QStringLiteral("Video");
    const QString firstVideo = QStringLiteral("Video #1");
    // A single video stream stands under "Video", the first of several under "Video #1"; the
    // latter is used only when the former is missing.
    auto value = [&](const char* key) { return FindValue(report, QString::fromLatin1(key), video, firstVideo); };

    QString codecId = value("Codec ID");
    if (codecId.isEmpty())
        codecId = FindValue(report, QStringLiteral("ID"), firstVideo);
    // The stream's ID can carry a second notation, as in "224 (0xE0)"; only "224" is looked up.
    if (codecId.isEmpty())
        codecId = BeforeFirstBlank(value("ID"));
    codec = FindMediaInfoCodec(codecId);
    if (codec < 0)
        codec = FindMediaInfoCodec(MediaInfoVideoFormatCodecId(value("Format"), value("Format version")));
    // An unknown codec is stored as index 0.
    codec = std::max(0, codec);

    hdr = 0;
    hdrSecond = 0;
    // "Dolby Vision, Version 1.0 / SMPTE ST 2086, HDR10 compatible" splits into 1024 and 256,
    // which the pairing below turns into 0x20000. Without a "/" the second part is empty and gives
    // 0.
    const QStringList hdrParts = value("HDR format").split(QLatin1Char('/'));
    hdr = HdrCodeFromText(hdrParts.value(0));
    hdrSecond = HdrCodeFromText(hdrParts.value(1));
    const QString secondVideo = FindValue(report, QStringLiteral("HDR format"), QStringLiteral("Video #2"));
    // A second video stream with its own HDR format takes precedence over the second part of the
    // first stream's text.
    if (!secondVideo.isEmpty())
        hdrSecond = HdrCodeFromText(secondVideo);
    // The two combined codes hold in either order. Any other pair leaves hdr at the code of the
    // first part.
    if ((hdr == 256 && hdrSecond == 1024) || (hdr == 1024 && hdrSecond == 256))
        hdr = 0x20000;
    else if ((hdr == 512 && hdrSecond == 1024) || (hdr == 1024 && hdrSecond == 512))
        hdr = 0x40000;

    const QString depth = value("Bit depth");
    // Any other depth keeps the 0 set by Reset.
    if (depth.contains(QLatin1String("8 bits")))
        bitDepth = 10000;
    else if (depth.contains(QLatin1String("10 bits")))
        bitDepth = 20000;
    else if (depth.contains(QLatin1String("12 bits")))
        bitDepth = 30000;

    frameRate = FindMediaInfoFrameRate(value("Frame rate"));

    const int width = PixelCount(value("Width"));
    const int height = PixelCount(value("Height"));
    // Without a width the resolution stays empty.
    if (width != 0) {
        resolution = QStringLiteral("%1x%2").arg(width).arg(height);
        if (resolution == QLatin1String("3840x2160"))
            resolution = QStringLiteral("3840\u00D72160 (4K UHD)");
    }

    aspectRatio = FindMediaInfoAspectRatio(value("Display aspect ratio"));
}

void CMediaInfo::ParseAudio(const QString& report)
{
    for (int number = 0; number <= kLastStreamNumber; ++number) {
        const QString section = NumberedSection("Audio", number);
        auto value = [&](const char* key) { return FindValue(report, QString::fromLatin1(key), section); };
        // A stream titled exactly "Commentary" is not kept. Under a numbered heading it also ends
        // the loop, so the streams after it are not read.
        if (value("Title") == QLatin1String("Commentary")) {
            if (number == 0)
                continue;
            break;
        }
        QString codecId = value("Codec ID");
        if (codecId.isEmpty())
            codecId = BeforeFirstBlank(value("ID"));
        // This also passes over headings that do not exist, so a gap in the numbering does not end
        // the loop.
        if (codecId.isEmpty())
            continue;
        if (!HasMediaInfoAudioRow(codecId))
            codecId = MediaInfoAudioFormatCodecId(value("Format")).toString();
        int index = 0;
        // Dynamic objects decide the format whatever the codec; channels are not looked at then.
        if (!value("Number of dynamic objects").isEmpty()) {
            index = 22; // Dolby Atmos
        } else if (!codecId.isEmpty()) {
            int channels = LeadingNumber(value("Channel(s)"));
            QString streamFormat;
            if (codecId == QLatin1String("A_DTS") || codecId == QLatin1String("A_AAC-2")) {
                streamFormat = value("Format");
                const int original = LeadingNumber(value("Channel(s)_Original"));
                // For these two codecs the original channel count, when given, replaces the plain
                // one before the table lookup.
                if (original != 0)
                    channels = original;
            }
            index = FindMediaInfoAudioFormat(codecId, channels, streamFormat);
        }
        // A stream whose codec could not be named is still kept, with index 0. Type, format code,
        // language and language code are appended in the same pass, which keeps the lists
        // parallel.
        audioTypes.append(quint32(index));
        audioFormatCodes += AudioFormatCodes[index].toString();

        const QString language = value("Language");
        // A missing or unrecognised language still needs an entry, or the language list would fall
        // out of step with the types.
        int languageIndex = UnknownLanguageIndex;
        for (int i = 0; i < BuiltInLanguageCount; ++i) {
            if (!language.isEmpty() && LanguageNames[i] == language) {
                languageIndex = i;
                break;
            }
        }
        audioLanguages.append(quint32(languageIndex));
        audioLanguageCodes += LanguageCodes[languageIndex].toString();
    }
}

void CMediaInfo::ParseSubtitles(const QString& report)
{
    for (int number = 0; number <= kLastStreamNumber; ++number) {
        QString language = FindValue(report, QStringLiteral("Language"), NumberedSection("Text", number));
        const qsizetype cut = language.indexOf(QLatin1String(" / "));
        // Only the first of several names is looked up: "English / French" becomes "English".
        if (cut >= 0)
            language.truncate(cut);
        if (language.isEmpty())
            continue;
        const int index = FindEntryIndex(LanguageNames, language);
        // Unlike an audio stream, a subtitle in an unrecognised language is left out, as no other
        // list runs parallel to this one.
        if (index < 0)
            continue;
        const QString code = LanguageCodes[index].toString();
        if (!subtitles.contains(code))
            subtitles += code;
    }
}
