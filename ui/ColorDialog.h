#pragma once
// The system's colour dialog as the pages ask for a colour: the colour the
// user chose, or none after Cancel.
#include <QColor>

#include <optional>

class QWidget;

std::optional<QColor> ChooseColorWithDialog(QWidget* parent, const QColor& start);
