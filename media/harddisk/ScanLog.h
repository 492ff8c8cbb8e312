#pragma once
// The log of the hard-disk scan: the lines its window lists and, while
// logging is on, the file "kivo-harddisk.log" in the data folder that
// receives every logged text, and the debug log "kivo-debug.log" with one
// line per scanned folder and one entry per new media item.
//
// Any thread may log; a listener (the window's list) is told of every change
// on the logging thread and must hand it on to its own thread itself.
#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>

class ScanLog
{
public:
    struct Change
    {
        enum Kind
        {
            Added,       // lines appended at the end
            RemovedLast, // the last line removed
            Cleared      // every line removed
        };
        Kind kind = Added;
        QStringList lines;
    };
    using Listener = std::function<void(const Change&)>;

    void SetListener(Listener listener);

    // Logging on: texts also go to the log files. The files lie in the
    // folder given (the data folder when empty).
    void SetLogging(bool on, const QString& folder = QString());
    bool IsLogging() const;
    QString LogFilePath() const;

    // Splits the text at "|" into list lines; the file receives the text
    // whole, with its "|", as one line.
    void AddLogLine(const QString& text);
    // The user-interface text of the number.
    void AddLogText(int number);
    // The user-interface text of the number with its one "%s" filled.
    void AddLogFormat(int number, const QString& value);
    // Removes the last line (when there is one) and adds the text.
    void ReplaceLastLogLine(const QString& text);
    // Empties the list; while logging is on, creates or empties the file.
    void ResetLog();
    QStringList Lines() const;

    // While logging is on: the debug log becomes "kivo-debug.log", created or
    // emptied. Until then debug texts go nowhere.
    void StartDebugLog();
    // Appends the text and a line break to the debug log while logging is on.
    void AppendDebug(const QString& text);

private:
    void Notify(const Change& change);

    mutable std::mutex m_mutex;
    Listener m_listener;
    QStringList m_lines;
    bool m_logging = false;
    QString m_folder;
    QString m_debugLogPath;
};
