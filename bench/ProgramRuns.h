#pragma once
// What the benchmarks that start the real test program (kivo-scripted) share:
// its path, the texts of the collections they write, a fresh home for each
// start, the collection's settings with the web sources out of reach, the
// moments its test script notes, and the lowest and median of runs beside
// the machine's load average.
#include "app/LanguageTable.h"
#include "collection/UserLocale.h"
#include "vocabulary/VocabularyTexts.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace {

// The texts and the locale of the collections the benchmarks write: the
// built-in English texts, the United States' locale.
inline void UseBuiltInEnglishTexts()
{
    LanguageTable::SetVocabularyCopier(&CopyVocabularyTexts);
    LanguageTable::Instance().LoadBuiltInTexts();
    SetUserLocaleOverride(QLocale(QLocale::English, QLocale::UnitedStates));
}

inline QString LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(u' ', 0, 2)
                                          : QStringLiteral("?");
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline double Lowest(const std::vector<double>& values)
{
    return values.empty() ? -1 : *std::min_element(values.begin(), values.end());
}

inline long long SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline QByteArray Utf16WithBom(const QString& text)
{
    return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// The program named on the command line, else KIVO_BUILD_DIR/kivo-scripted,
// else the one beside this program's folder.
inline QString TestProgram(const QString& named)
{
    if (!named.isEmpty())
        return named;
    return qEnvironmentVariableIsSet("KIVO_BUILD_DIR")
               ? qEnvironmentVariable("KIVO_BUILD_DIR") + QStringLiteral("/kivo-scripted")
               : QCoreApplication::applicationDirPath() + QStringLiteral("/../kivo-scripted");
}

// A fresh home, configuration and cache for one run, the test script
// tree/script.txt; the data folder keeps the collection, its settings and
// its last-known-good copy only.
inline QProcessEnvironment FreshEnvironment(const QString& tree)
{
    for (const char* folder : {"home", "config", "cache", "run", "tmp", "out"}) {
        QDir(tree + u'/' + QLatin1StringView(folder)).removeRecursively();
        QDir().mkpath(tree + u'/' + QLatin1StringView(folder));
    }
    QFile::setPermissions(tree + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QDir data(tree + QStringLiteral("/data/KIVO"));
    for (const QFileInfo& entry : data.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // A user's folder holds the last-known-good copy of an earlier start,
        // which the start's copy replaces.
        if (entry.fileName() == QStringLiteral("kivo.dat") || entry.fileName() == QStringLiteral("kivo.cfg")
            || entry.fileName() == QStringLiteral("lastknowngood.dat"))
            continue;
        if (entry.isDir())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), tree + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), tree + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), tree + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), tree + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), tree + QStringLiteral("/run"));
    env.insert(QStringLiteral("TMPDIR"), tree + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    env.remove(QStringLiteral("LC_ALL"));
    env.insert(QStringLiteral("KIVO_TEST_SCRIPT"), tree + QStringLiteral("/script.txt"));
    return env;
}

// The collection's settings: every web source out of reach but the maker's
// site, which is makerSite; settings ("Name = value" lines) follow in the
// [Settings] section.
inline bool WriteSettings(const QString& folder, const QString& makerSite, const QStringList& settings = {})
{
    QFile file(folder + QStringLiteral("/kivo.cfg"));
    QString text = QStringLiteral("[WebSources]\r\n");
    for (const char* key : {"MakerSite", "ImdbSite", "TmdbApi", "TmdbImages", "TmdbSite", "TvdbApi", "TvdbArtwork",
                            "TvdbSite", "RottenTomatoesSite", "BarcodeApi", "WebSearchSite", "VideoSite"})
        text += QStringLiteral("%1 = \"%2\"\r\n")
                    .arg(QLatin1StringView(key),
                         qstrcmp(key, "MakerSite") == 0 ? makerSite : QStringLiteral("https://127.0.0.1:1"));
    if (!settings.isEmpty())
        text += QStringLiteral("[Settings]\r\n") + settings.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return file.open(QIODevice::WriteOnly) && file.write(Utf16WithBom(text)) >= 0;
}

// The moments a test script noted ("name<TAB>nanoseconds" lines of the
// steady clock: the start-up's step marks, the script's stamps) as
// milliseconds after startNs, in the order written.
inline std::vector<std::pair<QByteArray, double>> ReadMoments(const QString& path, long long startNs)
{
    std::vector<std::pair<QByteArray, double>> moments;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return moments;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype tab = line.lastIndexOf('\t');
        if (tab > 0)
            moments.emplace_back(line.left(tab), double(line.mid(tab + 1).toLongLong() - startNs) / 1e6);
    }
    return moments;
}

} // namespace
