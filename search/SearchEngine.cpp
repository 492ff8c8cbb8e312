#include "search/SearchEngine.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/DateTexts.h"
#include "collection/FieldTexts.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/ParallelParts.h"
#include "collection/RecordOperations.h"
#include "collection/TextUtilities.h"
#include "media/HighDefinition.h"
#include "search/JoinedTexts.h"
#include "search/KeptIndexLists.h"
#include "search/LoweredTexts.h"
#include "vocabulary/DisplayNames.h"
#include "vocabulary/OtherTables.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringMatcher>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

MissingEpisodeCheck& MissingEpisodeHook()
{
    static MissingEpisodeCheck check;
    return check;
}

// Types whose empty text keeps every movie, and those whose empty text
// removes every movie.
bool EmptyTextKeepsAll(qint32 type)
{
    using namespace SearchType;
    switch (type) {
    case Title: case Genres: case Actor: case Character: case Director: case Writer: case Composer:
    case Languages: case Comments: case Location: case Tags: case Subtitles: case CustomFields:
    case Global: case ExternalId: case EanUpc:
        return true;
    default:
        return false;
    }
}

bool EmptyTextRemovesAll(qint32 type)
{
    using namespace SearchType;
    switch (type) {
    case Certification: case Country: case Codec: case AudioStreams: case AudioFormats: case Medium:
    case Borrower: case Awards: case Files:
        return true;
    default:
        return false;
    }
}

// Types whose request text is lower-cased unless exact or match case is set.
bool LowersText(qint32 type)
{
    using namespace SearchType;
    switch (type) {
    case Title: case Actor: case Character: case Director: case Writer: case Composer: case Comments:
    case Location: case CustomFields: case Global:
        return true;
    default:
        return false;
    }
}

// The answer of one test for each person of a name list, computed once per
// request for every person in list order on the first question (a person
// appears in many movies; reading the list in order is much faster than in
// the movies' order).
class PersonAnswers
{
public:
    explicit PersonAnswers(const TextArray& names) : m_names(names) {}
    const TextArray& Names() const { return m_names; }
    // test(person) decides for one person.
    template <typename Test>
    bool Ask(int person, Test&& test)
    {
        if (!m_asked) {
            m_asked = true;
            m_answers.resize(static_cast<std::size_t>(m_names.size()));
            for (int p = 0; p < m_names.size(); ++p)
                m_answers[static_cast<std::size_t>(p)] = test(p) ? 1 : 0;
        }
        return m_answers[static_cast<std::size_t>(person)] == 1;
    }
    // The answer for one person once every person was asked (AskAll).
    bool Answer(qint64 person) const { return m_answers[static_cast<std::size_t>(person)] == 1; }
    // Answers for every person at once, on all cores: test(person) only reads.
    template <typename Test>
    void AskAll(const Test& test)
    {
        m_asked = true;
        m_answers.assign(static_cast<std::size_t>(m_names.size()), 0);
        const qsizetype count = m_names.size();
        const int threads = ParallelPartCount(count);
        RunParallelChunks(threads, threads == 1 ? 1 : threads * 4, count, [&](int, qsizetype begin, qsizetype end) {
            for (qsizetype p = begin; p < end; ++p)
                m_answers[static_cast<std::size_t>(p)] = test(static_cast<int>(p)) ? 1 : 0;
        });
    }

private:
    const TextArray& m_names;
    bool m_asked = false;
    std::vector<char> m_answers;
};

// The fields of the global request, in the order they are joined.
enum GlobalPart { TitlePart, AlsoKnownAsPart, LocationPart, CommentsPart, PlotPart, CharactersPart,
                  CustomField1Part, CustomField2Part };

// Whether every word occurs in the text.
bool HoldsEvery(const std::vector<QStringMatcher>& words, QStringView text)
{
    return std::all_of(words.begin(), words.end(), [text](const QStringMatcher& word) { return word.indexIn(text) >= 0; });
}

// A request parsed once, tested on each movie.
class RequestTest
{
public:
    RequestTest(const SearchRequest& request, SearchEngineState& state, const RowArray& savedRows)
        : m_store(Store()),
          m_type(request.type),
          m_raw(request.text),
          m_exact(request.flags & SearchFlag::Exact),
          m_matchCase(request.flags & SearchFlag::MatchCase),
          m_wholeWord(request.flags & SearchFlag::WholeWord),
          m_alternative(request.flags & SearchFlag::AlternativeTitles),
          m_flags(request.flags),
          m_actors(Store().actorNames),
          m_directors(Store().directorNames),
          m_writers(Store().writerNames),
          m_composers(Store().composerNames)
    {
        Prepare(state, savedRows);
    }

