#pragma once
// The pictures and series folder that a movie number names, sent to the
// trash when records go. A job that removes records saves the collection
// first and only then sends their files away, so a kill in between leaves
// the saved records with every picture they name. User-interface thread
// only (see MovieStore.h).
#include "app/SafeFileJobs.h"

#include <QList>
#include <QSet>

// The movie numbers of the records with a title.
QSet<quint32> TitledMovieNumbers();
// The movie numbers of the records (indexes outside the columns are left
// out), taken before the records are removed.
QList<qint32> MovieNumbersOf(const QList<int>& movies);
// Sends the number's Covers, Posters and Backdrops picture and its TVSeries
// folder to the trash; what exists and cannot go is reported.
void TrashNumberedFiles(qint32 number, FileJobReport& report);
// TrashNumberedFiles for each of the numbers that no record with a title
// holds now (another record may share a number).
void TrashFilesOfUnheldNumbers(const QList<qint32>& numbers, FileJobReport& report);
