#pragma once
// A page of the options sheet whose settings are not in the program yet: it
// shows its caption and, where the page has them, command buttons of what
// already is (each button carries its control number). It stores nothing.
#include "ui/COptionsPage.h"

#include <QVector>
#include <functional>

class QLabel;

class COptionsSheetPlaceholderPage : public COptionsPage
{
    Q_OBJECT
public:
    explicit COptionsSheetPlaceholderPage(int captionText, QWidget* parent = nullptr);

    // A button that runs the command, captioned by the text number (the
    // English caption where the text table has none).
    void AddCommandButton(int id, int textNumber, const QString& english, std::function<void()> command);

    void StoreSettings() override {}
    void TranslateControls() override;

protected:
    void OnInitPage() override {}

private:
    int m_captionText;
    QLabel* m_heading;
    QVector<int> m_buttonTexts[2]; // control numbers, text numbers
};