    // Which rows survive is decided walking from the last row to the first.
    bool Passes(int movie);
    // Called before the movies whose asked entry is 2 are tested in movie
    // order: the kept lists and texts their tests read are made current,
    // missing ones on all cores. The requests that read kept texts and
    // lists alone (the global request, and those over text columns) decide
    // their movies there, on all cores: those entries become 1 or 0.
    void AskAhead(std::vector<char>& asked);

private:
    void Prepare(SearchEngineState& state, const RowArray& savedRows);
    QString Folded(const QString& field) const { return m_matchCase ? field : field.toLower(); }
    // Element index of a text array under the case rule: as stored with
    // match case, else its kept lower-cased copy.
    const QString& Text(const TextArray& texts, int index);
    // The word test under the case rule.
    bool Words(const TextArray& texts, int index) { return MatchWords(Text(texts, index), m_words, m_wholeWord); }
    // Contains under the case rule (the request text is already lower-cased).
    bool Contains(const TextArray& texts, int index) { return Text(texts, index).contains(m_text); }
    bool TitleTest(int movie);
    bool ActorTest(int movie);
    bool CharacterTest(int movie);
    // Whether a name of a character field ("|" between the names) passes.
    bool CharacterNamesPass(QStringView characters) const;
    bool GlobalTest(int movie);
    // The text tests of the global request on the movie's fields, read from
    // its current joined text; any thread.
    bool JoinedFieldsPass(const JoinedTexts& joined, int movie) const;
    // The text columns of a request decided from them alone (title, comments,
    // location, custom fields); none for the other types.
    std::vector<const TextArray*> TextColumns() const;
    // Decides the asked movies of such a request on all cores.
    void AskColumnsAhead(std::vector<char>& asked, const std::vector<const TextArray*>& columns);
    // Whether a person of the movie's list (a comma list of indexes into
    // the answers' names) passes the contains test.
    bool PersonContains(KeptIndexLists& lists, int movie, PersonAnswers& answers);
    // The person tests of the request, for every person on all cores where
    // most would be asked, the names read from their current lower-cased
    // copies (none: as stored).
    void AskPeopleAhead();
    bool ActorPasses(int person, const LoweredColumn* lowered) const;
    bool NumberTest(int movie) const;
    bool YearTest(int movie) const;
    bool RatingTest(int movie) const;
    bool FilesTest(int movie) const;
    bool AnyLetterIn(const QString& field) const;
    bool EveryLetterIn(const QString& field) const;

    const MovieStore& m_store;
    const qint32 m_type;
    const QString m_raw;  // the text as typed
    QString m_text;       // lower-cased where the case rule asks
    const bool m_exact, m_matchCase, m_wholeWord, m_alternative;
    const quint32 m_flags;
    QStringList m_words;
    std::vector<QStringMatcher> m_bareWords; // the words without the blanks of the whole-word test
    QStringList m_list;   // "|" lists
    QSet<qint32> m_numbers;
    qint32 m_number = 0;
    QString m_actorName, m_actorKey;
    QChar m_filesLetter;
    QSet<QString> m_coverNames;
    QSet<qint32> m_saved;
    QSet<qint32> m_seenCollections;
    qint32 m_low = 0, m_high = 0, m_minimumVotes = 0;
    bool m_imdbRating = false;
    bool m_customNumbers = false;
    bool m_awardO = false, m_awardG = false, m_awardB = false;
    PersonAnswers m_actors, m_directors, m_writers, m_composers;
    // The kept lower-cased copies this request has used, looked up by array.
    std::array<std::pair<const TextArray*, LoweredColumn*>, 16> m_lowered{};
    JoinedTexts* m_joined = nullptr; // the fields of the global request, in the order of GlobalPart
    KeptIndexLists* m_castLists = &KeptIndexListsOf(Store().cast);
    KeptIndexLists* m_tagLists = &KeptIndexListsOf(Store().tags, KeptIndexLists::Rule::Numbers);
    KeptIndexLists* m_directorLists = &KeptIndexListsOf(Store().directors);
    KeptIndexLists* m_writerLists = &KeptIndexListsOf(Store().writers);
    KeptIndexLists* m_composerLists = &KeptIndexListsOf(Store().composers);
};

