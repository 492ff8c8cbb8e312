#pragma once
// The import tests' column choices: the positions of the import field
// list given in file order, every other column "Not used".
#include "exchange/DelimitedImport.h"

#include <initializer_list>

inline ImportColumnChoices Columns(std::initializer_list<int> positions)
{
    ImportColumnChoices columns;
    columns.fill(ImportNotUsed);
    int k = 0;
    for (const int position : positions)
        columns[size_t(k++)] = position;
    return columns;
}
