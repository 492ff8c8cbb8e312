#include "ui/CFancyMessageBox.h"

#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "ui/CFancyButton.h"
#include "ui/ControlFonts.h"
#include "ui/ControlIds.h"
#include "ui/DialogUnits.h"
#include "ui/DpiScale.h"
#include "ui/FancyMessageBox.h"
#include "ui/MonitorList.h"
#include "ui/NamedPictures.h"
#include "platform/UiColors.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>
#include <QTextOption>
#include <QWindow>

#include <algorithm>

namespace {

QString IconNameFor(unsigned flags, const QString& custom)
{
    switch (flags & FancyIconMask) {
    case FancyIconError:
        return QStringLiteral("IDP_ERROR");
    case FancyIconQuestion:
        return QStringLiteral("IDP_QUESTION");
    case FancyIconExclamation:
        return QStringLiteral("IDP_EXCLAMATION");
    case FancyIconCustom:
        return custom;
    default:
        return QStringLiteral("IDP_INFORMATION");
    }
}

constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop;

// The text broken into lines of the width: at blanks, and inside a word
// longer than a line. "\n" always breaks.
QStringList WrappedLines(const QString& text, const QFont& font, int width)
{
    QStringList lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            lines << piece;
            any = true;
        }
        layout.endLayout();
        if (!any)
            lines << QString();
    }
    return lines;
}

// At most maxLines of the lines: the beginning and the end of a text too long
// for the screen, with an ellipsis line between them, so that a question's
// last words (and its question mark) stay in view.
QStringList ElidedLines(QStringList lines, int maxLines)
{
    maxLines = std::max(maxLines, 3);
    if (lines.size() <= maxLines)
        return lines;
    const int tail = (maxLines - 1) / 2;
    const int head = maxLines - 1 - tail;
    QStringList shown = lines.mid(0, head);
    shown << QString(QChar(0x2026));
    shown << lines.mid(lines.size() - tail);
    return shown;
}

} // namespace

CFancyMessageBox::CFancyMessageBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_textFont(PointFont(QStringLiteral("Verdana"), 13)),
      m_captionFont(WeightedPointFont(QStringLiteral("Verdana"), 13, 600)),
      m_right(new CFancyButton(this)),
      m_left(new CFancyButton(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setModal(true);
    setMouseTracking(true);
    SetControlId(m_right, RightButtonId);
    SetControlId(m_left, LeftButtonId);
    for (CFancyButton* button : {m_right, m_left}) {
        button->setAutoDefault(false);
        button->setMouseTracking(true);
    }
    connect(m_right, &QPushButton::clicked, this, [this] { done(ResultOf(true)); });
    connect(m_left, &QPushButton::clicked, this, [this] { done(ResultOf(false)); });
}

void CFancyMessageBox::SetButtonCaptions(const QString& rightCaption, const QString& leftCaption)
{
    m_rightCaption = rightCaption;
    m_leftCaption = leftCaption;
}

void CFancyMessageBox::SetContent(const QString& caption, const QString& text, unsigned flags,
                                  const QString& iconName)
{
    m_caption = caption;
    m_text = text;
    m_text.replace(QLatin1Char('|'), QLatin1Char('\n'));
    m_flags = flags;
    m_iconName = iconName;
}

int CFancyMessageBox::ResultOf(bool rightButton) const
{
    if (m_flags == 0)
        return rightButton ? FancyResultOk : FancyResultCancel;
    return rightButton ? FancyResultNo : FancyResultYes;
}

void CFancyMessageBox::MakeDefault(CFancyButton* button)
{
    button->setDefault(true);
    m_focusTarget = button;
}

void CFancyMessageBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_focusTarget)
        m_focusTarget->setFocus(Qt::OtherFocusReason);
}

void CFancyMessageBox::reject()
{
    done(FancyResultCancel);
}

int CFancyMessageBox::LeftEdge() const
{
    return DivideByDpi(160);
}

int CFancyMessageBox::TextHeight(int) const
{
    return static_cast<int>(m_lines.size()) * QFontMetrics(m_textFont).lineSpacing();
}

void CFancyMessageBox::Prepare()
{
    const DialogUnits units = DialogUnits::ForDialogFont();
    int width = units.X(464);
    int height = units.Y(140);
    // Grow to show the whole text: the caption and text block stays clear of
    // the button band (50/f) with a margin of 20/f above and below.
    const int captionHeight = m_caption.isEmpty() ? 0 : QFontMetrics(m_captionFont).height();
    const int around = captionHeight + DivideByDpi(50) + DivideByDpi(40);
    int limit = height;
    if (const QScreen* screen = this->screen())
        limit = qMax(height, screen->availableGeometry().height());
    // A text taller than the screen (a name of thousands of characters)
    // shows its beginning and its end.
    const int lineSpacing = std::max(1, QFontMetrics(m_textFont).lineSpacing());
    m_lines = ElidedLines(WrappedLines(m_text, m_textFont, std::max(1, width - LeftEdge() - 20)),
                          (limit - around) / lineSpacing);
    const int needed = TextHeight(width - LeftEdge() - 20) + around;
    height = qBound(height, needed, limit);
    setFixedSize(width, height);

    m_icon = NamedPictureImage(IconNameFor(m_flags, m_iconName), NamedPng);
    if (m_flags & FancyCloseBox)
        m_close = NamedPictureImage(QStringLiteral("IDP_WHITE_CLOSE"), NamedPng);

    m_left->hide();
    switch (m_flags & FancyButtonMask) {
    case FancyButtonsOk:
        m_right->setText(GetText(SharedText::Ok));
        m_right->show();
        PlaceButtons();
        MakeDefault(m_right);
        return;
    case FancyButtonsYesNo:
        m_right->setText(GetText(SharedText::No));
        m_left->setText(GetText(SharedText::Yes));
        m_left->show();
        break;
    case FancyButtonsCustom:
        m_left->setText(m_leftCaption);
        m_left->setVisible(!m_leftCaption.isEmpty());
        m_right->setText(m_rightCaption);
        break;
    default:
        m_right->setText(GetText(SharedText::Ok));
        break;
    }
    m_right->show();
    PlaceButtons();
    // Yes, the first button of a question, is the default as in any message
    // box; a box with the caller's captions names its default itself.
    const bool leftDefault = (m_flags & FancyDefaultLeft) || (m_flags & FancyButtonMask) == FancyButtonsYesNo;
    if (leftDefault && !m_left->isHidden())
        MakeDefault(m_left);
    else
        m_focusTarget = m_right;
}

