#pragma once
// Hands the translatable vocabulary to the text table as English texts.
class LanguageTable;

// Sets the English text of number base + i to entry i of every translatable
// table, table by table in TranslatedTablesInCopyOrder(). Start-up registers
// it with LanguageTable::SetVocabularyCopier, so LoadBuiltInTexts runs it
// after the built-in English texts.
void CopyVocabularyTexts(LanguageTable& table);
