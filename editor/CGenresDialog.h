#pragma once
// The genre picker: one box per genre code in table order; the TV-series
// mark has no box but is kept, and the ten custom genres show only when
// named. SetGenres before exec(), GetGenres after OK.
#include "editor/PickerDialog.h"
#include "editor/model/PickerCodes.h"

class QCheckBox;

class CGenresDialog : public PickerDialog
{
    Q_OBJECT
public:
    static const int BoxIds[39];

    explicit CGenresDialog(QWidget* parent = nullptr);
    void SetGenres(const QString& codes);
    QString GetGenres() const;

private:
    std::array<QCheckBox*, 39> m_boxes{};
};
