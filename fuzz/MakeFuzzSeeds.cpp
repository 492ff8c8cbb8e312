// Writes the seed corpora and dictionaries of the fuzz targets:
//   make_fuzz_seeds <repository folder> <output folder>
// gives <output>/<target>/<seed files> and <output>/<target>.dict. The seeds
// are small files of each loader's form, made here or taken from the
// repository's test fixtures; the dictionaries hold the form's key words
// both as UTF-8 and as UTF-16 little-endian, the two encodings the loaders
// read.
#include "fuzz/SignedScriptSeed.h"
#include "tests/scrapers/support/ImdbPages.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace {

// The output folder, taken from the second argument. main must set it before the first seed
// function runs, because write and writeDictionary put it in front of every path they build: left
// empty, "text_file" would become "/text_file" at the root of the file system.
QString g_out;
// Counts what could not be read, found or written. Nothing stops at a failure, so one run reports
// as many missing fixtures as there are, and main turns a count above zero into exit code 1.
int g_failures = 0;

// Splits each UTF-16 code unit by shifting, so the result doesn't depend on the byte order of the
// machine: U+00E9 gives E9 00. A character beyond U+FFFF is two QChars and so four bytes: U+1F600
// is D83D DE00 and gives 3D D8 00 DE. No byte order mark is added; callers that want one put it in
// front.
QByteArray utf16le(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

// The same split with the high byte first, so U+00E9 gives 00 E9. The mark is again left to the
// caller.
QByteArray utf16be(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes += char(c.unicode() >> 8);
        bytes += char(c.unicode() & 0xFF);
    }
    return bytes;
}

// The marks are kept as plain bytes, apart from the encoders, so that a seed can have text without
// a mark or a mark with unusual text behind it. writeDictionary also adds all three to every
// dictionary.
const QByteArray kUtf16LEMark("\xFF\xFE", 2);
const QByteArray kUtf16BEMark("\xFE\xFF", 2);
const QByteArray kUtf8Mark("\xEF\xBB\xBF", 3);

// The form the program writes: FF FE, UTF-16LE, CR LF line ends.
QByteArray programForm(QString text)
{
    // The order of the two steps matters. Existing CR LF pairs are first reduced to LF, so that
    // the second step can't double their CR: "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    // With the second step alone the first line would end in CR CR LF. A CR with no LF behind it
    // passes through unchanged.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return kUtf16LEMark + utf16le(text);
}

// Puts one seed at <output>/<target>/<name>, making the folder when needed. A second run replaces
// files of the same name but leaves other files in the folder, so a renamed seed stays behind
// under its old name too. Names must be unique within a target, or the later seed overwrites the
// earlier one.
void write(const QString& target, const QString& name, const QByteArray& bytes)
{
    const QString folder = g_out + QLatin1Char('/') + target;
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    // The write is tried only after a successful open, and a short write counts as a failure like
    // an error result does. Empty seeds pass this test, since writing no bytes returns 0, which
    // equals their size.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "make_fuzz_seeds: cannot write %s\n", qPrintable(file.fileName()));
        ++g_failures;
    }
}

// Reads a file given relative to the repository folder, byte for byte: it is opened without text
// mode, so line ends and marks stay as stored. On failure it counts the miss and returns an empty
// array. Callers don't test for that; they still write their seed, made of whatever they add
// around the fixture, and the exit code tells that the corpus is incomplete.
QByteArray readFixture(const QString& repository, const QString& relative)
{
    QFile file(repository + QLatin1Char('/') + relative);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_fuzz_seeds: missing fixture %s\n", qPrintable(relative));
        ++g_failures;
        return QByteArray();
    }
    return file.readAll();
}

// A libFuzzer dictionary line for the bytes: "\xNN" for anything unusual.
QByteArray dictionaryEntry(const QByteArray& bytes)
{
    // The whole entry is one quoted string on a line of its own, without a name in front. As an
    // example, CR LF in UTF-16LE comes out as "\x0d\x00\x0a\x00".
    QByteArray line("\"");
    for (const char c : bytes) {
        // Plain char may be signed, and then 0xFF would be -1: it would fail the range test for
        // the wrong reason and be printed as a negative number. The unsigned value gives the two
        // digits "ff".
        const uchar u = uchar(c);
        // The quote would end the entry and the backslash would start an escape, so both are
        // written as numbers although they are printable: a quote becomes \x22 and a backslash
        // \x5c. Numbers below 16 are padded to two digits, so a line feed is \x0a and not \xa.
        if (u >= 0x20 && u < 0x7F && c != '"' && c != '\\')
            line += c;
        else
            line += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
    }
    return line + "\"\n";
}

// utf16: the words in UTF-16 too (for loaders that read both).
void writeDictionary(const QString& target, const QStringList& words, bool utf16 = true)
{
    // Each word gives one line, or two when utf16 is set: "OK" gives "OK" and "O\x00K\x00". The
    // second form is needed because the bytes of the first never occur in a row inside UTF-16
    // text, so a fuzzer could not place a whole key word there with it.
    QByteArray dictionary;
    for (const QString& word : words) {
        dictionary += dictionaryEntry(word.toUtf8());
        if (utf16)
            dictionary += dictionaryEntry(utf16le(word));
    }
    // The marks are added as raw bytes, whatever utf16 says. Passing them through the word list
    // would encode them as characters and change the bytes.
    dictionary += dictionaryEntry(kUtf16LEMark);
    dictionary += dictionaryEntry(kUtf16BEMark);
    dictionary += dictionaryEntry(kUtf8Mark);
    // The dictionary lies beside the target's folder, not in it, so it isn't taken for a seed. The
    // output folder is made here too, so this function doesn't depend on a write before it.
    QDir().mkpath(g_out);
    QFile file(g_out + QLatin1Char('/') + target + QStringLiteral(".dict"));
    // This failure is counted without a message, unlike the others. An exit code of 1 with nothing
    // on stderr therefore points to a dictionary that could not be written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(dictionary) != dictionary.size())
        ++g_failures;
}

// Seeds for reading text in any of the encodings, with the line end forms mixed in on purpose.
// Several of them are built by hand instead of through programForm, because that would turn their
// line ends into CR LF.
void textFileSeeds(const QString& repository)
{
    const QString t = QStringLiteral("text_file");
    // One text for three encodings, so that the same content can be read from UTF-8, UTF-16LE and
    // UTF-16BE. It has characters of one, two and three UTF-8 bytes, an empty line in the middle
    // and no line end after the last line.
    const QString sample = QStringLiteral("first line\r\nzweite Zeile: Grüße\r\n\r\nlast ✓ line");
    write(t, QStringLiteral("empty"), QByteArray());
    write(t, QStringLiteral("utf8-lf"), "one\ntwo\n\nthree");
    write(t, QStringLiteral("utf8-lf-final"), "one\n\nthree\n");
    write(t, QStringLiteral("utf8-mark"), kUtf8Mark + sample.toUtf8());
    // A valid four-byte character, then F8, which cannot start a UTF-8 sequence, and at the end
    // the first two bytes of a three-byte sequence, so the file stops in the middle of a
    // character.
    write(t, QStringLiteral("utf8-four-byte"), "smile \xF0\x9F\x98\x80 stray \xF8 end\r\n\xE2\x82");
    // A CR alone inside the text, a full CR LF, and a CR as the very last byte, where a reader
    // that looks for the LF behind it meets the end of the file.
    write(t, QStringLiteral("utf8-lone-cr"), "a\rb\r\nc\r");
    write(t, QStringLiteral("utf16le-crlf"), kUtf16LEMark + utf16le(sample));
    write(t, QStringLiteral("utf16le-lf"), kUtf16LEMark + utf16le(QStringLiteral("a\nb\n\nc\n")));
    // The added letter is a single byte, so the file has 2 + 10 + 1 = 13 bytes and the last UTF-16
    // unit is only half there.
    write(t, QStringLiteral("utf16le-odd"), kUtf16LEMark + utf16le(QStringLiteral("odd\r\n")) + "x");
    // A complete surrogate pair, followed by the high surrogate D800 with the letter A behind it
    // instead of its low half. The length 4 must be given because the first of these bytes is
    // zero: as a plain C string the array would be empty.
    write(t, QStringLiteral("utf16le-surrogates"),
          kUtf16LEMark + utf16le(QString::fromUtf8("\xF0\x9F\x98\x80")) + QByteArray("\x00\xD8\x41\x00", 4));
    write(t, QStringLiteral("utf16be"), kUtf16BEMark + utf16be(sample));
    // Starts with the first byte of the UTF-16LE mark, but the second is 41, the letter A, so a
    // test of the first byte alone would take it for a mark.
    write(t, QStringLiteral("partial-mark"), "\xFF\x41 not a mark\r\n");
    // E9, EF and 80 are letters and the euro sign in Windows-1252. They are not valid UTF-8 here,
    // since no continuation bytes follow them as they should.
    write(t, QStringLiteral("cp1252"), "caf\xE9 na\xEFve\r\n\x80 euro\r\n");
    write(t, QStringLiteral("config-golden"), readFixture(repository, QStringLiteral("tests/app/golden/kivo-first-run.cfg")));
    writeDictionary(t, {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r"),
                        QString::fromUtf8("\xF0\x9F\x98\x80"), QStringLiteral("\u00E9")});
}

// The settings fuzzer takes its parameters from the input's last bytes.
QByteArray withSettingsParameters(const QByteArray& file, char seed)
{
    // Twelve copies of one byte stand behind the text. Every settings seed has to go through here:
    // without them the fuzzer would take the end of the file's own text as parameters. The callers
    // pass a different value for each seed, 0 to 7, so the seeds also start from different
    // parameters.
    return file + QByteArray(12, seed);
}

// The golden files are decoded once and then written in both encodings, so a difference between
// the UTF-16 and UTF-8 seeds of one file lies in the encoding, the line ends and the parameter
// bytes, not in the settings.
void settingsStoreSeeds(const QString& repository)
{
    const QString t = QStringLiteral("settings_store");
    const QString firstRun = QString::fromUtf8(readFixture(repository, QStringLiteral("tests/app/golden/kivo-first-run.cfg")));
    const QString upgrade = QString::fromUtf8(readFixture(repository, QStringLiteral("tests/app/golden/kivo-upgrade-from-350.cfg")));
    // Each line is an edge of the format: a section name in other letter case, "Zoom" as the start
    // of "ZoomFactor", blanks around the sign, a key given twice with different values and again
    // in another section, an empty value, text where a number belongs, a number too large for 64
    // bits, and -2147483649, one below the smallest 32-bit integer. After the C++ escapes are
    // resolved, the title line holds \"quoted\" and a double backslash.
    const QString odd = QStringLiteral(
        "[SETTINGS]\n"
        "Zoom=3\n"
        "ZoomFactor =   7   \n"
        "Language = 5\n"
        "Language = 6\n"
        "Title = \"%5BA%5D \\\"quoted\\\" \\\\ back\"\n"
        "Hand = word\n"
        "Empty =\n"
        "NotANumber = x12\n"
        "Huge = 99999999999999999999\n"
        "Negative = -2147483649\n"
        "\n"
        "[ScraperOptions]\n"
        "Language = 2\n"
        "[Paths]\n"
        "DatabasePath = \"/home/user/Movies\"\n");
    write(t, QStringLiteral("empty"), withSettingsParameters(QByteArray(), 0));
    write(t, QStringLiteral("first-run"), withSettingsParameters(programForm(firstRun), 1));
    write(t, QStringLiteral("upgrade-350"), withSettingsParameters(programForm(upgrade), 2));
    write(t, QStringLiteral("first-run-utf8"), withSettingsParameters(firstRun.toUtf8(), 3));
    write(t, QStringLiteral("odd-lines"), withSettingsParameters(programForm(odd), 4));
    write(t, QStringLiteral("odd-lines-utf8-mark"), withSettingsParameters(kUtf8Mark + odd.toUtf8(), 5));
    // The same key stands twice with the same value, unlike the two Language lines of the odd
    // file, whose values differ.
    write(t, QStringLiteral("damaged-twice"),
          withSettingsParameters(programForm(QStringLiteral("[Settings]\nExportAsCSV = 1\nExportAsCSV = 1\n")), 6));
    // Section and key share one line and no line end follows, so the parameter bytes, all of value
    // 7, come directly after "Language=1".
    write(t, QStringLiteral("no-line-end"), withSettingsParameters("[Settings]Language=1", 7));
    writeDictionary(t, {QStringLiteral("[Settings]"), QStringLiteral("[ScraperOptions]"), QStringLiteral("[Defaults]"),
                        QStringLiteral("[Paths]"), QStringLiteral("[Custom Settings]"), QStringLiteral("Language"),
                        QStringLiteral("Zoom"), QStringLiteral(" = "), QStringLiteral("\r\n"), QStringLiteral("%5B"),
                        QStringLiteral("%5D"), QStringLiteral("\\\""), QStringLiteral("ExportAsCSV")});
}

