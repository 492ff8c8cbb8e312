// Fuzz target: playlist (".m3u") files. The input is the file's bytes,
// loaded with PlayList::Load, saved with PlayList::Save and loaded again.
// Promises checked beside "no crash, no hang, no leak, no UB":
// - every file loads, and no entry holds a line end or an unpaired
//   surrogate (which UTF-8 cannot hold: loading makes it U+FFFD);
// - a playlist that loads saves, and loads back with the same entries, but
//   those holding a CR or an LF, which saving leaves out, unless the first
//   entry saved begins with U+FEFF (saved as UTF-8, that reads back as the
//   byte-order mark);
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

bool HoldsLineBreak(const QString& entry)
{
    return entry.contains(u'\r') || entry.contains(u'\n');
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
    QStringList saveable;
    for (const QString& entry : list.Entries()) {
        FuzzCheck(!entry.contains(QStringLiteral("\r\n")), "no entry holds a line end");
        FuzzCheck(!HasUnpairedSurrogate(entry), "no entry holds an unpaired surrogate");
        if (!HoldsLineBreak(entry))
            saveable << entry;
    }

    const QString saved = FuzzFolder() + QStringLiteral("/saved.m3u");
    FuzzCheck(list.Save(saved), "a loaded playlist saves");
    PlayList again;
    FuzzCheck(again.Load(saved), "a saved playlist loads");
    FuzzCheck(again.GetSize() == saveable.size(), "a saved playlist loads back as many entries as it saved");
    // UTF-8 without a mark cannot begin with U+FEFF: read back, it is the
    // byte-order mark.
    const bool exact = saveable.isEmpty() || !saveable.first().startsWith(QChar(0xFEFF));
    if (exact) {
        for (int i = 0; i < again.GetSize(); ++i)
            FuzzCheckEqual(again.GetAt(i), saveable[int(i)], "a saved playlist loads back the same entries");
    }

    const QString savedAgain = FuzzFolder() + QStringLiteral("/saved-again.m3u");
    FuzzCheck(again.Save(savedAgain), "a reloaded playlist saves");
    if (exact)
        FuzzCheck(FileBytes(savedAgain) == FileBytes(saved), "saved twice, a playlist file is the same");
    return 0;
}
