#pragma once
// Built-in pictures of the owner-drawn controls: check boxes, progress
// tiles, arrows, stars, the close cross and the web-site logos.
#include <QImage>

QImage DrawCheckBoxDark(bool checked);         // 22 x 22
QImage DrawBarberPoleTile();                   // 44 x 20, repeats sideways
QImage DrawProgressTile(bool filled);          // 40 x 32, blue or grey
QImage DrawArrow(bool right, bool highlighted); // 20 x 36 chevron
QImage DrawArrowUp();                          // 32 x 32
QImage DrawStar(unsigned int fillRgb, unsigned int edgeRgb); // 16 x 16
QImage DrawWhiteClose();                       // 15 x 15
QImage DrawImdbLogo();                         // 64 x 32
QImage DrawTmdbLogo();                         // 64 x 32
QImage DrawFavoriteHeart();                    // 18 x 18
