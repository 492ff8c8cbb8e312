// Writes the seed corpora and dictionaries of the fuzz targets:
//   make_fuzz_seeds <repository folder> <output folder>
// gives <output>/<target>/<seed files> and <output>/<target>.dict. The seeds
// are small files of each loader's form, made here or taken from the
// repository's test fixtures; the dictionaries hold the form's key words
// both as UTF-8 and as UTF-16 little-endian, the two encodings the loaders
// read.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdio>

namespace {

QString g_out;
int g_failures = 0;

QByteArray utf16le(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

QByteArray utf16be(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes += char(c.unicode() >> 8);
        bytes += char(c.unicode() & 0xFF);
    }
    return bytes;
}

const QByteArray kUtf16LEMark("\xFF\xFE", 2);
const QByteArray kUtf16BEMark("\xFE\xFF", 2);
const QByteArray kUtf8Mark("\xEF\xBB\xBF", 3);

// The form the program writes: FF FE, UTF-16LE, CR LF line ends.
QByteArray programForm(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return kUtf16LEMark + utf16le(text);
}

void write(const QString& target, const QString& name, const QByteArray& bytes)
{
    const QString folder = g_out + QLatin1Char('/') + target;
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "make_fuzz_seeds: cannot write %s\n", qPrintable(file.fileName()));
        ++g_failures;
    }
}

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
    QByteArray line("\"");
    for (const char c : bytes) {
        const uchar u = uchar(c);
        if (u >= 0x20 && u < 0x7F && c != '"' && c != '\\')
            line += c;
        else
            line += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
    }
    return line + "\"\n";
}

void writeDictionary(const QString& target, const QStringList& words)
{
    QByteArray dictionary;
    for (const QString& word : words) {
        dictionary += dictionaryEntry(word.toUtf8());
        dictionary += dictionaryEntry(utf16le(word));
    }
    dictionary += dictionaryEntry(kUtf16LEMark);
    dictionary += dictionaryEntry(kUtf16BEMark);
    dictionary += dictionaryEntry(kUtf8Mark);
    QDir().mkpath(g_out);
    QFile file(g_out + QLatin1Char('/') + target + QStringLiteral(".dict"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(dictionary) != dictionary.size())
        ++g_failures;
}

void textFileSeeds(const QString& repository)
{
    const QString t = QStringLiteral("text_file");
    const QString sample = QStringLiteral("first line\r\nzweite Zeile: Grüße\r\n\r\nlast ✓ line");
    write(t, QStringLiteral("empty"), QByteArray());
    write(t, QStringLiteral("utf8-lf"), "one\ntwo\n\nthree");
    write(t, QStringLiteral("utf8-lf-final"), "one\n\nthree\n");
    write(t, QStringLiteral("utf8-mark"), kUtf8Mark + sample.toUtf8());
    write(t, QStringLiteral("utf8-four-byte"), "smile \xF0\x9F\x98\x80 stray \xF8 end\r\n\xE2\x82");
    write(t, QStringLiteral("utf8-lone-cr"), "a\rb\r\nc\r");
    write(t, QStringLiteral("utf16le-crlf"), kUtf16LEMark + utf16le(sample));
    write(t, QStringLiteral("utf16le-lf"), kUtf16LEMark + utf16le(QStringLiteral("a\nb\n\nc\n")));
    write(t, QStringLiteral("utf16le-odd"), kUtf16LEMark + utf16le(QStringLiteral("odd\r\n")) + "x");
    write(t, QStringLiteral("utf16le-surrogates"),
          kUtf16LEMark + utf16le(QString::fromUtf8("\xF0\x9F\x98\x80")) + QByteArray("\x00\xD8\x41\x00", 4));
    write(t, QStringLiteral("utf16be"), kUtf16BEMark + utf16be(sample));
    write(t, QStringLiteral("partial-mark"), "\xFF\x41 not a mark\r\n");
    write(t, QStringLiteral("cp1252"), "caf\xE9 na\xEFve\r\n\x80 euro\r\n");
    write(t, QStringLiteral("config-golden"), readFixture(repository, QStringLiteral("tests/app/golden/kivo-first-run.cfg")));
    writeDictionary(t, {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r"),
                        QString::fromUtf8("\xF0\x9F\x98\x80"), QStringLiteral("\u00E9")});
}

// The settings fuzzer takes its parameters from the input's last bytes.
QByteArray withSettingsParameters(const QByteArray& file, char seed)
{
    return file + QByteArray(12, seed);
}

void settingsStoreSeeds(const QString& repository)
{
    const QString t = QStringLiteral("settings_store");
    const QString firstRun = QString::fromUtf8(readFixture(repository, QStringLiteral("tests/app/golden/kivo-first-run.cfg")));
    const QString upgrade = QString::fromUtf8(readFixture(repository, QStringLiteral("tests/app/golden/kivo-upgrade-from-350.cfg")));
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
    write(t, QStringLiteral("damaged-twice"),
          withSettingsParameters(programForm(QStringLiteral("[Settings]\nExportAsCSV = 1\nExportAsCSV = 1\n")), 6));
    write(t, QStringLiteral("no-line-end"), withSettingsParameters("[Settings]Language=1", 7));
    writeDictionary(t, {QStringLiteral("[Settings]"), QStringLiteral("[ScraperOptions]"), QStringLiteral("[Defaults]"),
                        QStringLiteral("[Paths]"), QStringLiteral("[Custom Settings]"), QStringLiteral("Language"),
                        QStringLiteral("Zoom"), QStringLiteral(" = "), QStringLiteral("\r\n"), QStringLiteral("%5B"),
                        QStringLiteral("%5D"), QStringLiteral("\\\""), QStringLiteral("ExportAsCSV")});
}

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
    write(t, QStringLiteral("german-utf8"), QStringLiteral("1000=Filme\r\n2100=Äktion\r\n3337=Vereinigte Staaten\r\n").toUtf8());
    write(t, QStringLiteral("french-utf8-mark"), kUtf8Mark + QStringLiteral("1000=Films\r\n2100=Comédie\r\n").toUtf8());
    write(t, QStringLiteral("russian"), programForm(QStringLiteral("1000=Фильмы\n1029=Найдено %d фильмов\n")));
    write(t, QStringLiteral("empty"), QByteArray());
    writeDictionary(t, {QStringLiteral("1000="), QStringLiteral("4309="), QStringLiteral("1712="),
                        QStringLiteral("%s"), QStringLiteral("%d"), QStringLiteral("%n"), QStringLiteral("%%"),
                        QStringLiteral("%-08.3lf"), QStringLiteral("//"), QStringLiteral("http://"),
                        QStringLiteral("https://"), QStringLiteral("\\n"), QStringLiteral("\\t"), QStringLiteral("\\r"),
                        QStringLiteral("|"), QStringLiteral("*IVO"), QStringLiteral("IMDB"), QStringLiteral("\r\n")});
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <repository folder> <output folder>\n");
        return 2;
    }
    const QString repository = QString::fromLocal8Bit(argv[1]);
    g_out = QString::fromLocal8Bit(argv[2]);
    textFileSeeds(repository);
    settingsStoreSeeds(repository);
    languageFileSeeds();
    return g_failures == 0 ? 0 : 1;
}