void CFancyMessageBox::PlaceButtons()
{
    // Template places at a height of 140 units, kept at the same distance
    // from the bottom when the box grew.
    const DialogUnits units = DialogUnits::ForDialogFont();
    const int grown = height() - units.Y(140);
    m_right->setGeometry(units.Rect(340, 108, 114, 24).translated(0, grown));
    m_left->setGeometry(units.Rect(220, 108, 114, 24).translated(0, grown));
}

int CFancyMessageBox::Run()
{
    Prepare();
    // Over the active window, when that is a window or a dialog: a tooltip
    // or a popup menu may hold the focus too, and goes away by itself,
    // which would take the box with it while it waits.
    if (!parentWidget())
        if (QWidget* owner = QApplication::activeWindow(); owner && owner != this
            && (owner->windowType() == Qt::Window || owner->windowType() == Qt::Dialog))
            setParent(owner, windowFlags());
    return exec();
}

QRect CFancyMessageBox::CaptionRect() const
{
    const int captionHeight = m_caption.isEmpty() ? 0 : QFontMetrics(m_captionFont).height();
    const int width = qMax(1, this->width() - LeftEdge() - 20);
    const int textHeight = TextHeight(width);
    const int top = static_cast<int>((height() - textHeight - captionHeight - DivideByDpi(50)) * 0.5);
    const int captionWidth = QFontMetrics(m_captionFont).horizontalAdvance(m_caption);
    return QRect(LeftEdge(), top, captionWidth, captionHeight);
}

QRect CFancyMessageBox::TextRect() const
{
    const QRect caption = CaptionRect();
    const int width = qMax(1, this->width() - LeftEdge() - 20);
    return QRect(LeftEdge(), caption.bottom() + 1, width, TextHeight(width));
}

void CFancyMessageBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorFromRgb(DarkBackgroundRgb));
    if (!m_icon.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(DivideByDpi(20), DivideByDpi(20), DivideByDpi(m_icon.width()),
                                DivideByDpi(m_icon.height())),
                          m_icon);
    }
    if ((m_flags & FancyCloseBox) && !m_close.isNull())
        painter.drawImage(QRect(width() - 30, 15, 15, 15), m_close);

    painter.setPen(ColorFromRgb(0xEFEFEF));
    painter.setFont(m_captionFont);
    painter.drawText(CaptionRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
    painter.setPen(ColorFromRgb(SecondaryTextRgb));
    painter.setFont(m_textFont);
    const QRect text = TextRect();
    const int lineSpacing = QFontMetrics(m_textFont).lineSpacing();
    for (int i = 0; i < m_lines.size(); ++i)
        painter.drawText(QRect(text.left(), text.top() + i * lineSpacing, text.width(), lineSpacing),
                         TextFlags | Qt::TextSingleLine, m_lines[i]);
}

bool CFancyMessageBox::MatchesCaption(const CFancyButton* button, int key) const
{
    const QString caption = button->text().toLower();
    return !button->isHidden() && !caption.isEmpty() && key >= Qt::Key_A && key <= Qt::Key_Z
        && caption.at(0) == QChar(u'a' + (key - Qt::Key_A));
}

void CFancyMessageBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter presses the button that has the focus.
        if (QWidget* focused = focusWidget(); focused == m_right || focused == m_left)
            static_cast<CFancyButton*>(focused)->click();
        return;
    }
    if (MatchesCaption(m_right, key)) {
        m_right->click();
        return;
    }
    if (MatchesCaption(m_left, key)) {
        m_left->click();
        return;
    }
    QDialog::keyPressEvent(event); // Escape cancels
}

bool CFancyMessageBox::InCloseArea(const QPointF& point) const
{
    return (m_flags & FancyCloseBox) && point.x() > width() - 35 && point.x() < width() - 10
        && point.y() >= 11 && point.y() <= 34;
}

void CFancyMessageBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (InCloseArea(event->position())) {
        done(FancyResultCancel);
        return;
    }
    // Anywhere else the box is dragged as if by a title bar.
    m_drag.Press(this, event);
}

void CFancyMessageBox::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.Move(this, event, InCloseArea(event->position()));
}

void CFancyMessageBox::mouseReleaseEvent(QMouseEvent*)
{
    m_drag.Release();
}
