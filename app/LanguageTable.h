#pragma once
// The numbered user-interface text table: English built in, one of 34
// further languages from a translation file (".lng"). Every operation is
// guarded by the table's mutex and returns its result by value, so worker
// threads may look texts up too.
#include "app/SafeFormat.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <mutex>

class QObject;
class QWidget;

class LanguageTable
{
public:
    static constexpr int LanguageCount = 35;

    // The one process-wide table.
    static LanguageTable& Instance();

    // Registers every text number; English current, every text empty.
    LanguageTable();

    // "???" for an unregistered number. The current language's text, or the
    // English one where it is empty. With strip: without "&", one final
    // "..." and the final ":"s. "*IVO" becomes the product's short name;
    // only when there was none, "IMDB" becomes "IMDb".
    QString GetText(int number, bool strip = false, bool forceEnglish = false) const;
    QString GetEnglishText(int number, bool strip = false) const;
    // The text when the caller's placeholders ("%s%d") are found in it in
    // order and it holds no other conversion; otherwise the English text.
    QString GetFormatText(int number, const QString& placeholders, bool strip = false,
                          bool forceEnglish = false) const;
    // GetFormatText filled with the values by SafeFormatList.
    QString FormatText(int number, const QString& placeholders, const QVariantList& values,
                       bool strip = false) const;

    // Sets the control's text ("text", else "title", else the window title)
    // from the table; a number without English takes the control's own text
    // as its English. Unregistered numbers leave the control alone.
    void TranslateControl(QWidget* control, int number, bool strip = false);
    void TranslateObject(QObject* control, int number, bool strip = false);

    // Sets the English text of a registered number; other numbers are ignored.
    void SetEnglishText(int number, const QString& text);
    // Empties the English texts that were taken from controls' captions, as
    // at the program's start.
    void ForgetLearnedEnglishTexts();
    // Position of the number's first registration; -1 when not registered.
    int FindTextIndex(int number) const;

    // Sets the built-in English texts, then copies the translatable
    // vocabulary tables (registered through SetVocabularyCopier).
    void LoadBuiltInTexts();
    // Reads the translation file of language 1 to 34; false when it is
    // missing or empty (the language then stays as it was).
    bool LoadLanguageFile(int language);
    bool IsLanguageLoaded(int language) const;
    // Loads the language (unless English) and makes it current when loaded.
    void SelectLanguage(int language);
    // The first start on Windows: the language of Windows identifiers.
    void SelectLanguageForLangId(int primary, int sub);
    // The first start: the language that fits the locale (language, script,
    // territory), English when none does.
    void SelectLanguageForLocale(const QLocale& locale);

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
    QString lookupLocked(int number, bool strip, bool forceEnglish) const;
    QString languagesFolderLocked() const;

    mutable std::recursive_mutex m_mutex;
    int m_currentLanguage = 0;
    QVector<int> m_textNumbers;
    QHash<int, int> m_firstIndex;
    QVector<QStringList> m_languageTexts;
    // Per text position: its English was taken from a control's caption.
    QVector<bool> m_learnedEnglish;
    QVector<bool> m_languageLoaded;
    QString m_languagesFolder;
};

// Shorthands for the common lookups.
inline QString GetText(int number, bool strip = false)
{
    return LanguageTable::Instance().GetText(number, strip);
}

// The text of a number filled with values: FormatText(4309, "%s%d", name, days).
template <typename... Values>
QString FormatText(int number, const QString& placeholders, const Values&... values)
{
    return LanguageTable::Instance().FormatText(number, placeholders, QVariantList{QVariant(values)...});
}
