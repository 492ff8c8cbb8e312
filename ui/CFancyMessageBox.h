#pragma once
// The dark message box: no title bar; an icon at the top left, an optional
// bold caption line, the word-wrapped text beside the icon, and one or two
// dark buttons at the bottom right. Made and run only by the functions of
// FancyMessageBox.h. It keeps its width and grows in height to show a long
// text whole; a text taller than the work area shows its first and last
// lines with an ellipsis line between them.
#include "ui/CaptionlessDrag.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

class CFancyButton;

class CFancyMessageBox : public QDialog
{
    Q_OBJECT
public:
    static constexpr int RightButtonId = 1306;
    static constexpr int LeftButtonId = 1307;

    explicit CFancyMessageBox(QWidget* parent = nullptr);

    // Button captions of set 7 (right first); before SetContent.
    void SetButtonCaptions(const QString& rightCaption, const QString& leftCaption);
    // "|" in the text becomes a line break.
    void SetContent(const QString& caption, const QString& text, unsigned flags,
                    const QString& iconName = QString());
    // Lays the box out and runs it modally; returns the button result.
    int Run();
    // Escape, the close cross and closing the window give IDCANCEL (2).
    void reject() override;

    CFancyButton* RightButton() const { return m_right; }
    CFancyButton* LeftButton() const { return m_left; }
    QString Text() const { return m_text; }
    // The lines drawn once the box is laid out: the text wrapped to the
    // width, its middle left out when it would not fit on the screen.
    QStringList ShownLines() const { return m_lines; }
    // The box's layout geometry: where the caption and the text are drawn.
    QRect CaptionRect() const;
    QRect TextRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Prepare();
    void PlaceButtons();
    void MakeDefault(CFancyButton* button);
    int ResultOf(bool rightButton) const;
    bool InCloseArea(const QPointF& point) const;
    bool MatchesCaption(const CFancyButton* button, int key) const;
    int TextHeight(int width) const;
    int LeftEdge() const;

    unsigned m_flags = 0;
    QString m_caption;
    QString m_text;
    QStringList m_lines;
    QString m_iconName;
    QString m_rightCaption;
    QString m_leftCaption;
    QImage m_icon;
    QImage m_close;
    QFont m_textFont;
    QFont m_captionFont;
    CFancyButton* m_right;
    CFancyButton* m_left;
    CFancyButton* m_focusTarget = nullptr;
    CaptionlessDrag m_drag;
};
