/*
 * Reads the line-based database text into the store. SectionCursor moves from line end to line
 * end, SectionLines gathers the lines of one section, and the Read functions pass them on as
 * names, keys and custom lists. WalkSectionedMovies drives a cursor itself and sends one record at
 * a time to the decoder. The version must be in the state before people or movies are read, since
 * it settles the end markers and the lines a record has.
 */
#include "collection/SectionedDatabase.h"

#include "collection/DatabaseFormat.h"
#include "collection/DatabaseLoadState.h"
#include "collection/DatabaseLoadSteps.h"
#include "collection/DatabaseNumberText.h"
#include "collection/DatabaseRecordDecoder.h"
#include "collection/MovieStore.h"
#include "vocabulary/DatabaseKeyTables.h"

#include <QStringList>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The lines of a section up to its first empty line (at most `limit`).
QStringList SectionLines(QStringView text, QStringView marker, QStringView endMarker, int limit = -1)
{
    SectionCursor cursor(text);
    cursor.SeekMarker(marker);
    cursor.SetSectionEnd(endMarker);
    QStringList lines;
    // The cursor stands on the marker, so the first NextLine skips the marker's own line. A
    // missing marker leaves no position, which gives a null line at once and an empty list.
    while (limit < 0 || lines.size() < limit) {
        const QStringView line = cursor.NextLine();
        if (line.isEmpty())
            break;
        lines.append(line.toString());
    }
    return lines;
}

// A line without the separator is its own field 0 and has an empty field 1, so an entry with only
// a name is accepted.
QString Field(const QString& line, int n, QChar separator)
{
    const QStringList fields = line.split(separator);
    return n < fields.size() ? fields[n] : QString();
}

// People lines: repaired when asked, then trimmed.
std::vector<QString> PeopleNames(QStringView text, QStringView marker, QStringView endMarker, bool repair)
{
    std::vector<QString> names;
    for (QString line : SectionLines(text, marker, endMarker)) {
        if (repair)
            RepairMisdecodedText(line);
        names.push_back(line.trimmed());
    }
    return names;
}
} // namespace

void SectionCursor::SeekMarker(QStringView marker)
{
    m_position = m_text.indexOf(marker);
}

void SectionCursor::SeekMarkerFromHere(QStringView marker)
{
    // Qt's indexOf counts a negative start from the end of the text, so a cursor without a
    // position has to be caught here to stay at -1.
    m_position = m_position >= 0 && m_position <= m_text.size() ? m_text.indexOf(marker, m_position) : -1;
}

void SectionCursor::SetSectionEnd(QStringView marker)
{
    const qsizetype end = m_text.indexOf(marker);
    m_sectionEnd = end >= 0 ? end : m_text.size() - 1;
}

QStringView SectionCursor::NextLine()
{
    if (m_position < 0)
        return {};
    const qsizetype lineEnd = m_text.indexOf(kCrLf, m_position);
    // Without a further CR LF the position stays where it is; WalkSectionedMovies compares
    // positions to notice this.
    if (lineEnd < 0)
        return {};
    m_position = lineEnd + 2;
    // The position has already moved when the line is refused, and that is what makes AtSectionEnd
    // true afterwards.
    if (m_position >= m_sectionEnd)
        return {};
    return CurrentLine();
}

QStringView SectionCursor::CurrentLine() const
{
    if (m_position < 0)
        return {};
    const qsizetype lineEnd = m_text.indexOf(kCrLf, m_position);
    if (lineEnd < 0)
        return m_text.mid(m_position, qMax<qsizetype>(0, m_text.size() - 1 - m_position));
    return m_text.mid(m_position, lineEnd - m_position);
}

bool SectionCursor::AtSectionEnd() const
{
    return m_position < 0 || m_position >= m_sectionEnd;
}

int SectionedFormVersion(QStringView text)
{
    const qsizetype open = text.indexOf(QLatin1StringView("[V"));
    const qsizetype close = text.indexOf(u']');
    if (open < 0 || close < 0 || close < open + 2)
        return 0;
    // For "[V53]" open is 0 and close is 4, so the two characters from index 2 are read: "53".
    return ReadLeadingInt(text.mid(open + 2, close - open - 2), 10);
}

void ReadSectionedCollections(DatabaseLoadState& state, QStringView text)
{
    MovieStore& s = Store();
    for (const QString& line : SectionLines(text, u"[Groups]", u"[Movies]")) {
        const QString trimmed = line.trimmed();
        const QString name = Field(trimmed, 0, state.titleSeparator);
        const QString sortName = Field(trimmed, 1, state.titleSeparator);
        // Ids count up from 999999 in file order; a merge matches by name.
        AddFileCollection(state, name, sortName, quint32(s.collectionIds.size()) + 999999, !state.merge);
    }
}

