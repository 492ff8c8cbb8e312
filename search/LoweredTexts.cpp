#include "search/LoweredTexts.h"

#include "collection/ParallelParts.h"
#include "search/JoinedTexts.h"

#include <map>
#include <memory>

namespace {

std::map<std::pair<const TextArray*, bool>, std::unique_ptr<LoweredColumn>>& Columns()
{
    static std::map<std::pair<const TextArray*, bool>, std::unique_ptr<LoweredColumn>> columns;
    return columns;
}

LoweredColumn& ColumnOf(const TextArray& texts, bool lower)
{
    std::unique_ptr<LoweredColumn>& column = Columns()[{&texts, lower}];
    if (!column)
        column = std::make_unique<LoweredColumn>(texts, lower);
    return *column;
}

} // namespace

QString LoweredColumn::Lowered(const QString& text)
{
    const qsizetype size = text.size();
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        if (in[i].unicode() >= 0x80) {
            QString lowered = text.toLower();
            if (lowered.constData() == text.constData())
                lowered = QString(text.constData(), size);
            return lowered;
        }
    }
    QString lowered(size, Qt::Uninitialized);
    QChar* out = lowered.data();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i].unicode();
        out[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
    }
    return lowered;
}

void LoweredColumn::Refresh()
{
    const qsizetype count = m_texts->size();
    Fit();
    // Contiguous parts, each made in order by one thread.
    RunParallelParts(ParallelPartCount(count), count, [this](int, qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i)
            At(static_cast<int>(i));
    });
}

LoweredColumn& LoweredTextsOf(const TextArray& texts)
{
    return ColumnOf(texts, true);
}

LoweredColumn& CopiedTextsOf(const TextArray& texts)
{
    return ColumnOf(texts, false);
}

void ClearLoweredTexts()
{
    Columns().clear();
    ClearJoinedTexts();
}
