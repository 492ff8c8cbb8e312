#include "app/BuiltInEnglishTexts.h"

namespace {
const BuiltInText kTexts[] = {
    {1000, u"Movies"},
};
}

std::span<const BuiltInText> BuiltInEnglishTexts()
{
    return kTexts;
}
