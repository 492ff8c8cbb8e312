// Fuzz target: the configuration store over "kivo.cfg". The input is the
// file's bytes; its last bytes also choose a section, keys and values for
// the setters. Promises checked beside "no crash, no hang, no leak, no UB":
// - every getter answers on any file;
// - a string or number just set reads back as it was set;
// - the store saved with SaveSettingsFile loads back as the same text.
#include "app/SettingsStore.h"
#include "fuzz/FuzzSupport.h"
#include "platform/StandardFolders.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

const QStringList kSections = {QStringLiteral("Settings"), QStringLiteral("ScraperOptions"),
                               QStringLiteral("Defaults"),  QStringLiteral("Paths"),
                               QStringLiteral("Custom Settings"), QStringLiteral("SETTINGS")};
const QStringList kKeys = {QStringLiteral("Language"), QStringLiteral("Zoom"),
                           QStringLiteral("ZoomFactor"), QStringLiteral("LastRanVersion"),
                           QStringLiteral("DatabasePath"), QStringLiteral("ExportColumns"),
                           QStringLiteral("Labels Color"), QStringLiteral("A")};

QString configPath()
{
    return GetConfigFolder() + QStringLiteral("/kivo.cfg");
}

// A value the setter can hold: one line, without the escapes that are
// themselves not escaped and without the damage marker.
QString settableValue(QString value)
{
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    value.replace(QStringLiteral("%5"), QStringLiteral("%6"));
    value.replace(QStringLiteral("ExportAsCSV"), QStringLiteral("ExportAsCsv"));
    return value;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
    // A portable program folder: "kivo.cfg" lies beside the program.
    const QString program = FuzzFolder() + QStringLiteral("/program");
    QDir().mkpath(program);
    QFile marker(program + QStringLiteral("/portable"));
    FuzzCheck(marker.open(QIODevice::WriteOnly), "the portable marker can be made");
    marker.close();
    StandardFolders::SetProgramFolderOverride(program);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString section = kSections[input.ConsumeIntegralInRange<int>(0, int(kSections.size()) - 1)];
    const QString stringKey = kKeys[input.ConsumeIntegralInRange<int>(0, int(kKeys.size()) - 1)];
    const QString intKey = kKeys[input.ConsumeIntegralInRange<int>(0, int(kKeys.size()) - 1)];
    const int number = input.ConsumeIntegral<int>();
    const uint16_t valueStart = input.ConsumeIntegral<uint16_t>();
    const uint8_t valueLength = input.ConsumeIntegral<uint8_t>();
    // The rest, from the front of the input, is the file.
    const std::vector<uint8_t> file = input.ConsumeRemainingBytes<uint8_t>();
    const QString path = configPath();
    QFile::remove(path);
    WriteFuzzFile(QStringLiteral("program/kivo.cfg"), file.data(), file.size());

    ResetSettingsStore();
    const QString loaded = SettingsStoreText();
    for (const QString& s : kSections) {
        for (const QString& k : kKeys) {
            QString value;
            GetSettingText(s, k, value);
            GetSettingInt(s, k, -7);
            GetSettingString(s, k, QStringLiteral("default"));
        }
    }

    // A value cut from the file's own text, so that it holds what the file
    // holds: quotes, brackets, backslashes, odd characters.
    const QString value = settableValue(loaded.mid(valueStart % (loaded.size() + 1), valueLength));
    SetSettingString(section, stringKey, value);
    if (stringKey.compare(intKey, Qt::CaseInsensitive) != 0) {
        SetSettingInt(section, intKey, number);
        FuzzCheck(GetSettingInt(section, intKey, number == 0 ? 1 : 0) == number,
                  "a number just set reads back");
    }
    FuzzCheckEqual(GetSettingString(section, stringKey, QStringLiteral("\x01")), value,
                   "a string just set reads back");

    const QString held = SettingsStoreText();
    FuzzCheck(SaveSettingsFile(), "the store is saved");
    ResetSettingsStore();
    FuzzCheckEqual(SettingsStoreText(), held, "the saved store loads back as the same text");
    FuzzCheckEqual(GetSettingString(section, stringKey, QStringLiteral("\x01")), value,
                   "a saved string reads back");
    return 0;
}
