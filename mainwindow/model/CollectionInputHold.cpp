/*
 * Reports input as held while LoadingDatabase holds any nonzero value.
 */
#include "mainwindow/model/CollectionInputHold.h"

#include "collection/MovieStore.h"

bool CollectionInputHeld()
{
    return LoadingDatabase.load() != 0;
}
