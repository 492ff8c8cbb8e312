#pragma once
// A batch log that keeps its lines and positions, for the job tests; it
// notes whether every line came from a worker and may call a hook per line.
#include "batch/BatchLog.h"
#include "platform/UiThread.h"

#include <QStringList>
#include <QVector>

#include <functional>
#include <mutex>

class RecordingLog : public BatchLog
{
public:
    void SetTotal(int) override {}
    void SetPosition(int position) override
    {
        std::lock_guard lock(m_mutex);
        positions.append(position);
    }
    void AddLine(const QString& text) override
    {
        std::function<void(const QString&)> hook;
        {
            std::lock_guard lock(m_mutex);
            lines.append(text);
            onWorker = onWorker && !IsUiThread();
            hook = onLine;
        }
        if (hook)
            hook(text);
    }
    void ReplaceLastLine(const QString& text) override
    {
        std::lock_guard lock(m_mutex);
        lines.last() = text;
    }

    QStringList lines;
    QVector<int> positions;
    bool onWorker = true;
    std::function<void(const QString&)> onLine;

private:
    std::mutex m_mutex;
};

