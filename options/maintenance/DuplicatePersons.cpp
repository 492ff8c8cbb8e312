/*
 * Finds list entries that stand for one person and merges them in a PersonListMerge, reporting
 * through the hooks. Both jobs first turn texts into numbers and then compare pairs by number
 * alone. Where two actors share a key under different names, the name read from the fetched person
 * page decides which of them loses the key. An abort ends the outer loop, and the merges made
 * until then stay in the list and in the result.
 */
#include "options/maintenance/DuplicatePersons.h"

#include "app/LanguageTable.h"
#include "collection/HtmlCoding.h"
#include "scrapers/imdb/ImdbCredits.h"

#include <QHash>
#include <vector>

namespace {

constexpr int kTextProcessingDirector = 5579;
constexpr int kTextProcessingActor = 5578;
constexpr int kTextSaving = 5576;
constexpr int kTextDuplicateActor = 5580;
constexpr int kTextDuplicateDirector = 5581;
constexpr int kTextGetting = 5582;
constexpr int kTextNameOnPage = 5583;
constexpr int kTextFixedId = 5584;
constexpr int kTextNoNameMatches = 5585;
constexpr int kTextName1 = 5586;
constexpr int kTextName2 = 5587;
constexpr int kTextNameNotFound = 5588;
constexpr int kSaveEvery = 250;

QString Line(int textNumber, const QString& rest)
{
    return GetText(textNumber) + QLatin1Char(' ') + rest;
}

// Small numbers that stand for texts, so that the pair loop compares
// integers: equal numbers for equal texts, 0 for the empty text.
class TextNumbers
{
public:
    int Of(const QString& text)
    {
        if (text.isEmpty())
            return 0;
        const auto found = m_numbers.constFind(text);
        if (found != m_numbers.constEnd())
            return *found;
        // Taken before the insert, so the first text gets 1 and the second 2. The 0 stays free for
        // the empty text, which is how the actors job recognises a missing key.
        const int number = static_cast<int>(m_numbers.size()) + 1;
        m_numbers.insert(text, number);
        return number;
    }

private:
    QHash<QString, int> m_numbers;
};

// The outer step's progress line: the first after any other line is added,
// the next ones replace it.
class ProgressLines
{
public:
    ProgressLines(const DuplicateJobHooks& hooks, int textNumber) : m_hooks(hooks), m_textNumber(textNumber) {}

    void Add(const QString& line)
    {
        if (m_hooks.addLine)
            m_hooks.addLine(line);
        // Makes the next Step append its line; otherwise it would overwrite the message just
        // added.
        m_lastWasProgress = false;
    }

    void Step(int i, int n)
    {
        // Multiplied in 64 bits, as i * 100 would overflow an int from about 21.5 million entries
        // on. Step 1 of 3 gives 33. The callers pass the current count, so n shrinks as entries
        // are merged.
        if (m_hooks.setProgress)
            m_hooks.setProgress(n > 0 ? static_cast<int>(qint64(i) * 100 / n) : 0);
        const QString line = DuplicateProgressLine(m_textNumber, i, n, ElapsedSeconds());
        if (m_lastWasProgress && m_hooks.replaceLastLine)
            m_hooks.replaceLastLine(line);
        else if (m_hooks.addLine)
            m_hooks.addLine(line);
        m_lastWasProgress = true;
    }

