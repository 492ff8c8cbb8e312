/*
 * Copies the translatable entries into the text table as English texts.
 */
#include "vocabulary/VocabularyTexts.h"

#include "app/LanguageTable.h"
#include "vocabulary/VocabularyTable.h"

void CopyVocabularyTexts(LanguageTable& table)
{
    for (const TranslatedTable* translated : TranslatedTablesInCopyOrder()) {
        const int end = translated->firstCopied + translated->copiedCount;
        // Starting at firstCopied leaves text 2525, the bit-depth label, untouched.
        for (int i = translated->firstCopied; i < end; ++i)
            table.SetEnglishText(translated->textBase + i, translated->names[i].toString());
    }
}
