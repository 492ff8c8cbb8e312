#pragma once
// One copy of each short text that a load reads again and again: years,
// countries, studios, genre, language and audio codes. A small table by the
// text's hash hands out the copy it holds for an equal text, so that the
// records share one allocation; a text that finds another in its place
// takes the place. A table serves one thread: each part of a load has its
// own.
#include <QString>
#include <QStringView>

#include <vector>

class RepeatedTexts
{
public:
    // The text as a QString, equal to text.toString(): the table's copy
    // when it holds one, else a new one that it keeps. Empty and long texts
    // are not kept.
    QString Text(QStringView text);

private:
    static constexpr qsizetype kLongestKept = 32;
    static constexpr size_t kPlaces = 1024; // a power of two

    std::vector<QString> m_places; // made at the first text kept
};
