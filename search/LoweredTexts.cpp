#include "search/LoweredTexts.h"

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
}
