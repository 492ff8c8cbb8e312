#pragma once
// Where a batch job reports its work: the log window, or a recorder in
// tests. Every operation may be called from the job's worker.
#include <QString>

class BatchLog
{
public:
    virtual ~BatchLog() = default;

    // Starts counting towards the total at position 0.
    virtual void SetTotal(int total) = 0;
    virtual void SetPosition(int position) = 0;
    virtual void AddLine(const QString& text) = 0;
    // The last line replaced (a line when there is none).
    virtual void ReplaceLastLine(const QString& text) = 0;
};
