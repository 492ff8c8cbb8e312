#include "editor/model/CastStripMoves.h"

#include <algorithm>

int MoveCastStrip(int first, int castCount, CastStripMove move, int thumb)
{
    const int last = castCount - CastStripSlots;
    switch (move) {
    case CastStripMove::LeftArrow:
        return std::max(first - CastStripSlots, 0);
    case CastStripMove::RightArrow:
        return std::max(std::min(first + CastStripSlots, last), 0);
    case CastStripMove::LineLeft:
        return first > 0 ? first - 1 : first;
    case CastStripMove::LineRight:
        return first < last ? first + 1 : first;
    case CastStripMove::PageLeft:
        return first > 0 ? std::max(first - CastStripSlots, 0) : first;
    case CastStripMove::PageRight:
        return first < last ? std::min(first + CastStripSlots, last) : first;
    case CastStripMove::Thumb:
        return std::max(std::min(thumb, last), 0);
    case CastStripMove::Other:
        break;
    }
    return first;
}
