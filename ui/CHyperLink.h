#pragma once
// A link: its text in blue (underlined while the mouse is over it) with the
// hand cursor; a left click opens its target through the desktop, which
// takes http(s) addresses only (OpenWithShell).
#include <QLabel>

class CHyperLink : public QLabel
{
    Q_OBJECT
public:
    explicit CHyperLink(QWidget* parent = nullptr);

    // The text shown and the address opened.
    void SetLink(const QString& text, const QString& target);
    QString Target() const { return m_target; }

signals:
    // The link was clicked; opened tells whether the desktop took it.
    void activated(bool opened);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetUnderlined(bool on);

    QString m_target;
};