const QString& RequestTest::Text(const TextArray& texts, int index)
{
    if (m_matchCase)
        return texts[index];
    for (auto& [array, lowered] : m_lowered) {
        if (array == &texts)
            return lowered->At(index);
        if (!array) {
            array = &texts;
            lowered = &LoweredTextsOf(texts);
            return lowered->At(index);
        }
    }
    return LoweredTextsOf(texts).At(index);
}

void RequestTest::Prepare(SearchEngineState& state, const RowArray& savedRows)
{
    using namespace SearchType;
    m_text = (LowersText(m_type) && !m_exact && !m_matchCase) ? m_raw.toLower() : m_raw;
    QString wordText = m_text;
    if (m_type == Actor) {
        const int bar = m_raw.indexOf(QChar('|'));
        m_actorName = bar >= 0 ? m_raw.left(bar) : m_raw;
        m_actorKey = bar >= 0 ? m_raw.mid(bar + 1) : QString();
        LastActorSearch = m_actorName;
        wordText = Folded(m_actorName);
    }
    if (m_type == Director || m_type == Writer || m_type == Composer || m_type == Location
        || m_type == Global) {
        // Contains tests compare lower-cased text on both sides unless match case.
        m_text = Folded(m_raw);
        wordText = m_text;
    }
    if (!wordText.isEmpty()) {
        m_words = wordText.split(QChar(' '));
        for (const QString& word : m_words)
            m_bareWords.emplace_back(word, Qt::CaseSensitive);
        if (m_wholeWord) {
            for (QString& word : m_words)
                word = QChar(' ') + word + QChar(' ');
        }
    }
    state.searchWords = m_words;

    switch (m_type) {
    case Certification: case Country: case Borrower:
        m_list = m_raw.split(QChar('|'));
        break;
    case Medium: {
        QStringList names;
        for (const QString& part : m_raw.split(QChar('|'))) {
            const qint32 medium = TextToInt(part);
            m_numbers.insert(medium);
            names << GetMediumName(static_cast<quint32>(medium));
        }
        QString joined = names.join(QStringLiteral(", "));
        while (!joined.isEmpty() && (joined.endsWith(QChar(',')) || joined.endsWith(QChar(' '))))
            joined.chop(1);
        state.lastMediumNames = joined;
        break;
    }
    case Codec:
        for (const QChar c : m_raw)
            m_numbers.insert(c.unicode() - 'A');
        break;
    case Tags:
        for (const QString& part : m_raw.split(QChar(','), Qt::SkipEmptyParts))
            m_numbers.insert(TextToInt(part));
        break;
    case Collection: case SeriesStatus:
        m_number = TextToInt(m_raw);
        break;
    case Version:
        m_number = TextToInt(m_raw);
        state.lastVersionSearched = m_number;
        break;
    case Number:
        m_customNumbers = Settings().NumberDisplayMode == 2;
        break;
    case Rating: {
        m_imdbRating = m_raw.startsWith(QChar('I'));
        m_low = TextToInt(m_raw.mid(1, 3));
        m_high = TextToInt(m_raw.mid(4, 3));
        const int hash = m_raw.indexOf(QChar('#'));
        m_minimumVotes = hash >= 0 ? TextToInt(m_raw.mid(hash + 1)) : 0;
        break;
    }
    case Files:
        for (const QChar letter : {QChar('T'), QChar('M'), QChar('N'), QChar('E')}) {
            if (m_raw.contains(letter)) {
                m_filesLetter = letter;
                break;
            }
        }
        if (m_filesLetter == QChar('T')) {
            const QStringList names = QDir(GetCoversFolder()).entryList(QDir::Files);
            for (const QString& name : names)
                m_coverNames.insert(name.toLower());
        }
        break;
    case Invert:
        m_saved.reserve(savedRows.size());
        for (const qint32 movie : savedRows)
            m_saved.insert(movie);
        break;
    case Top250:
        Settings().SortDirection = 0;
        break;
    case Global:
        // In the order of GlobalPart.
        m_joined = &JoinedTextsOf({&m_store.title, &m_store.alsoKnownAs, &m_store.location, &m_store.comments,
                                   &m_store.plot, &m_store.characters, &m_store.customField1,
                                   &m_store.customField2},
                                  !m_matchCase);
        break;
    case Awards:
        m_awardO = m_raw.contains(QChar('O'));
        m_awardG = m_raw.contains(QChar('G'));
        m_awardB = m_raw.contains(QChar('B'));
        break;
    default:
        break;
    }
}

