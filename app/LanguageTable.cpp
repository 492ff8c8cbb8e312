/*
 * Keeps the numbered interface texts as one list per language, where a text's position in the list
 * comes from its number. The constructor fixes the positions, the built-in texts and the controls'
 * captions fill the English list at 0, and SelectLanguage loads a translation file before making
 * that language current. A lookup turns the number into a position, reads the current list and
 * falls back to English where the entry is empty. The lists are read and changed under one
 * recursive mutex, but files are read and controls are written outside it.
 */
#include "app/LanguageTable.h"

#include "app/BuiltInEnglishTexts.h"
#include "app/Folders.h"
#include "app/LanguageFile.h"
#include "app/LanguageFileLanguages.h"
#include "app/ProcessGlobals.h"
#include "app/ProgramOwnTexts.h"
#include "app/TextFileHelpers.h"

#include <QMetaProperty>
#include <QObject>
#include <QVariant>
#include <QtWidgets/qwidget.h> // only to see a QWidget as the QObject it is
#include <atomic>

namespace {

struct NumberRange
{
    // Both ends belong to the range, so {1009, 1009} registers one number.
    int first;
    int last;
};

// Every registered text number, in the order of registration.
const NumberRange kRegisteredRanges[] = {
    {1000, 1007}, {1009, 1009}, {1011, 1092}, {1094, 1095}, {1097, 1102}, {1104, 1108}, {1111, 1143}, {1145, 1147},
    {1149, 1155}, {1160, 1176}, {1200, 1201}, {1203, 1207}, {1209, 1230}, {1232, 1246}, {1300, 1301}, {1304, 1304},
    {1309, 1319}, {1321, 1340}, {1350, 1359}, {1361, 1364}, {1366, 1370}, {1372, 1373}, {1375, 1397}, {1400, 1413},
    {1450, 1470}, {1480, 1484}, {1500, 1508}, {1520, 1528}, {1550, 1556}, {1600, 1603}, {1650, 1651}, {1675, 1678},
    {1700, 1718}, {1800, 1818}, {1820, 1830}, {1900, 1903}, {2000, 2058}, {2100, 2128}, {2199, 2242}, {2300, 2331},
    {2350, 2371}, {2400, 2416}, {2450, 2463}, {2500, 2518}, {2525, 2528}, {2550, 2581}, {2600, 2600}, {2700, 2703},
    {2800, 2803}, {2900, 2912}, {3000, 3000}, {3100, 3108}, {3200, 3230}, {3233, 3234}, {3237, 3282}, {3300, 3370},
    {3400, 3400}, {3500, 3510}, {3600, 3621}, {3700, 3725}, {3750, 3758}, {3800, 3801}, {3850, 3854}, {3900, 3900},
    {4000, 4032}, {4034, 4054}, {4058, 4092}, {4094, 4100}, {4102, 4107}, {4109, 4121}, {4124, 4127}, {4150, 4154},
    {4175, 4175}, {4201, 4201}, {4300, 4359}, {5000, 5012}, {5017, 5018}, {5029, 5029}, {5034, 5035}, {5045, 5056},
    {5058, 5058}, {5074, 5080}, {5082, 5083}, {5085, 5088}, {5090, 5096}, {5098, 5103}, {5106, 5124}, {5129, 5129},
    {5131, 5153}, {5155, 5162}, {5164, 5174}, {5178, 5181}, {5183, 5183}, {5187, 5187}, {5193, 5196}, {5198, 5218},
    {5221, 5230}, {5233, 5234}, {5237, 5252}, {5254, 5256}, {5258, 5264}, {5267, 5292}, {5295, 5295}, {5297, 5300},
    {5302, 5305}, {5307, 5319}, {5400, 5407}, {5500, 5524}, {5526, 5541}, {5544, 5549}, {5556, 5588}, {5590, 5596},
    {5598, 5623}, {5625, 5704}, {5800, 5825}, {5900, 5901}, {5903, 5921}, {6000, 6008}, {6100, 6117}, {6121, 6122},
    {6124, 6141}, {6150, 6160}, {6200, 6209}, {6300, 6302}, {6310, 6310}, {6350, 6353}, {6400, 6437}, {6500, 6507},
    {6600, 6603}, {6650, 6651}, {7000, 7001}, {7100, 7104}, {7200, 7203}, {8000, 8023}, {8050, 8051}, {8100, 8121},
    {8150, 8154}, {9000, 9002},
};

// Registered a second time after the ranges; only the first position of a
// number is ever found.
const int kRegisteredTwice[] = {2232, 3346, 5680, 5821, 6436};

// Stands for a number without a position and for a current language that is not loaded; a
// registered number whose texts are empty gives an empty string instead.
const QString kUnknownText = QStringLiteral("???");

// Atomic because SetVocabularyCopier and LoadBuiltInTexts touch it without the table's mutex.
std::atomic<LanguageTable::VocabularyCopier> vocabularyCopier{nullptr};

// The strip rule: no "&", one final "..." removed, then every final ":".
void stripText(QString& text)
{
    // The order matters: "&Name:..." loses the "&", then the dots, then the colon and ends as
    // "Name", but "Name...:" does not end with dots when they are tested and keeps them as
    // "Name...".
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
}

// Where a control keeps its visible text.
const char* textPropertyOf(const QObject* control)
{
    const QMetaObject* meta = control->metaObject();
    // "text" is tried before "title", and inherited properties count. A read-only property is
    // passed over because setting it would fail.
    for (const char* name : {"text", "title"}) {
        const int index = meta->indexOfProperty(name);
        if (index >= 0 && meta->property(index).isWritable())
            return name;
    }
    return "windowTitle";
}

// The caption the control had when it was first translated with the
// number, kept on the control.
QString OwnCaption(QObject& control, int number, const QString& shown)
{
    // A name the control's class does not declare becomes a dynamic property in Qt, so the
    // captions live exactly as long as the control.
    constexpr const char* Captions = "kivoOwnCaptions";
    QVariantHash captions = control.property(Captions).toHash();
    const QString key = QString::number(number);
    const auto found = captions.constFind(key);
    // The first caption wins: by the second call the control may already show a translation, which
    // must not pass for its own caption.
    if (found != captions.constEnd())
        return found->toString();
    captions.insert(key, shown);
    // toHash gave a copy, so the new entry is lost unless the whole hash is written back.
    control.setProperty(Captions, captions);
    return shown;
}

} // namespace

