#include "ui/FileDialogGuard.h"

#include <QAbstractItemView>
#include <QAction>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QShortcut>

namespace {

void TakeOutChangingActions(QFileDialog* dialog)
{
    for (const char* name : {"qt_delete_action", "qt_rename_action"}) {
        if (QAction* action = dialog->findChild<QAction*>(QLatin1String(name))) {
            action->setVisible(false);
            action->setEnabled(false);
        }
    }
    // The dialog's lists delete through a shortcut of their own.
    const QList<QShortcut*> shortcuts = dialog->findChildren<QShortcut*>();
    for (QShortcut* shortcut : shortcuts)
        if (shortcut->key().matches(QKeySequence(QKeySequence::Delete)) == QKeySequence::ExactMatch)
            shortcut->setEnabled(false);
}

} // namespace

bool FileDialogGuardDrops(QObject* receiver, const QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (auto* dialog = qobject_cast<QFileDialog*>(receiver))
            TakeOutChangingActions(dialog);
        return false;
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != Qt::Key_Delete)
            return false;
        const auto* view = qobject_cast<const QAbstractItemView*>(receiver);
        return view && qobject_cast<const QFileDialog*>(view->window());
    }
    default:
        return false;
    }
}
