// Fuzz target: playlist (".m3u") files. The input is the file's bytes,
// loaded with PlayList::Load, saved with PlayList::Save and loaded again.
// Promises checked beside "no crash, no hang, no leak, no UB":
// - every file loads, and no entry holds a line end;
// - a playlist that loads saves, and loads back with the same entries when
//   they hold no unpaired surrogate (which UTF-8 cannot hold; the lenient
//   reading of broken UTF-8 can make them) and the first does not begin
//   with U+FEFF (saved as UTF-8, that reads back as the byte-order mark);
// - saved twice, the file is the same (for those entries).
#include "fuzz/FuzzSupport.h"
#include "media/PlayList.h"

#include <QFile>
#include <cstddef>
#include <cstdint>

namespace {

bool HasUnpairedSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    FuzzCheck(file.open(QIODevice::ReadOnly), "a saved playlist can be read");
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = WriteFuzzFile(QStringLiteral("input.m3u"), data, size);
    PlayList list;
    FuzzCheck(list.Load(path), "an existing playlist file loads");
    for (const QString& entry : list.Entries())
        FuzzCheck(!entry.contains(QStringLiteral("\r\n")), "no entry holds a line end");

    const QString saved = FuzzFolder() + QStringLiteral("/saved.m3u");
    FuzzCheck(list.Save(saved), "a loaded playlist saves");
    PlayList again;
    FuzzCheck(again.Load(saved), "a saved playlist loads");
    FuzzCheck(again.GetSize() == list.GetSize(), "a saved playlist loads back as many entries");
    // UTF-8 without a mark cannot begin with U+FEFF: read back, it is the
    // byte-order mark.
    const bool startsLikeMark = list.GetSize() > 0 && list.GetAt(0).startsWith(QChar(0xFEFF));
    const bool exact = !HasUnpairedSurrogate(list.Entries().join(QString())) && !startsLikeMark;
    if (exact) {
        for (int i = 0; i < list.GetSize(); ++i)
            FuzzCheckEqual(again.GetAt(i), list.GetAt(i), "a saved playlist loads back the same entries");
    }

    const QString savedAgain = FuzzFolder() + QStringLiteral("/saved-again.m3u");
    FuzzCheck(again.Save(savedAgain), "a reloaded playlist saves");
    if (exact)
        FuzzCheck(FileBytes(savedAgain) == FileBytes(saved), "saved twice, a playlist file is the same");
    return 0;
}