LanguageTable& LanguageTable::Instance()
{
    // Built on the first call; C++ makes that safe when several threads arrive together.
    static LanguageTable table;
    return table;
}

LanguageTable::LanguageTable()
{
    // Positions simply count up: 1000 to 1007 take 0 to 7, 1009 takes 8 and 1011 takes 9.
    // Reordering the ranges moves the positions.
    for (const NumberRange& range : kRegisteredRanges)
        for (int number = range.first; number <= range.last; ++number)
            m_textNumbers.append(number);
    // These numbers take up further positions, so m_textNumbers is longer than the set of
    // different numbers.
    for (int number : kRegisteredTwice)
        m_textNumbers.append(number);
    for (int number = ProgramText::First; number <= ProgramText::Last; ++number)
        m_textNumbers.append(number);
    for (int i = 0; i < m_textNumbers.size(); ++i) {
        // Without this test insert would overwrite the earlier position, and 2232 would be found
        // at its second one.
        if (!m_firstIndex.contains(m_textNumbers[i]))
            m_firstIndex.insert(m_textNumbers[i], i);
    }
    // The other languages start as empty lists; only English gets its full length here, since its
    // entries are written by index.
    m_languageTexts.resize(LanguageCount);
    m_languageTexts[0] = QStringList(m_textNumbers.size(), QString());
    m_learnedEnglish = QVector<bool>(m_textNumbers.size(), false);
    m_languageLoaded = QVector<bool>(LanguageCount, false);
    // English counts as loaded while its texts are still empty, so it can be selected without a
    // file.
    m_languageLoaded[0] = true;
}

