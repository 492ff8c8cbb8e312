#pragma once
// The donation button of the About and What's New pages.
#include <QImage>

QImage DrawDonateButton(); // 120 x 30 gold pill with "Donate" and a heart
