#pragma once
// The log window of the batch jobs: a list of log lines, a progress bar, a
// status line ("position / total", optionally with the amount downloaded
// and the elapsed time) and one button that aborts the running job and,
// once the job is over, closes the window. With the setting EnableLogging
// every line is also appended to "kivo-batch-update.log" in the data
// folder (UTF-8, one line per text).
//
// Threads: the object lives on the user-interface thread; AddLine,
// ReplaceLastLine, SetPosition, SetTotal and Finish may be called by the
// job's worker while the user-interface thread handles events: the window
// changes run there through the blocking call. The log file is written by
// the thread that adds the line.
#include "batch/BatchLog.h"

#include <QDialog>
#include <QString>
#include <atomic>
#include <mutex>

class CFancyProgressBar;
class QLabel;
class QListWidget;
class QPushButton;

class CIMDBLogging : public QDialog, public BatchLog
{
    Q_OBJECT
public:
    CIMDBLogging();
    ~CIMDBLogging() override;

    // Makes the window (modeless) over the parent and shows it.
    virtual void Create(QWidget* parent);

    // The caption; when empty the window shows "IMDB Update Progress".
    void SetStatus(const QString& title);
    void SetShowDownloaded(bool show);
    // Starts counting: position 0 of the total, the elapsed time and the
    // downloaded amount from now.
    void SetTotal(int total) override;
    void SetPosition(int position) override;

    void AddLine(const QString& text) override;
    void AddLineById(int textNumber);
    // Replaces the last list line; the log file keeps the old line and gets
    // the new one too.
    void ReplaceLastLine(const QString& text) override;

    // With EnableLogging on: logging starts and the log file is made empty.
    // Otherwise nothing changes (an existing file is left alone).
    void StartLogFile();
    void StopLogFile();
    // The job is over: the button reads "OK" and is enabled.
    void Finish();

    bool IsAborted() const { return m_aborted.load(); }
    bool IsClosed() const { return m_closed.load(); }

    // "12 sec", "3 min 7 sec", "2 h 5 min".
    static QString ElapsedText(quint32 milliseconds);
    // The status line: "position / total", with the downloaded megabytes and
    // the elapsed time in parentheses when asked for and time has passed.
    static QString StatusText(int position, int total, bool showDownloaded, quint32 elapsedMilliseconds,
                              double downloadedBytes);
    static QString LogFilePath();

    // The window's parts, for tests.
    QListWidget* List() const { return m_list; }
    CFancyProgressBar* Bar() const { return m_bar; }
    QLabel* StatusLabel() const { return m_statusLabel; }
    QPushButton* Button() const { return m_button; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void OnButton();
    void ShowLine(const QString& text, bool replaceLast);
    void WriteLogLine(const QString& text);
    void PushStatus(const QString& status);

    QListWidget* m_list = nullptr;
    CFancyProgressBar* m_bar = nullptr;
    QLabel* m_statusLabel = nullptr;
    QPushButton* m_button = nullptr;

    std::atomic<bool> m_logging{false};
    std::atomic<bool> m_aborted{false};
    std::atomic<bool> m_closed{false};
    std::atomic<bool> m_showDownloaded{false};
    bool m_created = false;

    mutable std::mutex m_mutex; // guards the counters and the title below
    int m_total = 100;
    int m_position = 0;
    qint64 m_startMs = 0;
    double m_downloadedAtStart = 0;
    QString m_title;
};
