/*
 * Works out which movie numbers are still in use and sends the files of the others to the trash.
 * MovieNumbersOf has to run while the records still exist, and TrashFilesOfUnheldNumbers after
 * they are gone, since it asks the store as it stands then.
 */
#include "collection/NumberedFilesTrash.h"

#include "app/Folders.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "platform/JobSteps.h"

QSet<quint32> TitledMovieNumbers()
{
    const MovieStore& s = Store();
    QSet<quint32> numbers;
    // Free slots are passed over, so a number left in one does not keep its files.
    for (int m = 0; m < s.SlotCount(); ++m)
        if (!s.title[m].isEmpty())
            numbers.insert(s.movieId[m]);
    return numbers;
}

QList<qint32> MovieNumbersOf(const QList<int>& movies)
{
    const MovieStore& s = Store();
    QList<qint32> numbers;
    // A number shared by several of the records is listed once.
    for (const int m : movies)
        if (m >= 0 && m < s.SlotCount() && !numbers.contains(s.movieId.Signed(m)))
            numbers << s.movieId.Signed(m);
    return numbers;
}

void TrashNumberedFiles(qint32 number, FileJobReport& report)
{
    const QString name = QLatin1Char('/') + MoviePictureName(number);
    for (const QString& folder : {GetCoversFolder(), GetPostersFolder(), GetBackdropsFolder()})
        if (TrashInside(folder + name, folder, report))
            PassJobStep("picture to the trash");
    const QString series = GetTVSeriesFolder();
    // Number 42 names the folder "/000042".
    if (TrashInside(series + QString::asprintf("/%06d", number), series, report))
        PassJobStep("series folder to the trash");
}

void TrashFilesOfUnheldNumbers(const QList<qint32>& numbers, FileJobReport& report)
{
    const QSet<quint32> held = TitledMovieNumbers();
    for (const qint32 number : numbers)
        if (!held.contains(static_cast<quint32>(number)))
            TrashNumberedFiles(number, report);
}
