#pragma once
// Reading the old sectioned form of a database file: a header "[V" version
// "]", then bracketed sections ("[Groups]", "[Movies]", "[Actors]" ...) of
// one entry or one movie key per line. The program no longer writes it.
#include <QString>
#include <QStringView>

struct DatabaseLoadState;

// Walks the lines of the sections of one text. A line is the text between
// two CR LF; a section runs from the line after its marker's line up to its
// end marker (searched from the start of the text). A "null" line (past the
// end, or no position) reads as an empty one.
class SectionCursor
{
public:
    explicit SectionCursor(QStringView text) : m_text(text) {}

    // Position = the first occurrence of the marker; -1 when there is none.
    void SeekMarker(QStringView marker);
    // Position = the next occurrence of the marker at or after the position.
    void SeekMarkerFromHere(QStringView marker);
    // Section end = the first occurrence of the marker; the text length less
    // 1 when there is none.
    void SetSectionEnd(QStringView marker);
    // Moves to the next line and returns it; a null view when there is no
    // position, no further line, or the next line lies at or beyond the end.
    QStringView NextLine();
    QStringView CurrentLine() const;
    bool AtSectionEnd() const;
    qsizetype Position() const { return m_position; }

private:
    QStringView m_text;
    qsizetype m_position = 0;
    qsizetype m_sectionEnd = 0;
};

// The version number of the header; 0 without one.
int SectionedFormVersion(QStringView text);

void ReadSectionedCollections(DatabaseLoadState& state, QStringView text);
// Normal load only: the custom genres and languages (the other three lists
// stay empty).
void ReadSectionedCustomLists(QStringView text);
void ReadSectionedPeople(DatabaseLoadState& state, QStringView text);
void WalkSectionedMovies(DatabaseLoadState& state, QStringView text);
