#pragma once
// The small icons beside the options sheet's tree items, by icon number
// (141, 207, 208, 211, 232, 234, 235, 237, 238, 268, 282, 284), drawn in code.
#include <QIcon>

QIcon OptionsTreeIcon(int number);
