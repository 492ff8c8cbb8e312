#pragma once
// The current database of a switch and the folders it needs.
#include <QStringList>

// The database names of the store.
QStringList StoreDatabaseNames();

// Makes the database number current (setting and folder getters) and
// creates its folders when missing: the data folder with "Databases",
// "Covers", "Backdrops", "TVSeries" and "Actors", and for a number above 0
// the database's own folder with "Covers" and "TVSeries". False for a number
// outside the list (nothing changes then).
bool MakeDatabaseCurrent(int number);