// The numbers used here are those the language fuzzer asks for, so that its lookups and format
// checks meet real lines of the file from the first run. A number outside its two lists would not
// be looked up there.
void languageFileSeeds()
{
    const QString t = QStringLiteral("language_file");
    const QString dutch = QStringLiteral(
        "1000=Films // old comment\n"
        "1001=Zie http://example.test/x // c\n"
        "1011=Zie https://example.test/y\n"
        "1029=%d films gevonden\n"
        "1161=Foto's %d/%d...|tweede regel\\nderde\\tkolom   \n"
        "1167=\n"
        "1400=IMDB zoekt '%s': %d gevonden\n"
        "1200=Zoeken\n"
        "1200=Tweede\n"
        "1008=x\n"
        "1712=Pagina %d / %d %s\n"
        "4309=Automatische back-up na %d dagen: %s\n"
        "4310=Back-up %s\n"
        "2000=Engels 2100=ingesloten\n"
        "2100=Actie\n"
        "3337=Verenigde Staten\n"
        "1713=*IVO en IMDB\n"
        "1809=&Naam:\n"
        "1500=Opslaan als...\n");
    write(t, QStringLiteral("dutch-utf16"), programForm(dutch));
    // UTF-8 without a mark. Its CR LF line ends are written out here because the text doesn't pass
    // through programForm. The language in a seed's name is for people only: the fuzzer stores
    // every input as Dutch.lng.
    write(t, QStringLiteral("german-utf8"), QStringLiteral("1000=Filme\r\n2100=Äktion\r\n3337=Vereinigte Staaten\r\n").toUtf8());
    write(t, QStringLiteral("french-utf8-mark"), kUtf8Mark + QStringLiteral("1000=Films\r\n2100=Comédie\r\n").toUtf8());
    write(t, QStringLiteral("russian"), programForm(QStringLiteral("1000=Фильмы\n1029=Найдено %d фильмов\n")));
    write(t, QStringLiteral("empty"), QByteArray());
    // Besides %s and %d, which the callers use, the list has conversions that no caller in the
    // fuzzer's list asks for, such as %n and %-08.3lf. Inserted into a text, they lead to the
    // checks that a format holds no other conversion.
    writeDictionary(t, {QStringLiteral("1000="), QStringLiteral("4309="), QStringLiteral("1712="),
                        QStringLiteral("%s"), QStringLiteral("%d"), QStringLiteral("%n"), QStringLiteral("%%"),
                        QStringLiteral("%-08.3lf"), QStringLiteral("//"), QStringLiteral("http://"),
                        QStringLiteral("https://"), QStringLiteral("\\n"), QStringLiteral("\\t"), QStringLiteral("\\r"),
                        QStringLiteral("|"), QStringLiteral("*IVO"), QStringLiteral("IMDB"), QStringLiteral("\r\n")});
}

// A database file of the tests' golden notation: U+241E for the character
// 30, each line end CR LF.
QString fromNotation(QString notation)
{
    // The visible symbol stands for the record separator, which would be hard to see in a text
    // fixture. A text that already holds the real character 30 has nothing to replace, so the
    // bodies defined below can pass through here just to get their CR LF line ends, by the same
    // two steps as in programForm.
    notation.replace(QChar(0x241E), QChar(30));
    notation.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    notation.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return notation;
}

// The text after the version line of an object-form file.
QString afterVersionLine(const QString& text)
{
    // Searches for the key with its quotes and returns what follows the next CR LF, so the opening
    // brace before the version line goes too. The text must have been through fromNotation first:
    // with bare LF line ends the second search fails, and the whole text comes back, as it does
    // when there is no version key.
    const qsizetype version = text.indexOf(QStringLiteral("\"version\""));
    const qsizetype lineEnd = version < 0 ? -1 : text.indexOf(QStringLiteral("\r\n"), version);
    return lineEnd < 0 ? text : text.mid(lineEnd + 2);
}

// Every cut of the text at the start of a top-level key ("    \"").
QStringList cutsAtTopLevelKeys(const QString& text)
{
    // Four blanks followed directly by a quote mark a top-level key; deeper keys have more blanks
    // and don't match. A key on the very first line gives no cut, since no line end precedes it.
    QStringList cuts;
    qsizetype at = 0;
    while ((at = text.indexOf(QStringLiteral("\r\n    \""), at)) >= 0) {
        // Stepping over the CR LF does two things: the cut keeps its last line end and stops
        // before the key's indentation, and the next search starts behind this match, without
        // which the loop would not end. From two lines with the keys "a" and "b" comes one cut,
        // the complete line of "a".
        at += 2;
        cuts.append(text.left(at));
    }
    return cuts;
}

// One list for all three database targets, so it mixes the quoted keys of the object form with the
// section names of the sectioned form. It also has the separator characters 29 and 30, the markers
// that stand for special characters, and values at limits, such as 2147483648, one more than the
// largest signed 32-bit integer.
const QStringList kDatabaseWords = {
    QStringLiteral("\"version\": "), QStringLiteral("\"custom-genres\": "), QStringLiteral("\"custom-languages\": "),
    QStringLiteral("\"custom-services\": "), QStringLiteral("\"custom-versions\": "),
    QStringLiteral("\"custom-theaters\": "), QStringLiteral("\"collections\": ["), QStringLiteral("\"groups\": ["),
    QStringLiteral("\"tags\": ["), QStringLiteral("\"movies\": ["), QStringLiteral("\"actors\": ["),
    QStringLiteral("\"directors\": ["), QStringLiteral("\"writers\": ["), QStringLiteral("\"composers\": ["),
    QStringLiteral("\"title\": "), QStringLiteral("\"year\": "), QStringLiteral("\"genres\": "),
    QStringLiteral("\"audio\": "), QStringLiteral("\"cast\": "), QStringLiteral("\"plot\": "),
    QStringLiteral("\"tagline\": "), QStringLiteral("\"comments\": "), QStringLiteral("\"loaned\": "),
    QStringLiteral("\"rating\": "), QStringLiteral("\"custom-fields\": "), QStringLiteral("\"name\": "),
    QStringLiteral("\"id\": "), QStringLiteral("\"color\": "), QStringLiteral("\"sort-string\": "),
    QStringLiteral("\"00\": "), QStringLiteral("}, {"), QStringLiteral("<DQ>"), QStringLiteral("<CB>"),
    QStringLiteral("<CCB>"), QStringLiteral("<SC>"), QStringLiteral("<SCB>"), QStringLiteral("<br/>"),
    QStringLiteral("\\u00E9"), QStringLiteral("\\uD83D"), QString(QChar(30)), QString(QChar(29)),
    QStringLiteral("@9"), QStringLiteral("tt"), QStringLiteral("9999999"), QStringLiteral("2147483648"),
    QStringLiteral("FFFFFFFF"), QStringLiteral("-1"), QStringLiteral("#A"), QStringLiteral("[V"),
    QStringLiteral("[Custom Genres]"), QStringLiteral("[Custom Languages]"), QStringLiteral("[Groups]"),
    QStringLiteral("[Movies]"), QStringLiteral("[Actors]"), QStringLiteral("[Directors]"), QStringLiteral("[Writers]"),
    QStringLiteral("[SoundtrackWriters]"), QStringLiteral("[TheEnd]"), QStringLiteral("\r\n")};

// An object-form file of the older layout: the collections as "groups" with
// positions in the titles, the custom lists as arrays, "|" and ";" as
// separators (before version 52).
const char kOldObjectBody[] =
    "    \"custom-genres\": [{\"name\": \"Anime\"}, {\"name\": \"Noir\"}],\n"
    "    \"custom-languages\": [],\n"
    "    \"groups\": [{\n        \"name\": \"Bond\",\n        \"sort-string\": \"007\"\n        }\n    ],\n"
    "    \"movies\": [{\n"
    "        \"title\": \"Film, The|Film, The Film, The|Studio|0,1\",\n"
    "        \"year\": \"1999;0;95;US;1;2;720x576;C:\\x.avi;-1;1;1;0;0;0;12;0;0\",\n"
    "        \"genres\": \"AB;tt0012345;12/31/1999;PG;2@1@10 Specials;x;3;trl;20200101\",\n"
    "        \"audio\": \"cLEG;7;O01;extra\",\n"
    "        \"cast\": \"0,100000|Hero,Voice\",\n"
    "        \"plot\": \"One<br/>Two\",\n"
    "        \"comments\": \"note\",\n"
    "        \"loaned\": \"Bob - 12/31/1999|Ann\",\n"
    "        \"rating\": \"4B-50-7D3-0-0-E-EG-12-4096-85-\"\n"
    "    }, {\n        \"title\": \"#\"\n    }],\n"
    "    \"actors\": [{\n        \"name\": \"Actor A*\",\n        \"id\": \"nm1\"\n        }, {\n"
    "        \"name\": \"Actor A\"\n        }\n    ],\n"
    "    \"directors\": [\n        {\"name\": \"Dir\"}\n    ],\n"
    "    \"writers\": [\n        {\"name\": \"W0\"},\n        {\"name\": \"W1\"}\n    ],\n"
    "    \"composers\": []\n"
    "}\n";

// Sectioned files: one with the GS record lines (from version 52), one with
// "|" and ";" (before 52).
const char kSectionedBodyGs[] =
    "[Custom Genres]\nAnime\n  Noir  \n\n[Custom Languages]\nKlingon\n\n"
    "[Groups]\n  Bond \x1e" "007  \n\n"
    "[Movies]\n"
    "\x1d\nFirst\x1e" "AKA\x1eStudio\x1e" "0\n2001\x1e" "0\x1e" "90\x1eUS\x1e\x1e\x1e@4\x1e\x1e-1\x1e" "0\x1e" "1\n"
    "DA\x1ett1234567|3\x1e" "20200101\n\x1e\x1e\x1e\n0,10000000\x1eHero\nPlot<br/>two\ncomment\nBob/20200101\n"
    "4B\x1e" "50\x1e" "7D3\x1e\x1e\x1e\x1e\x1e\x1e\x1e\x1e\nC1\x1e" "C2\n"
    "\x1d\n#\n"
    "no separator line\nSecond\n\x1d\nThird\n1999\n\n\n\n\n\n\n\n\n"
    "[Actors]\nActor A\x1enm1\nActor B\n\n"
    "[Directors]\nDir One\n\n[Writers]\nWriter\n\n[SoundtrackWriters]\nComp\n\n[TheEnd]\n";
// The first actor's name holds C3 83 C2 A9, an e with acute accent encoded as UTF-8 twice, and the
// second holds the plain C3 A9. Keep in mind when editing that a \x escape swallows every hex
// digit after it. Here m, a blank and a line end follow, but before a letter from A to F or a
// digit the literal must be split, as in the body above.
const char kSectionedBodyBar[] =
    "[Custom Genres]\nAnime\n\n[Custom Languages]\n\n"
    "[Groups]\nBond|007\nSpy\n\n"
    "[Movies]\n"
    "First|AKA|Studio|0\n2001;0;90;US;1;2;720x576;C:\\x.avi;-1;1;1;0;0;0;12\nDA;tt123;12/31/1999;PG;0;x;3;t;20200101\n"
    "cLEG;7;O01\n0,100001|Hero,Voice\nPlot\ncomment\nBob - 12/31/1999\n4B-50-7D3-0-0\nC1|C2\n"
    "#\n"
    "[Actors]\nR\xC3\x83\xC2\xA9my*|nm1\nR\xC3\xA9my\n\n"
    "[Directors]\nDir \xC3\x83\xC2\xA9\n\n[Writers]\nWriter\n\n[TheEnd]\n";

