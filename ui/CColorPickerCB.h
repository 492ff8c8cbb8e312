#pragma once
// A colour picker box: a drop-down list of colour swatches, each shown as a
// filled rectangle with its name (given, else the colour as RRGGBB). The
// program adds its preset swatches and the current colour; the standard
// colour dialog is opened by the caller (the "..." button beside the box)
// and its choice added here.
#include <QColor>
#include <QComboBox>
#include <optional>

class CColorPickerCB : public QComboBox
{
    Q_OBJECT
public:
    explicit CColorPickerCB(QWidget* parent = nullptr);

    // Adds a swatch unless one of that colour is listed; returns its row.
    int AddColor(const QColor& colour, const QString& name = QString());
    // Selects the swatch of the colour; false (nothing selected) when the
    // colour is not listed.
    bool SelectColor(const QColor& colour);
    // The colour of the selected swatch; none when nothing is selected.
    std::optional<QColor> SelectedColor() const;
    // The row of a colour, -1 when not listed.
    int FindColor(const QColor& colour) const;
};
