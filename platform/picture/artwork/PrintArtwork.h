#pragma once
// Built-in pictures of the print options: a small page for each of the three
// page templates (the movie list with its columns, the thumbnail grid, the
// details blocks) and the printer beside the options.
#include <QImage>

// 72 x 84 page: 0 the list with columns and shaded rows, 1 a grid of covers,
// 2 blocks of a cover beside text lines. Any other index gives the list.
QImage DrawPrintTemplate(int index);
QImage DrawPrinterIcon(); // 48 x 48 printer with a sheet