// Writes the seeds of three targets whose inputs differ in their leading bytes: version 80 has a
// mode byte, the older object form a version byte and a mode byte, the sectioned form a header
// byte and a mode byte. The body must not repeat the version line in the object forms, because the
// target gets the version apart from it.
void databaseSeeds(const QString& repository)
{
    const QString v80 = QStringLiteral("database_v80");
    const QString old = QStringLiteral("database_old");
    const QString sectioned = QStringLiteral("database_sectioned");
    const QString small = fromNotation(QString::fromUtf8(readFixture(repository, QStringLiteral("tests/collection/golden/small-v80.txt"))));
    const QString empty = fromNotation(QString::fromUtf8(readFixture(repository, QStringLiteral("tests/collection/golden/empty-v80.txt"))));
    // The order is fixed: the golden text gets its CR LF line ends first, since afterVersionLine
    // and later cutsAtTopLevelKeys search for them.
    const QString smallBody = afterVersionLine(small);
    const QString emptyBody = afterVersionLine(empty);
    // This body is written without an opening brace and version line, so it needs no cut by
    // afterVersionLine. Just its line ends change.
    const QString oldBody = fromNotation(QString::fromUtf8(kOldObjectBody));

    // Version 80: a mode byte (merge 1, duplicates 2, good copy 4), then the text.
    for (char mode : {0, 1, 3, 4}) {
        // The mode is a sum of bits, so 3 is a merge with duplicates. The number goes into the
        // file name, which keeps the eight seeds of this loop apart.
        const QString suffix = QString::number(int(mode));
        write(v80, QStringLiteral("small-mode") + suffix, QByteArray(1, mode) + smallBody.toUtf8());
        write(v80, QStringLiteral("empty-mode") + suffix, QByteArray(1, mode) + emptyBody.toUtf8());
    }
    write(v80, QStringLiteral("escapes"), QByteArray(1, 0) + QString(smallBody).replace(QStringLiteral("Line one"), QStringLiteral("\\u00E9\\u00e9\\uD83D")).toUtf8());
    // The number in the name grows with the length of the kept text, so cut-0 ends before the
    // second top-level key when the first one opens the body.
    int cut = 0;
    for (const QString& part : cutsAtTopLevelKeys(smallBody))
        write(v80, QStringLiteral("cut-%1").arg(cut++), QByteArray(1, 0) + part.toUtf8());

    // Older object form: a version byte (0 to 79), a mode byte, the text.
    for (int version : {0, 4, 5, 12, 13, 19, 20, 23, 24, 28, 29, 30, 35, 45, 47, 49, 50, 51, 52, 53, 54, 57, 58,
                        61, 64, 67, 68, 69, 72, 73, 74, 75, 77, 78, 79}) {
        // Versions below 69 get the older layout, the others the body of version 80. The listed
        // versions mostly come in neighbouring pairs or runs, such as 12 and 13 or 23 and 24, so
        // that both sides of a change in the format are reached with the same text.
        const QString& body = version < 69 ? oldBody : smallBody;
        write(old, QStringLiteral("v%1").arg(version), QByteArray(1, char(version)) + QByteArray(1, 0) + body.toUtf8());
    }
    // Two of the older versions again with mode 1, the merge bit, as the loop above uses mode 0
    // throughout.
    write(old, QStringLiteral("v50-merge"), QByteArray(1, char(50)) + QByteArray(1, 1) + oldBody.toUtf8());
    write(old, QStringLiteral("v23-merge"), QByteArray(1, char(23)) + QByteArray(1, 1) + oldBody.toUtf8());

    // Sectioned form: a header byte (version, 0x80 for UTF-16), a mode byte, the text.
    const QString gs = fromNotation(QString::fromUtf8(kSectionedBodyGs));
    // Both sectioned bodies hold their separators as real characters, so this call changes nothing
    // but the line ends.
    const QString bar = fromNotation(QString::fromUtf8(kSectionedBodyBar));
    for (int version : {52, 53, 60, 80}) {
        // Seven bits are enough for the version, and the top bit is the UTF-16 flag: 52 | 0x80 is
        // 0xB4. The body is stored as UTF-8 in both seeds of a version; the bit just tells the
        // target which form to make of it. The second seed differs in its mode as well, which is 1
        // for a merge.
        write(sectioned, QStringLiteral("gs-v%1").arg(version), QByteArray(1, char(version | 0x80)) + QByteArray(1, 0) + gs.toUtf8());
        write(sectioned, QStringLiteral("gs-v%1-utf8").arg(version), QByteArray(1, char(version)) + QByteArray(1, 1) + gs.toUtf8());
    }
    for (int version : {0, 5, 13, 21, 23, 26, 27, 30, 45, 49, 50, 51}) {
        // The same pair of seeds for versions before 52, with the body that uses "|" and ";".
        // Version 51 here and 52 in the loop above stand on the two sides of the change of
        // separators.
        write(sectioned, QStringLiteral("bar-v%1").arg(version), QByteArray(1, char(version | 0x80)) + QByteArray(1, 0) + bar.toUtf8());
        write(sectioned, QStringLiteral("bar-v%1-merge").arg(version), QByteArray(1, char(version)) + QByteArray(1, 1) + bar.toUtf8());
    }
    // 82 and 81 both lie above 80, the highest version in the other seeds, and reach the target's
    // handling of header values out of that range, once without and once with the UTF-16 bit.
    write(sectioned, QStringLiteral("no-header"), QByteArray(1, char(82)) + QByteArray(1, 0) + bar.toUtf8());
    write(sectioned, QStringLiteral("too-new"), QByteArray(1, char(81 | 0x80)) + QByteArray(1, 0) + gs.toUtf8());

    for (const QString& target : {v80, old, sectioned})
        writeDictionary(target, kDatabaseWords);
}

// Inputs of the targets that use FuzzedDataProvider: its numbers are taken
// from the input's last bytes, its strings and the rest from the front.
QByteArray withTail(const QByteArray& front, const QByteArray& lastBytesInOrder)
{
    // The caller lists the numbers in the order in which the target takes them. Since the provider
    // takes them from the end backwards, the list is reversed, so that its first number becomes
    // the last byte of the file. A type of 6 followed by a piece size of 1 is stored as 01 06.
    QByteArray tail = lastBytesInOrder;
    std::reverse(tail.begin(), tail.end());
    return front + tail;
}

// The web pages and answers of the tests' fixtures.
const char kJsonAnswer[] =
    "{\"code\":\"OK\",\"total\":1,\"items\":[{\"ean\":\"5051892011236\",\"title\":\"Some Movie [Blu-ray] / Region "
    "\\\"B\\\"\"}]}";
// Holds characters of two, three and four UTF-8 bytes, so that reading it in small pieces splits
// characters of each length. The literal is broken before the letter e because that is a hex digit
// and would otherwise become part of the escape \x9F.
const char kHtmlPage[] =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Caf\xC3\xA9 \xE2\x80\x93 Film</title></head>\n"
    "<body>Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x8E\xAC</body></html>\n";
// E9 and EF are the same letters in Latin-1 and Windows-1252, but 93, 94 and 80 are curly quotes
// and the euro sign in Windows-1252 alone, where Latin-1 has control characters. The page
// therefore shows which of the two was used.
const char kLatinPage[] = "<html><body>Caf\xE9 \x93quoted\x94 \x80 na\xEFve</body></html>";

void bodyDecodingSeeds()
{
    const QString t = QStringLiteral("body_decoding");
    // The last byte chooses the Content-Type (0 to 9 fixed, 10 from the
    // input), the one before the piece size.
    struct Seed { const char* name; QByteArray body; char piece; char type; };
    // The same page is repeated with other content types and piece sizes, so that one body is
    // decoded in several ways. Two seeds matter for the joins between pieces: "utf8-page-bytewise"
    // splits every character longer than a byte, and "cut-character" ends after two bytes of a
    // three-byte character, with no further piece to complete it.
    const Seed seeds[] = {
        {"utf8-page-bytewise", kHtmlPage, 1, 0},
        {"utf8-page-declared", kHtmlPage, 2, 1},
        {"utf8-page-as-latin1", kHtmlPage, 3, 3},
        {"latin-page", kLatinPage, 0, 0},
        {"latin-page-windows", kLatinPage, 5, 4},
        {"json-answer", kJsonAnswer, 1, 6},
        {"json-answer-charset", kJsonAnswer, 3, 7},
        {"json-bom", QByteArray("\xEF\xBB\xBF") + kJsonAnswer, 1, 0},
        {"xml-declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA9</a>", 2, 8},
        {"cut-character", "ab\xE2\x82", 1, 2},
        {"empty", QByteArray(), 0, 9},
    };
    // The type comes before the piece size here, as the target takes it first, and withTail turns
    // this into the type as the very last byte.
    for (const Seed& seed : seeds)
        write(t, QString::fromLatin1(seed.name), withTail(seed.body, QByteArray(1, seed.type) + QByteArray(1, seed.piece)));
    // Type 10 takes the header text from the input itself. A random-length string of
    // FuzzedDataProvider ends at a backslash followed by a character other than a backslash, and
    // both are consumed, so "\;" closes the header value and the page starts right behind it.
    write(t, QStringLiteral("own-type"), withTail("charset=UTF-8\\;" + QByteArray(kHtmlPage), QByteArray("\x0A\x01", 2)));
    writeDictionary(t, {QStringLiteral("charset="), QStringLiteral("encoding="), QStringLiteral("utf-8"),
                        QStringLiteral("UTF8"), QStringLiteral("iso-8859-1"), QStringLiteral("windows-1252"),
                        QStringLiteral("us-ascii"), QStringLiteral("latin1"), QStringLiteral("json"),
                        QStringLiteral("<meta charset=\"utf-8\">"), QStringLiteral("\xEF\xBB\xBF"),
                        QString::fromUtf8("\xE2\x82\xAC"), QString::fromUtf8("\xF0\x9F\x8E\xAC"), QStringLiteral("{"),
                        QStringLiteral("[")});
}

// Each seed is an answer of the lookup service together with the way it arrives: the status,
// whether the header is sent, its value, and the size of the pieces.
void barcodeSeeds(const QString& repository)
{
    const QString t = QStringLiteral("barcode");
    // Front: the header value ending with "\;", then the body; the last
    // bytes: status (0 is 404), header on/off, piece size.
    struct Seed { const char* name; QByteArray header; QByteArray body; char ok; char withHeader; char piece; };
    // Good answers, refusals and odd ones side by side. The header values cover none at all, zero,
    // and a long number behind blanks. The bodies cover an empty item list, two items, and a
    // recorded answer with its original layout. "invalid" is the one seed with status 0, the 404
    // case.
    const Seed seeds[] = {
        {"title", "99", kJsonAnswer, 1, 1, 0},
        {"title-in-pieces", "98", kJsonAnswer, 1, 1, 1},
        {"import-title", "98", "{\"code\":\"OK\",\"items\":[{\"title\":\"(Import) Some Movie\"}]}", 1, 1, 3},
        {"no-items", "", "{\"code\":\"OK\",\"items\":[]}", 1, 0, 0},
        {"too-fast", "0", "{\"code\":\"TOO_FAST\",\"message\":\"slow down\"}", 1, 1, 0},
        {"invalid", "42", "{\"code\":\"INVALID\"}", 0, 1, 0},
        {"recorded-indented", "97", readFixture(repository, QStringLiteral("tests/scrapers/fixtures/barcode/lookup-9780441018697.json")), 1, 1, 0},
        {"long-count", "  123456789", "{\"code\":\"OK\",\"items\":[{\"title\":\"A\\u00e9\"},{\"title\":\"B\"}]}", 1, 1, 2},
    };
    // The "\;" is written even when the header value is empty, so that the body isn't read as the
    // header. The three numbers end up in reverse: "import-title" with 1, 1 and 3 ends with the
    // bytes 03 01 01.
    for (const Seed& seed : seeds)
        write(t, QString::fromLatin1(seed.name),
              withTail(seed.header + "\\;" + seed.body,
                       QByteArray(1, seed.ok) + QByteArray(1, seed.withHeader) + QByteArray(1, seed.piece)));
    writeDictionary(t, {QStringLiteral("\"code\":"), QStringLiteral("\"OK\""), QStringLiteral("\"items\":["),
                        QStringLiteral("\"title\":"), QStringLiteral("\"ean\":"), QStringLiteral("\\\""),
                        QStringLiteral("\\u00e9"), QStringLiteral("\\uD83D"), QStringLiteral("("),
                        QStringLiteral("["), QStringLiteral("/"), QStringLiteral("{"), QStringLiteral("}"),
                        QStringLiteral("\\;")});
}

// Builds one result row. The attribute name for the year is a parameter because films have
// "release-year" and series "start-year". The name goes into the page as given, so a caller has to
// pass it with its entities, as in "Tom &amp; Jerry".
QByteArray searchRow(const QByteArray& yearMarker, const QByteArray& year, const QByteArray& name, const QByteArray& link)
{
    return "<search-page-media-row " + yearMarker + "=\"" + year + "\" cast=\"x\">\n<a href=\"" + link
           + "\" class=\"thumb\"><img src=\"p.jpg\" alt=\"" + name + "\"></a>\n</search-page-media-row>\n";
}

// Builds one score button. The closing tag of the icon is a parameter of its own, because it
// differs between the two kinds of score and the seed with empty scores leaves it out. The text is
// put in without a percent sign being added, so the caller decides on "87%", "100" or nothing.
QByteArray scoreButton(const QByteArray& slot, const QByteArray& iconEnd, const QByteArray& text, bool certified)
{
    return "<rt-button slot=\"" + slot + "\" theme=\"transparent\"><score-icon certified=\""
           + (certified ? "true" : "false") + "\"></score-icon>" + iconEnd + "<rt-text size=\"1.375\">" + text
           + "</rt-text></rt-button>\n";
}

