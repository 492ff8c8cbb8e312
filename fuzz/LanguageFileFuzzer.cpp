// Fuzz target: the translation-file (".lng") reader. The input is the bytes
// of "Dutch.lng"; the text table reads it as the interface language and
// looks texts up. Promises checked beside "no crash, no hang, no leak, no
// UB":
// - a language is current only when its file was read with content;
// - a text used as a format holds exactly the caller's placeholders in the
//   caller's order (otherwise English is used), so filling it with values
//   cannot go wrong whatever the translator wrote;
#include "app/LanguageTable.h"
#include "app/SafeFormat.h"
#include "fuzz/FuzzSupport.h"

#include <QDir>
#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace {

struct FormatUse
{
    int number;
    const char16_t* placeholders;
};

// Texts that the program fills with values, with the caller's placeholders.
const FormatUse kFormats[] = {
    {1029, u"%d"}, {1161, u"%d%d"}, {1167, u"%s"}, {1400, u"%s%d"}, {1461, u"%d%d"},
    {1712, u"%d%d"}, {1713, u"%s%s%s"}, {1809, u"%s"}, {4309, u"%s%d"},
};

const int kPlainNumbers[] = {1000, 1001, 1008, 1011, 1200, 1500, 2000, 2100, 2129, 2300,
                             2552, 3337, 4021, 4022, 4310, 5000, 6437, 8154, 9002, 9999};

LanguageTable& table()
{
    static LanguageTable* instance = [] {
        auto* t = new LanguageTable; // lives to the end of the process
        t->LoadBuiltInTexts();
        t->SetLanguagesFolder(FuzzFolder() + QStringLiteral("/languages"));
        return t;
    }();
    return *instance;
}

// The pieces of the placeholder list, each found after the previous one.
bool holdsInOrder(const QString& text, const QString& placeholders)
{
    qsizetype from = 0;
    for (const QString& piece : SplitPlaceholderList(placeholders)) {
        const qsizetype at = text.indexOf(piece, from);
        if (at < 0)
            return false;
        from = at + piece.size();
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
    QDir().mkpath(FuzzFolder() + QStringLiteral("/languages"));
    table();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LanguageTable& t = table();
    WriteFuzzFile(QStringLiteral("languages/Dutch.lng"), data, size);
    t.SelectLanguage(0);
    t.SelectLanguage(1);
    const bool loaded = t.IsLanguageLoaded(1);
    FuzzCheck(t.GetCurrentLanguage() == (loaded ? 1 : 0), "a language is current only when it was loaded");

    for (int number : kPlainNumbers) {
        t.GetText(number);
        t.GetText(number, true);
        t.GetEnglishText(number, true);
    }
    for (const FormatUse& use : kFormats) {
        const QString placeholders = QString::fromUtf16(use.placeholders);
        const QString format = t.GetFormatText(use.number, placeholders);
        const QString english = t.GetEnglishText(use.number);
        if (format != english) {
            FuzzCheck(holdsInOrder(format, placeholders), "a format text holds the caller's placeholders in order");
            QStringList wanted;
            for (const QString& piece : SplitPlaceholderList(placeholders))
                wanted.append(LeadingConversion(piece));
            FuzzCheck(FindConversions(format) == wanted, "a format text holds no other conversion");
        }
        t.FormatText(use.number, placeholders, QVariantList{QStringLiteral("%s%d%n"), 42, QStringLiteral("x")});
    }
    return 0;
}
