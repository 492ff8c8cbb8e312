#pragma once
// A dark row with a check box, a bold title and a "Missing file:" line (the
// list of movies whose media files are gone). A press flips the check and
// emits checkToggled(item id, new state); it is not a click. An empty slot
// shows only its background and ignores presses.
#include "ui/HoverTracking.h"

#include <QWidget>

class CCheckedMovieItemButton : public QWidget
{
    Q_OBJECT
public:
    explicit CCheckedMovieItemButton(QWidget* parent = nullptr);

    void SetTitle(const QString& text);
    void SetFileText(const QString& text);
    void SetChecked(bool on);
    bool IsChecked() const { return m_checked; }
    void SetEmpty(bool on);
    void SetItemId(int id) { m_itemId = id; }
    void SetBackgroundColor(unsigned int rgb);
    bool IsHovered() const { return m_hover.IsHovered(); }

signals:
    // The message 1132: the item and its new state (1 or 0).
    void checkToggled(int itemId, int checked);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    HoverTracking m_hover;
    bool m_checked = false;
    bool m_empty = false;
    int m_itemId = 0;
    QString m_title;
    QString m_fileText;
    unsigned int m_backgroundRgb = 0x2B2B2B;
};
