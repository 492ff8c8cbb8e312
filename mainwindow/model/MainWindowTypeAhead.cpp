/*
 * Gathers typed keys into a search text and drives the window through three optional callbacks. An
 * accepted character is shown first, then searched, then restarts the clearing pause, while F3
 * skips the display and the timer.
 */
#include "mainwindow/model/MainWindowTypeAhead.h"

#include <QKeyEvent>

namespace {

// The umlaut keys of a German keyboard, by the character they carry.
QString UmlautOf(int key)
{
    switch (key) {
    case Qt::Key_Adiaeresis: return QStringLiteral("Ä");
    case Qt::Key_Odiaeresis: return QStringLiteral("Ö");
    case Qt::Key_Udiaeresis: return QStringLiteral("Ü");
    default: return {};
    }
}

bool IsOrdinaryKey(int key)
{
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)
           || key == Qt::Key_Space;
}

} // namespace

bool MainWindowTypeAhead::HandleKey(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier))
        return false;
    const int code = key.key();
    if (code == Qt::Key_F3) {
        m_text = m_lastText;
        if (search)
            search(m_text, true);
        // F3 leaves no text behind, so the next character starts a new search.
        m_text.clear();
        return true;
    }
    const QString umlaut = UmlautOf(code);
    if (umlaut.isEmpty() && !IsOrdinaryKey(code))
        return false;
    if (!umlaut.isEmpty()) {
        // Typing A, B, Ä shows "abÄ" but searches "abä": the kept text is already lower-case, and
        // only the ordinary branch upper-cases it.
        m_text += umlaut;
    } else {
        m_text += QChar(code);
        m_text = m_text.toUpper();
    }
    m_shown = m_text;
    if (showText)
        showText(m_text, PauseMs);
    m_text = m_text.toLower();
    m_lastText = m_text;
    if (search)
        search(m_text, false);
    if (startClearTimer)
        startClearTimer(PauseMs);
    return true;
}
