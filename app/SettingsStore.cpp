#include "app/SettingsStore.h"

#include "app/AppMessageBox.h"
#include "app/Folders.h"
#include "app/TextFileHelpers.h"
#include "platform/SafeFileCopy.h"
#include "platform/VersionProbes.h"

#include <QFile>
#include <QFileInfo>
#include <climits>
#include <mutex>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kFileName = QStringLiteral("kivo.cfg");
// A file that holds this word twice was damaged by an old writer.
const QString kDamageMarker = QStringLiteral("ExportAsCSV");

struct Store
{
    std::recursive_mutex mutex;
    QString text;
    bool loaded = false;
};

Store& store()
{
    static Store instance;
    return instance;
}

// Lower-cases the letters A to Z only, so that every position of the copy is
// the same position in the original.
QString asciiLower(const QString& text)
{
    QString lower = text;
    for (QChar& c : lower) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u + 32));
    }
    return lower;
}

QString configFilePath()
{
    return GetConfigFolder() + QLatin1Char('/') + kFileName;
}

// Keeps a copy of a file that is about to be discarded as damaged.
void keepDamagedCopy(const QString& path)
{
    const QString copy = path + QStringLiteral(".damaged");
    if (CopyRegularFile(path, copy).Ok())
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool holdsDamageMarkerTwice(const QString& text)
{
    const qsizetype first = text.indexOf(kDamageMarker);
    return first >= 0 && text.indexOf(kDamageMarker, first + kDamageMarker.size()) >= 0;
}

void loadLocked(Store& s)
{
    if (s.loaded)
        return;
    QString path = configFilePath();
    bool read = ReadTextFile(path, s.text);
    if (!read && IsInstalledUnderProgramFiles()) {
        path = GetMyDocumentsFolder() + QStringLiteral("/KIVO/") + kFileName;
        read = ReadTextFile(path, s.text);
    }
    if (!read)
        s.text.clear();
    // A file with bytes but no section in it (a wrong byte-order mark,
    // garbage) gives defaults like the damaged kind; both are kept aside
    // before the next save replaces them.
    const QFileInfo file(path);
    const bool unusable = file.exists() && file.size() > 0 && !s.text.contains(QLatin1Char('['));
    if (unusable || holdsDamageMarkerTwice(s.text)) {
        keepDamagedCopy(path);
        s.text.clear();
    }
    s.text.remove(QLatin1Char('\r'));
    s.text.replace(QLatin1Char('\n'), kCrLf);
    s.loaded = true;
}

// End of the section that begins at `from`: the next "[" after it, or the
// last character of the text.
qsizetype sectionEnd(const QString& lower, qsizetype from)
{
    const qsizetype next = lower.indexOf(QLatin1Char('['), from);
    return next >= 0 ? next : lower.size() - 1;
}

// First line of the key at or after `from`, written "key =" or "key=";
// -1 when none begins at or before `end`.
qsizetype findKeyLine(const QString& lower, const QString& lowerKey, qsizetype from, qsizetype end)
{
    qsizetype pos = lower.indexOf(kCrLf + lowerKey + QStringLiteral(" ="), from);
    if (pos < 0 || pos > end)
        pos = lower.indexOf(kCrLf + lowerKey + QLatin1Char('='), from);
    return (pos >= 0 && pos <= end) ? pos : -1;
}

bool lookupLocked(const QString& text, const QString& section, const QString& key, QString& value)
{
    const QString lower = asciiLower(text);
    const qsizetype start = lower.indexOf(asciiLower(QLatin1Char('[') + section + QLatin1Char(']')));
    if (start < 0)
        return false;
    const qsizetype end = sectionEnd(lower, start + 1);
    const qsizetype pos = findKeyLine(lower, asciiLower(key), start, end);
    if (pos < 0 || pos >= end)
        return false;
    const qsizetype equals = text.indexOf(QLatin1Char('='), pos);
    qsizetype lineEnd = text.indexOf(kCrLf, equals);
    if (lineEnd < 0)
        lineEnd = text.size();
    QString found = text.mid(equals + 1, lineEnd - equals - 1).trimmed();
    found.remove(QLatin1Char('\r'));
    found.remove(QLatin1Char('\n'));
    value = found;
    return true;
}

void setLocked(QString& text, const QString& section, const QString& key, const QString& value)
{
    const QString header = QLatin1Char('[') + section + QLatin1Char(']');
    qsizetype headerPos = asciiLower(text).indexOf(asciiLower(header));
    if (headerPos < 0) {
        if (text.size() >= 2 && !text.endsWith(kCrLf))
            text += kCrLf;
        if (!text.isEmpty())
            text += kCrLf;
        headerPos = text.size();
        text += header + kCrLf;
    }
    const qsizetype n = headerPos + header.size();
    if (text.mid(n, 2) != kCrLf)
        text.insert(n, kCrLf);

    const QString lowerKey = asciiLower(key);
    for (;;) {
        const QString lower = asciiLower(text);
        const qsizetype pos = findKeyLine(lower, lowerKey, n, sectionEnd(lower, n));
        if (pos < 0)
            break;
        const qsizetype lineEnd = text.indexOf(kCrLf, pos + 2);
        if (lineEnd >= 0)
            text.remove(pos + 2, lineEnd + 2 - (pos + 2));
        else
            text.truncate(pos);
    }
    text.insert(n + 2, key + QStringLiteral(" = ") + value + kCrLf);
}

// wcstol on a 32-bit long: leading white space and a sign, digits up to the
// first other character, clamped to the 32-bit range; no digit gives 0.
int parseDecimal(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        if (magnitude <= static_cast<long long>(INT_MAX) + 1)
            magnitude = magnitude * 10 + (text[i].unicode() - u'0');
    }
    if (negative)
        return magnitude > static_cast<long long>(INT_MAX) ? INT_MIN : -static_cast<int>(magnitude);
    return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

} // namespace

