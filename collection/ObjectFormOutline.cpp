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
    const int parts = ParallelPartCount(text.size() >> 10);
    std::vector<Part> found(static_cast<size_t>(parts));
    RunParallelParts(parts, text.size(), [&](int part, qsizetype begin, qsizetype end) {
        const char16_t* data = text.utf16();
        Part& mine = found[size_t(part)];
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
    size_t braces = 0;
    size_t arrayEnds = 0;
    for (const Part& part : found) {
        braces += part.braces.size();
        arrayEnds += part.arrayEnds.size();
    }
    outline.braces.reserve(braces);
    outline.arrayEnds.reserve(arrayEnds);
    for (const Part& part : found) {
        outline.keys.JoinLater(part.keys);
        outline.braces.insert(outline.braces.end(), part.braces.begin(), part.braces.end());
        outline.arrayEnds.insert(outline.arrayEnds.end(), part.arrayEnds.begin(), part.arrayEnds.end());
    }
    return outline;
}

qsizetype ObjectFormOutline::ArrayEndAfter(qsizetype position) const
{
    const auto end = std::lower_bound(arrayEnds.begin(), arrayEnds.end(), position);
    return end == arrayEnds.end() ? -1 : *end;
}
