#pragma once
// The English text of every numbered user-interface text, as the program
// ships it. The text table registers these before anything is looked up.
#include <span>

struct BuiltInText
{
    int number;
    const char16_t* text;
};

// In the order in which the table sets them.
std::span<const BuiltInText> BuiltInEnglishTexts();
