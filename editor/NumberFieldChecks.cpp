#include "editor/NumberFieldChecks.h"

#include <QLineEdit>

#include <algorithm>

namespace {

constexpr char kHintProperty[] = "kivoNumberHint";

int DigitCount(qint64 value)
{
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

void UpdateMark(QLineEdit* edit)
{
    const bool refused = IsNumberEditRefused(edit);
    edit->setStyleSheet(refused ? QStringLiteral("QLineEdit { background: rgb(255, 205, 205); }") : QString());
    edit->setToolTip(refused ? edit->property(kHintProperty).toString() : QString());
}

} // namespace

NumberRangeValidator::NumberRangeValidator(qint64 lowest, qint64 highest, QObject* parent)
    : QValidator(parent), m_lowest(std::max<qint64>(0, lowest)), m_highest(std::max(highest, m_lowest))
{
}

QValidator::State NumberRangeValidator::validate(QString& text, int&) const
{
    if (text.isEmpty())
        return Intermediate;
    const int longest = DigitCount(m_highest);
    if (text.size() > longest)
        return Invalid;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return Invalid;
    const qint64 value = text.toLongLong();
    if (value >= m_lowest && value <= m_highest)
        return Acceptable;
    // Can more digits make it a number of the range?
    qint64 low = value;
    qint64 span = 1;
    for (int length = int(text.size()) + 1; length <= longest; ++length) {
        low *= 10;
        span *= 10;
        const qint64 high = low + span - 1;
        if (high >= m_lowest && low <= m_highest)
            return Intermediate;
    }
    return Invalid;
}

void CheckNumberEdit(QLineEdit* edit, qint64 lowest, qint64 highest, const QString& hint)
{
    edit->setValidator(new NumberRangeValidator(lowest, highest, edit));
    edit->setProperty(kHintProperty, hint);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { UpdateMark(edit); });
    UpdateMark(edit);
}

bool IsNumberEditRefused(const QLineEdit* edit)
{
    const QValidator* validator = edit->validator();
    if (!validator || edit->text().isEmpty())
        return false;
    QString text = edit->text();
    int position = 0;
    return validator->validate(text, position) != QValidator::Acceptable;
}