// Each input is a title line, a year, and then the page, which starts directly behind the last
// digit of the year. The pages with scores need these two lines as well, and fill them with "x"
// and 2000.
void reviewScoresSeeds()
{
    const QString t = QStringLiteral("review_scores");
    // The order of the rows is part of the test: "Toy Story 3" comes before "Toy Story", so the
    // longer title is met first, and in the series list a row without any year comes before the
    // one that has it.
    const QByteArray search = "<html><search-page-result type=\"movie\"><ul slot=\"list\">\n"
                              + searchRow("release-year", "2010", "Toy Story 3", "https://reviews/m/toy_story_3")
                              + searchRow("release-year", "1995", "Toy Story", "https://reviews/m/toy_story")
                              + searchRow("release-year", "2010", "Tom &amp; Jerry: Part", "https://reviews/m/tom_jerry")
                              + "</ul></search-page-result>\n<search-page-result type=\"tvSeries\"><ul slot=\"list\">\n"
                              + "<search-page-media-row cast=\"no year\"><a href=\"/tv/none\"><img alt=\"Dark\"></a>"
                                "</search-page-media-row>\n"
                              + searchRow("start-year", "2017", "Dark", "https://reviews/tv/dark")
                              + "</ul></search-page-result></html>";
    // No row fits both the title and the year: "Toy Story" is listed with 1995, and the row of
    // 2010 is "Toy Story 3".
    write(t, QStringLiteral("search-movie"), "Toy Story\n2010" + search);
    // The title has a plain ampersand where the page has the entity, and the page's name goes on
    // with ": Part".
    write(t, QStringLiteral("search-amp"), "Tom & Jerry\n2010" + search);
    // The title is in lower case while the page has "Dark", and its year stands in "start-year".
    write(t, QStringLiteral("search-series"), "dark\n2017" + search);
    const QByteArray scores = "<html>" + scoreButton("criticsScoreIcon", "</score-icon-critics>", "87%", true)
                              + scoreButton("audienceScoreIcon", "</score-icon-audience>", "92%", false) + "</html>";
    write(t, QStringLiteral("scores"), "x\n2000" + scores);
    // The ends of the range: "0%", a real score that must be told apart from a missing one, and
    // "100" without a percent sign.
    write(t, QStringLiteral("scores-certified-zero"),
          "x\n2000<html>" + scoreButton("criticsScoreIcon", "</score-icon-critics>", "0%", true)
              + scoreButton("audienceScoreIcon", "</score-icon-audience>", "100", true) + "</html>");
    // No score at all: one text is empty, the other a single blank, and the icons' closing tags
    // are missing too.
    write(t, QStringLiteral("scores-empty"), "x\n2000<html>" + scoreButton("criticsScoreIcon", "", "", true)
                                                  + scoreButton("audienceScoreIcon", "", " ", false) + "</html>");
    // Another form of the page, where both scores are attributes of a single element and no
    // buttons exist.
    write(t, QStringLiteral("score-board"),
          "x\n2000<html><score-board audiencestate=\"upright\" audiencescore=\"85\" class=\"scoreboard\" "
          "tomatometerstate=\"certified-fresh\" tomatometerscore=\"61\"><h1 slot=\"title\">x</h1></score-board></html>");
    writeDictionary(t, {QStringLiteral("<rt-button slot=\"criticsScoreIcon\""),
                        QStringLiteral("<rt-button slot=\"audienceScoreIcon\""), QStringLiteral("<rt-text"),
                        QStringLiteral("</rt-text>"), QStringLiteral("certified=\"true"),
                        QStringLiteral("</score-icon-critics>"), QStringLiteral("</score-icon-audience>"),
                        QStringLiteral("type=\"movie"), QStringLiteral("type=\"tvSeries"),
                        QStringLiteral("<ul slot=\"list\">"), QStringLiteral("</ul>"),
                        QStringLiteral("<search-page-media-row"), QStringLiteral("</search-page-media-row"),
                        QStringLiteral("release-year=\""), QStringLiteral("start-year=\""), QStringLiteral("alt=\""),
                        QStringLiteral("<a href=\""), QStringLiteral("&amp;"), QStringLiteral("100"),
                        QStringLiteral("%"), QStringLiteral("<score-board"), QStringLiteral(" tomatometerscore=\""),
                        QStringLiteral(" audiencescore=\""), QStringLiteral(" tomatometerstate=\"certified-fresh\"")});
}

void updateScriptSeeds()
{
    const QString t = QStringLiteral("update_script");
    // Commands come with and without a colon after their name, and with blanks or none before the
    // quote. The quoted texts hold the characters "|", ">" and a pair of backquotes, which are
    // also in the dictionary below.
    const QString script = QStringLiteral("#version \"545\"\r\n"
                                          "#whatsnew: \"Faster search|and sorting\"\r\n"
                                          "#replace:\"kivo\" \"kivo.new\" #541\r\n"
                                          "#whatsnew: \">Details\"\r\n"
                                          "#download:\"a\" \"b\"\r\n"
                                          "#whatsnew: \"``new``\"\r\n");
    write(t, QStringLiteral("script"), script.toUtf8());
    // The text already has CR LF line ends. programForm keeps them as they are and adds the mark
    // and the encoding, so the two seeds hold the same script.
    write(t, QStringLiteral("script-utf16"), programForm(script));
    write(t, QStringLiteral("empty-whatsnew"), "#whatsnew \"\"\r\n#download:\"x\"\r\n");
    // The version has blanks inside its quotes and a fraction, and the lines end in LF alone.
    write(t, QStringLiteral("fraction-version"), "#version \" 5.47 \"\n#whatsnew \"one|two|three\"\n");
    // The quote before 546 isn't closed on its own line; the next quote in the file is the opening
    // one of the second command. That last quote has no partner at all.
    write(t, QStringLiteral("unclosed"), "#version \"546\n#whatsnew \"open");
    // The last words but one are numbers that parsers treat in special ways: 1e308 is close to the
    // largest double, -1e10 doesn't fit a 32-bit integer, and "nan" and "inf" are accepted as
    // doubles by many of them.
    writeDictionary(t, {QStringLiteral("#version"), QStringLiteral("#whatsnew"), QStringLiteral("#replace:"),
                        QStringLiteral("#download:"), QStringLiteral("\""), QStringLiteral("|"), QStringLiteral("``"),
                        QStringLiteral(">"), QStringLiteral("1e308"), QStringLiteral("-1e10"), QStringLiteral("nan"),
                        QStringLiteral("inf"), QStringLiteral("\r\n")});
}

// The maker's home page: every meta element, one listed before its
// shorter namesake, and broadcasts.
void homePageSeeds()
{
    const QString t = QStringLiteral("home_page");
    // In this page the short names come first: "splash-message" before "splash-message-overlay",
    // "splash-image" before "splash-image2", "hotfix" before "hotfix-message". The line break in
    // the broadcast is a backslash and an n, two characters, not a real line end.
    write(t, QStringLiteral("full"),
          "<html><head>\n<meta name=\"splash-message\" content=\"Hello\">\n"
          "<meta name=\"splash-message-overlay\" content=\"1\">\n<meta name=\"splash-message-duration\" content=\"3500\">\n"
          "<meta name=\"splash-min-duration\" content=\"1500\">\n<meta name=\"splash-color\" content=\"10,20,30\">\n"
          "<meta name=\"splash-image\" content=\"splash/a.png|40,30\">\n<meta name=\"splash-image2\" content=\"splash/b.png|1,2\">\n"
          "<meta name=\"version\" content=\"5.41\">\n<meta name=\"hotfix\" content=\"2\">\n"
          "<meta name=\"hotfix-message\" content=\"Fixes\">\n<meta name=\"renova\" content=\"2.05\">\n"
          "<meta name=\"broadcast\" content=\"#0012@0545~0530[Line one\\nLine two]\">\n"
          "<meta name=\"feature-toggle\" content=\"0\">\n</head></html>");
    // The reverse order of the full page: "hotfix-message" stands before "hotfix", so a search for
    // the name without its closing quote would find the wrong element first.
    write(t, QStringLiteral("message-first"),
          "<meta name=\"hotfix-message\" content=\"Deploy\"><meta name=\"hotfix\" content=\"3\">"
          "<meta name=\"version\" content=\"5.40\">");
    // Ends inside the broadcast's text, without the closing bracket, the quote or the end of the
    // element.
    write(t, QStringLiteral("unclosed"), "<meta name=\"broadcast\" content=\"#0001@9999~0000[open");
    writeDictionary(t, {QStringLiteral("<meta name=\""), QStringLiteral("content=\""), QStringLiteral("\""),
                        QStringLiteral("version"), QStringLiteral("hotfix"), QStringLiteral("broadcast"),
                        QStringLiteral("feature-toggle"), QStringLiteral("splash-image"), QStringLiteral("#"),
                        QStringLiteral("@"), QStringLiteral("~"), QStringLiteral("["), QStringLiteral("]"),
                        QStringLiteral("\\n"), QStringLiteral("99999999999")});
}

// The updater's side of the script: command lines with their file facts
// and paths, good and bad.
void updaterScriptSeeds()
{
    const QString t = QStringLiteral("updater_script");
    // A SHA-256 sum has 32 bytes and so 64 hex digits, which gives these facts the right form
    // though not the sum of a real file. The blanks at both ends let the text stand between a
    // quoted name and the quoted path after it.
    const QByteArray facts = " sha256=" + QByteArray(64, 'a') + " size=12 ";
    // One well-formed line of nearly every command, with the file facts on those that bring a
    // file. The "whatsnew" text has quotes inside its quotes, one path uses a backslash behind the
    // folder word, and the delete line has an empty second argument.
    write(t, QStringLiteral("script"),
          "#job \"update\"\r\n#version \"541\"\r\n#whatsnew:\"a \"b\" \"c\" d\"\r\n"
          "#replace:\"kivo\"" + facts + "\"%AppFolder%/kivo\" #541\r\n"
          "#rename:\"%AppFolder%/a\" \"%AppFolder%/lang/b\"\r\n"
          "#delete:\"%AppFolder%\\old\" \"\" #x\r\n"
          "#copy:\"%AppFolder%/a\" \"%AssetsFolder%/c\"\r\n"
          "#get:\"assets/tv.png\"" + facts + "\"%AssetsFolder%/tv.png\"\r\n"
          "#hotfix:\"kivo\"" + facts + "\"%AppFolder%/kivo\" #540\r\n");
    // Paths that lead out of the folder or name a place in an unusual way: a parent step, an
    // absolute path, a doubled slash, a "." step, and the folder word with no file behind it.
    write(t, QStringLiteral("escapes"),
          "#rename:\"%AppFolder%/../x\" \"/etc/passwd\"\n#replace:\"../kivo\"" + facts
              + "\"%AppFolder%//kivo\"\n#copy:\"%AppFolder%/./a\" \"%AssetsFolder%\"\n");
    // A sum of two digits instead of 64, a size that isn't a number, and a rename with one path
    // where the full script has two.
    write(t, QStringLiteral("malformed"), "#replace:\"kivo\" sha256=12 size=x \"%AppFolder%/kivo\"\n#rename:\"a\"");
    // The words are written as UTF-8 only. The last argument does this, and the byte order marks
    // are still added.
    writeDictionary(t, {QStringLiteral("#job"), QStringLiteral("#version"), QStringLiteral("#whatsnew:"),
                        QStringLiteral("#replace:"), QStringLiteral("#rename:"), QStringLiteral("#copy:"),
                        QStringLiteral("#delete:"), QStringLiteral("#get:"), QStringLiteral("#hotfix:"), QStringLiteral("#updater:"),
                        QStringLiteral("sha256="), QStringLiteral("size="), QStringLiteral("%AppFolder%"),
                        QStringLiteral("%AssetsFolder%"), QStringLiteral(".."), QStringLiteral("\""),
                        QStringLiteral("\r\n")},
                    false);
}

// The signature check: the signed script as it is, with a byte of its
// signature changed, with a byte inserted, checked with the other key, and
// the script with one character changed.
void scriptSignatureSeeds()
{
    // Every input starts with three bytes that tell the target what to do with the script behind
    // them. All zero means that it is checked as it stands.
    const QString t = QStringLiteral("script_signature");
    const QByteArray script(kSignedScriptSeed);
    // The length 3 has to be given: the array starts with a zero byte, and as a plain C string it
    // would be empty, which would shift the script into the place of the three bytes.
    write(t, QStringLiteral("as-signed"), QByteArray("\x00\x00\x00", 3) + script);
    // The literal is split before the A because that is a hex digit and would be read as part of
    // \x10. The three bytes are 01, 10 and 41.
    write(t, QStringLiteral("signature-byte"), QByteArray("\x01\x10" "A", 3) + script);
    write(t, QStringLiteral("signature-insert"), QByteArray("\x02\x58\n", 3) + script);
    write(t, QStringLiteral("other-key"), QByteArray("\x04\x00\x00", 3) + script);
    // The signed text stays untouched in its own variable and the change is made in a copy. The
    // new version has as many characters as the old one, so the rest of the script keeps its
    // place. If the signed script no longer held "541" in quotes, nothing would be replaced and
    // this seed would equal "as-signed", so change both together.
    QByteArray changed = script;
    changed.replace("\"541\"", "\"542\"");
    write(t, QStringLiteral("changed-version"), QByteArray("\x00\x00\x00", 3) + changed);
    writeDictionary(t, {QStringLiteral("#version"), QStringLiteral("#whatsnew:"), QStringLiteral("#replace:"),
                        QStringLiteral("#get:"), QStringLiteral("#delete:"), QStringLiteral("sha256="),
                        QStringLiteral("size="), QStringLiteral("%AppFolder%"), QStringLiteral("\r\n")},
                    false);
}

