#pragma once
// The list of the hard-disk scan's log lines in its window. The scan logs
// from its worker, a line or more per file; the list takes those changes in
// batches, at most one every kBatchMs, each appended to its model at once
// and scrolled to its end once, so that a line costs the same however many
// came before it. A change made on the user-interface thread shows at once,
// after every change still waiting.
#include "media/harddisk/ScanLog.h"

#include <QElapsedTimer>
#include <QListView>
#include <QTimer>
#include <mutex>
#include <vector>

class ScanLogModel;

class ScanLogView : public QListView
{
public:
    static constexpr int kBatchMs = 50;

    explicit ScanLogView(QWidget* parent = nullptr);

    // Any thread.
    void Post(const ScanLog::Change& change);
    // The lines, after every change still waiting; user-interface thread.
    QStringList Lines();

private:
    // Shows the waiting changes, or when the last batch is too recent,
    // starts the timer that will.
    void FlushSoon();
    void Flush();

    ScanLogModel* m_model;
    std::mutex m_mutex;
    std::vector<ScanLog::Change> m_pending;
    bool m_flushQueued = false; // a flush is posted or timed
    QElapsedTimer m_sinceFlush;
    QTimer m_timer;
};
