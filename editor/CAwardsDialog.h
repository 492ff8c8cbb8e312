#pragma once
// The awards picker: four counts (Oscars, Oscar nominations, Golden Globes,
// BAFTA awards) in read-only texts with spin arrows, each held to 0..99 so
// the award code keeps its two digits per field.
#include "editor/PickerDialog.h"
#include "editor/model/PickerCodes.h"

class QLineEdit;

class CAwardsDialog : public PickerDialog
{
    Q_OBJECT
public:
    explicit CAwardsDialog(QWidget* parent = nullptr);
    void SetAwardCode(const QString& code);
    QString GetAwardCode() const { return FormatAwardCode(m_counts); }
    // One spin step of the count shown by the text of that number.
    void Step(int textId, bool up);

private:
    void ShowCounts();
    int& CountOf(int textId);

    AwardCounts m_counts;
};
