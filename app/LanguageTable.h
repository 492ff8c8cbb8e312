#pragma once
// The numbered user-interface text table: English built in, one of 34
// further languages from a translation file (".lng").
#include <QString>
#include <QStringList>
#include <QVector>
#include <mutex>

class QWidget;

class LanguageTable
{
public:
    static constexpr int LanguageCount = 35;

    // The one process-wide table.
    static LanguageTable& Instance();

    LanguageTable();

    QString GetText(int number, bool strip = false, bool forceEnglish = false) const;
    QString GetEnglishText(int number, bool strip = false) const;
    // The text when every one of the caller's placeholders ("%s%d") is found
    // in it in order; otherwise the English text.
    QString GetFormatText(int number, const QString& placeholders, bool strip = false,
                          bool forceEnglish = false) const;
    void TranslateControl(QWidget* control, int number, bool strip = false);
    void SetEnglishText(int number, const QString& text);
    int FindTextIndex(int number) const;

    // Sets the built-in English texts, then copies the translatable
    // vocabulary tables (registered through SetVocabularyCopier).
    void LoadBuiltInTexts();
    bool LoadLanguageFile(int language);
    bool IsLanguageLoaded(int language) const;
    void SelectLanguage(int language);
    void SelectLanguageForLangId(int primary, int sub);

    int GetCurrentLanguage() const;
    bool IsNotEnglish() const;
    int GetLanguageCount() const { return LanguageCount; }
    QString GetLanguageFlagId(int language) const;

    // The vocabulary sits above the shell; it hands the table a function
    // that copies its translatable names in with SetEnglishText.
    using VocabularyCopier = void (*)(LanguageTable&);
    static void SetVocabularyCopier(VocabularyCopier copier);

    // Folder that holds the ".lng" files (default: the program's languages
    // folder); tests point it at their own.
    void SetLanguagesFolder(const QString& folder);

private:
    struct Impl;
    mutable std::recursive_mutex m_mutex;
    int m_currentLanguage = 0;
    QVector<int> m_textNumbers;
    QVector<QStringList> m_languageTexts;
    QVector<bool> m_languageLoaded;
    QString m_languagesFolder;
};

// Shorthands for the common lookups.
inline QString GetText(int number, bool strip = false)
{
    return LanguageTable::Instance().GetText(number, strip);
}