bool RequestTest::TitleTest(int movie)
{
    if (Words(m_store.title, movie))
        return true;
    return m_alternative && Words(m_store.alsoKnownAs, movie);
}

bool RequestTest::ActorTest(int movie)
{
    const int count = m_store.actorNames.size();
    const auto passes = [&](int person) {
        LoweredColumn* column = m_matchCase || m_exact || !m_actorKey.isEmpty() ? nullptr : &LoweredTextsOf(m_store.actorNames);
        if (column)
            column->At(person); // makes its copy current
        return ActorPasses(person, column);
    };
    for (qint64 index : m_castLists->At(movie)) {
        if (index >= kVoiceRoleOffset)
            index -= kVoiceRoleOffset;
        if (index < count && m_actors.Ask(static_cast<int>(index), passes))
            return true;
    }
    return false;
}

bool RequestTest::CharacterTest(int movie)
{
    // Lower-casing leaves the bars in place, so the lower-cased field splits
    // into the lower-cased names.
    return CharacterNamesPass(m_exact ? m_store.characters[movie] : Text(m_store.characters, movie));
}

bool RequestTest::CharacterNamesPass(QStringView all) const
{
    if (all.isEmpty())
        return false;
    for (qsizetype start = 0;;) {
        const qsizetype bar = all.indexOf(QChar('|'), start);
        const QStringView name = all.mid(start, bar < 0 ? all.size() - start : bar - start);
        if (m_exact ? name == m_raw : MatchWords(name, m_words, m_wholeWord))
            return true;
        if (bar < 0)
            return false;
        start = bar + 1;
    }
}

bool RequestTest::GlobalTest(int movie)
{
    // Every text test of the request looks for all its words (the location
    // for the whole text, which holds them) in one field; a movie whose
    // fields joined lack a word passes none of them. The exact character
    // test compares names as stored with the text as typed: asked apart.
    if (HoldsEvery(m_bareWords, m_joined->At(movie)) && JoinedFieldsPass(*m_joined, movie))
        return true;
    return PersonContains(*m_directorLists, movie, m_directors) || ActorTest(movie) || (m_exact && CharacterTest(movie));
}

bool RequestTest::JoinedFieldsPass(const JoinedTexts& joined, int movie) const
{
    // The joined parts are the fields lower-cased as their kept copies are
    // (or as stored with match case).
    const auto words = [&](GlobalPart part) { return MatchWords(joined.CurrentPart(movie, part), m_words, m_wholeWord); };
    return words(TitlePart) || words(AlsoKnownAsPart) || joined.CurrentPart(movie, LocationPart).contains(m_text)
           || words(CommentsPart) || words(PlotPart) || words(CustomField1Part) || words(CustomField2Part)
           || (!m_exact && CharacterNamesPass(joined.CurrentPart(movie, CharactersPart)));
}

bool RequestTest::ActorPasses(int person, const LoweredColumn* lowered) const
{
    if (!m_actorKey.isEmpty())
        return person < m_store.actorKeys.size() && m_store.actorKeys[person] == m_actorKey;
    if (m_exact)
        return m_store.actorNames[person] == (m_type == SearchType::Actor ? m_actorName : m_raw);
    return MatchWords(lowered ? lowered->Current(person) : m_store.actorNames[person], m_words, m_wholeWord);
}

void RequestTest::AskPeopleAhead()
{
    using namespace SearchType;
    // The kept lower-cased copies of the names, made current on all cores
    // before the persons are asked.
    const auto lowered = [this](const TextArray& names) -> const LoweredColumn* {
        if (m_matchCase)
            return nullptr;
        LoweredColumn& column = LoweredTextsOf(names);
        column.Refresh();
        return &column;
    };
    // Ahead for the global request, which asks of every person of its lists,
    // and for a first request over the names; a later request of one kind
    // asks of the persons as it meets them.
    const auto ahead = [this](const TextArray& names) {
        return m_type == Global || (!m_matchCase && LoweredTextsOf(names).MostlyMissing());
    };
    const auto askContains = [&](PersonAnswers& answers) {
        if (!ahead(answers.Names()))
            return;
        const LoweredColumn* column = lowered(answers.Names());
        const TextArray& names = answers.Names();
        answers.AskAll([&](int person) { return (column ? column->Current(person) : names[person]).contains(m_text); });
    };
    if ((m_type == Actor || m_type == Global) && ahead(m_store.actorNames)) {
        const LoweredColumn* column = m_actorKey.isEmpty() && !m_exact ? lowered(m_store.actorNames) : nullptr;
        m_actors.AskAll([&](int person) { return ActorPasses(person, column); });
    }
    if (m_type == Director || m_type == Global)
        askContains(m_directors);
    if (m_type == Writer)
        askContains(m_writers);
    if (m_type == Composer)
        askContains(m_composers);
}

