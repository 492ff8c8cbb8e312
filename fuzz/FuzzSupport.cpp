#include "fuzz/FuzzSupport.h"

#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "app/AppSettingsEnvironment.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

} // namespace

void StartFuzzProcess()
{
    static int argc = 1;
    static char name[] = "kivo-fuzz";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv); // lives to the end of the process
    FuzzCheck(folder().isValid(), "a private temporary folder can be made");
}

QString FuzzFolder()
{
    return folder().path();
}

void PlaceProgramFoldersInFuzzFolder()
{
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "TMPDIR"}) {
        const QString folder = FuzzFolder() + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(folder);
        qputenv(name, folder.toLocal8Bit());
    }
    LanguageTable::Instance().LoadBuiltInTexts();
    LanguageTable::Instance().SelectLanguage(0);
    SetAppMessageBoxHandler([](const QString&, unsigned) { return 1; });
    ResetAllFolderCaches();
    SetDatabasePathOverride(FuzzFolder() + QStringLiteral("/data"));
    SetDatabaseList({QStringLiteral("*")}, 0);
    ResetFolderCache();
    SetOwnedFolderRoots({FuzzFolder()});
    SettingsEnvironment environment;
    Settings() = DefaultAppSettings(environment);
    GetDatabaseFolder();
}

QString WriteFuzzFile(const QString& name, const uint8_t* data, size_t size)
{
    return WriteFuzzFile(name, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
}

QString WriteFuzzFile(const QString& name, const QByteArray& bytes)
{
    const QString path = FuzzFolder() + QLatin1Char('/') + name;
    QFile file(path);
    FuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the fuzz input can be written");
    FuzzCheck(file.write(bytes) == bytes.size(), "the fuzz input is written whole");
    file.close();
    return path;
}

void FuzzCheck(bool holds, const char* promise)
{
    if (holds)
        return;
    std::fprintf(stderr, "\n*** Broken promise: %s\n", promise);
    std::fflush(stderr);
    std::abort();
}

namespace {

// Readable form of a text: ASCII as it is, every other unit as \uXXXX.
QByteArray quoted(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7F && u != u'\\')
            out += char(u);
        else
            out += QByteArray("\\u") + QByteArray::number(u, 16).rightJustified(4, '0');
    }
    return out;
}

} // namespace

void FuzzCheckEqual(const QString& got, const QString& expected, const char* promise)
{
    if (got == expected)
        return;
    std::fprintf(stderr, "\n*** got:      \"%s\"\n*** expected: \"%s\"\n", quoted(got).constData(),
                 quoted(expected).constData());
    FuzzCheck(false, promise);
}