// The caller holds m_mutex. The steps run in a fixed order: choose the list, fall back to English,
// strip, then put in the product name.
QString LanguageTable::lookupLocked(int number, bool strip, bool forceEnglish) const
{
    if (!forceEnglish && !m_languageLoaded[m_currentLanguage])
        return kUnknownText;
    QString text = kUnknownText;
    const int index = FindTextIndex(number);
    if (index >= 0) {
        const QStringList& texts = m_languageTexts[forceEnglish ? 0 : m_currentLanguage];
        // value() gives an empty string past the end of a list, so a short translation list falls
        // back to English just as an empty entry does.
        text = texts.value(index);
        if (text.isEmpty())
            text = m_languageTexts[0].value(index);
        if (strip)
            stripText(text);
    }
    // Replaced after the strip, so the product name itself is never stripped. With the default
    // title, "*IVO" becomes "KIVO".
    const QString token = QStringLiteral("*IVO");
    if (text.contains(token))
        text.replace(token, ProductShortName());
    else
        text.replace(QStringLiteral("IMDB"), QStringLiteral("IMDb"));
    return text;
}

QString LanguageTable::GetText(int number, bool strip, bool forceEnglish) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return lookupLocked(number, strip, forceEnglish);
}

QString LanguageTable::GetEnglishText(int number, bool strip) const
{
    return GetText(number, strip, true);
}

QString LanguageTable::GetFormatText(int number, const QString& placeholders, bool strip, bool forceEnglish) const
{
    // Held over both lookups, so that the language cannot change between the test of the text and
    // the fall back to English.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const QString text = lookupLocked(number, strip, forceEnglish);
    const QStringList pieces = SplitPlaceholderList(placeholders);
    bool inOrder = true;
    qsizetype from = 0;
    for (const QString& piece : pieces) {
        // Each search starts behind the piece found before. For the pieces "%s" and "%d", the text
        // "%d of %s" has "%s" at 6, so "%d" is sought from 8 on and not found.
        const qsizetype at = text.indexOf(piece, from);
        if (at < 0) {
            inOrder = false;
            break;
        }
        from = at + piece.size();
    }
    // A text used as a format may hold no conversion beyond the caller's.
    QStringList wanted;
    for (const QString& piece : pieces)
        wanted.append(LeadingConversion(piece));
    // Both tests count: a surplus "%d" at the end leaves inOrder true but makes the two lists
    // differ.
    if (inOrder && FindConversions(text) == wanted)
        return text;
    // With forceEnglish already set this gives the same text again.
    return lookupLocked(number, strip, true);
}

QString LanguageTable::FormatText(int number, const QString& placeholders, const QVariantList& values,
                                  bool strip) const
{
    // The same placeholders choose the text and then guide the filling, so the values must follow
    // their order and not that of a translation.
    return SafeFormatList(GetFormatText(number, placeholders, strip), placeholders, values);
}

void LanguageTable::TranslateControl(QWidget* control, int number, bool strip)
{
    // A null control stays null in the conversion and is turned away by TranslateObject.
    TranslateObject(control, number, strip);
}

void LanguageTable::TranslateObject(QObject* control, int number, bool strip)
{
    if (!control)
        return;
    const char* property = textPropertyOf(control);
    // Must be read before the property is set below. It is also stored for a number that turns out
    // to be unregistered.
    const QString caption = OwnCaption(*control, number, control->property(property).toString());
    QString text;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        const int index = FindTextIndex(number);
        if (index < 0)
            return;
        QString& english = m_languageTexts[0][index];
        // The first control with a caption supplies a missing English text. An empty caption
        // leaves the entry empty, so a later control can still supply it.
        if (english.isEmpty()) {
            english = caption;
            m_learnedEnglish[index] = true;
        }
        // In English the text stays empty here on purpose, which leads to the choice below. If
        // captions "Open" and "Open file" share a number without built-in English, "Open" is
        // learned, yet each control gets its own caption back; a translation gives both the same
        // text.
        if (m_currentLanguage != 0)
            text = m_languageTexts[m_currentLanguage].value(index);
        // Dialogs give one number to controls of different captions: in
        // English each keeps its own.
        if (text.isEmpty())
            text = m_learnedEnglish[index] && !caption.isEmpty() ? caption : english;
    }
    // Works on a copy, so the stored text keeps its "&" and its ending for other callers.
    if (strip)
        stripText(text);
    // Set without the lock: the control may call back into the table.
    if (!text.isEmpty())
        control->setProperty(property, text);
}

void LanguageTable::SetEnglishText(int number, const QString& text)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const int index = FindTextIndex(number);
    if (index >= 0) {
        m_languageTexts[0][index] = text;
        // A text set here outlives ForgetLearnedEnglishTexts, and TranslateObject then prefers it
        // to the control's own caption.
        m_learnedEnglish[index] = false;
    }
}