std::vector<const TextArray*> RequestTest::TextColumns() const
{
    using namespace SearchType;
    switch (m_type) {
    case Title:
        if (m_alternative)
            return {&m_store.title, &m_store.alsoKnownAs};
        return {&m_store.title};
    case Comments:
        return {&m_store.comments};
    case Location:
        return {&m_store.location};
    case CustomFields:
        return {&m_store.customField1, &m_store.customField2};
    default:
        return {};
    }
}

void RequestTest::AskColumnsAhead(std::vector<char>& asked, const std::vector<const TextArray*>& columns)
{
    // Every copy made current first (missing ones on all cores); then only
    // read.
    std::vector<const LoweredColumn*> lowered;
    for (const TextArray* column : columns) {
        LoweredColumn* copies = m_matchCase ? nullptr : &LoweredTextsOf(*column);
        if (copies)
            copies->Refresh();
        lowered.push_back(copies);
    }
    // Title, comments and custom fields: the word test in any column;
    // location: the whole text in it (under the case rule, as Words and
    // Contains read them).
    const bool whole = m_type == SearchType::Location;
    const auto passes = [&](int movie) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const QStringView text = lowered[c] ? QStringView(lowered[c]->Current(movie)) : QStringView((*columns[c])[movie]);
            if (whole ? text.contains(m_text) : MatchWords(text, m_words, m_wholeWord))
                return true;
        }
        return false;
    };
    const qsizetype count = static_cast<qsizetype>(asked.size());
    const int threads = ParallelPartCount(count);
    RunParallelChunks(threads, threads == 1 ? 1 : threads * 4, count, [&](int, qsizetype begin, qsizetype end) {
        for (qsizetype movie = begin; movie < end; ++movie) {
            char& entry = asked[static_cast<std::size_t>(movie)];
            if (entry == 2)
                entry = passes(static_cast<int>(movie)) ? 1 : 0;
        }
    });
}

void RequestTest::AskAhead(std::vector<char>& asked)
{
    using namespace SearchType;
    if (const std::vector<const TextArray*> columns = TextColumns(); !columns.empty()) {
        AskColumnsAhead(asked, columns);
        return;
    }
    // The lists every movie's test reads, missing ones read on all cores.
    if (m_type == Actor || m_type == Global)
        m_castLists->Refresh();
    if (m_type == Director || m_type == Global)
        m_directorLists->Refresh();
    if (m_type == Writer)
        m_writerLists->Refresh();
    if (m_type == Composer)
        m_composerLists->Refresh();
    if (m_type == Tags)
        m_tagLists->Refresh();
    AskPeopleAhead();
    if (m_type != Global)
        return;
    m_joined->Refresh();
    m_castLists->MakeCurrent();
    m_directorLists->MakeCurrent();
    const std::vector<QStringMatcher>& words = m_bareWords;
    const JoinedTexts& joined = *m_joined;
    const KeptIndexLists& castLists = *m_castLists;
    const KeptIndexLists& directorLists = *m_directorLists;
    const qint64 actorCount = m_store.actorNames.size();
    const qint64 directorCount = m_store.directorNames.size();
    // Whether a director or an actor of the movie passes, as ActorTest and
    // PersonContains decide it.
    const auto personHolds = [&](int movie) {
        for (const qint64 index : directorLists.Current(movie)) {
            if (index < directorCount && m_directors.Answer(index))
                return true;
        }
        for (qint64 index : castLists.Current(movie)) {
            if (index >= kVoiceRoleOffset)
                index -= kVoiceRoleOffset;
            if (index < actorCount && m_actors.Answer(index))
                return true;
        }
        return false;
    };
    // As GlobalTest decides, on all cores (the exact character test reads
    // the names as stored).
    const qsizetype count = static_cast<qsizetype>(asked.size());
    const int threads = ParallelPartCount(count);
    RunParallelChunks(threads, threads == 1 ? 1 : threads * 4, count, [&](int, qsizetype begin, qsizetype end) {
        const std::vector<QStringMatcher> matchers = words; // one set per thread
        for (qsizetype at = begin; at < end; ++at) {
            char& entry = asked[static_cast<std::size_t>(at)];
            if (entry != 2)
                continue;
            const int movie = static_cast<int>(at);
            entry = (HoldsEvery(matchers, joined.Current(movie)) && JoinedFieldsPass(joined, movie))
                            || personHolds(movie) || (m_exact && CharacterNamesPass(m_store.characters[movie]))
                        ? 1
                        : 0;
        }
    });
}