// A skin's colour file in the forms skins come in: UTF-16 with its mark,
// UTF-8 with and without one, a section line, keys inside longer keys.
void skinColourSeeds()
{
    const QString t = QStringLiteral("skin_colours");
    // "Selection" is also the start of "SelectionText", so a search for the short key can find the
    // long one. This text has the short key first; the seed "longer-key-first" turns the order
    // round.
    const QString all = QStringLiteral(
        "[Colors]\r\nEvenRows = F0FFF0\r\nOddRows = FFFFFF\r\nSelection = 316AC5\r\nSelectionText = FFFFFF\r\n"
        "MoviePropertyLabels = 000080\r\nToolBarButtons = D4D0C8\r\nSeenLabel = 008000\r\nLoanedLabel = C00000\r\n");
    write(t, QStringLiteral("utf16"), kUtf16LEMark + utf16le(all));
    write(t, QStringLiteral("utf8-mark"), kUtf8Mark + all.toUtf8());
    // Apart from the order of the keys, it tries values that aren't six hex digits: "1G2233" has a
    // letter outside the range, and "#FF" has a sign in front and two digits. One line has tabs
    // instead of blanks around its equals sign.
    write(t, QStringLiteral("longer-key-first"), "SelectionText=445566\nSelection\t=\t1G2233\nOddRows = #FF");
    write(t, QStringLiteral("odd-utf16"), kUtf16LEMark + utf16le(QStringLiteral("EvenRows = 1")) + "\x00");
    writeDictionary(t, {QStringLiteral("EvenRows"), QStringLiteral("OddRows"), QStringLiteral("Selection"),
                        QStringLiteral("SelectionText"), QStringLiteral("MoviePropertyLabels"),
                        QStringLiteral("ToolBarButtons"), QStringLiteral("SeenLabel"), QStringLiteral("LoanedLabel"),
                        QStringLiteral(" = "), QStringLiteral("\r\n")});
}

// A MediaInfo report as the program writes it: sections separated by a
// blank line, keys padded to column 41.
QByteArray mediaReport(const QList<QPair<QByteArray, QList<QPair<QByteArray, QByteArray>>>>& sections,
                       const QByteArray& lineEnd)
{
    // Takes the sections as lists and not as a map, because their order and repeated names are
    // part of a report. Every section ends with a blank line, the last one too.
    QByteArray text;
    for (const auto& section : sections) {
        text += section.first + lineEnd;
        // The padding lengthens a short key but doesn't cut a long one: "ID" gets 39 blanks before
        // its ": ", while a key of more than 41 characters would push the colon to the right.
        for (const auto& [key, value] : section.second)
            text += key.leftJustified(41) + ": " + value + lineEnd;
        text += lineEnd;
    }
    return text;
}

void mediaInfoSeeds()
{
    const QString t = QStringLiteral("media_info");
    // A report with many tracks and some traps: numbers with a blank between the thousands,
    // "Channel(s)" without a number but with the number in "Channel(s)_Original", a format that
    // comes after other keys or is missing, and subtitle tracks numbered 1, 3 and 5, so counting
    // the sections gives other numbers than their titles. The literal with the French name is
    // split before "ais", as the a would belong to the escape.
    const QByteArray uhd = mediaReport(
        {{"General", {{"Complete name", "/films/Film.mkv"}, {"Format", "Matroska"}, {"Duration", "2 h 8 min"}}},
         {"Video", {{"ID", "1"}, {"Format", "HEVC"}, {"Codec ID", "V_MPEGH/ISO/HEVC"}, {"Width", "3 840 pixels"},
                    {"Height", "2 160 pixels"}, {"Display aspect ratio", "16:9"},
                    {"Frame rate", "23.976 (24000/1001) FPS"}, {"Bit depth", "10 bits"},
                    {"HDR format", "Dolby Vision, Version 1.0, dvhe.07.06, BL+EL+RPU / SMPTE ST 2086, HDR10 compatible"}}},
         {"Audio #1", {{"ID", "2"}, {"Format", "MLP FBA 16-ch"}, {"Codec ID", "A_TRUEHD"}, {"Channel(s)", "8 channels"},
                       {"Number of dynamic objects", "15"}, {"Language", "English"}}},
         {"Audio #2", {{"ID", "3"}, {"Format", "DTS XLL X"}, {"Codec ID", "A_DTS"}, {"Channel(s)", "8 channels"},
                       {"Language", "German"}}},
         {"Audio #3", {{"ID", "4"}, {"Codec ID", "A_DTS"}, {"Channel(s)", "Object Based"},
                       {"Channel(s)_Original", "8 channels"}, {"Format", "DTS XLL"}, {"Language", "French"}}},
         {"Audio #4", {{"ID", "5"}, {"Codec ID", "A_AC3"}, {"Title", "Commentary"}, {"Channel(s)", "2 channels"}}},
         {"Text #1", {{"ID", "7"}, {"Language", "English"}}},
         {"Text #3", {{"ID", "9"}, {"Language", "French / Fran\xC3\xA7" "ais"}}},
         {"Text #5", {{"ID", "11"}, {"Language", "Klingon"}}}},
        "\r\n");
    // The IDs have the form of DVD streams, a number with its hex value and a sub-stream behind
    // it. The audio sections go from #1 to #3 and their IDs from 128 to 130, so a track is missing
    // between them. The last one has neither a format nor a language, and the duration is below a
    // minute.
    const QByteArray dvd = mediaReport(
        {{"General", {{"Format", "MPEG-PS"}, {"Duration", "45 s 120 ms"}}},
         {"Video", {{"ID", "224 (0xE0)"}, {"Format", "MPEG Video"}, {"Width", "720 pixels"}, {"Height", "576 pixels"},
                    {"Display aspect ratio", "4:3"}, {"Frame rate", "25.000 FPS"}, {"Bit depth", "8 bits"}}},
         {"Audio #1", {{"ID", "189 (0xBD)-128"}, {"Format", "AC-3"}, {"Channel(s)", "6 channels"}, {"Language", "English"}}},
         {"Audio #3", {{"ID", "189 (0xBD)-130"}, {"Channel(s)", "2 channels"}}}},
        "\r\n");
    // Uses LF line ends, and its first video and audio sections have no number. A second video
    // section holds nothing but the HDR format, so that value has to be found apart from the size
    // and frame rate in the first.
    const QByteArray mp4 = mediaReport(
        {{"General", {{"Format", "MPEG-4"}, {"Duration", "52 min 30 s"}}},
         {"Video", {{"Codec ID", "avc1"}, {"Width", "1 920 pixels"}, {"Height", "800 pixels"},
                    {"Display aspect ratio", "2.40:1"}, {"Frame rate", "50.000 FPS"}}},
         {"Audio", {{"Codec ID", "mp4a-40-2"}, {"Title", "Commentary"}, {"Channel(s)", "2 channels"}}},
         {"Video #2", {{"HDR format", "SMPTE ST 2094 App 4, HDR10+ Profile B"}}}},
        "\n");
    write(t, QStringLiteral("uhd-dolby-vision"), uhd);
    write(t, QStringLiteral("dvd"), dvd);
    write(t, QStringLiteral("mp4-lf"), mp4);
    // A General section without a format, as for a file that isn't a film.
    write(t, QStringLiteral("no-format"), mediaReport({{"General", {{"Complete name", "/x.txt"}, {"File size", "3 Bytes"}}}}, "\r\n"));
    write(t, QStringLiteral("empty"), QByteArray());
    writeDictionary(t, {QStringLiteral("General"), QStringLiteral("Video"), QStringLiteral("Video #1"),
                        QStringLiteral("Video #2"), QStringLiteral("Audio #"), QStringLiteral("Text #"),
                        QStringLiteral("Format"), QStringLiteral("Duration"), QStringLiteral("Codec ID"),
                        QStringLiteral("ID"), QStringLiteral("HDR format"), QStringLiteral("Bit depth"),
                        QStringLiteral("Frame rate"), QStringLiteral("Width"), QStringLiteral("Height"),
                        QStringLiteral("Display aspect ratio"), QStringLiteral("Title"), QStringLiteral("Commentary"),
                        QStringLiteral("Channel(s)"), QStringLiteral("Channel(s)_Original"),
                        QStringLiteral("Number of dynamic objects"), QStringLiteral("Language"),
                        QStringLiteral("                                         : "), QStringLiteral(" h "),
                        QStringLiteral(" min"), QStringLiteral(" mn"), QStringLiteral(" pixels"),
                        QStringLiteral("99999999999"), QStringLiteral("Dolby Vision"), QStringLiteral("ST 2086"),
                        QStringLiteral("ST 2094"), QStringLiteral("HDR10"), QStringLiteral("\r\n")});
}

// Seeds of small XML files for films and series. The IDs differ in their order and in whether one
// of them is marked as the default.
void nfoFileSeeds()
{
    const QString t = QStringLiteral("nfo_file");
    const QByteArray movie = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                             "<movie>\r\n"
                             "  <title>Fast &amp; &lt;Furious&gt;</title>\r\n"
                             "  <year>2001</year>\r\n"
                             "  <uniqueid type=\"imdb\">tt1234567</uniqueid>\r\n"
                             "  <uniqueid type=\"tmdb\" default=\"true\">42</uniqueid>\r\n"
                             "</movie>\r\n";
    write(t, QStringLiteral("movie"), movie);
    // The XML line still says UTF-8 while the bytes are UTF-16LE with a mark, so the declaration
    // and the real encoding disagree.
    write(t, QStringLiteral("movie-utf16"), programForm(QString::fromUtf8(movie)));
    write(t, QStringLiteral("tvshow"), "<?xml version=\"1.0\"?>\r\n<tvshow>\r\n  <title>Lost</title>\r\n"
                                       "  <uniqueid type=\"tvdb\" default=\"true\">4607</uniqueid>\r\n</tvshow>\r\n");
    // The "tmdb" ID stands before the "imdb" one and neither is marked as default, the opposite
    // order of the first film.
    write(t, QStringLiteral("declared"), "<?xml version=\"1.0\"?>\r\n<movie>\r\n  <title>Alien</title>\r\n"
                                         "  <uniqueid type=\"tmdb\">348</uniqueid>\r\n"
                                         "  <uniqueid type=\"imdb\">tt0078748</uniqueid>\r\n</movie>\r\n");
    // No element is closed. The text ends in a decimal, a hexadecimal and a named entity, the last
    // of them at the very end of the file.
    write(t, QStringLiteral("unclosed"), "<movie><title>Open &#233; &#x263A; &quot;");
    writeDictionary(t, {QStringLiteral("<?xml"), QStringLiteral("<movie>"), QStringLiteral("</movie>"),
                        QStringLiteral("<tvshow>"), QStringLiteral("<title>"), QStringLiteral("</title>"),
                        QStringLiteral("<year>"), QStringLiteral("<uniqueid"), QStringLiteral("</uniqueid>"),
                        QStringLiteral("type=\"imdb\""), QStringLiteral("type=\"tmdb\""), QStringLiteral("<id>"),
                        QStringLiteral("&amp;"), QStringLiteral("&lt;"), QStringLiteral("&gt;"),
                        QStringLiteral("&quot;"), QStringLiteral("&apos;"), QStringLiteral("&#"),
                        QStringLiteral("&#x"), QStringLiteral(";"), QStringLiteral(">"), QStringLiteral("</")});
}

// Seeds of lists with one path per line. They differ mainly in the line ends and in the kind of
// path.
void playListSeeds()
{
    const QString t = QStringLiteral("playlist");
    write(t, QStringLiteral("two"), "a.avi\r\nb.avi\r\n");
    write(t, QStringLiteral("no-final-line-end"), "a.avi\r\nb.avi");
    write(t, QStringLiteral("lf-only"), "a.avi\nb.avi\n");
    write(t, QStringLiteral("comments"), "#EXTM3U\r\n\r\n#EXTINF:1,x\r\na.avi\r\n");
    write(t, QStringLiteral("relative"), "x-cd1.avi\r\nSub/x-cd2.avi\r\n");
    // One absolute path with a letter outside ASCII and one network path. After the C++ escapes
    // are resolved, the second starts with two backslashes, and programForm turns the LF ends into
    // CR LF.
    write(t, QStringLiteral("absolute-utf16"), programForm(QStringLiteral("/films/Caf\u00E9/a.mkv\n\\\\server\\share\\b.mkv\n")));
    write(t, QStringLiteral("utf8-mark"), kUtf8Mark + QStringLiteral("C:\\Films\\\u00C9t\u00E9.avi\r\n").toUtf8());
    // A CR alone inside the first line, and a doubled CR before the LF at the end, so removing a
    // single CR from the last name leaves another one.
    write(t, QStringLiteral("lone-cr"), "a\rb.avi\r\nc.avi\r\r\n");
    write(t, QStringLiteral("empty"), QByteArray());
    writeDictionary(t, {QStringLiteral("#EXTM3U"), QStringLiteral("#EXTINF:"), QStringLiteral(".avi"),
                        QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\\"),
                        QStringLiteral("/"), QStringLiteral("C:\\"), QStringLiteral("\\\\server\\"),
                        QStringLiteral("..")});
}

