#include "mainwindow/MainWindowKeyFilter.h"

#include "mainwindow/MainWindowTypeAhead.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

MainWindowKeyFilter::MainWindowKeyFilter(QWidget* window, MainWindowTypeAhead& typeAhead)
    : QObject(window), m_window(window), m_typeAhead(typeAhead)
{
    qApp->installEventFilter(this);
}

MainWindowKeyFilter::~MainWindowKeyFilter()
{
    qApp->removeEventFilter(this);
}

bool MainWindowKeyFilter::NoDialogOver() const
{
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == m_window;
}

bool MainWindowKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // A key press that nobody takes travels from the focused control up to
    // its window, and the filter sees it at every step; the decision does not
    // depend on the step, so a key not taken at the first is taken at none.
    return HandleKeyPress(watched, *static_cast<QKeyEvent*>(event));
}

bool MainWindowKeyFilter::HandleKeyPress(QObject* receiver, const QKeyEvent& key)
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || widget->window() != m_window || !NoDialogOver())
        return false;
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        if (help)
            help();
        return true;
    }
    if (modifiers == Qt::ControlModifier) {
        const std::function<void()>* action = nullptr;
        switch (key.key()) {
        case Qt::Key_A: action = &selectAll; break;
        case Qt::Key_X: action = &cut; break;
        case Qt::Key_C: action = &copy; break;
        case Qt::Key_V: action = &paste; break;
        default: break;
        }
        if (!action || !*action || EditFocused())
            return false;
        (*action)();
        return true;
    }
    if (EditFocused())
        return false;
    return m_typeAhead.HandleKey(key);
}