bool RequestTest::PersonContains(KeptIndexLists& lists, int movie, PersonAnswers& answers)
{
    const int count = answers.Names().size();
    const auto passes = [&](int person) { return Contains(answers.Names(), person); };
    for (const qint64 index : lists.At(movie)) {
        if (index < count && answers.Ask(static_cast<int>(index), passes))
            return true;
    }
    return false;
}

bool RequestTest::NumberTest(int movie) const
{
    if (m_customNumbers)
        return m_store.customNumber[movie].contains(m_raw);
    const qint64 n = m_store.runningNumber[movie];
    if (const int gt = m_raw.indexOf(QChar('>')); gt >= 0)
        return n > TextToInt(m_raw.mid(gt + 1));
    if (const int lt = m_raw.indexOf(QChar('<')); lt >= 0)
        return n < TextToInt(m_raw.mid(lt + 1));
    if (const int dash = m_raw.indexOf(QChar('-')); dash >= 0) {
        qint64 a = TextToInt(m_raw.left(dash));
        qint64 b = TextToInt(m_raw.mid(dash + 1));
        if (a > b)
            std::swap(a, b);
        return a <= n && n <= b;
    }
    return QString::number(n) == m_raw;
}

bool RequestTest::YearTest(int movie) const
{
    const QString& year = m_store.year[movie];
    if (m_raw.size() == 4)
        return year == m_raw;
    qint64 first = 0, last = 0;
    if (m_raw.size() == 9) {
        first = TextToInt(m_raw.left(4));
        last = TextToInt(m_raw.right(4));
    } else if (m_raw.startsWith(QChar('<'))) {
        first = 0;
        last = qint64(TextToInt(m_raw.right(4))) - 1;
    } else {
        first = qint64(TextToInt(m_raw.right(4))) + 1;
        last = 99999;
    }
    const qint64 value = TextToInt(year);
    return value != 0 && first <= value && value <= last;
}

bool RequestTest::RatingTest(int movie) const
{
    qint64 rating = m_imdbRating ? m_store.imdbRating[movie] : m_store.userRating[movie];
    if (rating >= 1000)
        rating -= 1000;
    if (rating < m_low || rating > m_high)
        return false;
    if (m_imdbRating && m_minimumVotes > 0)
        return qint64(m_store.imdbVotes[movie]) > m_minimumVotes;
    return true;
}

bool RequestTest::FilesTest(int movie) const
{
    const QChar letter = m_filesLetter;
    if (letter == QChar('T'))
        return !m_coverNames.contains(MoviePictureName(m_store.movieId.Signed(movie)).toLower());
    if (letter == QChar('M')) {
        const QString& location = m_store.location[movie];
        return !IsTVSeries(movie) && IsVideoFile(location) && !QFileInfo::exists(location);
    }
    if (letter == QChar('N'))
        return !IsTVSeries(movie) && !IsVideoFile(m_store.location[movie]);
    if (letter == QChar('E'))
        return IsTVSeries(movie) && MissingEpisodeHook() && MissingEpisodeHook()(m_store.movieId.Signed(movie));
    return false;
}

bool RequestTest::AnyLetterIn(const QString& field) const
{
    for (const QChar c : m_raw) {
        if (field.contains(c))
            return true;
    }
    return false;
}

bool RequestTest::EveryLetterIn(const QString& field) const
{
    for (const QChar c : m_raw) {
        if (!field.contains(c))
            return false;
    }
    return true;
}

