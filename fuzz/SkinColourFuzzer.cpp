// Fuzz target: a skin's colour file, read as the skins page reads it (the
// file "<skin>/<skin>.ini" in the skins folder) and applied to the colour
// settings. The input is the file's bytes.
// Promises checked beside "no crash, no hang, no leak, no UB":
// - a file of at most 64 KiB is read, a longer one refused;
// - every colour applied is a colour reference (0 to 0xFFFFFF) and equals
//   what the key's own look-up gives; a setting whose key the text does
//   not hold keeps its value; the count returned is the number of keys held.
#include "app/AppSettings.h"
#include "app/Folders.h"
#include "fuzz/FuzzSupport.h"
#include "platform/StandardFolders.h"
#include "ui/SkinFiles.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

constexpr int kUntouched = -7;
QString g_file;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
    // The resources are those of a program in the fuzz folder, never the
    // repository's.
    const QString program = FuzzFolder() + QStringLiteral("/program");
    FuzzCheck(QDir().mkpath(program + QStringLiteral("/share/kivo")), "the program folder can be made");
    StandardFolders::SetProgramFolderOverride(program);
    PlaceProgramFoldersInFuzzFolder();
    FuzzCheck(SkinsFolder().startsWith(FuzzFolder() + QLatin1Char('/')), "the skins folder lies in the fuzz folder");
    const QString folder = SkinsFolder() + QStringLiteral("/Fuzz");
    FuzzCheck(QDir().mkpath(folder), "the skin folder can be made");
    g_file = folder + QStringLiteral("/Fuzz.ini");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QFile file(g_file);
    FuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the colour file can be written");
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();

    QString text;
    const bool read = ReadSkinColourFile(QStringLiteral("Fuzz"), text);
    FuzzCheck(read == (qint64(size) <= MaxSkinColourFileBytes), "a colour file is read exactly when it is not too long");
    if (!read)
        return 0;

    AppSettings settings;
    for (const SkinColourKey& entry : SkinColourKeys)
        settings.*entry.setting = kUntouched;
    const int applied = ApplySkinColours(text, settings);
    int held = 0;
    for (const SkinColourKey& entry : SkinColourKeys) {
        const std::optional<int> colour = SkinColourValue(text, entry.key);
        if (!colour) {
            FuzzCheck(settings.*entry.setting == kUntouched, "a setting whose key is missing keeps its value");
            continue;
        }
        ++held;
        FuzzCheck(*colour >= 0 && *colour <= 0xFFFFFF, "a colour is a colour reference");
        FuzzCheck(settings.*entry.setting == *colour, "a colour applied is the key's colour");
    }
    FuzzCheck(applied == held, "the count applied is the number of keys held");
    return 0;
}
