#include "media/harddisk/ScanLog.h"

#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/TextFileHelpers.h"

#include <QFile>

namespace {

const QString kLogFileName = QStringLiteral("kivo-harddisk.log");
const QString kDebugLogFileName = QStringLiteral("kivo-debug.log");

} // namespace

void ScanLog::SetListener(Listener listener)
{
    std::lock_guard lock(m_mutex);
    m_listener = std::move(listener);
}

void ScanLog::SetLogging(bool on, const QString& folder)
{
    std::lock_guard lock(m_mutex);
    m_logging = on;
    m_folder = folder;
}

bool ScanLog::IsLogging() const
{
    std::lock_guard lock(m_mutex);
    return m_logging;
}

QString ScanLog::LogFilePath() const
{
    std::lock_guard lock(m_mutex);
    return (m_folder.isEmpty() ? GetDataFolder() : m_folder) + QLatin1Char('/') + kLogFileName;
}

void ScanLog::Notify(const Change& change)
{
    Listener listener;
    {
        std::lock_guard lock(m_mutex);
        listener = m_listener;
    }
    if (listener)
        listener(change);
}

void ScanLog::AddLogLine(const QString& text)
{
    const QStringList lines = text.contains(QLatin1Char('|')) ? text.split(QLatin1Char('|')) : QStringList{text};
    bool logging = false;
    {
        std::lock_guard lock(m_mutex);
        m_lines.append(lines);
        logging = m_logging;
    }
    if (logging) {
        // The file gains the line only when it exists: ResetLog made it.
        QFile file(LogFilePath());
        if (file.exists() && file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(text.toUtf8() + "\r\n");
    }
    Notify({Change::Added, lines});
}

void ScanLog::AddLogText(int number)
{
    AddLogLine(GetText(number));
}

void ScanLog::AddLogFormat(int number, const QString& value)
{
    AddLogLine(FormatText(number, QStringLiteral("%s"), value));
}

void ScanLog::ReplaceLastLogLine(const QString& text)
{
    bool removed = false;
    {
        std::lock_guard lock(m_mutex);
        if (!m_lines.isEmpty()) {
            m_lines.removeLast();
            removed = true;
        }
    }
    if (removed)
        Notify({Change::RemovedLast, {}});
    AddLogLine(text);
}

void ScanLog::ResetLog()
{
    {
        std::lock_guard lock(m_mutex);
        m_lines.clear();
    }
    if (IsLogging())
        CreateEmptyFile(LogFilePath());
    Notify({Change::Cleared, {}});
}

QStringList ScanLog::Lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

void ScanLog::StartDebugLog()
{
    QString folder;
    {
        std::lock_guard lock(m_mutex);
        if (!m_logging)
            return;
        folder = m_folder;
    }
    const QString path = (folder.isEmpty() ? GetDataFolder() : folder) + QLatin1Char('/') + kDebugLogFileName;
    CreateEmptyFile(path);
    std::lock_guard lock(m_mutex);
    m_debugLogPath = path;
}

void ScanLog::AppendDebug(const QString& text)
{
    QString path;
    {
        std::lock_guard lock(m_mutex);
        if (!m_logging)
            return;
        path = m_debugLogPath;
    }
    if (!path.isEmpty())
        AppendTextToFile(path, text);
}
