#pragma once
// A framed choice button (a print template): a white face with a grey
// border, light blue with a blue border while hovered or selected, the
// picture centred; the hand cursor and a standard tooltip.
#include "platform/picture/Picture.h"
#include "ui/HoverTracking.h"

#include <QAbstractButton>

class CTemplateButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CTemplateButton(QWidget* parent = nullptr);

    bool LoadResourceImage(const QString& name);
    void SetSelected(bool on);
    bool IsSelected() const { return m_selected; }
    void SetTooltipText(const QString& text);
    bool IsHovered() const { return m_hover.IsHovered(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Picture m_picture;
    HoverTracking m_hover;
    bool m_selected = false;
};
