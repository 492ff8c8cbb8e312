/*
 * Collects named times, among them the moment a list's rows were really painted. A model change
 * clears m_shownNs, the event filter sets it at the end of the next paint, and WhenShown uses it
 * at once or waits for it, one wait at a time. The steady clock makes the times fit for
 * differences, not for times of day.
 */
#include "mainwindow/testscript/ListShownStamps.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <chrono>

namespace {

long long SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

ListShownStamps::ListShownStamps(QAbstractItemView& list, QObject* parent) : QObject(parent), m_list(list)
{
    QAbstractItemModel* model = list.model();
    connect(model, &QAbstractItemModel::modelReset, this, &ListShownStamps::RowsChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ListShownStamps::RowsChanged);
    connect(model, &QAbstractItemModel::dataChanged, this, &ListShownStamps::RowsChanged);
    list.viewport()->installEventFilter(this);
}

void ListShownStamps::RowsChanged()
{
    m_shownNs = 0;
}

void ListShownStamps::Stamp(const QString& name)
{
    m_stamps.emplace_back(name, SteadyNanoseconds());
}

void ListShownStamps::WhenShown(const QString& name, std::function<void(bool)> next)
{
    if (m_shownNs != 0) {
        m_stamps.emplace_back(name, m_shownNs);
        // Goes through the event loop even with the answer known, so next never runs inside
        // WhenShown.
        QTimer::singleShot(0, this, [next = std::move(next)] { next(true); });
        return;
    }
    m_waitingName = name;
    m_next = std::move(next);
    // A change outside the visible rows asks for no paint: this one shows
    // them as they are now.
    m_list.viewport()->update();
    QTimer::singleShot(10000, this, [this, name] {
        // The wait was already answered, or a newer one under another name has replaced it.
        if (!m_next || m_waitingName != name)
            return;
        // Emptied before the call, so that next may start a wait of its own.
        auto next = std::move(m_next);
        m_next = {};
        next(false);
    });
}

QByteArray ListShownStamps::Text() const
{
    QByteArray text;
    for (const auto& [name, nanoseconds] : m_stamps)
        text += name.toUtf8() + '\t' + QByteArray::number(nanoseconds) + '\n';
    return text;
}

bool ListShownStamps::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint || m_painting)
        return QObject::eventFilter(watched, event);
    // The paint goes on first, so that the moment noted is its end.
    m_painting = true;
    // m_painting lets this second delivery through the filter; without it the call would recurse
    // endlessly.
    QCoreApplication::sendEvent(watched, event);
    m_painting = false;
    if (m_shownNs == 0)
        m_shownNs = SteadyNanoseconds();
    if (m_next) {
        m_stamps.emplace_back(m_waitingName, m_shownNs);
        auto next = std::move(m_next);
        m_next = {};
        // The script goes on once the paint has ended.
        QTimer::singleShot(0, this, [next] { next(true); });
    }
    // The viewport has already handled the paint above, so it must not get it again.
    return true;
}