// The shipped template sets' pages, each with a stored value behind a NUL.
void htmlTemplateSeeds(const QString& repository)
{
    const QString t = QStringLiteral("html_template");
    // Two sets with six pages each give twelve seeds. The set is part of the seed's name because
    // both sets use the same page names.
    for (const char* set : {"default", "plain"})
        for (const char* page : {"index.html", "movie.html", "genre.html", "years.html", "collections.html", "collection.html"}) {
            QByteArray bytes = readFixture(repository, QStringLiteral("share/kivo/templates/%1/%2").arg(QLatin1String(set), QLatin1String(page)));
            // This must be the character and not a string: appending "\0" as a C string would add
            // nothing, and the target would find no border between the page and the value.
            bytes += '\0';
            // The value has what could disturb a page it is put into: an ampersand, markup,
            // quotes, a four-byte character, an address, and "#TITLE#", which is itself a marker
            // of the templates.
            bytes += "Tom & Jerry <b>\"Live\"</b> #TITLE# \xF0\x9F\x98\x80 https://www.imdb.com/title/tt1";
            write(t, QStringLiteral("%1-%2").arg(QLatin1String(set), QLatin1String(page)), bytes);
        }
    // Three blocks are opened and none is closed. There is also no NUL, so this seed has no stored
    // value behind the page.
    write(t, QStringLiteral("unclosed"), QByteArray("#MOVIES_A_BEGIN#<ul>#FAVORITES_START##MENU_LETTER_TEMPLATE_BEGIN#x"));
    static const char versionOne[] = "#VERSION_START#1#VERSION_END#<a href=\"x.html\">\0javascript:x";
    // sizeof counts the NUL in the middle as well as the one that ends the literal, and the minus
    // 1 drops the latter. Without the length the array would stop at the first NUL and lose the
    // value.
    write(t, QStringLiteral("version-one"), QByteArray(versionOne, sizeof versionOne - 1)); // the value behind the NUL
    writeDictionary(t, {QStringLiteral("#THUMBNAIL_TEMPLATE_START#"), QStringLiteral("#THUMBNAIL_TEMPLATE_END#"),
                        QStringLiteral("#MENU_LETTER_TEMPLATE_BEGIN#"), QStringLiteral("#MENU_LETTER_TEMPLATE_END#"),
                        QStringLiteral("#MOVIES_LETTER_TEMPLATE_BEGIN#"), QStringLiteral("#MOVIES_LETTER_TEMPLATE_END#"),
                        QStringLiteral("#LETTER_UPPERCASE#"), QStringLiteral("#MOVIES_A_BEGIN#"), QStringLiteral("#MOVIES_A_END#"),
                        QStringLiteral("#VERSION_START#"), QStringLiteral("#VERSION_END#"), QStringLiteral("#FAVORITES#"),
                        QStringLiteral("#FAVORITES_START#"), QStringLiteral("#FAVORITES_END#"), QStringLiteral("#GENRE#"),
                        QStringLiteral("#MOVIES_3D_BEGIN#"), QStringLiteral("</ul>"), QStringLiteral("#TITLE#"),
                        QStringLiteral("https://"), QStringLiteral("http://")},
                    false);
}

// Delimited import files: the first byte chooses the separator (bits 0-1:
// ";", ",", tab, "|"), the header (bit 2) and how columns meet fields.
void delimitedImportSeeds(const QString& repository)
{
    const QString t = QStringLiteral("delimited_import");
    // 1 | 4 is a comma as separator, with a header line.
    write(t, QStringLiteral("imdb-ratings"),
          QByteArray(1, char(1 | 4)) + readFixture(repository, QStringLiteral("tests/exchange/data/imdb-ratings.csv")));
    // 4 | 8 leaves the separator bits at 0, which is ";", sets the header bit and puts 1 into the
    // bits from 3 upwards, which choose how the columns meet the fields. The fixture's bytes are
    // passed on undecoded.
    write(t, QStringLiteral("spreadsheet"),
          QByteArray(1, char(4 | 8)) + readFixture(repository,
                                                QStringLiteral("tests/exchange/data/spreadsheet-semicolon-1252.csv")));
    // Byte 0 means ";" and no header. The text has doubled quotes inside a quoted field, a
    // separator and a line break inside quotes, an empty quoted field, a field that starts with
    // two quotes but goes on behind them, a line of separators alone, and an empty line.
    write(t, QStringLiteral("quotes"), QByteArray(1, char(0)) +
          "\"say \"\"hi\"\"\";\"a;b\";\"\";x\r\n\"line 1\r\nline 2\";\"\"\"Heat\"\"\";\"\"Heat\r\n;;\r\n\r\n");
    // 2 << 3 is 16: ";", no header, and 2 for the columns. One long line gives a value for each of
    // many fields, with several spellings of the same kind of value, such as "8,5" beside "9.1"
    // and "2023-04-05" beside "April 5, 2023".
    write(t, QStringLiteral("fields"), QByteArray(1, char(2 << 3)) +
          "Alien;1979;USA;117;Horror, Sci-Fi;Carl/20240101;Sigourney Weaver as Ripley|Tom Skerritt (voice);8,5;9.1;"
          "In space<br/>no one;Ridley Scott, Someone;2023-04-05;R;Shelf;Original DVD;English, French;Aka;tt0078748;"
          "2;Notes;German;yes;1;April 5, 2023;1:United States; Canada;7;1080p;A-1;c1;c2;123;tv/348\n");
    // The choosing byte comes before the mark, so FF FE stands at the second and third byte of the
    // input and counts as the start of the file only after the first byte is taken off.
    write(t, QStringLiteral("utf16"), QByteArray(1, char(4)) + programForm(QStringLiteral("Title\r\nAm\u00e9lie\r\n")));
    write(t, QStringLiteral("empty"), QByteArray(1, char(0)));
    writeDictionary(t, {QStringLiteral("\""), QStringLiteral("\"\""), QStringLiteral(";"), QStringLiteral(","),
                        QStringLiteral("\t"), QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("<br/>"),
                        QStringLiteral(" as "), QStringLiteral("(voice)"), QStringLiteral("tt"),
                        QStringLiteral("movie/"), QStringLiteral("tv/"), QStringLiteral("yes"),
                        QStringLiteral("\u2714"), QStringLiteral("Sci-Fi"), QStringLiteral("Musical"),
                        QStringLiteral("English"), QStringLiteral("2024-01-31"), QStringLiteral("7,5")});
}

// Series files of every version, as the series file tests write them.
void seriesFileSeeds()
{
    const QString t = QStringLiteral("series_file");
    // Each entry is one file as a list of lines, so an empty string is an empty line and has its
    // meaning by position. The first version has no version line; the others start with one. The
    // long version 6 file is out of order on purpose: an episode before any season line, season 2
    // given twice, season 7 after 100, episode 5 before 1, and an unknown line. The escaped file
    // has a broken bar beside the real "|" separator.
    const QList<QPair<const char*, QStringList>> files = {
        {"version1", {"Show", "2001-2003", "Line one|Line two", "45", "111", "MultiSeason", "[Season01]",
                      "[Episode01]", "Pilot|2001-01-01", "First", "/media/s01e01.mkv", "Y|20200101",
                      "[Episode02]", "Second|2001-01-08", "", "", "N|", "[TheEnd]"}},
        {"version2", {"[Version02]", "Show", "", "", "0", "", "SingleSeason", "Y", "[Season01]", "Y",
                      "[Episode01]", "A|", "", "", "N|", "[TheEnd]"}},
        {"version3", {"[Version03]", "Show", "", "", "0", "", "[Season02]", "N", "Y", "[TheEnd]"}},
        {"version4", {"[Version04]", "Show", "", "", "0", "", "[Specials]", "Y", "Y", "[Season01]", "N", "N",
                      "[TheEnd]"}},
        {"version5", {"[Version05]", "Show", "", "", "0", "", "Y", "[Season01]", "N", "N", "[Episode01]",
                      "A|2001", "", "", "N|", "[TheEnd]"}},
        {"version6", {"[Version06]", "Show", "2008-2012", "Over|view", "42", "222", "N", "[Episode03]",
                      "Orphan|", "", "", "N|", "|0|0|0|||", "[Season0002]", "N", "N", "[Episode05]",
                      "Five|2008-01-20", "plot", "/m/e5.mkv", "Y|20210102", "720p|5|10002|42|cd|EG|EGD",
                      "[Episode01]", "One|2008-01-27", "", "", "N|", "1080p|3", "Something unknown",
                      "[Season0002]", "Y", "N", "[Season0100]", "N", "N", "", "[Season0007]", "N", "N",
                      "[TheEnd]"}},
        {"version6-escaped", {"[Version06]", "A\u00A6B|C", "", "x|y", "0", "", "Y", "[Season0000]", "N", "N",
                              "[Episode01]", "Say \u00A6 this|2001", "one|two", "", "Y|", "|0|0|0|||",
                              "[TheEnd]"}},
    };
    for (const auto& [name, lines] : files) {
        // join puts line ends between the lines only, so the last one is added here. Without it
        // "[TheEnd]" would be the end of the file and not a finished line.
        const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        write(t, QString::fromLatin1(name), programForm(text));
        write(t, QString::fromLatin1(name) + QStringLiteral("-utf8"), text.toUtf8());
    }
    writeDictionary(t, {QStringLiteral("[Version01]"), QStringLiteral("[Version04]"), QStringLiteral("[Version05]"),
                        QStringLiteral("[Version06]"), QStringLiteral("[Season0001]"), QStringLiteral("[Season01]"),
                        QStringLiteral("[Specials]"), QStringLiteral("[Episode01]"), QStringLiteral("[Episode100]"),
                        QStringLiteral("[TheEnd]"), QStringLiteral("SingleSeason"), QStringLiteral("MultiSeason"),
                        QStringLiteral("Y|"), QStringLiteral("N|"), QStringLiteral("|0|0|0|||"),
                        QStringLiteral("\r\n"), QStringLiteral("|"), QStringLiteral("\u00A6")});
}

// The TheTVDB answers of the client tests' fixture site, each behind a
// flags byte (see TvdbAnswersFuzzer.cpp).
void tvdbAnswersSeeds(const QString& repository)
{
    const QString t = QStringLiteral("tvdb_answers");
    // The answers built from the description, then those the service gave.
    for (const QString& folder :
         {QStringLiteral("tests/scrapers/fixtures/tvdb/"), QStringLiteral("tests/scrapers/fixtures/tvdb/recorded/")}) {
        // The listing doesn't go into subfolders, so the first round doesn't pick up the files of
        // "recorded", which has its own round. Sorting by name makes the order of work the same on
        // each machine.
        const QStringList names = QDir(repository + QLatin1Char('/') + folder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        // A missing folder gives an empty list just as a folder without answers does. Without this
        // test the loop below would do nothing, and the corpus would lack these seeds without any
        // sign.
        if (names.isEmpty()) {
            std::fprintf(stderr, "make_fuzz_seeds: no fixtures in %s\n", qPrintable(folder));
            ++g_failures;
        }
        // Both folders go to the same target, so an answer with the same name in each would be
        // overwritten by the second round if its name had no prefix.
        const QString prefix = folder.endsWith(QLatin1String("recorded/")) ? QStringLiteral("recorded-") : QString();
        for (const QString& name : names) {
            const QByteArray answer = readFixture(repository, folder + name);
            // 1 | 8 gives the flags byte 9. The answers whose names start with "episodes" get a
            // second seed with 2 | 4 | 8, which is 14, so the same answer is read under two sets
            // of flags.
            write(t, prefix + name, QByteArray(1, char(1 | 8)) + answer);
            if (name.startsWith(QLatin1String("episodes")))
                write(t, prefix + name + QStringLiteral("-locked-deu"), QByteArray(1, char(2 | 4 | 8)) + answer);
        }
    }
    // The answer stops inside a string, with every bracket still open.
    write(t, QStringLiteral("cut"), QByteArray(1, char(1)) + "{\"data\":{\"episodes\":[{\"id\":1,\"seasonNumber\":1,\"number\":2,\"name\":\"Cut");
    writeDictionary(t, {QStringLiteral("\"id\":"), QStringLiteral("\"seasonNumber\":"),
                        QStringLiteral("\"number\":"), QStringLiteral("\"episodes\":["),
                        QStringLiteral("\"aired\":"), QStringLiteral("\"overview\":"),
                        QStringLiteral("\"overviewTranslations\":["), QStringLiteral("\"links\":{"), QStringLiteral("\"next\":"),
                        QStringLiteral("\"series\":{"), QStringLiteral("***Duplicate"), QStringLiteral("\"data\":"),
                        QStringLiteral("\"status\":"), QStringLiteral("\"averageRuntime\":"), QStringLiteral("\"image\":"),
                        QStringLiteral("\"artworks\":["), QStringLiteral("\"seasons\":["), QStringLiteral("\"seasonId\":"),
                        QStringLiteral("\"type\":"), QStringLiteral("\"official\""), QStringLiteral("\"translations\":{"),
                        QStringLiteral("\"language\":"), QStringLiteral("\"name\":"), QStringLiteral("\"failure\""),
                        QStringLiteral("\"eng\""), QStringLiteral("\"deu\""), QStringLiteral("\\\""), QStringLiteral("\\r\\n"),
                        QStringLiteral("\\u00E9"), QStringLiteral("\\u000A"), QStringLiteral("\\u000D"),
                        QStringLiteral("null"), QStringLiteral("|"), QStringLiteral("{"), QStringLiteral("}"),
                        QStringLiteral("["), QStringLiteral("]"), QStringLiteral(",\""), QStringLiteral("9999"),
                        QStringLiteral("2008-01-20"), QStringLiteral("\"tvdb_id\":"), QStringLiteral("\"objectID\":"),
                        QStringLiteral("\"series-"), QStringLiteral("\"overviews\":{"), QStringLiteral("\"thumbnail\":"),
                        QStringLiteral("\"image_url\":"), QStringLiteral("\"year\":")});
}

} // namespace

