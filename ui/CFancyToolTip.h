#pragma once
// The program's own tooltip: a small top-most popup with a word-wrapped
// text (200 pixels wide at most), either a plain light box below the anchor
// or a green balloon whose pointer sits on it. It never takes the focus and
// closes itself when the program loses activation. The owner hides it with
// Hide (or by destroying it).
#include <QColor>
#include <QFont>
#include <QRect>
#include <QWidget>
#include <functional>

class CFancyToolTip : public QWidget
{
    Q_OBJECT
public:
    explicit CFancyToolTip(QWidget* parent = nullptr);

    void SetText(const QString& text);
    // Shows the popup for the owner at the anchor (screen coordinates):
    // the set text, or when it is empty and a movie is given, that movie's
    // title. True when shown.
    bool Show(QWidget* owner, int movieIndex, int x, int y, bool balloon);
    void Hide();
    QString ShownText() const { return m_shownText; }

    // Where the popup stands for a text of the measured size, placed for the
    // anchor inside the work area.
    static QRect PopupGeometry(const QSize& textSize, const QPoint& anchor, const QRect& workArea,
                               bool balloon);
    // The size of the text word-wrapped within 200 pixels in the font.
    static QSize MeasureText(const QString& text, const QFont& font);
    static QFont FontFor(bool balloon);

    // The movie title for a movie index: the collection's display title
    // unless a provider is installed in its place (an empty one restores
    // it).
    using MovieTitleProvider = std::function<QString(int movieIndex)>;
    static void SetMovieTitleProvider(MovieTitleProvider provider);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QString m_shownText;
    bool m_balloon = false;
    QColor m_background;
    QColor m_textColour;
};
