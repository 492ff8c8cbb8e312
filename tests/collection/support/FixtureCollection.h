#pragma once
// The shared test collection of the main window's, the search's and the
// export's tests: 20 slots that cover the cases the searches, filters,
// exports and printing meet (two collections of 3 and 2 members, two TV
// series, a lent movie with a loan history, the list bits, free slots in
// the middle and at the end, SD, HD, UHD and 3D, media files and discs,
// tags with an unknown id, IMDb ids with and without "tt", a TMDb-marked
// user rating, IMDb votes 1000 and 1001, an award code, custom numbers and
// fields, titles with a leading article, a leading quote, ";" and '"', and
// a comment with CR LF).
#include <QString>

namespace Fixture {
// Slot indexes.
enum : int {
    TheEnd = 0,        // "The End", seen, owned, R, cast Tom Hanks + Tim Allen
    Theory = 1,        // "Theory of Everything", wish list, Blu-ray (HD), PG-13
    FreeMiddle = 2,    // free slot
    Alien = 3,         // collection 11, UHD Blu-ray, favourite, owned, X, awards
    Aliens = 4,        // collection 11, media file, certified 18
    Alien3 = 5,        // collection 11, certified 16
    ToyStory = 6,      // collection 12, 3D, media file (10), voice roles
    ToyStory2 = 7,     // collection 12
    BreakingBad = 8,   // TV series, seen, status 2
    Dark = 9,          // TV series, not seen, status 1
    Casablanca = 10,   // lent to Carl with history, comment with CR LF, TV-MA
    Heat = 11,         // title with a leading quote, "tt" IMDb id
    Amelie = 12,       // IMDb id without "tt", alternative title, EAN
    LoveActually = 13, // title with ";", short list, top 250, locked, TMDb rating
    SayHi = 14,        // title with '"'
    Metropolis = 15,   // version 3, 1927
    AdultFeature = 16, // adult genre "X"
    ThirdMan = 17,     // director, writer, composer, unknown tag id 99
    SpiritedAway = 18, // animation, PG
    FreeEnd = 19,      // free slot
    SlotCount = 20,
};
} // namespace Fixture

// Fills the store (emptied first) with the fixture collection, its people,
// tags and collections. Settings are left as they are.
void BuildFixtureCollection();

// Writes the fixture as a version-80 database file at path; the store is
// emptied before and after.
void WriteFixtureCollectionFile(const QString& path);
