// Fuzz target: NFO files found beside the media. The input is the file's
// bytes, read with ReadTextFile, and GetNfoElement is asked for the
// elements of a movie's NFO file (with and without a type), as a reader of
// such files does. Promises checked beside "no crash, no hang, no leak, no
// UB":
// - an element's content is no longer than the text;
// - an element found is found again in a text that only adds in front of
//   it elements of other names.
#include "app/TextFileHelpers.h"
#include "fuzz/FuzzSupport.h"
#include "media/NfoFile.h"

#include <cstddef>
#include <cstdint>

namespace {

struct Query {
    const char* tag;
    const char* type;
};

const Query kQueries[] = {
    {"title", ""},       {"originaltitle", ""}, {"year", ""},       {"id", ""},
    {"uniqueid", "imdb"}, {"uniqueid", "tmdb"},  {"uniqueid", "tvdb"}, {"plot", ""},
    {"movie", ""},       {"tvshow", ""},        {"rating", "imdb"},  {"t", ""},
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = WriteFuzzFile(QStringLiteral("movie.nfo"), data, size);
    QString text;
    FuzzCheck(ReadTextFile(path, text), "ReadTextFile opens an existing file");
    const QString prefix = QStringLiteral("<?xml version=\"1.0\"?>\r\n<zz>&amp;</zz>\r\n");
    for (const Query& query : kQueries) {
        const QString tag = QString::fromLatin1(query.tag);
        const QString type = QString::fromLatin1(query.type);
        const QString value = GetNfoElement(tag, text, type);
        FuzzCheck(value.size() <= text.size(), "an element's content is no longer than the text");
        FuzzCheckEqual(GetNfoElement(tag, prefix + text, type), value,
                       "other elements in front do not change what is found");
    }
    return 0;
}
