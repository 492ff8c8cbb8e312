#include "mainwindow/commands/MainWindowKeyFilter.h"

#include "mainwindow/model/MainWindowTypeAhead.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// A control that takes typed text itself: keys sent to it are its own,
// whether or not the window is active and holds the focus.
bool TakesTypedText(const QWidget* widget)
{
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
        return true;
    const auto* combo = qobject_cast<const QComboBox*>(widget);
    return combo && combo->isEditable();
}

} // namespace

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
    const bool inEdit = TakesTypedText(widget) || EditFocused();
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
        if (!action || !*action || inEdit)
            return false;
        (*action)();
        return true;
    }
    if (inEdit)
        return false;
    return m_typeAhead.HandleKey(key);
}