bool RequestTest::Passes(int movie)
{
    using namespace SearchType;
    const MovieStore& s = m_store;
    switch (m_type) {
    case Title:
        return TitleTest(movie);
    case Number:
        return NumberTest(movie);
    case Genres:
        if (m_flags & SearchFlag::AllOf)
            return EveryLetterIn(s.genres[movie]);
        if (m_flags & SearchFlag::NoneOf)
            return !AnyLetterIn(s.genres[movie]);
        return AnyLetterIn(s.genres[movie]);
    case Actor:
        return ActorTest(movie);
    case Character:
        return CharacterTest(movie);
    case Director:
        return PersonContains(*m_directorLists, movie, m_directors);
    case Writer:
        return PersonContains(*m_writerLists, movie, m_writers);
    case Composer:
        return PersonContains(*m_composerLists, movie, m_composers);
    case Year:
        return YearTest(movie);
    case Certification:
        return m_list.contains(s.certification[movie]);
    case Country:
        return m_list.contains(CountryDisplayName(s.country[movie]));
    case Codec:
        return m_numbers.contains(static_cast<qint32>(s.videoFormat[movie] % 100));
    case Languages: case Subtitles: {
        const QString& field = m_type == Languages ? s.spokenLanguages[movie] : s.subtitleLanguages[movie];
        return !field.isEmpty() && EveryLetterIn(field);
    }
    case AudioStreams:
        return AnyLetterIn(s.audioLanguages[movie]);
    case AudioFormats:
        return AnyLetterIn(s.audioFormats[movie]);
    case Comments:
        return Words(s.comments, movie);
    case Location:
        return Contains(s.location, movie);
    case Collection:
        return s.collectionId.Signed(movie) == m_number;
    case Tags: {
        const std::span<const qint64> tags = m_tagLists->At(movie);
        for (const qint32 id : std::as_const(m_numbers)) {
            if (std::find(tags.begin(), tags.end(), qint64(id)) == tags.end())
                return false;
        }
        return true;
    }
    case Version:
        return s.version.Signed(movie) == m_number;
    case Medium:
        return m_numbers.contains(s.medium.Signed(movie));
    case Rating:
        return RatingTest(movie);
    case CustomFields:
        return Words(s.customField1, movie) || Words(s.customField2, movie);
    case Borrower: {
        const QString borrower = GetLoanedTo(s.loan[movie]);
        return !borrower.isEmpty() && m_list.contains(borrower);
    }
    case Awards: {
        // The counts of the award code "O%02d%02dG%02dB%02d", read in place.
        const QStringView code(s.awards[movie]);
        const auto count = [&code](qsizetype at) {
            return at < code.size() ? TextToInt(code.sliced(at, std::min<qsizetype>(2, code.size() - at))) : 0;
        };
        return (m_awardO && count(1) != 0) || (m_awardG && count(6) != 0) || (m_awardB && count(9) != 0);
    }
    case Files:
        return FilesTest(movie);
    case SeriesStatus:
        return IsTVSeries(movie) && TextToInt(s.season[movie].section(QChar('@'), 1, 1)) == m_number;
    case Global:
        return GlobalTest(movie);
    case WishList:
        return (s.flags[movie] & 2) != 0;
    case NotSeen:
        return !IsWatched(movie) && !IsTVSeries(movie);
    case Seen:
        return IsWatched(movie) && !IsTVSeries(movie);
    case Owned:
        return (s.flags[movie] & 4) != 0;
    case Loaned:
        return !GetLoanedTo(s.loan[movie]).isEmpty();
    case TvSeries:
        return IsTVSeries(movie);
    case Sd:
        return !IsHighDefinition(movie, 5) && !IsUltraHD(movie, 255);
    case Hd:
        return IsHighDefinition(movie, 5) && !IsUltraHD(movie, 255);
    case MoviesOnly:
        return !IsTVSeries(movie);
    case ThreeD:
        return Is3D(movie);
    case Invert:
        return !m_saved.contains(movie);
    case SearchType::MediaFiles:
        return s.medium[movie] == 10 || s.medium[movie] == 25;
    case Discs:
        return s.medium[movie] != 0 && s.medium[movie] != 10;
    case ShortList:
        return (s.flags[movie] & 8) != 0;
    case SeenSeries:
        return IsTVSeries(movie) && IsWatched(movie);
    case UnseenSeries:
        return IsTVSeries(movie) && !IsWatched(movie);
    case Uhd:
        return IsUltraHD(movie, 255);
    case Top250:
        return s.top250.Signed(movie) >= 1;
    case Collections: {
        const qint32 collection = s.collectionId.Signed(movie);
        if (collection == -1)
            return false;
        // Walking from the last row, the first member met of a collection stays.
        if (m_seenCollections.contains(collection))
            return false;
        m_seenCollections.insert(collection);
        return true;
    }
    case ExternalId: {
        // The IMDb id without its "tt"s: most ids have one, at the start.
        const QString& imdb = CopiedTextsOf(s.imdbId).At(movie);
        const QStringView view(imdb);
        const bool leadingOnly = !view.startsWith(u"tt") ? !view.contains(u"tt") : !view.sliced(2).contains(u"tt");
        const bool found = leadingOnly ? view.sliced(view.startsWith(u"tt") ? 2 : 0).contains(m_raw)
                                       : QString(imdb).remove(QStringLiteral("tt")).contains(m_raw);
        return found || CopiedTextsOf(s.tmdbId).At(movie).contains(m_raw);
    }
    case Favorites:
        return (s.flags[movie] & 32) != 0;
    case EanUpc:
        return s.eanUpc[movie].contains(m_raw);
    default:
        return true;
    }
}