    // Without the hook a job cannot be aborted and runs to its end.
    bool Aborted() const { return m_hooks.aborted && m_hooks.aborted(); }
    qint64 ElapsedSeconds() const { return m_hooks.elapsed ? m_hooks.elapsed() / 1000 : 0; }

private:
    // Only a reference is kept, so the hooks must outlive this object.
    const DuplicateJobHooks& m_hooks;
    int m_textNumber;
    bool m_lastWasProgress = false;
};

// Decodes a JSON string whose opening quote lies just before start; stops
// at the closing quote. nullopt when the string is not closed.
std::optional<QString> JsonStringAt(QStringView text, qsizetype start)
{
    QString out;
    for (qsizetype p = start; p < text.size(); ++p) {
        const QChar c = text[p];
        if (c == QLatin1Char('"'))
            return out;
        // A backslash that ends the text has nothing to escape and is kept as it is; the string is
        // then unclosed and the result is nullopt.
        if (c != QLatin1Char('\\') || p + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar e = text[++p];
        switch (e.unicode()) {
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 'b': out += QChar(8); break;
        case 'f': out += QChar(12); break;
        case 'u': {
            bool ok = false;
            const uint code = p + 4 < text.size() ? text.mid(p + 1, 4).toUInt(&ok, 16) : 0;
            if (ok) {
                out += QChar(static_cast<char16_t>(code));
                p += 4;
            } else {
                // Without four valid digits the escape is kept literally, and the characters after
                // it are read as ordinary text.
                out += QStringLiteral("\\u");
            }
            break;
        }
        default: out += e; break; // \" \\ \/ and anything else: the character itself
        }
    }
    return std::nullopt;
}

// The first "name" key of the page with a quoted value, blanks allowed
// around the colon.
std::optional<QString> FirstNameValue(QStringView page)
{
    const QStringView key = u"\"name\"";
    for (qsizetype at = page.indexOf(key); at >= 0; at = page.indexOf(key, at + 1)) {
        qsizetype p = at + key.size();
        while (p < page.size() && page[p].isSpace())
            ++p;
        // The word may also occur as a value, as in "type":"name", where no colon follows; the
        // search then goes on behind it.
        if (p >= page.size() || page[p] != QLatin1Char(':'))
            continue;
        ++p;
        while (p < page.size() && page[p].isSpace())
            ++p;
        if (p >= page.size() || page[p] != QLatin1Char('"'))
            continue;
        // The first quoted value settles the result: if its string is not closed, no later key is
        // tried.
        return JsonStringAt(page, p + 1);
    }
    return std::nullopt;
}

} // namespace

QString ComparablePersonName(const QString& name)
{
    QString text = name;
    // Every entity starts with an ampersand, so a text without one is returned as it is.
    if (!text.contains(QLatin1Char('&')))
        return text;
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    DecodeHtmlEntities(text, true);
    return text;
}

std::optional<QString> ImdbPageName(const QString& page)
{
    const ImdbPerson person = ReadImdbPersonPage(page);
    if (person.found)
        return person.name;
    std::optional<QString> name = FirstNameValue(page);
    // An empty value counts as no name, so the actors job reports that none was found and leaves
    // both keys alone.
    if (!name || name->isEmpty())
        return std::nullopt;
    return ComparablePersonName(*name);
}

QString ElapsedText(qint64 seconds)
{
    if (seconds < 0)
        seconds = 0;
    // 3725 seconds give 01:02:05. The hours are not wrapped at a day, and from 100 hours on they
    // simply take a third digit.
    return QString::asprintf("%02d:%02d:%02d", int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
}

QString DuplicateProgressLine(int textNumber, int i, int n, qint64 elapsedSeconds)
{
    qint64 remaining = 359999;
    // At step 50 of 200 after 100 s, each step took 2 s, so the 150 left give 300 s, shown as 0, 5
    // and 0. The division is done in double so that steps shorter than a second do not count as
    // zero.
    if (i > 0)
        remaining = static_cast<qint64>(double(n - i) * (double(elapsedSeconds) / double(i)));
    return FormatText(textNumber, QStringLiteral("%d%d%02d%02d%02d"), i, n, int(remaining / 3600),
                      int(remaining / 60 % 60), int(remaining % 60));
}

DuplicateJobResult FixDuplicateActors(PersonListMerge& actors, const DuplicateJobHooks& hooks)
{
    DuplicateJobResult result;
    ProgressLines lines(hooks, kTextProcessingActor);
    TextNumbers nameNumbers;
    TextNumbers keyNumbers;
    // nameOf[k] and keyOf[k] describe entry k of the list at all times. Whatever removes an entry
    // or clears a key in actors must do the same here, or the loop compares the wrong persons.
    std::vector<int> nameOf;
    std::vector<int> keyOf;
    for (int i = 0; i < actors.Count(); ++i) {
        nameOf.push_back(nameNumbers.Of(ComparablePersonName(actors.Name(i))));
        keyOf.push_back(keyNumbers.Of(actors.Key(i)));
    }

    for (int i = 0; i < actors.Count(); ++i) {
        lines.Step(i, actors.Count());
        // Checked once per outer step, so a pass over the later entries, with any pages it
        // fetches, is finished before the job stops.
        if (lines.Aborted()) {
            result.aborted = true;
            break;
        }
        for (int j = i + 1; j < actors.Count(); ++j) {
            // Read anew for each j, because an earlier pair may have cleared the key of entry i.
            const int key = keyOf[static_cast<std::size_t>(i)];
            const bool sameKey = key != 0 && key == keyOf[static_cast<std::size_t>(j)];
            const bool sameName = nameOf[static_cast<std::size_t>(i)] == nameOf[static_cast<std::size_t>(j)];
            if (sameKey && !sameName) {
                // Two names claim one IMDb id: the person page decides.
                const QString url = hooks.personPageUrl ? hooks.personPageUrl(actors.Key(i)) : QString();
                // Without a page to ask, the pair stays as it is: different names are never merged
                // on a shared key alone.
                if (url.isEmpty() || !hooks.fetchPage)
                    continue;
                lines.Add(Line(kTextGetting, url));
                const std::optional<QString> page = hooks.fetchPage(url);
                if (!page)
                    continue;
                const std::optional<QString> pageName = ImdbPageName(*page);
                if (!pageName) {
                    lines.Add(GetText(kTextNameNotFound));
                    continue;
                }
                lines.Add(Line(kTextNameOnPage, *pageName));
                // Decoded on both sides, since a name from the page's structured data is returned
                // by ImdbPageName without this step.
                const QString onPage = ComparablePersonName(*pageName);
                if (onPage == ComparablePersonName(actors.Name(i))) {
                    ++result.fixedIds;
                    lines.Add(Line(kTextFixedId, actors.Name(j)));
                    // Entry j loses the key but stays in the list as a person of its own. With its
                    // key now empty, it can still be merged by name with another entry.
                    actors.SetKey(j, QString());
                    keyOf[static_cast<std::size_t>(j)] = 0;
                } else if (onPage == ComparablePersonName(actors.Name(j))) {
                    ++result.fixedIds;
                    lines.Add(Line(kTextFixedId, actors.Name(i)));
                    actors.SetKey(i, QString());
                    keyOf[static_cast<std::size_t>(i)] = 0;
                } else {
                    // Neither name is the page's: the page cannot tell which
                    // actor owns the id, so both keep it.
                    lines.Add(Line(kTextNoNameMatches, *pageName));
                    lines.Add(Line(kTextName1, actors.Name(i)));
                    lines.Add(Line(kTextName2, actors.Name(j)));
                }
                continue;
            }
            // Equal names with two different keys are taken for two persons. With keys "a" and "b"
            // both entries stay; with "a" and an empty key they are merged.
            const bool oneKeyEmpty = key == 0 || keyOf[static_cast<std::size_t>(j)] == 0;
            if (!sameKey && !(sameName && oneKeyEmpty))
                continue;
            ++result.merged;
            lines.Add(Line(kTextDuplicateActor, actors.Name(i)));
            // Merge does not carry a key over, so the entry that has one must be the one kept. If
            // i has no key and j has "b", i goes into j; otherwise j goes into i.
            const bool dropFirst = key == 0 && keyOf[static_cast<std::size_t>(j)] != 0;
            const int gone = dropFirst ? i : j;
            const int kept = dropFirst ? j : i;
            actors.Merge(gone, kept);
            nameOf.erase(nameOf.begin() + gone);
            keyOf.erase(keyOf.begin() + gone);
        }
        // 0 % 250 is 0 as well, so without the first test the job would save right after its first
        // step.
        if (i > 0 && i % kSaveEvery == 0 && hooks.checkpoint) {
            lines.Add(GetText(kTextSaving));
            hooks.checkpoint(actors);
        }
    }
    // Set after an aborted run too, so the result tells how long it lasted.
    result.elapsed = ElapsedText(lines.ElapsedSeconds());
    return result;
}

DuplicateJobResult FixDuplicateDirectors(PersonListMerge& directors, const DuplicateJobHooks& hooks)
{
    DuplicateJobResult result;
    ProgressLines lines(hooks, kTextProcessingDirector);
    TextNumbers nameNumbers;
    std::vector<int> nameOf;
    for (int i = 0; i < directors.Count(); ++i)
        nameOf.push_back(nameNumbers.Of(directors.Name(i)));
    for (int i = 0; i < directors.Count(); ++i) {
        lines.Step(i, directors.Count());
        if (lines.Aborted()) {
            result.aborted = true;
            break;
        }
        for (int j = i + 1; j < directors.Count(); ++j) {
            if (nameOf[static_cast<std::size_t>(i)] != nameOf[static_cast<std::size_t>(j)])
                continue;
            ++result.merged;
            lines.Add(Line(kTextDuplicateDirector, directors.Name(i)));
            // Directors carry no key to weigh, so the earlier entry is kept; removing a later
            // position leaves i where it was.
            directors.Merge(j, i);
            nameOf.erase(nameOf.begin() + j);
        }
    }
    result.elapsed = ElapsedText(lines.ElapsedSeconds());
    return result;
}
