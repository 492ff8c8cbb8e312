#pragma once
// "Swap Movies" (dialog 186): two drop-down lists of the titled movies,
// "%d: %s" with the running number and the title, last first; Swap
// exchanges the two records in place (the running numbers stay with their
// places) and keeps the dialog open; Exit closes it. A swap marks the
// database modified and the views changed.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class CSwapDialog : public QDialog
{
    Q_OBJECT
public:
    enum Control : int { SourceLabelId = 1086, SourceListId = 1116, TargetLabelId = 1146, TargetListId = 1260 };

    explicit CSwapDialog(QWidget* parent = nullptr);

    void OnInitDialog();
    void OnSwap();
    void TranslateTexts();
    int exec() override;

    QComboBox* SourceList() const { return m_source; }
    QComboBox* TargetList() const { return m_target; }
    QPushButton* SwapButton() const { return m_swap; }

private:
    void SetItem(int position, int runningNumber);

    QLabel* m_sourceLabel;
    QComboBox* m_source;
    QLabel* m_targetLabel;
    QComboBox* m_target;
    QPushButton* m_swap;
    QPushButton* m_exit;
};
