// Helper program of MovieSnapshotTest: a process whose private temporary
// folder cannot be made (the test points TMPDIR at a file) tries to cut a
// TV series to the movie clipboard and empties the clipboard.
//
//   collection_ClipboardWithoutTempChild
//
// Writes one line each: "clipboard <folder>", "cut <count>", "slots <count>",
// "title <title of slot 0>", "modified <0|1>", then "message <text>" for each
// message shown.
#include "app/AppMessageBox.h"
#include "app/Folders.h"
#include "collection/MovieClipboard.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList shown;
    SetAppMessageBoxHandler([&shown](const QString& text, unsigned) {
        shown << text;
        return 1;
    });
    MovieStore& s = Store();
    const int series = AppendDefaultRecord();
    s.title[series] = QStringLiteral("Series");
    s.genres[series] = QStringLiteral("#");
    DatabaseModified = 0;

    std::printf("clipboard %s\n", qPrintable(GetClipboardFolder()));
    std::printf("cut %d\n", CutMoviesToClipboard({series}));
    TheMovieClipboard().RemoveAll();
    std::printf("slots %d\n", s.SlotCount());
    std::printf("title %s\n", s.SlotCount() > 0 ? qPrintable(s.title[0]) : "");
    std::printf("modified %d\n", int(DatabaseModified));
    for (const QString& text : shown)
        std::printf("message %s\n", qPrintable(text));
    return 0;
}
