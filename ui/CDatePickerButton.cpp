#include "ui/CDatePickerButton.h"

#include <QCalendarWidget>
#include <QMenu>
#include <QWidgetAction>

CDatePickerButton::CDatePickerButton(QWidget* parent)
    : QToolButton(parent)
{
    setArrowType(Qt::DownArrow);
    setPopupMode(QToolButton::InstantPopup);
    m_menu = new QMenu(this);
    m_calendar = new QCalendarWidget(m_menu);
    m_calendar->setGridVisible(true);
    auto* action = new QWidgetAction(m_menu);
    action->setDefaultWidget(m_calendar);
    m_menu->addAction(action);
    setMenu(m_menu);
    connect(m_menu, &QMenu::aboutToShow, this, [this] { emit aboutToOpen(); });
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate& date) {
        m_menu->hide();
        emit datePicked(date);
    });
}

void CDatePickerButton::SetDate(const QDate& date)
{
    m_calendar->setSelectedDate(date.isValid() ? date : QDate::currentDate());
}

QDate CDatePickerButton::Date() const
{
    return m_calendar->selectedDate();
}

void CDatePickerButton::Pick(const QDate& date)
{
    m_calendar->setSelectedDate(date);
    emit datePicked(date);
}