void LanguageTable::ForgetLearnedEnglishTexts()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    for (int index = 0; index < m_learnedEnglish.size(); ++index) {
        // Only learned entries are emptied; the captions kept on the controls stay and can be
        // learned again.
        if (m_learnedEnglish[index])
            m_languageTexts[0][index].clear();
        m_learnedEnglish[index] = false;
    }
}

int LanguageTable::FindTextIndex(int number) const
{
    // The index never changes after construction: no lock needed.
    return m_firstIndex.value(number, -1);
}

void LanguageTable::LoadBuiltInTexts()
{
    for (const BuiltInText& entry : BuiltInEnglishTexts())
        SetEnglishText(entry.number, QString::fromUtf16(entry.text));
    // Runs after the built-in texts, and the copier after both, so for a number set more than once
    // the last one stands.
    for (const BuiltInText& entry : ProgramOwnTexts())
        SetEnglishText(entry.number, QString::fromUtf16(entry.text));
    // Loaded once into a local, so the pointer tested is the pointer called. The call is made
    // without the mutex.
    if (const VocabularyCopier copier = vocabularyCopier.load())
        copier(*this);
}

bool LanguageTable::LoadLanguageFile(int language)
{
    const InterfaceLanguage* entry = GetInterfaceLanguage(language);
    // English is refused so that no file can replace the list at 0, on which the fallback rests.
    if (!entry || language == 0)
        return false;
    QString folder;
    {
        // Only the folder is read under the lock; the slow file reading below then holds up no
        // lookup.
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        folder = languagesFolderLocked();
    }
    QString fileText;
    const QString path = folder + QLatin1Char('/') + QString::fromUtf16(entry->fileName) + QStringLiteral(".lng");
    if (!ReadTextFile(path, fileText) || fileText.isEmpty())
        return false;
    // m_textNumbers is read without the lock because it does not change after construction.
    const QStringList texts = ReadLanguageTexts(fileText, m_textNumbers);
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Reached only after a successful read, so a failure keeps the earlier texts. List and flag
    // change under one lock, so no lookup sees one without the other.
    m_languageTexts[language] = texts;
    m_languageLoaded[language] = true;
    return true;
}

bool LanguageTable::IsLanguageLoaded(int language) const
{
    if (language < 0 || language >= LanguageCount)
        return false;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_languageLoaded[language];
}

void LanguageTable::SelectLanguage(int language)
{
    if (language < 0 || language >= LanguageCount)
        return;
    // The file is read again at each selection. The result is not needed: the flag tested below
    // also lets a language loaded earlier be selected when its file has since gone.
    if (language != 0)
        LoadLanguageFile(language);
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_languageLoaded[language])
        m_currentLanguage = language;
}

void LanguageTable::SelectLanguageForLangId(int primary, int sub)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        // SelectLanguage leaves the current language alone when it fails, so English is set first
        // as the outcome for no match or no file.
        m_currentLanguage = 0;
    }
    const int language = InterfaceLanguageForLangId(primary, sub);
    if (language >= 0)
        SelectLanguage(language);
}

void LanguageTable::SelectLanguageForLocale(const QLocale& locale)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_currentLanguage = 0;
    }
    SelectLanguage(InterfaceLanguageForLocale(locale));
}

int LanguageTable::GetCurrentLanguage() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_currentLanguage;
}

bool LanguageTable::IsNotEnglish() const
{
    return GetCurrentLanguage() != 0;
}

QString LanguageTable::GetLanguageFlagId(int language) const
{
    const InterfaceLanguage* entry = GetInterfaceLanguage(language);
    return entry ? QString::fromLatin1(entry->flagId) : QString();
}

void LanguageTable::SetVocabularyCopier(VocabularyCopier copier)
{
    vocabularyCopier.store(copier);
}

void LanguageTable::SetLanguagesFolder(const QString& folder)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_languagesFolder = folder;
}

QString LanguageTable::languagesFolderLocked() const
{
    // The caller holds m_mutex. An empty folder means the default, so setting an empty one
    // restores it.
    return m_languagesFolder.isEmpty() ? GetLanguagesFolder() : m_languagesFolder;
}
