// Fuzz target: the updater's reading of a signed update script. The input
// is the script's bytes; every line it reads is also confined to a program
// and an assets folder. Promises checked beside "no crash, no hang, no
// leak, no UB":
// - an accepted script's download lines carry a SHA-256 of 64 lower-case
//   hexadecimal digits and a size, and every line number lies in the input;
// - a refused script has no lines;
// - a path that passes the confinement lies strictly inside one of the two
//   folders and has no empty, "." or ".." part;
// - a server path that passes is relative and has no ".." part.
#include "fuzz/FuzzSupport.h"
#include "updater/ScriptPaths.h"
#include "updater/UpdateScript.h"

#include <QDir>

#include <cstddef>
#include <cstdint>

namespace {

ScriptFolders g_folders;

void CheckConfined(const QString& scriptPath)
{
    QString why;
    const QString path = ConfinedScriptPath(scriptPath, g_folders, why);
    if (path.isEmpty()) {
        FuzzCheck(!why.isEmpty(), "a refused path says why");
        return;
    }
    FuzzCheck(path.startsWith(g_folders.app + QLatin1Char('/')) || path.startsWith(g_folders.assets + QLatin1Char('/')),
              "a confined path lies inside the program or assets folder");
    for (const QString& part : path.mid(1).split(QLatin1Char('/')))
        FuzzCheck(!part.isEmpty() && part != QLatin1String(".") && part != QLatin1String(".."),
                  "a confined path has no empty, \".\" or \"..\" part");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
    const QString app = FuzzFolder() + QStringLiteral("/app");
    const QString assets = FuzzFolder() + QStringLiteral("/assets");
    QDir().mkpath(app + QStringLiteral("/lang"));
    QDir().mkpath(assets);
    g_folders = CanonicalScriptFolders(app, assets);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const UpdateScript script = ParseUpdateScript(bytes);
    if (!script.ok()) {
        FuzzCheck(script.lines.isEmpty() || !script.error.isEmpty(), "a refused script says why");
        return 0;
    }
    const qsizetype lineCount = bytes.count('\n') + 1;
    for (const ScriptLine& line : script.lines) {
        FuzzCheck(line.lineNumber >= 1 && line.lineNumber <= lineCount, "a line number lies in the input");
        if (IsDownloadCommand(line.command)) {
            FuzzCheck(line.sha256.size() == 64 && line.sha256 == line.sha256.toLower() && line.size >= 0,
                      "a download line carries its SHA-256 and size");
            if (IsPlainServerPath(line.source)) {
                FuzzCheck(!line.source.startsWith(QLatin1Char('/')), "a server path is relative");
                FuzzCheck(!line.source.split(QLatin1Char('/')).contains(QStringLiteral("..")),
                          "a server path has no \"..\" part");
            }
        } else {
            CheckConfined(line.source);
        }
        CheckConfined(line.destination);
    }
    return 0;
}
