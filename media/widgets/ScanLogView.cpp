/*
 * Gathers log changes from several threads in m_pending and shows them in batches. Post adds a
 * change under the mutex and either flushes at once or queues one call to FlushSoon, which flushes
 * or sets the timer. Flush takes the whole queue and replays it in order on the model, which
 * belongs to the user-interface thread.
 */
#include "media/widgets/ScanLogView.h"

#include "platform/UiThread.h"

#include <QAbstractListModel>

// The lines, appended in batches.
class ScanLogModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // The lines form a flat list, so a valid parent, which is a line, has no rows.
        return parent.isValid() ? 0 : int(m_lines.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_lines.size() || role != Qt::DisplayRole)
            return QVariant();
        return m_lines[index.row()];
    }

    void Append(const QStringList& lines)
    {
        if (lines.isEmpty())
            return;
        // Both ends count: three lines added to ten are rows 10 to 12. An empty batch would give
        // an end before its start, hence the return above.
        beginInsertRows(QModelIndex(), int(m_lines.size()), int(m_lines.size() + lines.size() - 1));
        m_lines.append(lines);
        endInsertRows();
    }
    void RemoveLast()
    {
        if (m_lines.isEmpty())
            return;
        beginRemoveRows(QModelIndex(), int(m_lines.size() - 1), int(m_lines.size() - 1));
        m_lines.removeLast();
        endRemoveRows();
    }
    void Clear()
    {
        beginResetModel();
        m_lines.clear();
        endResetModel();
    }
    const QStringList& Lines() const { return m_lines; }

private:
    QStringList m_lines;
};

ScanLogView::ScanLogView(QWidget* parent) : QListView(parent), m_model(new ScanLogModel(this))
{
    // One height for every line: no line is measured for the layout.
    setUniformItemSizes(true);
    setModel(m_model);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { Flush(); });
}

void ScanLogView::Post(const ScanLog::Change& change)
{
    bool post = false;
    {
        std::lock_guard lock(m_mutex);
        m_pending.push_back(change);
        // Only the first change of a batch posts a call; later ones just join the queue.
        if (!m_flushQueued && !IsUiThread())
            post = m_flushQueued = true;
    }
    // Outside the lock, because Flush locks the same mutex, which is not recursive.
    if (IsUiThread())
        Flush();
    else if (post)
        PostCall(this, [this] { FlushSoon(); });
}

QStringList ScanLogView::Lines()
{
    Flush();
    return m_model->Lines();
}

void ScanLogView::FlushSoon()
{
    // Before the first flush the full interval counts as passed. If 20 ms have passed later on,
    // the timer runs for the other 30.
    const qint64 since = m_sinceFlush.isValid() ? m_sinceFlush.elapsed() : kBatchMs;
    if (since < kBatchMs) {
        if (!m_timer.isActive())
            m_timer.start(int(kBatchMs - since));
        return;
    }
    Flush();
}

void ScanLogView::Flush()
{
    std::vector<ScanLog::Change> changes;
    {
        std::lock_guard lock(m_mutex);
        changes.swap(m_pending);
        // Cleared under the same lock as the swap, so a change is either in this batch or posts a
        // new call.
        m_flushQueued = false;
    }
    m_timer.stop();
    m_sinceFlush.start();
    QStringList added;
    for (const ScanLog::Change& change : changes) {
        switch (change.kind) {
        case ScanLog::Change::Added:
            added.append(change.lines);
            break;
        case ScanLog::Change::RemovedLast:
            // The last line may still be in this batch and not in the model: "a, b", a removal and
            // then "c" append just "a, c".
            if (!added.isEmpty())
                added.removeLast();
            else
                m_model->RemoveLast();
            break;
        case ScanLog::Change::Cleared:
            added.clear();
            m_model->Clear();
            break;
        }
    }
    if (!added.isEmpty()) {
        m_model->Append(added);
        scrollToBottom(); // the newest line in view, once for the batch
    }
}
