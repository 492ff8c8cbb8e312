#pragma once
// The update script: a text file of the maker's site, one record a line.
//   #job "update"                                         ("assets" for the assets script)
//   #version "541"                                        (the version times 100)
//   #whatsnew:"text"                                      (read by the catalogue)
//   #replace:"kivo" sha256=<64 hex> size=<bytes> "%AppFolder%/kivo" #541
//   #hotfix:"kivo-hotfix" sha256=<64 hex> size=<bytes> "%AppFolder%/kivo" #540
// The signature covers the whole text, so the job and the version it names
// are signed with the lines: a script is taken only for the job it names,
// and a hotfix line only over the version its build names. Older readers
// skip the "#job" line (it has no four double quotes).
// A command line is a command word, then four double quotes around the
// source and the destination, then optionally "#" and a build number (999
// when there is none). The text between the source's and the destination's
// quotes, which older readers skip, carries the SHA-256 and the size of
// every file a line downloads.
#include <QByteArray>
#include <QList>
#include <QString>

enum class ScriptCommand {
    Rename,      // "#rename:" (update)
    Copy,        // "#copy:" (update)
    Delete,      // "#delete:" (update)
    Replace,     // "#replace:" (update): download
    Get,         // "#get:" (assets): download
    MediaInfo32, // "#mediainfo32:"
    MediaInfo64, // "#mediainfo64:"
    Hotfix,      // "#hotfix:": the catalogue's program file, for the hotfix of the version its build names
    Updater,     // "#updater:": the updater's own program file
};

// True for the commands that download their source.
bool IsDownloadCommand(ScriptCommand command);

struct ScriptLine {
    ScriptCommand command = ScriptCommand::Rename;
    QString source;
    QString destination;
    int build = 999;
    QByteArray sha256; // 64 lower-case hexadecimal digits; empty when the line has none
    qint64 size = -1;  // -1 when the line has none
    int lineNumber = 0; // from 1
};

struct UpdateScript {
    // The "#version" value (platform/ScriptVersion.h): 541 for 5.41; -1
    // without one.
    int version = -1;
    // The first "#job" value ("update" or "assets"); empty without one.
    QString job;
    QList<ScriptLine> lines;  // the command lines, in order
    QString error;            // why the script is refused; empty when it is not

    bool ok() const { return error.isEmpty(); }
};

constexpr qint64 kMaxScriptBytes = 1024 * 1024;
constexpr int kMaxScriptLines = 20000;

// Reads the script's bytes (lines end with LF or CR LF; CR is dropped). A
// line of a known command without four double quotes, a download line
// without a valid SHA-256 and size, and a script over the limits are
// refused whole. Unknown command words, what's-new lines and other text are
// skipped.
UpdateScript ParseUpdateScript(const QByteArray& bytes);
