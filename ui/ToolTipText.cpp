#include "ui/ToolTipText.h"

QString PlainToolTip(const QString& text)
{
    if (text.isEmpty())
        return text;
    // Rich text (forced by the <qt> tag) so the escapes are decoded and the
    // tip wraps at about 300 pixels, as the controls' tooltips do.
    return QStringLiteral("<qt><div style='max-width:300px'>%1</div></qt>").arg(text.toHtmlEscaped());
}
