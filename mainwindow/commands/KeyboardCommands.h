#pragma once
// The main window's navigation keys, zoom and type-ahead. The keys arrive as
// commands and go on to whichever view is showing, so that one key does the
// same job in the list and in the bookshelf: the list gets the key itself,
// the bookshelf the matching move (through BookshelfMoves, set by the
// bookshelf when it exists). Ctrl+Tab switches the view, Ctrl+E and Ctrl+K
// focus the quick-search box, the zoom keys and the wheel zoom the bookshelf
// (50 to 400 percent in steps of 10) or move the list by one row.
// Registered with the dispatch point at construction; user-interface thread
// only.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class CollectionListView;
class CommandDispatch;
class QLineEdit;
class QWidget;

// What the keys ask of the bookshelf view; each entry is optional.
struct BookshelfMoves
{
    std::function<void()> moveDown, moveUp, moveLeft, moveEnd;
    std::function<void(bool moveFocus)> pageDown, pageUp;
    std::function<void()> scrollUpOneRow, scrollDownOneRow;
    std::function<void(double factor)> setZoom;
    // The scroll bar follows the bookshelf (range and position).
    std::function<void()> followScrollBar;
    // A text shown over the bookshelf for some milliseconds.
    std::function<void(const QString& text, int milliseconds)> showText;
};

class KeyboardCommands : public QObject
{
    Q_OBJECT
public:
    static constexpr int MinimumZoom = 50;
    static constexpr int MaximumZoom = 400;
    static constexpr int ZoomStep = 10;

    KeyboardCommands(CollectionListView& list, CommandDispatch& dispatch, QLineEdit& quickSearch,
                     QObject* parent = nullptr);
    ~KeyboardCommands() override;

    BookshelfMoves bookshelf;
    // True while a text box of the window has the focus.
    std::function<bool()> isEditFocused;
    std::function<void(int row)> selectRow;
    std::function<void()> restartIdleTimer;
    std::function<void()> beep;

    // The list is the view unless "Bookshelf" is 0.
    static bool IsListView();

    void OnDownKey(bool shift);
    void OnUpKey(bool shift);
    void OnLeftKey(bool shift);
    void OnEndKey(bool shift);
    void PageDownView(bool moveFocus);
    void PageUpView(bool moveFocus);
    void OnNextViewKey();
    void OnFocusQuickSearch();
    void ZoomInOrScrollUp(bool ctrl);
    void ZoomOutOrScrollDown(bool ctrl);
    void OnZoomReset();
    // One wheel message: away from the user (delta > 0) zooms in or scrolls
    // up, toward the user zooms out or scrolls down, whatever its size.
    void OnMouseWheel(int delta, bool ctrl);
    // Ctrl with the wheel over the bookshelf zooms it; the shelf scrolls
    // itself on the plain wheel.
    void WatchShelfWheel(QWidget* shelf);
    // Selects the next row of the shown list whose display title, lower-
    // cased, starts with text (already lower-case). A one-letter text or a
    // repeat starts past the selected row; a longer text tests it first.
    // Beeps when nothing matches or the list is empty.
    void TypeAheadSearch(const QString& text, bool repeat);

    // The zoom banner: "%d%" with the zoom.
    static QString ZoomText(int zoom);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SendKey(QWidget* target, int key, bool shift);
    void AfterKey();
    void ApplyZoom(int zoom);
    void Beep();

    CollectionListView& m_list;
    CommandDispatch& m_dispatch;
    QLineEdit& m_quickSearch;
    QPointer<QWidget> m_shelf;
};
