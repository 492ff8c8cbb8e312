#pragma once
// The small collection of the web-site tests: names with < > & " and a
// character beyond the BMP, an accented initial, a leading digit and "(",
// a free slot, a 3D movie, a favourite, a collection of two, a TV series,
// a voice role, an unsafe person key, ratings and scores at their edges;
// covers, a collection cover and actor photos as real JPEG files.
#include <QString>

namespace HtmlFixture {
enum : int {
    TomJerry = 0,   // "Tom & Jerry <b>"Live"</b>", 1999, favourite, comments with a script
    Elan = 1,       // "Élan 😀 Vital", 2005, favourite, cover
    Free = 2,       // free slot
    Monkeys = 3,    // "12 Monkeys", 1995, 3D side by side, collection 7
    Untitled = 4,   // "(Untitled)", TV series, no year
    Zodiac = 5,     // collection 7, cast with a voice role, IMDb 1075, no scores, trailer, loan, location
    Aliens = 6,     // TMDb id, user rating 100, certified scores 187 / 155
    SlotCount = 7,
};
} // namespace HtmlFixture

// Fills the store (emptied first) and writes the pictures into the current
// database's Covers and Actors folders.
void BuildHtmlFixtureCollection();

// The template sets shipped with the program.
QString ShippedTemplatesFolder();
