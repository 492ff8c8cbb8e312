/*
 * Holds the fixed table of interface languages and the two ways to choose a row of it: by Windows
 * language identifiers or by a Qt locale. Both choices yield a position, which
 * GetInterfaceLanguage turns into the row itself. The identifier lookup searches the table, while
 * the locale lookup returns positions written out as numbers, so the two agree only as long as the
 * rows keep their order. The table is constant and nothing here keeps state, so the functions can
 * be called in any order.
 */
#include "app/LanguageFileLanguages.h"

namespace {

// A row's index is its position, which is not its languageRow: German is at position 3 but has row
// 2. Moving or inserting a row shifts the numbers that InterfaceLanguageForLocale returns. Raising
// the count without adding a row would leave a zeroed one with a null fileName.
const InterfaceLanguage kLanguages[InterfaceLanguageCount] = {
    {u"English", 0, "IDP_FLAG_USA", 9, 0},
    {u"Dutch", 1, "IDP_FLAG_NETHERLANDS", 19, 0},
    {u"Danish", 9, "IDP_FLAG_DENMARK", 6, 0},
    {u"German", 2, "IDP_FLAG_GERMANY", 7, 0},
    {u"Slovak", 10, "IDP_FLAG_SLOVAKIA", 27, 0},
    {u"Spanish", 4, "IDP_FLAG_SPAIN", 10, 0},
    {u"Portuguese (Brazil)", 13, "IDP_FLAG_BRAZIL", 22, 1},
    {u"Italian", 8, "IDP_FLAG_ITALY", 16, 0},
    {u"Hungarian", 14, "IDP_FLAG_HUNGARIA", 14, 0},
    {u"Croatian", 15, "IDP_FLAG_CROATIA", 26, 0},
    {u"Greek", 17, "IDP_FLAG_GREECE", 8, 0},
    {u"Swedish", 12, "IDP_FLAG_SWEDEN", 29, 0},
    {u"Catalan", 18, "IDP_FLAG_CATALONIA", 3, 0},
    {u"Czech", 11, "IDP_FLAG_CZECH_REPUBLIC", 5, 0},
    {u"Norwegian", 20, "IDP_FLAG_NORWAY", 20, 0},
    {u"Japanese", 7, "IDP_FLAG_JAPAN", 17, 0},
    {u"French", 3, "IDP_FLAG_FRANCE", 12, 0},
    {u"Finnish", 21, "IDP_FLAG_FINLAND", 11, 0},
    {u"Polish", 27, "IDP_FLAG_POLAND", 21, 0},
    {u"Russian", 16, "IDP_FLAG_RUSSIA", 25, 0},
    {u"Turkish", 26, "IDP_FLAG_TURKEY", 31, 0},
    {u"Simplified Chinese", 28, "IDP_FLAG_CHINA", 4, 0},
    {u"Serbian", 19, "IDP_FLAG_SERBIA", 26, 0},
    {u"Slovenian", 29, "IDP_FLAG_SLOVENIA", 36, 0},
    {u"Arabic", 30, "IDP_FLAG_ARABIC", 1, 0},
    {u"Portuguese", 34, "IDP_FLAG_PORTUGAL", 22, 2},
    {u"Hebrew", 31, "IDP_FLAG_ISRAEL", 13, 0},
    {u"Persian", 36, "IDP_FLAG_IRAN", 41, 0},
    {u"Albanian", 37, "IDP_FLAG_ALBANIA", 28, 0},
    {u"Traditional Chinese", 38, "IDP_FLAG_TAIWAN", 31748, 0},
    {u"Lithuanian", 39, "IDP_FLAG_LITHUANIA", 39, 0},
    {u"Romanian", 33, "IDP_FLAG_ROMANIA", 0, 0},
    {u"Indonesian", 47, "IDP_FLAG_INDONESIA", 33, 0},
    {u"Bulgarian", 41, "IDP_FLAG_BULGARIA", 2, 0},
    {u"Korean", 22, "IDP_FLAG_SOUTH_KOREA", 0, 0},
};

constexpr int kPortuguesePrimary = 22;

bool isTraditionalChinese(const QLocale& locale)
{
    // An explicit script outranks the territory: Simplified script in Hong Kong still gives false.
    switch (locale.script()) {
    case QLocale::TraditionalChineseScript:
        return true;
    case QLocale::SimplifiedChineseScript:
        return false;
    default:
        break;
    }
    const QLocale::Territory territory = locale.territory();
    return territory == QLocale::Taiwan || territory == QLocale::HongKong || territory == QLocale::Macao;
}

} // namespace

const InterfaceLanguage* GetInterfaceLanguage(int position)
{
    if (position < 0 || position >= InterfaceLanguageCount)
        return nullptr;
    // Points into the static table, so it stays valid for the whole run and must not be deleted.
    return &kLanguages[position];
}

int InterfaceLanguageForLangId(int primary, int sub)
{
    for (int position = 0; position < InterfaceLanguageCount; ++position) {
        const InterfaceLanguage& language = kLanguages[position];
        if (language.primaryLangId != primary)
            continue;
        // Primary 22 occurs twice: sub 1 gives position 6, sub 2 gives 25, any other sub ends at
        // -1.
        if (primary == kPortuguesePrimary && language.subLangId != sub)
            continue;
        // The first match wins: 26 stands at Croatian and Serbian, and gives 9.
        return position;
    }
    return -1;
}

int InterfaceLanguageForLocale(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Dutch: return 1;
    case QLocale::Danish: return 2;
    case QLocale::German: return 3;
    case QLocale::Slovak: return 4;
    case QLocale::Spanish: return 5;
    // Portuguese of any territory but Brazil, Angola for instance, gets 25.
    case QLocale::Portuguese: return locale.territory() == QLocale::Brazil ? 6 : 25;
    case QLocale::Italian: return 7;
    case QLocale::Hungarian: return 8;
    case QLocale::Croatian:
    // Bosnian has no row of its own and shares Croatian's.
    case QLocale::Bosnian: return 9;
    case QLocale::Greek: return 10;
    case QLocale::Swedish: return 11;
    case QLocale::Catalan: return 12;
    case QLocale::Czech: return 13;
    case QLocale::NorwegianBokmal:
    case QLocale::NorwegianNynorsk: return 14;
    case QLocale::Japanese: return 15;
    case QLocale::French: return 16;
    case QLocale::Finnish: return 17;
    case QLocale::Polish: return 18;
    case QLocale::Russian: return 19;
    case QLocale::Turkish: return 20;
    case QLocale::Chinese: return isTraditionalChinese(locale) ? 29 : 21;
    case QLocale::Serbian: return 22;
    case QLocale::Slovenian: return 23;
    case QLocale::Arabic: return 24;
    case QLocale::Hebrew: return 26;
    case QLocale::Persian: return 27;
    case QLocale::Albanian: return 28;
    case QLocale::Lithuanian: return 30;
    case QLocale::Romanian: return 31;
    case QLocale::Indonesian: return 32;
    case QLocale::Bulgarian: return 33;
    case QLocale::Korean: return 34;
    // English also arrives here; unlike the identifier lookup, there is no -1 for "none".
    default: return 0;
    }
}
