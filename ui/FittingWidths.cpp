#include "ui/FittingWidths.h"

#include "collection/DateTexts.h"

#include <QDate>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// QLineEdit keeps this much room left and right of its text, and a pixel
// for the cursor.
constexpr int TextRoom = 2 * 2 + 1;

} // namespace

int LineEditWidthFor(const QLineEdit& edit, const QString& text)
{
    const QMargins margins = edit.textMargins();
    const int frame = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit) : 0;
    const int contents = edit.fontMetrics().horizontalAdvance(text) + TextRoom + margins.left() + margins.right();
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = frame;
    const QSize styled = edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                         QSize(contents, edit.fontMetrics().height()), &edit);
    return qMax(contents + 2 * frame, styled.width());
}

int LineEditWidthFor(const QLineEdit& edit, const QStringList& texts)
{
    int widest = 0;
    for (const QString& text : texts)
        widest = qMax(widest, LineEditWidthFor(edit, text));
    return widest;
}

QStringList LongDateSamples()
{
    QStringList samples;
    const int year = QDate::currentDate().year();
    for (int month = 1; month <= 12; ++month)
        for (int day = 22; day <= 28; ++day)
            samples << FormatDateText(QDate(year, month, day).toString(QStringLiteral("yyyyMMdd")), true);
    return samples;
}
