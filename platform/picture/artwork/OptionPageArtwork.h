#pragma once
// Pictures of the option pages: the donation button (About, What's New),
// the Statistics page's decorative pie chart, the Adult Content page's
// rating badges and the Collections page's small stand-in cover.
#include <QImage>
#include <QString>

QImage DrawDonateButton(); // 120 x 30 gold pill with "Donate" and a heart
QImage DrawPieChart();     // 96 x 96 pie of four slices with a drop shadow
// 72 x 48 badge: the rating's letters, white on the colour (0xRRGGBB).
QImage DrawRatingBadge(const QString& letters, unsigned int rgb);
