#pragma once
// Dialog units to pixels by the rule of dialog templates: a horizontal unit
// is a quarter of the font's average character width (of "A".."Z" and
// "a".."z", rounded), a vertical unit an eighth of its height. Windows built
// from templates measured in these units use it with the dialog font.
#include <QFont>
#include <QRect>
#include <QSize>

class DialogUnits
{
public:
    explicit DialogUnits(const QFont& font);
    // The program's dialog font: the settings ScreenFont ("Tahoma") and
    // ScreenFontSize (8 points).
    static DialogUnits ForDialogFont();
    static QFont DialogFont();

    int X(int units) const;
    int Y(int units) const;
    QRect Rect(int x, int y, int width, int height) const;
    QSize Size(int width, int height) const;

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }

private:
    int m_baseX;
    int m_baseY;
};
