#pragma once
// The season entry of the TV-series dialog: a season number typed ("1",
// "01" or a year) or Specials. GetSeasonNumber gives -1 for a typed text
// that begins with no digit.
#include "editor/PickerDialog.h"

class QLineEdit;
class QRadioButton;

class CAddSeasonDialog : public PickerDialog
{
    Q_OBJECT
public:
    explicit CAddSeasonDialog(QWidget* parent = nullptr);
    void SetSeason(int season);
    int GetSeasonNumber() const;
    QString GetSeasonText() const;

private:
    QLineEdit* m_text;
    QRadioButton* m_number;
    QRadioButton* m_specials;
};