void ReadSectionedCustomLists(QStringView text)
{
    MovieStore& s = Store();
    const QStringList genres = SectionLines(text, u"[Custom Genres]", u"[Custom Languages]", 10);
    const QStringList languages = SectionLines(text, u"[Custom Languages]", u"[Groups]", 10);
    for (int i = 0; i < 10; ++i) {
        // value(i) gives an empty text past the end of the list, so all ten entries are
        // overwritten even when the file lists fewer.
        s.customGenres[size_t(i)] = genres.value(i);
        s.customLanguages[size_t(i)] = languages.value(i);
    }
}

void ReadSectionedPeople(DatabaseLoadState& state, QStringView text)
{
    std::vector<QString> names;
    std::vector<QString> keys;
    for (QString line : SectionLines(text, u"[Actors]", u"[Directors]")) {
        if (state.version < 27)
            RepairMisdecodedText(line);
        line = line.trimmed();
        // Names and keys grow in step, so equal positions belong to the same line; a line without
        // a key adds an empty one.
        names.push_back(Field(line, 0, state.titleSeparator));
        keys.push_back(Field(line, 1, state.titleSeparator));
    }
    AddFileActors(state, std::move(names), std::move(keys));
    AddFileDirectors(state, PeopleNames(text, u"[Directors]", state.version >= 50 ? u"[Writers]" : u"[TheEnd]",
                                        state.version < 27));
    // Called for every version: in a text without a "[Writers]" marker the cursor gets no position
    // and the list is empty.
    AddFileWriters(state, PeopleNames(text, u"[Writers]",
                                      state.version >= 53 ? u"[SoundtrackWriters]" : u"[TheEnd]", false));
    if (state.version >= 53)
        AddFileComposers(state, PeopleNames(text, u"[SoundtrackWriters]", u"[TheEnd]", false));
}

void WalkSectionedMovies(DatabaseLoadState& state, QStringView text)
{
    // The lines of one record, in order; the tagline never has a line.
    std::vector<MovieKey> layout = {KeyTitle, KeyYear, KeyGenres};
    // The order of these additions is the order of the lines in the file; a key out of place would
    // shift every later line to the wrong key. Version 20 gives eight lines (no audio, no rating),
    // version 53 gives ten.
    if (state.version >= 21)
        layout.push_back(KeyAudio);
    layout.insert(layout.end(), {KeyCast, KeyPlot});
    if (state.version >= 13)
        layout.push_back(KeyComments);
    layout.push_back(KeyLoaned);
    if (state.version >= 45)
        layout.push_back(KeyRating);
    layout.push_back(KeyCustomFields);

    const QString recordSeparator(dbformat::kRecordSeparator);
    SectionCursor cursor(text);
    cursor.SeekMarker(u"[Movies]");
    cursor.SetSectionEnd(u"[Actors]");
    // Leaves the marker's line, for the first separator line from version 52 on, or for the first
    // title before that.
    cursor.NextLine();
    bool walking = true;
    while (walking && !cursor.AtSectionEnd()) {
        const qsizetype recordStart = cursor.Position();
        MovieKeyValues values;
        MovieKeySet keys;
        for (size_t k = 0; k < layout.size(); ++k) {
            // A section that ends inside a record stops the walk, but the lines read so far are
            // still decoded; keys tells the decoder which ones those are.
            if (k > 0 && cursor.AtSectionEnd()) {
                walking = false;
                break;
            }
            QStringView line;
            if (k > 0) {
                line = cursor.NextLine();
            } else if (state.version >= 52) {
                // When the record does not begin with the separator, the walk resumes at the next
                // one and skips what lies between. That search runs past the section's end, hence
                // the check after it; keys is still empty then, so no record is decoded.
                if (cursor.CurrentLine() != recordSeparator) {
                    cursor.SeekMarkerFromHere(recordSeparator);
                    DatabaseModified = 1;
                    if (cursor.AtSectionEnd()) {
                        walking = false;
                        break;
                    }
                }
                line = cursor.NextLine();
            } else {
                line = cursor.CurrentLine();
            }
            values[layout[k]] = line;
            keys.set(layout[k]);
            // From version 5 on a title line of just "#" is the whole record. Reading on would
            // take the following record's lines for this one's year and genres.
            if (k == 0 && state.version >= 5 && line == QLatin1StringView("#"))
                break;
        }
        if (keys.any())
            DecodeMovieRecord(state, values, keys);
        // Steps off the record's last line, so that the next round starts on a separator or,
        // before version 52, on a title.
        if (walking)
            cursor.NextLine();
        // A text whose last line has no line end cannot move the cursor on.
        if (cursor.Position() == recordStart)
            break;
    }
}
