#pragma once
// The all-people list of a person search page, built off the user-interface
// thread from a copy of the collection's texts: the names as shown (plain or
// family name first) and the order of the rows, sorted by the shown names in
// the user's collation. A build that is told to stop gives nothing, so half
// a list is never shown.
#include "collection/CheckedArray.h"

#include <QStringList>
#include <atomic>
#include <optional>

struct PersonListInput
{
    // Names: one person name per position (actors, directors, writers or
    // composers). Characters: the movies' characters column, every text a
    // "|"-joined list of roles.
    enum Source { Names, Characters };
    Source source = Names;
    TextArray texts;
    bool familyNameFirst = false; // Names only
};

struct PersonList
{
    TextArray shown; // by position
    RowArray order;  // row -> position, sorted by shown
};

// The character entries of one characters text, in text order: each "|"
// piece cut before its first ','; empty entries are left out.
QStringList CharacterEntries(const QString& characters);

// nullopt when stop was set before the list was complete.
std::optional<PersonList> BuildPersonList(const PersonListInput& input, const std::atomic<bool>& stop);
