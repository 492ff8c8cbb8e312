#pragma once
// Built-in pictures of the main window: the header logo, the clear-search
// cross, the link buttons beside the cover (web link, trailers, review
// score), the hourglass of the database switch and the search pages' mark.
#include <QImage>

QImage DrawHeaderLogo();          // 88 x 54 on white (a JPEG picture: no transparency)
QImage DrawCloseIcon();           // 16 x 16 grey disc with a white cross
QImage DrawDeleteIcon(bool hot);  // 16 x 16 clear-field cross: grey disc, or red when hot
QImage DrawWebLinkIcon();         // 32 x 32 globe with a chain link
QImage DrawYouTubeIcon();         // 44 x 32 red play button
QImage DrawImdbTrailerIcon();     // 44 x 32 yellow film frame with a play mark
QImage DrawLocalTrailerIcon();    // 32 x 32 film strip with a play mark
QImage DrawRottenTomatoesIcon();  // 32 x 32 tomato
QImage DrawHourglassIcon();       // 112 x 112 hourglass
QImage DrawSearchIcon();          // 36 x 36 magnifying glass, the search pages' mark
QImage DrawUnselectedMark();      // 135 x 184 faint grey ring, the mark of an unselected case
QImage DrawApplicationIcon();     // 64 x 64 film reel on dark blue, the program's icon
QImage DrawTvModeSeenMark(bool seen); // 40 x 48 TV-mode list mark: a ticked disc, or an empty ring
QImage DrawTvModeSelectionBar();      // 500 x 48 blue band of the TV-mode list's selected row
