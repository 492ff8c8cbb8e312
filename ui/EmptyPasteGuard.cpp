#include "ui/EmptyPasteGuard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool IsTextBoxOfSeveralLines(const QObject* object)
{
    return qobject_cast<const QTextEdit*>(object) || qobject_cast<const QPlainTextEdit*>(object);
}

bool OffersNothing(QClipboard::Mode mode)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData(mode) : nullptr;
    return !data || data->formats().isEmpty();
}

} // namespace

bool IsPasteOfEmptyClipboard(const QObject* receiver, const QEvent* event)
{
    if (!receiver || !event)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Paste) || !IsTextBoxOfSeveralLines(receiver))
            return false;
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const bool selection = clipboard && clipboard->supportsSelection() && key->key() == Qt::Key_Insert
                               && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        return OffersNothing(selection ? QClipboard::Selection : QClipboard::Clipboard);
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // A middle click lands on the text box's viewport.
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (mouse->button() != Qt::MiddleButton || !IsTextBoxOfSeveralLines(receiver->parent()))
            return false;
        const QClipboard* clipboard = QGuiApplication::clipboard();
        return clipboard && clipboard->supportsSelection() && OffersNothing(QClipboard::Selection);
    }
    return false;
}
