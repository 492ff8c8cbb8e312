#pragma once
// The owner-drawn tab strip: a row of tabs with a text each, one of them
// selected. It holds no pages: a press selects the tab under the mouse and
// the owner hears clicked() on release and reads GetCurSel; from the
// keyboard the arrows choose a tab and the owner hears the same. When the tabs
// do not fit, every tab but the selected one is drawn narrower. The tabs are
// measured again when the strip changes its size, since a layout gives the
// strip its width only after the owner has added the tabs.
#include <QAbstractButton>
#include <QRect>
#include <QStringList>
#include <QVector>

class QFontMetrics;

class CFancyTab : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CFancyTab(QWidget* parent = nullptr);

    // Takes the place of the dialog's control of that number (or joins the
    // dialog with that number when it has none).
    void AttachToItem(int controlId, QWidget* dialog);

    int AddTab(const QString& text);
    void SetTabText(int index, const QString& text);
    int GetCurSel() const { return m_selected; }
    void SetCurSel(int index);
    int GetTabCount() const { return static_cast<int>(m_texts.size()); }
    QString TabText(int index) const;
    // The tab's text as drawn: shortened with "..." when the tab is narrower.
    QString ShownTabText(int index) const;
    void SetMinTabWidth(int pixels) { m_minTabWidth = pixels; }
    void SetPadding(int pixels) { m_padding = pixels; }
    int SetTabHeight(int pixels);
    // Chooses the tab (wrapping around) as a click on it does, so that the
    // owner hears clicked(); false when the strip has no tab.
    bool SelectFromKeyboard(int index);

    struct Measurement
    {
        QVector<int> storedWidths;
        int total = 0;
        bool overflow = false;
        int shrink = 0;
        int selected = -1;
    };
    // The measurement rule for texts of these widths in a strip this wide.
    static Measurement Measure(const QVector<int>& textWidths, int minTabWidth, int padding,
                               int clientWidth, int selected);
    // Left edge and effective width of each tab.
    QVector<QPair<int, int>> TabSpans() const;
    // The tab at that horizontal position, or -1.
    int HitTest(int x) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Left/Up and Right/Down choose the tab before or after, Home and End
    // the first and the last; a focused strip marks its chosen tab.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void Remeasure();
    // Where the tab whose left edge is x draws its text.
    QRect TextBox(int index, int x, const QFontMetrics& metrics) const;
    int EffectiveWidth(int index) const;

    QStringList m_texts;
    int m_selected = -1;
    QVector<int> m_widths;
    int m_minTabWidth = 0;
    int m_padding = 20;
    bool m_overflow = false;
    int m_shrink = 0;
    int m_tabHeight = 40;
};
