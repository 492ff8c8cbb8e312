#pragma once
// The test script's clock (see MainWindowTestScript.h): named moments on the
// monotonic clock (std::chrono::steady_clock, as the start-up's step marks),
// for the measuring programs that time the real program from outside:
//   stamp <name>   the moment now
//   shown <name>   the moment the list had painted its rows last changed:
//                  the end of its first paint after the change, waited for
//                  (at most 10 s) when none has come yet
//   stamps <file>  the moments so far, "name<TAB>nanoseconds" a line
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QAbstractItemView;

class ListShownStamps : public QObject
{
    Q_OBJECT
public:
    // Watches the list's model and its paints from now on.
    ListShownStamps(QAbstractItemView& list, QObject* parent);

    void Stamp(const QString& name);
    // Notes name once the list has shown its rows, then runs next from the
    // event loop: with false when no paint came within 10 s.
    void WhenShown(const QString& name, std::function<void(bool shown)> next);
    QByteArray Text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RowsChanged();

    QAbstractItemView& m_list;
    std::vector<std::pair<QString, long long>> m_stamps;
    long long m_shownNs = 0; // the end of the first paint since the rows changed; 0: none yet
    bool m_painting = false;
    QString m_waitingName;
    std::function<void(bool)> m_next;
};
