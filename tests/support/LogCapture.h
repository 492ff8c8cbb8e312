#pragma once
// Collects the program's log lines (qWarning and its kin) while it lives,
// so a test can see that a refusal was logged. One at a time.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <mutex>

class LogCapture
{
public:
    LogCapture() : m_previous(qInstallMessageHandler(&LogCapture::Collect)) { Current() = this; }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        Current() = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList Lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    // The number of lines that hold the text.
    int Count(const QString& part) const
    {
        std::lock_guard lock(m_mutex);
        return static_cast<int>(m_lines.filter(part).size());
    }

private:
    static LogCapture*& Current()
    {
        static LogCapture* current = nullptr;
        return current;
    }
    static void Collect(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (LogCapture* capture = Current()) {
            std::lock_guard lock(capture->m_mutex);
            capture->m_lines.append(message);
        }
    }

    QtMessageHandler m_previous;
    mutable std::mutex m_mutex;
    QStringList m_lines;
};
