#pragma once
// A result tile of the search-result picker: a poster, a bold title with an
// optional suffix in parentheses, an italic subtitle, a word-wrapped
// description of up to three lines and a footer line, on a light face that
// darkens when hovered or selected. A click is clicked(); the cursor is the
// hand. The caller's poster is not changed: the tile paints a portrait
// copy of it.
#include "platform/picture/Picture.h"
#include "ui/HoverTracking.h"

#include <QAbstractButton>
#include <QImage>

class CMovieItemButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CMovieItemButton(QWidget* parent = nullptr);

    void SetTitle(const QString& text);
    void SetTitleSuffix(const QString& text);
    void SetSubtitle(const QString& text);
    void SetDescription(const QString& text);
    void SetFooter(const QString& text);
    // The picture stays the caller's and must outlive the tile's use of it.
    void SetPicture(const Picture* picture);
    void SetSelected(bool on);
    void SetBackgroundColor(unsigned int rgb);
    bool IsHovered() const { return m_hover.IsHovered(); }

    // The centred portrait part (width 0.68 x height) of a wider picture;
    // the whole picture when it is not wider.
    static QRect PosterCrop(const QSize& picture);
    // The poster's drawn size in a tile of that height.
    static QSize PosterSize(int tileHeight);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    const QImage& Poster();

    const Picture* m_picture = nullptr;
    HoverTracking m_hover;
    bool m_selected = false;
    QString m_title, m_suffix, m_subtitle, m_description, m_footer;
    unsigned int m_backgroundRgb = 0xFBFBFB;
    QImage m_poster;
    qint64 m_posterSource = 0;
    int m_posterHeight = 0;
};