// Whether word occurs in the target as the whole-word test reads it:
// enclosed in blanks, each of : ; . , ? ! - ( ) read as a blank. The
// spaced form is read in place, never built.
bool ContainsInSpaced(QStringView target, QStringView word)
{
    const qsizetype length = target.size() + 2;
    const qsizetype wanted = word.size();
    if (wanted > length)
        return false;
    const auto at = [&](qsizetype i) -> char16_t {
        if (i == 0 || i == length - 1)
            return u' ';
        const char16_t c = target[i - 1].unicode();
        switch (c) {
        case ':': case ';': case '.': case ',': case '?': case '!': case '-': case '(': case ')':
            return u' ';
        default:
            return c;
        }
    };
    if (wanted == 0)
        return true;
    const char16_t first = word[0].unicode();
    for (qsizetype i = 0; i + wanted <= length; ++i) {
        if (at(i) != first)
            continue;
        qsizetype k = 1;
        while (k < wanted && at(i + k) == word[k].unicode())
            ++k;
        if (k == wanted)
            return true;
    }
    return false;
}

} // namespace

bool MatchWords(QStringView target, const QStringList& words, bool wholeWord)
{
    if (words.isEmpty())
        return true;
    if (!wholeWord) {
        for (const QString& word : words) {
            if (!target.contains(word))
                return false;
        }
        return true;
    }
    for (const QString& word : words) {
        if (!ContainsInSpaced(target, word))
            return false;
    }
    return true;
}

void SetMissingEpisodeCheck(MissingEpisodeCheck check)
{
    MissingEpisodeHook() = std::move(check);
}

void RunSearchRequest(RowArray& rows, const SearchRequest& request, SearchEngineState& state,
                      const RowArray& savedRows)
{
    if (request.text.isEmpty() && EmptyTextKeepsAll(request.type)) {
        // The words and the actor name still follow the request.
        if (request.type == SearchType::Actor)
            LastActorSearch.clear();
        state.searchWords.clear();
        return;
    }
    std::vector<qint32>& items = rows.items();
    if (request.text.isEmpty() && EmptyTextRemovesAll(request.type)) {
        if (request.type == SearchType::Medium)
            state.lastMediumNames.clear();
        items.clear();
        return;
    }
    RequestTest test(request, state, savedRows);
    std::vector<char> keep(items.size(), 0);
    const int slotCount = Store().SlotCount();
    const bool inRange = std::all_of(items.begin(), items.end(), [slotCount](qint32 m) { return m >= 0 && m < slotCount; });
    if (request.type == SearchType::Collections || !inRange) {
        // Decided from the last row to the first (the collections filter
        // keeps the first member met that way).
        for (std::size_t i = items.size(); i-- > 0;)
            keep[i] = test.Passes(items[i]) ? 1 : 0;
    } else {
        // Every other test depends on the movie alone: decided in movie
        // order, which reads the store's columns in memory order whatever
        // the rows' order.
        std::vector<char> passes(static_cast<std::size_t>(slotCount), 0);
        for (const qint32 movie : items)
            passes[static_cast<std::size_t>(movie)] = 2;
        test.AskAhead(passes);
        for (int movie = 0; movie < slotCount; ++movie) {
            if (passes[static_cast<std::size_t>(movie)] == 2)
                passes[static_cast<std::size_t>(movie)] = test.Passes(movie) ? 1 : 0;
        }
        for (std::size_t i = 0; i < items.size(); ++i)
            keep[i] = passes[static_cast<std::size_t>(items[i])];
    }
    // One stable compaction.
    std::size_t out = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (keep[i])
            items[out++] = items[i];
    }
    items.resize(out);
}