QString GetConfigFolder()
{
    if (IsVistaOrLater() && IsInstalledUnderProgramFiles())
        return GetAppDataFolder() + QStringLiteral("/KIVO");
    return GetProgramFolder();
}

void LoadSettingsStore()
{
    Store& s = store();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    loadLocked(s);
}

bool GetSettingText(const QString& section, const QString& key, QString& value)
{
    Store& s = store();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    loadLocked(s);
    return lookupLocked(s.text, section, key, value);
}

int GetSettingInt(const QString& section, const QString& key, int defaultValue)
{
    QString value;
    if (!GetSettingText(section, key, value))
        return defaultValue;
    return parseDecimal(value);
}

QString GetSettingString(const QString& section, const QString& key, const QString& defaultValue)
{
    QString value;
    if (!GetSettingText(section, key, value))
        return defaultValue;
    // The program writes strings in quotes; a hand-edited value without them
    // is taken whole rather than losing its first and last characters.
    const bool quoted = value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'));
    QString result = quoted ? value.mid(1, value.size() - 2) : value;
    result.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    result.replace(QStringLiteral("%5B"), QStringLiteral("["));
    result.replace(QStringLiteral("%5D"), QStringLiteral("]"));
    return result;
}

void SetSettingText(const QString& section, const QString& key, const QString& value)
{
    Store& s = store();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    loadLocked(s);
    setLocked(s.text, section, key, value);
}

void SetSettingInt(const QString& section, const QString& key, int value)
{
    SetSettingText(section, key, QString::number(value));
}

void SetSettingString(const QString& section, const QString& key, const QString& value)
{
    QString escaped = value;
    escaped.replace(QStringLiteral("["), QStringLiteral("%5B"));
    escaped.replace(QStringLiteral("]"), QStringLiteral("%5D"));
    escaped.replace(QStringLiteral("\""), QStringLiteral("\\\""));
    SetSettingText(section, key, QLatin1Char('"') + escaped + QLatin1Char('"'));
}

bool SaveSettingsFile()
{
    const QString path = configFilePath();
    bool written = false;
    {
        Store& s = store();
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        loadLocked(s);
        CreatePrivateFolderTree(GetConfigFolder());
        // It holds the web sources' keys, a PIN and the proxy password.
        written = WritePrivateTextFile(path, s.text);
    }
    // Shown without the lock: the message box may wait for the user.
    if (!written)
        ShowAppMessageBox(QStringLiteral("Unable to write configuration file ") + path, MessageStyleError);
    return written;
}

QString SettingsStoreText()
{
    Store& s = store();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    loadLocked(s);
    return s.text;
}

void ResetSettingsStore()
{
    Store& s = store();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.text.clear();
    s.loaded = false;
}
