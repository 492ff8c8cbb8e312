#pragma once
// A small button beside a date text that opens a month calendar: the
// calendar starts on the date the owner gives (today when none) and a click
// on a day reports that date.
#include <QDate>
#include <QToolButton>

class QCalendarWidget;
class QMenu;

class CDatePickerButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CDatePickerButton(QWidget* parent = nullptr);

    // The date the calendar shows when it opens; an invalid date for today.
    void SetDate(const QDate& date);
    QDate Date() const;
    QCalendarWidget* Calendar() const { return m_calendar; }
    // Picks the date as a click on the calendar would.
    void Pick(const QDate& date);

signals:
    // The user opened the calendar: the owner may set its date now.
    void aboutToOpen();
    void datePicked(const QDate& date);

private:
    QMenu* m_menu = nullptr;
    QCalendarWidget* m_calendar = nullptr;
};
