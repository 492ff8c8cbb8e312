/*
 * Turns stored indexes, codes and typed words into the text a user sees, and shown text back into
 * an index. DisplayName settles an index that is out of range, then the private ShownText chooses
 * between the English entry and the text table. The audio, language and country lookups end there
 * once they have an index. FindByDisplayName compares with both forms, so a name matches in
 * English as well as in the current language.
 */
#include "vocabulary/DisplayNames.h"

#include "app/LanguageTable.h"
#include "vocabulary/AudioFormatTables.h"
#include "vocabulary/CountryTables.h"
#include "vocabulary/LanguageTables.h"

namespace {

// The index must lie in the table, as it is not checked here. Genre 14 is fetched as text 2114,
// while custom genre 29 has no text number and gives its English entry.
QString ShownText(const TranslatedTable& table, int index)
{
    if (!table.IsCopied(index))
        return table.names[index].toString();
    return LanguageTable::Instance().GetText(table.textBase + index);
}

} // namespace

QString DisplayName(const TranslatedTable& table, int index)
{
    if (index < 0 || index >= static_cast<int>(table.names.size())) {
        if (!table.entryZeroIsUnknown || table.names.empty())
            return {};
        index = 0;
    }
    return ShownText(table, index);
}

int FindByDisplayName(const TranslatedTable& table, QStringView text, Qt::CaseSensitivity sensitivity)
{
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < static_cast<int>(table.names.size()); ++i) {
        if (table.names[i].compare(text, sensitivity) == 0
            || QStringView(ShownText(table, i)).compare(text, sensitivity) == 0)
            return i;
    }
    return -1;
}

QString GetAudioFormatName(QChar code)
{
    const int index = FindAudioFormatCode(code);
    // A miss becomes 0 here, so the result does not depend on the table's entryZeroIsUnknown flag.
    return DisplayName(AudioFormatTexts, index < 0 ? 0 : index);
}

QString LanguageDisplayName(int languageIndex, std::span<const QString> customLanguages)
{
    if (languageIndex >= 0 && languageIndex < BuiltInLanguageCount)
        return DisplayName(LanguageNameTexts, languageIndex);
    const int slot = languageIndex - FirstCustomLanguage;
    if (slot >= 0 && slot < CustomLanguageCount && slot < static_cast<int>(customLanguages.size()))
        return customLanguages[slot];
    return {};
}

QString CountryDisplayName(QStringView countryText)
{
    if (countryText.startsWith(CountryCodeMarker)) {
        const QStringView code = countryText.mid(1);
        const int index = FindCountryByCode(code, -1);
        return index < 0 ? code.toString() : DisplayName(CountryNameTexts, index);
    }
    QString shown = countryText == u"USA" ? CountryNames[UnitedStatesIndex].toString()
                                          : countryText.toString();
    if (!LanguageTable::Instance().IsNotEnglish())
        return shown;
    // Catches "USA", already rewritten above, as well as the full name; the search below gets the
    // original text and not the rewritten one.
    if (shown == CountryNames[UnitedStatesIndex])
        return DisplayName(CountryNameTexts, UnitedStatesIndex);
    const int index = FindCountryByName(countryText, -1);
    return index < 0 ? shown : DisplayName(CountryNameTexts, index);
}

int FindCountryByTypedName(QStringView typed)
{
    return FindByDisplayName(CountryNameTexts, typed, Qt::CaseInsensitive);
}
