/*
 * Builds and reads the small XML side file of a movie, and works out where it and the cover
 * picture lie beside the media. Writing runs from NfoText, whose values pass ElementValue, to
 * WriteNfoFileAt; reading runs from ReadNfoFile, which decodes the bytes, to GetNfoElement, which
 * finds a value by searching for tags and not by parsing. Locations are handled as text that may
 * use "/" or "\", and go through LocalMediaPath before the disk is touched.
 */
#include "media/NfoFile.h"

#include "app/FileHelpers.h"
#include "app/TextFileEncodings.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "media/MediaPaths.h"
#include "platform/RegularFileAccess.h"
#include "platform/picture/Picture.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// "&" goes first: done after "<" had become "&lt;", it would turn that into "&amp;lt;". Quotes
// stay as they are, so the result fits between tags but not inside an attribute.
QString EscapeXml(const QString& value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    escaped.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return escaped;
}

// Decodes the five named entities and entities by number; anything else
// that starts with "&" stays as it is.
QString UnescapeXml(const QString& value)
{
    if (!value.contains(QLatin1Char('&')))
        return value;
    static const std::pair<const char*, char16_t> named[] = {
        {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}};
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // An entity ends within ten characters of its "&"; looking no
        // further keeps a text of many "&" linear.
        const qsizetype offset =
            value[i] == QLatin1Char('&') ? QStringView(value).mid(i, 11).indexOf(QLatin1Char(';')) : -1;
        // In "Tom &amp; Al" i is 4 and offset is 4, so semicolon is 8 and the name is the 3
        // characters from 5, "amp".
        const qsizetype semicolon = offset < 0 ? -1 : i + offset;
        if (semicolon < 0) {
            out += value[i];
            continue;
        }
        const QString name = value.mid(i + 1, semicolon - i - 1);
        bool decoded = false;
        for (const auto& [entity, character] : named) {
            if (name == QLatin1String(entity)) {
                out += QChar(character);
                decoded = true;
            }
        }
        if (!decoded && name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const bool hex = name.startsWith(QLatin1String("#x")) || name.startsWith(QLatin1String("#X"));
            const uint code = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            // Zero, surrogates and numbers beyond Unicode are no characters, so "&#0;" stays as
            // text.
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                const char32_t codePoint = code;
                out += QString::fromUcs4(&codePoint, 1);
                decoded = true;
            }
        }
        // Decoding goes on after the semicolon, so a decoded "&" starts no new entity: "&amp;lt;"
        // becomes "&lt;". Otherwise only the "&" is copied and the characters after it are looked
        // at in turn.
        if (decoded)
            i = semicolon;
        else
            out += value[i];
    }
    return out;
}

// A value as one line of the file: line breaks and tabs become blanks, other
// control characters are left out.
QString SingleLine(const QString& value)
{
    QString line;
    line.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const char16_t code = c.unicode();
        if (code == u'\r' && i + 1 < value.size() && value[i + 1] == QLatin1Char('\n'))
            continue; // CR LF is one line break
        if (code == u'\r' || code == u'\n' || code == u'\t' || code == 0x2028 || code == 0x2029)
            line += QLatin1Char(' ');
        else if (code >= 0x20 && (code < 0x7F || code > 0x9F) && code != 0xFFFE && code != 0xFFFF)
            line += c; // U+FFFE and U+FFFF are no XML characters either
    }
    return line;
}

// SingleLine lets surrogates through, and a lone one has no UTF-8 form, so it is replaced before
// the file is encoded.
QString ElementValue(const QString& value)
{
    return EscapeXml(WithLoneSurrogatesReplaced(SingleLine(value)));
}

// Takes the pattern with backslashes and also tries it with slashes throughout; a text that mixes
// both within the pattern does not match, and case counts.
bool ContainsEither(const QString& text, const QString& backslashForm)
{
    QString slashForm = backslashForm;
    slashForm.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text.contains(backslashForm) || text.contains(slashForm);
}