// The web page targets take an options byte before the page.
QByteArray withOptions(char options, const QString& page)
{
    // The page is stored as UTF-8 behind a single byte. The numbers are chosen by the callers, and
    // the targets give them their meaning; one above 0x7F is cast to char at the call.
    return QByteArray(1, options) + page.toUtf8();
}

// Writes the seeds of five targets for the pages of one site. Most pages come from the builders
// that the scraper tests use, so a change to a builder there changes these seeds too. The rest are
// recorded pages from the repository.
void imdbPageSeeds(const QString& repository)
{
    using namespace imdbpages;
    // Title and metadata are read as UTF-8 because they may hold other characters, such as the
    // dash in "2008–2013". The ID and the image address are plain ASCII.
    const auto row = [](const char* id, const char* title, const char* metadata, const char* image, bool person) {
        return SearchRow(QString::fromLatin1(id), QString::fromUtf8(title), QString::fromUtf8(metadata),
                         QString::fromLatin1(image), person);
    };
    // Three kinds of row: an entity in the title, a video game among the films, and a range of
    // years with an image address that lacks the size part the other two have.
    const QString titles = SearchPage({
        row("0133093", "The Matrix &amp; Co", "1999", "http://imdb.localhost/m._V1_UX67_.jpg", false),
        row("0277828", "The Matrix", "2003 Video Game", "http://imdb.localhost/g._V1_UX67_.jpg", false),
        row("0106062", "Matrix", "2008\u20132013", "http://imdb.localhost/plain.jpg", false),
    });
    const QString people = SearchPage({
        row("0000206", "Keanu Reeves", "Actor, The Matrix (1999)", "http://imdb.localhost/k._V1_UX67_.jpg", true),
        row("0905154", "Lana Wachowski", "Director, Matrix", "http://imdb.localhost/l._V1_UX67_.jpg", true),
        row("0005251", "Carrie-Anne Moss", "Actress, Producer, Memento", "http://imdb.localhost/c.jpg", true),
    });
    // A missing recording is counted by readFixture and gives an empty page, so its seed would
    // hold nothing but the options byte.
    const auto recorded = [&](const char* name) {
        return QString::fromUtf8(readFixture(repository, QStringLiteral("tests/scrapers/fixtures/imdb/") + QLatin1String(name)));
    };
    const QString s = QStringLiteral("imdb_search");
    // The first byte is 0 for the searches for titles and 1 for the search for people, so the same
    // target reads both kinds of page.
    write(s, QStringLiteral("titles"), withOptions(0, titles));
    write(s, QStringLiteral("results-table-2017"), withOptions(0, recorded("find-smoke-2017-12.html")));
    write(s, QStringLiteral("results-sections-2022"), withOptions(0, recorded("find-archer-2022-10.html")));
    write(s, QStringLiteral("people"), withOptions(1, people));
    write(s, QStringLiteral("no-section"), withOptions(0, QStringLiteral("<html><body>none</body></html>")));
    writeDictionary(s, {QStringLiteral("<section data-testid=\"find-results-section-title"), QStringLiteral("</section"),
                        QStringLiteral("<li class=\"ipc-metadata-list-summary-item"), QStringLiteral("Video Game"),
                        QStringLiteral("Actor"), QStringLiteral("Actress"), QStringLiteral("Actor, "),
                        QStringLiteral("class=\"ipc-image"), QStringLiteral("src=\""), QStringLiteral("_V1_"),
                        QStringLiteral("_UX"), QStringLiteral("_UY"), QStringLiteral("_CR"), QStringLiteral("/title/tt"),
                        QStringLiteral("/name/nm"), QStringLiteral("<h3 class=\"ipc-title__text"),
                        QStringLiteral("cli-title-metadata"), QStringLiteral("cli-title-metadata-item"),
                        QStringLiteral("&amp;"), QStringLiteral("&#228;"), QStringLiteral("\u2013"),
                        QStringLiteral("class=\"ipc-metadata-list-summary-item__t\""),
                        QStringLiteral("class=\"ipc-metadata-list-summary-item__li"),
                        QStringLiteral("<section data-testid=\"find-results-section-name"),
                        QStringLiteral("<table class=\"findList\""), QStringLiteral("<tr class=\"findResult"),
                        QStringLiteral("class=\"primary_photo\""), QStringLiteral("class=\"result_text\""),
                        QStringLiteral("<img src=\""), QStringLiteral("</a>"), QStringLiteral("</td>"),
                        QStringLiteral("<br"), QStringLiteral("</table"), QStringLiteral("<script id=\"__NEXT_DATA__\""),
                        QStringLiteral("\"titleResults\":{\"results\":["), QStringLiteral("\"nameResults\":{\"results\":["),
                        QStringLiteral("\"titleNameText\":"), QStringLiteral("\"titleReleaseText\":"),
                        QStringLiteral("\"titleTypeText\":"), QStringLiteral("\"displayNameText\":"),
                        QStringLiteral("\"knownForJobCategory\":"), QStringLiteral("\"knownForTitleText\":"),
                        QStringLiteral("data-testid=\"find-results-section-title\""), QStringLiteral("<section ")},
                    false);

    // A title page followed by every sub-page: the target reads the input
    // as each page of the title.
    TitlePageParts series;
    // A series that differs from the default page in what is often absent: no trailer, a duration
    // of hours without minutes, and a country code of four letters instead of two.
    series.type = QStringLiteral("TVSeries");
    series.genres = QStringLiteral("{\"id\":\"Drama\"},{\"id\":\"Crime\"}");
    series.countryCode = QStringLiteral("SUHH");
    series.trailer = false;
    series.duration = QStringLiteral("PT2H");
    // The same builder without its JSON block and with the older form of links, so that the values
    // have to come from other parts of the page.
    TitlePageParts older;
    older.jsonLd = false;
    older.olderLinks = true;
    const QString subPages = PlotSummaryPage() + TaglinePage() + ParentalGuidePage() + CompanyCreditsPage();
    const QString t = QStringLiteral("imdb_title");
    write(t, QStringLiteral("movie-english-us"), withOptions(0x00, TitlePage({})));
    write(t, QStringLiteral("movie-german-austria"), withOptions(0x03, TitlePage({}) + subPages));
    // The longest seed: the title page, credits, chart, awards and sub-pages in one text. Since
    // the target reads the whole input as each of these pages, every search also runs over text
    // that belongs to the others.
    write(t, QStringLiteral("movie-with-credits"),
          withOptions(char(0x95), TitlePage({}) + NewerCredits() + ChartPage() + AwardsPage(true, true) + subPages));
    write(t, QStringLiteral("series"), withOptions(0x46, TitlePage(series) + OlderCredits()));
    write(t, QStringLiteral("without-json-ld"), withOptions(0x22, TitlePage(older) + NewerCredits()));
    write(t, QStringLiteral("description-cut-2022"), withOptions(0x00, recorded("tt2294629-2022-10.html")));
    write(t, QStringLiteral("cached-answers-2022"), withOptions(0x00, recorded("tt0076759-2022-02.html")));
    writeDictionary(t, {QStringLiteral("<script type=\"application/ld+json\">"), QStringLiteral("}</script>"),
                        QStringLiteral("\"name\":"), QStringLiteral("\"alternateName\":"),
                        QStringLiteral("\"description\":"), QStringLiteral("\"image\":"), QStringLiteral("\"@type\":"),
                        QStringLiteral("TVSeries"), QStringLiteral("\"director\":["), QStringLiteral("\"duration\":"),
                        QStringLiteral("PT"), QStringLiteral("H"), QStringLiteral("M"), QStringLiteral("99999999999"),
                        QStringLiteral("\"aggregateRating\":{"), QStringLiteral("\"ratingCount\":"),
                        QStringLiteral("\"ratingValue\":"), QStringLiteral("\"contentRating\":"),
                        QStringLiteral("<div class=\"ipc-chip-list__scroller"), QStringLiteral("class=\"ipc-chip-list__arrow"),
                        QStringLiteral("<span class=\"ipc-chip__text"), QStringLiteral("type=\"application/json\">"),
                        QStringLiteral("{\"genres\":"), QStringLiteral("\"id\""), QStringLiteral("/search/title/?country_of_origin"),
                        QStringLiteral("SUHH"), QStringLiteral("ref_=tt_ov_rdat"),
                        QStringLiteral("data-testid=\"title-details-languages\""), QStringLiteral("<ul"),
                        QStringLiteral("</ul>"), QStringLiteral("primary_language="), QStringLiteral("ref_=tt_spec_att"),
                        QStringLiteral("Black and White"), QStringLiteral("<a data-testid=\"videos-slate-overlay"),
                        QStringLiteral("href=\""), QStringLiteral("?ref_=tt_vids_vi"), QStringLiteral("{\"metascore\":{"),
                        QStringLiteral("\"score\":"), QStringLiteral(",\""), QStringLiteral("<div class=\"slate\">"),
                        QStringLiteral("<a href=\""), QStringLiteral("detailsExternalLinks"), QStringLiteral("url\":\""),
                        QStringLiteral("<ul class=\"ipl-zebra-list\""), QStringLiteral("<li"), QStringLiteral("<p>"),
                        QStringLiteral("</p>"), QStringLiteral("div class=\"ipc-html-content-inner-div"),
                        QStringLiteral("certificates\":["), QStringLiteral("]}]}]"), QStringLiteral("{\"country\":\"Austria"),
                        QStringLiteral("rating\":"), QStringLiteral("<span id=\"production"),
                        QStringLiteral("<a class=\"ipc-metadata-list-item__label"),
                        QStringLiteral("\"aboveTheFoldData\":"), QStringLiteral("\"plotText\":{\"plainText\":"),
                        QStringLiteral("\"countriesOfOrigin\":{\"countries\":["), QStringLiteral("\"runtime\":{\"seconds\":"),
                        QStringLiteral("..."), QStringLiteral("https://"), QStringLiteral("data-testid=\"sub-section-summaries\""),
                        QStringLiteral("\"categories\":["), QStringLiteral("\"summaries\""), QStringLiteral("\"htmlContent\":"),
                        QStringLiteral("\"urqlState\":"), QStringLiteral("{\"data\":{\"title\":"),
                        QStringLiteral("data-testid=\"genres\""), QStringLiteral("</div>")},
                    false);

    const QString c = QStringLiteral("imdb_credits");
    // The same page is written twice under different option bytes, so a difference between the two
    // lies in the options alone.
    write(c, QStringLiteral("newer"), withOptions(0x0B, NewerCredits()));
    write(c, QStringLiteral("newer-all"), withOptions(0x05, NewerCredits()));
    write(c, QStringLiteral("older"), withOptions(0x0D, OlderCredits()));
    write(c, QStringLiteral("person"), withOptions(0x00, PersonPage()));
    writeDictionary(c, {QStringLiteral("Writer</span"), QStringLiteral(">Writers</span"), QStringLiteral(">Composer</span"),
                        QStringLiteral(">Music Department</span"), QStringLiteral(">Director</span"),
                        QStringLiteral(">Directors</span"), QStringLiteral(">Cast</span"), QStringLiteral("</ul>"),
                        QStringLiteral("<li"), QStringLiteral("</li"), QStringLiteral("/name/nm"), QStringLiteral("/?"),
                        QStringLiteral("class=\"ipc-image\""), QStringLiteral("/characters/nm"), QStringLiteral("(voice)"),
                        QStringLiteral("Rest of cast listed alphabetically"),
                        QStringLiteral("class=\"dataHeaderWithBorder\">Writing Credits"),
                        QStringLiteral("class=\"dataHeaderWithBorder\">Music by"), QStringLiteral(">Directed by"),
                        QStringLiteral(">Series Directed by"), QStringLiteral("</table>"), QStringLiteral("<tr>"),
                        QStringLiteral("</tr>"), QStringLiteral("<table class=\"cast_list\">"), QStringLiteral(">Cast<"),
                        QStringLiteral("<h4> name=\"cast"), QStringLiteral("<tr class=\"odd"), QStringLiteral("<tr class=\"even"),
                        QStringLiteral("<a href=\"/name"), QStringLiteral("loadlate=\""), QStringLiteral("</td"),
                        QStringLiteral("<td class=\"character\">"), QStringLiteral("<a href=\"#"), QStringLiteral("</a>"),
                        QStringLiteral("/ "), QStringLiteral("#"), QStringLiteral("@type\":\"Person\""),
                        QStringLiteral("ipc-poster--baseAlt")},
                    false);

    // The two flags of the builder each remove one part, as the seed names tell: the first the
    // BAFTA awards, the second the JSON data.
    const QString a = QStringLiteral("imdb_awards");
    write(a, QStringLiteral("all"), withOptions(0, AwardsPage(true, true)));
    write(a, QStringLiteral("no-bafta"), withOptions(0, AwardsPage(false, true)));
    write(a, QStringLiteral("no-json"), withOptions(0, AwardsPage(true, false)));
    writeDictionary(a, {QStringLiteral("type=\"application/json"), QStringLiteral("Academy Awards, USA"),
                        QStringLiteral("Golden Globes, USA"), QStringLiteral("BAFTA Awards"), QStringLiteral("{\"id\":\"ev"),
                        QStringLiteral("{\"awardMetaData"), QStringLiteral("Winner"), QStringLiteral("Nominee")},
                    false);

    const QString h = QStringLiteral("imdb_chart");
    // This target expects one more line before the page: the number of the title to look for,
    // without its "tt". It ends at the line feed.
    write(h, QStringLiteral("chart"), withOptions(0, QStringLiteral("0133093\n") + ChartPage()));
    write(h, QStringLiteral("chart-top"), withOptions(0, QStringLiteral("0111161\n") + ChartPage()));
    write(h, QStringLiteral("table-2018"), withOptions(0, QStringLiteral("0133093\n") + recorded("chart-top250-2018-08.html")));
    writeDictionary(h, {QStringLiteral("<script id=\"__NEXT_DATA__"), QStringLiteral("{\"id\":\"tt"),
                        QStringLiteral("{\"currentRank\":"), QStringLiteral("<ul class=\"ipc-metadata-list"),
                        QStringLiteral("<li class=\"ipc-metadata-list-summary-item"),
                        QStringLiteral("<h3 class=\"ipc-title__text\">"), QStringLiteral("</h3>"),
                        QStringLiteral("href=\"/title/tt"), QStringLiteral("2147483648"), QStringLiteral("250. "),
                        QStringLiteral("<tbody class=\"lister-list\""), QStringLiteral("<td class=\"titleColumn\">"),
                        QStringLiteral("</td>"), QStringLiteral("</tbody")},
                    false);
}

