// Fuzz target: the series file of a TV-series title, in every version the
// reader accepts. The input is the file's bytes (UTF-16 LE with a mark, or
// UTF-8), put in place as the series file of movie number 1 in an empty
// series folder, then loaded with TVSeries::Load.
// Promises checked beside "no crash, no hang, no leak, no UB":
// - a file that loads saves, and what was saved loads back into the same
//   series: load, save, load gives the same file text;
// - every season's name is the name of its number;
// - a file that does not load is never saved over.
#include "collection/tvseries/TVSeries.h"
#include "fuzz/FuzzSupport.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

constexpr int kMovie = 1;

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CheckSeasonNames(const TVSeries& series)
{
    for (int i = 0; i < series.GetSeasonCount(); ++i)
        FuzzCheckEqual(series.GetSeason(i)->name, SeasonName(series.GetSeason(i)->number),
                       "every season's name is the name of its number");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
    PlaceProgramFoldersInFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString folder = TVSeries::SeriesFolder(kMovie);
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString path = TVSeries::SeriesFilePath(kMovie);
    {
        QFile file(path);
        FuzzCheck(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), "the input is written");
    }

    TVSeries first;
    if (!first.Load(kMovie)) {
        FuzzCheck(!first.Save(), "a series file that did not load is not saved over");
        FuzzCheck(ReadBytes(path) == bytes, "a series file that did not load keeps its bytes");
        return 0;
    }
    CheckSeasonNames(first);
    const QString text = first.BuildFileText();
    FuzzCheck(first.Save(), "a loaded series saves");
    TVSeries second;
    FuzzCheck(second.Load(kMovie), "a saved series loads");
    FuzzCheckEqual(second.BuildFileText(), text, "load, save, load gives the same series");
    CheckSeasonNames(second);
    return 0;
}
