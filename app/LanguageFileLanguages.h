#pragma once
// The 35 interface languages, by position (0 = English): the translation
// file each one reads, its row of the language tables, its flag picture, the
// Windows language identifiers that picked it at a first start on Windows,
// and the choice of a language for a Qt locale.
#include <QLocale>
#include <QString>

struct InterfaceLanguage
{
    const char16_t* fileName; // English language name; the file is fileName + ".lng"
    int languageRow;          // row of the language tables
    const char* flagId;       // flag picture name
    int primaryLangId;        // Windows primary language identifier (0: none)
    int subLangId;            // Windows sub-language; counts for Portuguese (22) only
};

constexpr int InterfaceLanguageCount = 35;

// The language at a position 0 to 34; nullptr outside.
const InterfaceLanguage* GetInterfaceLanguage(int position);

// The position chosen by Windows language identifiers: the first whose
// primary identifier matches (and, for 22, the sub-language); -1 for none.
int InterfaceLanguageForLangId(int primary, int sub);

// The position for a locale's language, script and territory; 0 (English)
// when none of the 35 fits.
int InterfaceLanguageForLocale(const QLocale& locale);
