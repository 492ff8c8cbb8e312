/*
 * Holds small fixed tables as compile-time arrays and publishes them as read-only spans; the one
 * function tests a path's extension against one of them. Numbered rows are checked against their
 * positions at compile time, then their texts are pulled out into plain arrays. The spans own
 * nothing, so they point at arrays with static storage that last for the whole run.
 */
#include "vocabulary/OtherTables.h"

#include "vocabulary/TableColumns.h"

#include <QString>

namespace {

using vocabulary_detail::Column;
using vocabulary_detail::NumberedInOrder;
using vocabulary_detail::NumberedText;

constexpr NumberedText kScraperSources[] = {
    {0, u"TheMovieDb"},
    {1, u"IMDb"},
};
// A row inserted, removed or moved without renumbering stops the build here, so a stored index
// cannot silently change its meaning.
static_assert(NumberedInOrder(kScraperSources));

// Playlists, disc images and disc structure files count as video files too.
constexpr QStringView kVideoFileExtensions[] = {
    u"mkv", u"avi", u"wmv", u"bdmv", u"m2ts", u"divx", u"flv", u"f4v", u"mpeg", u"mpg",
    u"rm", u"rmvb", u"mov", u"mp4", u"m4v", u"ogg", u"ogm", u"ogv", u"iso", u"m3u",
    u"ts", u"pls", u"mpls", u"ts", u"vc4", u"vob", u"webm", u"ifo",
};

constexpr NumberedText kDialogFonts[] = {
    {0, u"Tahoma"},
    {1, u"Segoe UI"},
    {2, u"MS Sans Serif"},
};
static_assert(NumberedInOrder(kDialogFonts));

constexpr NumberedText kBookshelfImages[] = {
    {0, u"IDJ_BOOKSHELF_WOOD"},
    {1, u"IDJ_BOOKSHELF_LIGHT"},
    {2, u"IDJ_BOOKSHELF_MODERN"},
    {3, u"IDJ_BOOKSHELF_IPAD"},
};
static_assert(NumberedInOrder(kBookshelfImages));

// Row 6 has to stay the unselected mark, because UnselectedMarkIndex names that position.
constexpr NumberedText kSelectionImages[] = {
    {0, u"IDP_SELECTION_GOLD"},
    {1, u"IDP_SELECTION_GREEN"},
    {2, u"IDP_SELECTION_ORANGE"},
    {3, u"IDP_SELECTION_RED"},
    {4, u"IDP_SELECTION_BLUE"},
    {5, u"IDP_SELECTION_WHITE"},
    {6, u"IDP_UNSELECTED"},
    {7, u"IDP_SELECTION_BLACK"},
};
static_assert(NumberedInOrder(kSelectionImages));

// Both colour tables run parallel to kBookshelfImages: row 3 belongs to the ipad style in all
// three. These rows carry no number, so no assertion guards their order.
constexpr RgbColor kScrollBarBackgrounds[] = {
    {43, 43, 43},
    {43, 43, 43},
    {43, 43, 43},
    {43, 43, 43},
};

constexpr RgbColor kScrollThumbColors[] = {
    {132, 65, 39},    // wood
    {176, 112, 24},   // light
    {130, 130, 130},  // modern
    {206, 163, 108},  // ipad
};

constexpr auto kScraperSourceNames = Column(kScraperSources, &NumberedText::text);
constexpr auto kDialogFontNames = Column(kDialogFonts, &NumberedText::text);
constexpr auto kBookshelfImageIds = Column(kBookshelfImages, &NumberedText::text);
constexpr auto kSelectionImageIds = Column(kSelectionImages, &NumberedText::text);

} // namespace

// constinit forces initialization at compile time, so static initializers in other source files
// can already read these spans.
constinit const TextTable ScraperSourceNames = kScraperSourceNames;
constinit const TextTable VideoFileExtensions = kVideoFileExtensions;
constinit const TextTable DialogFontNames = kDialogFontNames;
constinit const TextTable BookshelfImageIds = kBookshelfImageIds;
constinit const TextTable SelectionImageIds = kSelectionImageIds;
constinit const std::span<const RgbColor> BookshelfScrollBarBackgrounds = kScrollBarBackgrounds;
constinit const std::span<const RgbColor> BookshelfScrollThumbColors = kScrollThumbColors;

bool IsVideoFile(QStringView path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    // The table search is case-sensitive and the table is lower case, so "Film.MKV" has to become
    // "mkv" to match entry 0. For a dot in a folder name, as in "a.b/film", the text is "b/film",
    // which matches nothing.
    const QString extension = path.mid(dot + 1).toString().toLower();
    return FindEntryIndex(VideoFileExtensions, extension) >= 0;
}