// The text of a constant of raw string literals in a C++ source:
// `const char* const name = R"(...)" R"(...)";`.
QString rawStringConstant(const QString& source, const QString& name)
{
    // The search includes the type before the name and the " =" after it, so neither a use of the
    // constant nor a longer name with the same beginning matches. The price is that the fixture
    // has to keep exactly this spelling.
    qsizetype at = source.indexOf(QStringLiteral("const char* const ") + name + QStringLiteral(" ="));
    if (at < 0) {
        std::fprintf(stderr, "make_fuzz_seeds: no constant %s in the fixture\n", qPrintable(name));
        ++g_failures;
        // The caller goes on with an empty text. The failure is counted, so a renamed constant in
        // the fixture shows in the exit code.
        return QString();
    }
    at = source.indexOf(QLatin1Char('='), at) + 1;
    QString text;
    // Each round takes one raw literal, and literals next to each other are joined, as the
    // compiler does. The loop ends at the first thing that isn't a raw literal, normally the
    // semicolon; an ordinary string or a comment between two pieces would end it as well.
    while (at < source.size()) {
        while (at < source.size() && source.at(at).isSpace())
            ++at;
        if (!source.mid(at).startsWith(QLatin1String("R\"")))
            break;
        const qsizetype open = source.indexOf(QLatin1Char('('), at);
        // The characters between the quote and the bracket are the literal's delimiter, and they
        // decide how it ends: R"json( ends at )json", and with no delimiter the end is )".
        // Brackets and quotes inside the text do no harm unless they form exactly this ending.
        const QString close = QLatin1Char(')') + source.mid(at + 2, open - at - 2) + QLatin1Char('"');
        const qsizetype end = source.indexOf(close, open);
        // A literal that isn't complete ends the loop. The text gathered so far is returned, and
        // this isn't counted as a failure.
        if (open < 0 || end < 0)
            break;
        text += source.mid(open + 1, end - open - 1);
        // Continues behind the closing quote, where the next literal or the semicolon follows. The
        // text itself needs no unescaping, since a raw literal has no escapes.
        at = end + close.size();
    }
    return text;
}

// Takes the answers out of the source of the tests' fixture site, so that there is one copy of
// them. The constants are found by name, and renaming one there needs the same change here.
void tmdbAnswerSeeds(const QString& repository)
{
    const QString fixture =
        QString::fromUtf8(readFixture(repository, QStringLiteral("tests/scrapers/support/TmdbFixtureSite.cpp")));
    const auto answer = [&fixture](const char* name) { return rawStringConstant(fixture, QString::fromLatin1(name)); };
    const QString configuration = QStringLiteral(
        "{\"images\":{\"secure_base_url\":\"https://image.localhost/t/p/\",\"backdrop_sizes\":[\"w300\",\"original\"],"
        "\"poster_sizes\":[\"w92\",\"w154\",\"w342\",\"w500\",\"w780\",\"original\"],\"profile_sizes\":[\"w45\"]}}");
    // The separator between the answers in one input. JSON text must not hold it unescaped, so it
    // can't occur inside a well-formed answer.
    const QChar rs(0x1E);
    // Six parts with five separators. The two separators in a row leave the fourth part empty on
    // purpose. It must stay there, or the release dates and the configuration would move up by one
    // place.
    const QString movie = answer("kMovieLocalized") + rs + answer("kMovieDetails") + rs + answer("kMovieCredits") + rs
                          + rs + answer("kReleaseDates") + rs + configuration;
    // The same six places for a series. Details and credits are each used twice, and the fourth
    // place is filled here.
    const QString series = answer("kSeriesDetails") + rs + answer("kSeriesDetails") + rs + answer("kSeriesCredits")
                           + rs + answer("kSeriesCredits") + rs + answer("kContentRatings") + rs + configuration;
    const QString t = QStringLiteral("tmdb_title");
    write(t, QStringLiteral("movie-us"), withOptions(0x62, movie));
    write(t, QStringLiteral("movie-de"), withOptions(char(0xC8), movie));
    write(t, QStringLiteral("series"), withOptions(0x63, series));
    // Shared by both targets, so it is kept in a variable. It includes the separator, with which
    // the fuzzer can add or move the borders between the answers.
    const QStringList keys = {
        QStringLiteral("\"id\":"), QStringLiteral("\"imdb_id\":"), QStringLiteral("\"external_ids\":{"),
        QStringLiteral("\"runtime\":"), QStringLiteral("\"episode_run_time\":["), QStringLiteral("\"title\":"),
        QStringLiteral("\"name\":"), QStringLiteral("\"original_title\":"), QStringLiteral("\"original_name\":"),
        QStringLiteral("\"release_date\":"), QStringLiteral("\"first_air_date\":"), QStringLiteral("\"vote_average\":"),
        QStringLiteral("\"vote_count\":"), QStringLiteral("\"genres\":["), QStringLiteral("\"overview\":"),
        QStringLiteral("\"tagline\":"), QStringLiteral("\"homepage\":"), QStringLiteral("\"origin_country\":["),
        QStringLiteral("\"production_countries\":["), QStringLiteral("\"iso_3166_1\":"),
        QStringLiteral("\"production_companies\":["), QStringLiteral("\"original_language\":"),
        QStringLiteral("\"networks\":["), QStringLiteral("\"spoken_languages\":["), QStringLiteral("\"iso_639_1\":"),
        QStringLiteral("\"poster_path\":"), QStringLiteral("\"backdrop_path\":"),
        QStringLiteral("\"belongs_to_collection\":{"), QStringLiteral("\"videos\":{\"results\":["),
        QStringLiteral("\"key\":"), QStringLiteral("\"site\":\"YouTube\""), QStringLiteral("\"type\":\"Trailer\""),
        QStringLiteral("\"trailers\":{\"youtube\":["), QStringLiteral("\"source\":"), QStringLiteral("\"crew\":["),
        QStringLiteral("\"job\":\"Director\""), QStringLiteral("\"job\":\"Screenplay\""), QStringLiteral("\"jobs\":["),
        QStringLiteral("\"job\":\"Original Music Composer\""), QStringLiteral("\"cast\":["),
        QStringLiteral("\"profile_path\":"), QStringLiteral("\"character\":"), QStringLiteral(" (voice)"),
        QStringLiteral("\"roles\":["), QStringLiteral("\"episode_count\":"), QStringLiteral("\"iso_3166_1\":\"US\""),
        QStringLiteral("\"certification\":"), QStringLiteral("\"rating\":"), QStringLiteral("\"images\":{"),
        QStringLiteral("\"secure_base_url\":"), QStringLiteral("\"poster_sizes\":["), QStringLiteral("\\\""),
        QStringLiteral("null"), QStringLiteral("[]"), QStringLiteral("{}"), QString(rs)};
    writeDictionary(t, keys, false);

    const QString s = QStringLiteral("tmdb_search");
    // Three results of different completeness: one with every field, one with an empty overview, a
    // null poster and no date, and one with "name" and "first_air_date" as a series has them. The
    // first two titles differ just in the case of a letter.
    const QString results = QStringLiteral(
        "{\"page\":1,\"results\":[{\"id\":348,\"title\":\"Alien\",\"overview\":\"x\",\"poster_path\":\"/c.jpg\","
        "\"release_date\":\"1979-05-25\",\"genre_ids\":[27,878]},{\"id\":4,\"title\":\"alien\",\"overview\":\"\","
        "\"poster_path\":null},{\"id\":9,\"name\":\"Alien Series\",\"first_air_date\":\"2001\"}],"
        "\"total_pages\":7,\"total_results\":140}");
    const QString find = QStringLiteral("{\"movie_results\":[],\"tv_results\":[{\"id\":1396,\"name\":\"Breaking Bad\","
                                        "\"first_air_date\":\"2008-01-20\"}]}");
    // This target takes two bytes before the answer. Their length is given because they include
    // zero bytes, at which a plain C string would end.
    write(s, QStringLiteral("both-kinds"), QByteArray("\x00\x00", 2) + results.toUtf8());
    write(s, QStringLiteral("movies-in-pieces"), QByteArray("\x01\x40", 2) + results.toUtf8());
    write(s, QStringLiteral("no-results"), QByteArray("\x02\x00", 2) + "{\"total_results\":0,\"results\":[]}");
    write(s, QStringLiteral("find-series"), QByteArray("\x04\x00", 2) + find.toUtf8());
    writeDictionary(s, keys + QStringList{QStringLiteral("\"results\":["), QStringLiteral("\"total_pages\":"),
                                          QStringLiteral("\"total_results\":0,"), QStringLiteral("\"genre_ids\":["),
                                          QStringLiteral("\"movie_results\":["), QStringLiteral("\"tv_results\":[")},
                    false);
}

// Reads the two folders, runs every seed function and reports the result: 0 when everything was
// written, 1 when something failed, and 2 for a wrong number of arguments, in which case nothing
// is written.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <repository folder> <output folder>\n");
        return 2;
    }
    const QString repository = QString::fromLocal8Bit(argv[1]);
    // Has to come before the calls below. The calls themselves don't depend on each other: each
    // writes to targets of its own, so a new seed function can be added at any place, as long as
    // its target names are new.
    g_out = QString::fromLocal8Bit(argv[2]);
    textFileSeeds(repository);
    settingsStoreSeeds(repository);
    languageFileSeeds();
    databaseSeeds(repository);
    bodyDecodingSeeds();
    barcodeSeeds(repository);
    reviewScoresSeeds();
    updateScriptSeeds();
    homePageSeeds();
    updaterScriptSeeds();
    scriptSignatureSeeds();
    skinColourSeeds();
    mediaInfoSeeds();
    nfoFileSeeds();
    playListSeeds();
    htmlTemplateSeeds(repository);
    delimitedImportSeeds(repository);
    seriesFileSeeds();
    tvdbAnswersSeeds(repository);
    imdbPageSeeds(repository);
    tmdbAnswerSeeds(repository);
    // The seeds that could be made are left in place even when the result is 1, so a build should
    // go by the exit code and not by the presence of files.
    return g_failures == 0 ? 0 : 1;
}
