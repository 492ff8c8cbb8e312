#include "collection/ObjectFormOutline.h"

#include "collection/CharacterScan.h"
#include "collection/ParallelParts.h"

#include <algorithm>

ObjectFormOutline ObjectFormOutline::Find(QStringView text)
{
    struct Part
    {
        TopLevelKeyPositions keys = TopLevelKeyPositions::Empty();
        std::vector<qsizetype> braces;
        std::vector<qsizetype> arrayEnds;
    };
    // A few chunks a thread: the stretches of a file cost unlike amounts
    // (a movie object holds more quoted texts than an actor), and a thread
    // done with a light chunk takes the next.
    const int threads = ParallelPartCount(text.size() >> 10);
    const int chunks = threads == 1 ? 1 : threads * 4;
    std::vector<Part> found(static_cast<size_t>(chunks));
    RunParallelChunks(threads, chunks, text.size(), [&](int chunk, qsizetype begin, qsizetype end) {
        const char16_t* data = text.utf16();
        Part& mine = found[size_t(chunk)];
        ForEachCharacterOf(data, begin, end, std::array{u'"', u'{', u'}', u']'}, [&](qsizetype i) {
            switch (data[i]) {
            case u'"':
                mine.keys.NoteAt(text, i);
                break;
            case u']':
                mine.arrayEnds.push_back(i);
                break;
            default:
                mine.braces.push_back(i);
                break;
            }
            return true;
        });
    });
    ObjectFormOutline outline;
    outline.keys = TopLevelKeyPositions::Empty();
    // Where each chunk's positions go in the joined lists.
    std::vector<size_t> braceStarts(found.size()), arrayEndStarts(found.size());
    size_t braces = 0;
    size_t arrayEnds = 0;
    for (size_t c = 0; c < found.size(); ++c) {
        outline.keys.JoinLater(found[c].keys);
        braceStarts[c] = braces;
        arrayEndStarts[c] = arrayEnds;
        braces += found[c].braces.size();
        arrayEnds += found[c].arrayEnds.size();
    }
    const auto make = [](OutlinePositions& positions, std::size_t count) {
        positions.items = std::make_unique_for_overwrite<qsizetype[]>(count);
        positions.count = count;
    };
    make(outline.braces, braces);
    make(outline.arrayEnds, arrayEnds);
    // The chunks' positions copied into place and given back side by side.
    RunParallelChunks(threads, chunks, chunks, [&](int chunk, qsizetype, qsizetype) {
        Part& part = found[size_t(chunk)];
        std::copy(part.braces.begin(), part.braces.end(), outline.braces.items.get() + braceStarts[size_t(chunk)]);
        std::copy(part.arrayEnds.begin(), part.arrayEnds.end(),
                  outline.arrayEnds.items.get() + arrayEndStarts[size_t(chunk)]);
        part.braces = {};
        part.arrayEnds = {};
    });
    return outline;
}

qsizetype ObjectFormOutline::ArrayEndAfter(qsizetype position) const
{
    const auto end = std::lower_bound(arrayEnds.begin(), arrayEnds.end(), position);
    return end == arrayEnds.end() ? -1 : *end;
}