void ReplaceEither(QString& text, const QString& backslashForm, const QString& by)
{
    QString slashForm = backslashForm;
    slashForm.replace(QLatin1Char('\\'), QLatin1Char('/'));
    text.replace(backslashForm, by);
    text.replace(slashForm, by);
}

bool EndsWithEither(const QString& text, const QString& backslashForm)
{
    QString slashForm = backslashForm;
    slashForm.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text.endsWith(backslashForm) || text.endsWith(slashForm);
}

} // namespace

QString NfoPathOfLocation(const QString& location)
{
    if (location.isEmpty())
        return QString();
    if (ContainsEither(location, QStringLiteral("\\BDMV")) || ContainsEither(location, QStringLiteral("\\VIDEO_TS"))
        || ContainsEither(location, QStringLiteral("\\index.bdmv"))) {
        // "/m/Film/VIDEO_TS/VIDEO_TS.IFO" becomes "/m/Film/VIDEO_TS.IFO" and so
        // "/m/Film/movie.nfo". The patterns take the separators on both sides, so one has to be
        // put back.
        QString path = location;
        const QString separator = location.contains(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral("\\");
        ReplaceEither(path, QStringLiteral("\\BDMV\\"), separator);
        ReplaceEither(path, QStringLiteral("\\VIDEO_TS\\"), separator);
        return JoinMediaPath(GetFolderOfPath(path), QStringLiteral("movie.nfo"));
    }
    const QString local = LocalMediaPath(location);
    if (!local.isEmpty() && IsDirectory(local))
        return JoinMediaPath(location, GetFileNameOfPath(location, true) + QStringLiteral(".nfo"));
    return ReplaceExtension(location, QStringLiteral("nfo"));
}

// `movie` is used as an index without a check, so it must be a valid slot. Title and year are
// written even when empty, each id only when there is one.
QString NfoText(int movie)
{
    const MovieStore& store = Store();
    const QString element = IsTVSeries(movie) ? QStringLiteral("tvshow") : QStringLiteral("movie");
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>") + kCrLf;
    text += QLatin1Char('<') + element + QLatin1Char('>') + kCrLf;
    text += QStringLiteral("  <title>") + ElementValue(store.title[movie]) + QStringLiteral("</title>") + kCrLf;
    text += QStringLiteral("  <year>") + ElementValue(store.year[movie]) + QStringLiteral("</year>") + kCrLf;
    // The id is stored as its digits, or already with its "tt".
    QString imdb = store.imdbId[movie];
    // "tt1234567" and "1234567" both end as "tt1234567"; a bare "tt" is empty after this and
    // writes no element.
    if (imdb.startsWith(QLatin1String("tt"), Qt::CaseInsensitive))
        imdb.remove(0, 2);
    if (!imdb.isEmpty())
        text += QStringLiteral("  <uniqueid type=\"imdb\">tt") + ElementValue(imdb) + QStringLiteral("</uniqueid>") + kCrLf;
    if (!store.tmdbId[movie].isEmpty())
        text += QStringLiteral("  <uniqueid type=\"tmdb\" default=\"true\">") + ElementValue(store.tmdbId[movie])
            + QStringLiteral("</uniqueid>") + kCrLf;
    text += QStringLiteral("</") + element + QLatin1Char('>') + kCrLf;
    return text;
}

bool WriteNfoFile(int movie)
{
    return WriteNfoFileAt(Store().location[movie], NfoText(movie));
}

bool WriteNfoFileAt(const QString& location, const QString& text)
{
    const QString target = LocalMediaPath(NfoPathOfLocation(location));
    // A location that already ends in ".nfo" can map to itself, and writing would replace the very
    // file the record names.
    if (target.isEmpty() || target == LocalMediaPath(location))
        return false;
    QString lines = text;
    // First down to LF, then up to CR LF: replacing LF alone would turn an existing CR LF into CR
    // CR LF.
    lines.replace(kCrLf, QStringLiteral("\n"));
    lines.replace(QLatin1Char('\n'), kCrLf);
    return ReplaceRegularFile(target, ToUtf8(lines));
}

bool NfoFileExists(const QString& location)
{
    const QString target = LocalMediaPath(NfoPathOfLocation(location));
    if (target.isEmpty())
        return false;
    // The direct look spares listing the folder when the name matches exactly; the listing then
    // finds "FILM.NFO" for "Film.nfo" where the file system tells case apart.
    if (FileExists(target))
        return true;
    const QFileInfo info(target);
    const QStringList names = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool ReadNfoFile(const QString& path, QString& text)
{
    // Cleared first, so a failed read leaves no earlier text with the caller.
    text.clear();
    QByteArray bytes;
    if (!ReadRegularFile(path, kMaxNfoFileBytes, bytes))
        return false;
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        text = utf16(QByteArrayView(bytes).sliced(2));
    } else {
        const bool mark = bytes.startsWith("\xEF\xBB\xBF");
        text = DecodeUtf8OrLatin1(QByteArrayView(bytes).sliced(mark ? 3 : 0));
    }
    return true;
}

QString GetNfoElement(const QString& tag, const QString& text, const QString& type)
{
    const QString start = QLatin1Char('<') + tag;
    const QString end = QStringLiteral("</") + tag;
    const QString attribute = QStringLiteral("type=\"") + type + QLatin1Char('"');
    // The first end tag and the first attribute at or after the start tag.
    // What was found for an earlier start tag is still the answer for a
    // later one as long as it does not lie before it, and -1 (none) stays
    // -1: each search goes over the text once, however many start tags are
    // never closed.
    constexpr qsizetype kNotSearched = -2;
    qsizetype h = kNotSearched;
    qsizetype a = kNotSearched;
    for (qsizetype b = text.indexOf(start); b >= 0; b = text.indexOf(start, b + 1)) {
        if (h != -1 && h < b)
            h = text.indexOf(end, b);
        if (!type.isEmpty()) {
            if (a != -1 && a < b)
                a = text.indexOf(attribute, b);
            if (a < 0 || h < 0)
                return QString(); // no later start tag can have them either
            // The attribute lies beyond this element's end tag, so it belongs to a later one.
            // Asked for "tmdb" in a text with an imdb id first, the loop passes the first
            // uniqueid, keeps a, searches h anew and returns the second value.
            if (a > h)
                continue;
        }
        const qsizetype g = text.indexOf(QLatin1Char('>'), b);
        // Without a type, a missing end tag reaches this test as h = -1, which h <= g covers.
        if (g < 0 || h <= g)
            return QString();
        return UnescapeXml(text.mid(g + 1, h - g - 1));
    }
    return QString();
}

QString CoverPathBesideMedia(const QString& location)
{
    // The lower-case copy serves only the tests; the path is cut from the location as written.
    const QString lower = location.toLower();
    if (lower.contains(QLatin1String("video_ts.ifo")) || ContainsEither(lower, QStringLiteral("\\bdmv\\"))) {
        QString folder = GetFolderOfPath(location);
        // "/m/Film/VIDEO_TS/VIDEO_TS.IFO" gives "/m/Film/cover.jpg", while "/m/Film/VIDEO_TS.IFO"
        // takes its folder's name and gives "/m/Film.jpg".
        if (EndsWithEither(folder, QStringLiteral("\\VIDEO_TS"))) {
            RemoveLastPathPart(folder);
            return JoinMediaPath(folder, QStringLiteral("cover.jpg"));
        }
        return folder + QStringLiteral(".jpg");
    }
    return ReplaceExtension(location, QStringLiteral("jpg"));
}

bool SaveCoverBesideMedia(const Picture& picture, const QString& location)
{
    const QString target = LocalMediaPath(CoverPathBesideMedia(location));
    if (location.isEmpty() || target.isEmpty() || target == LocalMediaPath(location))
        return false;
    // SaveJpeg runs on a copy, so the caller's picture stays as it is.
    Picture copy = picture;
    return copy.SaveJpeg(target);
}
