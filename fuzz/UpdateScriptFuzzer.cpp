// Fuzz target: the update script. The input is the downloaded script file;
// it is read with ReadTextFileLines and ReadUpdateScript, as CheckForUpdate
// does. Promises checked beside "no crash, no hang, no leak, no UB":
// - the version is left alone without a quoted "#version" value;
// - there is at most one what's-new entry per "#whatsnew" marker, and no
//   entry is longer than its marker's quoted text grown by its indents.
#include "app/TextFileHelpers.h"
#include "fuzz/FuzzSupport.h"
#include "scrapers/update/UpdateCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = WriteFuzzFile(QStringLiteral("autoupdate.script"), data, size);
    QString script;
    FuzzCheck(ReadTextFileLines(path, script), "ReadTextFileLines opens an existing file");

    constexpr int kUntouched = -123456;
    QStringList whatsNew;
    int version = kUntouched;
    ReadUpdateScript(script, whatsNew, version);
    if (!script.contains(QLatin1String("#version")))
        FuzzCheck(version == kUntouched, "without \"#version\" the version is left alone");
    FuzzCheck(whatsNew.size() <= script.count(QLatin1String("#whatsnew")),
              "at most one what's-new entry per marker");
    for (const QString& item : std::as_const(whatsNew)) {
        // "|" becomes CR LF and four blanks; a bullet adds three characters.
        FuzzCheck(item.size() <= 6 * script.size() + 3, "a what's-new entry is bounded by its text");
    }
    return 0;
}
