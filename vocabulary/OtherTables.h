#pragma once
// Small tables that are no field vocabulary of a record: the web data
// sources, the video file extensions, the screen fonts, and the picture
// resource names of the bookshelf styles and the selection marks.
#include "vocabulary/VocabularyTable.h"

#include <span>

// 2: "TheMovieDb", "IMDb"; the index is the setting CurrentScraper.
extern const TextTable ScraperSourceNames;
// 28 lower-case extensions without the dot ("ts" stands twice).
extern const TextTable VideoFileExtensions;
// 3 fonts offered for the setting ScreenFont; entry 0 is the default.
extern const TextTable DialogFontNames;
// 4 JPEG pictures of the built-in bookshelf styles (setting BookShelfStyle).
extern const TextTable BookshelfImageIds;
// 8 PNG pictures of the selection marks; the index is the mark's colour,
// 6 is the mark of an item that is not selected.
extern const TextTable SelectionImageIds;

struct RgbColor
{
    int red;
    int green;
    int blue;
};
// The bookshelf's scroll-bar colours for each built-in style.
extern const std::span<const RgbColor> BookshelfScrollBarBackgrounds;  // 4
extern const std::span<const RgbColor> BookshelfScrollThumbColors;     // 4

inline constexpr int UnselectedMarkIndex = 6;

// True when the text after the path's last "." (lower-cased) is one of
// VideoFileExtensions; a path without "." is no video file.
bool IsVideoFile(QStringView path);
