#include "updater/UpdateScript.h"

#include "platform/ScriptVersion.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace {

constexpr std::array<std::pair<const char*, ScriptCommand>, 9> kCommands = {{
    {"#rename:", ScriptCommand::Rename},
    {"#copy:", ScriptCommand::Copy},
    {"#delete:", ScriptCommand::Delete},
    {"#replace:", ScriptCommand::Replace},
    {"#get:", ScriptCommand::Get},
    {"#mediainfo32:", ScriptCommand::MediaInfo32},
    {"#mediainfo64:", ScriptCommand::MediaInfo64},
    {"#hotfix:", ScriptCommand::Hotfix},
    {"#updater:", ScriptCommand::Updater},
}};

constexpr qint64 kMaxFileBytes = qint64(4) * 1024 * 1024 * 1024;

bool CommandOf(const QByteArray& word, ScriptCommand& command)
{
    for (const auto& [text, value] : kCommands) {
        if (word == text) {
            command = value;
            return true;
        }
    }
    return false;
}

// The number after the first "#": its leading digits (0 when none), kept
// within the int range.
int BuildAfter(const QByteArray& tail)
{
    const qsizetype hash = tail.indexOf('#');
    if (hash < 0)
        return 999;
    qint64 number = 0;
    for (qsizetype at = hash + 1; at < tail.size() && tail[at] >= '0' && tail[at] <= '9'; ++at)
        number = std::min<qint64>(number * 10 + (tail[at] - '0'), std::numeric_limits<int>::max());
    return int(number);
}

bool IsHexDigest(const QByteArray& text)
{
    if (text.size() != 64)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// "sha256=<hex> size=<digits>" in any order, blank-separated; false when a
// word is neither or a value is malformed.
bool ReadFileFacts(const QByteArray& slot, ScriptLine& line)
{
    for (const QByteArray& word : slot.simplified().split(' ')) {
        if (word.isEmpty())
            continue;
        if (word.startsWith("sha256=")) {
            const QByteArray digest = word.mid(7).toLower();
            if (!IsHexDigest(digest))
                return false;
            line.sha256 = digest;
        } else if (word.startsWith("size=")) {
            bool number = false;
            const qint64 size = word.mid(5).toLongLong(&number);
            if (!number || size < 0 || size > kMaxFileBytes || word.mid(5).startsWith('+'))
                return false;
            line.size = size;
        } else {
            return false;
        }
    }
    return true;
}

// The text between the first two double quotes of the line; empty when
// there are not two.
QString FirstQuoted(const QByteArray& line)
{
    const qsizetype open = line.indexOf('"');
    const qsizetype close = open < 0 ? -1 : line.indexOf('"', open + 1);
    return close < 0 ? QString() : QString::fromUtf8(line.mid(open + 1, close - open - 1)).trimmed();
}

} // namespace

bool IsDownloadCommand(ScriptCommand command)
{
    switch (command) {
    case ScriptCommand::Rename:
    case ScriptCommand::Copy:
    case ScriptCommand::Delete:
        return false;
    default:
        return true;
    }
}

UpdateScript ParseUpdateScript(const QByteArray& bytes)
{
    UpdateScript script;
    if (bytes.size() > kMaxScriptBytes) {
        script.error = QStringLiteral("the update script is larger than allowed");
        return script;
    }
    const QList<QByteArray> rawLines = bytes.split('\n');
    if (rawLines.size() > kMaxScriptLines) {
        script.error = QStringLiteral("the update script has more lines than allowed");
        return script;
    }
    script.version = ReadScriptVersion(QString::fromUtf8(bytes));
    int number = 0;
    for (QByteArray text : rawLines) {
        ++number;
        text.replace('\r', QByteArray());
        if (script.job.isEmpty() && text.startsWith("#job"))
            script.job = FirstQuoted(text);
        const qsizetype q1 = text.indexOf('"');
        if (q1 < 0 || !text.startsWith('#') || text.startsWith("#whatsnew:"))
            continue;
        ScriptLine line;
        if (!CommandOf(text.left(q1), line.command))
            continue; // a word this updater does not know
        const qsizetype q2 = text.indexOf('"', q1 + 1);
        const qsizetype q3 = q2 < 0 ? -1 : text.indexOf('"', q2 + 1);
        const qsizetype q4 = q3 < 0 ? -1 : text.indexOf('"', q3 + 1);
        if (q4 < 0) {
            script.error = QStringLiteral("line %1 lacks the quotes around its paths").arg(number);
            return script;
        }
        line.lineNumber = number;
        line.source = QString::fromUtf8(text.mid(q1 + 1, q2 - q1 - 1));
        line.destination = QString::fromUtf8(text.mid(q3 + 1, q4 - q3 - 1));
        line.build = BuildAfter(text.mid(q4 + 1));
        if (!ReadFileFacts(text.mid(q2 + 1, q3 - q2 - 1), line)) {
            script.error = QStringLiteral("line %1 has a malformed file check").arg(number);
            return script;
        }
        if (IsDownloadCommand(line.command) && (line.sha256.isEmpty() || line.size < 0)) {
            script.error = QStringLiteral("line %1 downloads a file without its SHA-256 and size").arg(number);
            return script;
        }
        script.lines.append(line);
    }
    return script;
}
