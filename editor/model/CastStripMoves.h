#pragma once
// Where the editor's six-slot cast strip starts after the user moves it with
// its arrows or its scroll bar. The strip never starts beyond the last full
// page (cast count - 6) nor before the first member.

// The arrows and the scroll bar's actions.
enum class CastStripMove {
    LeftArrow,
    RightArrow,
    LineLeft,
    LineRight,
    PageLeft,
    PageRight,
    Thumb, // the thumb dropped or dragged to a position
    Other, // changes nothing
};

inline constexpr int CastStripSlots = 6;

// The cast position shown in the first slot after the move; thumb is the
// thumb's position for CastStripMove::Thumb.
int MoveCastStrip(int first, int castCount, CastStripMove move, int thumb = 0);
