#pragma once
// The main window's type-ahead: letters, digits and blanks typed while no
// edit field of the window has the focus gather into a text that searches
// the list; the text is forgotten 1.5 seconds after the last key, and F3
// searches again for the last text.
//
// The text is kept the way the keys build it: an ordinary key appends its
// character and upper-cases the whole text for display; the umlaut keys
// append "Ä", "Ö" or "Ü" as they are. After display the text is lower-cased
// and searched.
#include <QString>
#include <functional>

class QKeyEvent;

class MainWindowTypeAhead
{
public:
    // Searches the shown list for the (lower-case) text; repeat is true for F3.
    std::function<void(const QString& text, bool repeat)> search;
    // Shows the text (as typed) for the given time, on the bookshelf.
    std::function<void(const QString& text, int milliseconds)> showText;
    // Starts (or restarts) the timer that calls ClearText after the pause.
    std::function<void(int milliseconds)> startClearTimer;

    static constexpr int PauseMs = 1500;

    // The key of a key press whose receiver is a window of the main window
    // (not one of its edit fields). True when the key was taken.
    bool HandleKey(const QKeyEvent& key);
    // The pause after the last key has passed.
    void ClearText() { m_text.clear(); }

    const QString& Text() const { return m_text; }
    const QString& LastText() const { return m_lastText; }
    // The text as last shown.
    const QString& ShownText() const { return m_shown; }

private:
    QString m_text;
    QString m_lastText;
    QString m_shown;
};
