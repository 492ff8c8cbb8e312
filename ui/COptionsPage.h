#pragma once
// A page of the options sheet. Its controls are filled and its initialised
// flag set once, when it is first shown or made active; each activation
// translates its controls again. The sheet calls StoreSettings for every
// page however it closes: a page copies its values into the settings only
// when it was initialised, so a page the user never opened changes nothing.
#include "ui/CPropertyPage.h"

#include <span>

class COptionsPage : public CPropertyPage
{
    Q_OBJECT
public:
    explicit COptionsPage(QWidget* parent = nullptr);

    // Copies the page's values into the settings when initialised.
    virtual void StoreSettings() = 0;
    virtual void TranslateControls() = 0;

    // Fills the controls once (OnInitPage) and sets the initialised flag.
    void InitPage();
    bool IsInitialized() const { return m_initialized; }

    bool OnSetActive() override;
    bool OnApply() override;

protected:
    virtual void OnInitPage() = 0;
    void showEvent(QShowEvent* event) override;

    // Gives the control its place in dialog units of the dialog font and
    // registers it under its number.
    template <typename Control>
    Control* Place(Control* control, int id, int x, int y, int width, int height)
    {
        PlaceControl(control, id, x, y, width, height);
        return control;
    }
    void PlaceControl(QWidget* control, int id, int x, int y, int width, int height);

    // Translates each control of the table (control number, text number).
    void TranslateControlTable(std::span<const int[2]> table, bool strip = false);

    // The check box or radio button of that number.
    bool IsChecked(int id) const;
    void SetChecked(int id, bool checked);
    // A group box of that number, placed behind the controls it frames.
    void AddGroup(int id, const char* text, int x, int y, int width, int height);

private:
    bool m_initialized = false;
};
