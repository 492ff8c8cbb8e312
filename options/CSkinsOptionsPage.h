#pragma once
// The "Skins" page of the options sheet (dialog 240): the eighteen colours
// of the movie list, the details panel, the toolbar and the bookshelf
// labels, each in a swatch box with a "..." button that opens the colour
// dialog; "Default values"; the dialog font; the skin, with a preview of its
// toolbar icons. Controls carry their numbers (GetDlgItem).
//
// Every choice the user makes goes into the settings at once (the page has
// nothing to store when the sheet closes); opening the page changes no
// setting. A colour change marks the views for a refresh (ViewsChanged), a
// skin change also the toolbar icons for a reload.
#include "ui/COptionsPage.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class CColorPickerCB;
class QComboBox;
class QToolButton;
struct AppSettings;

class CSkinsOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdFontCombo = 1087,
        IdSkinCombo = 1088,
        IdDefaultValues = 1121,
        IdFontWarning = 1125,
    };

    // One colour row: its setting, swatch box, "..." button and label.
    struct ColourRow
    {
        int AppSettings::*setting;
        int picker;
        int button;
        int label;
    };
    static const ColourRow Rows[18];
    // The preview buttons in toolbar order.
    static const int PreviewIds[10];

    // Opens the colour dialog at a colour; none when cancelled.
    using ColourChooser = std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)>;

    explicit CSkinsOptionsPage(QWidget* parent = nullptr);

    // Nothing to store: every change is in the settings already.
    void StoreSettings() override {}
    void TranslateControls() override;

    void SetColourChooser(ColourChooser chooser) { m_chooseColour = std::move(chooser); }

    // The commands of the controls (the user's choices).
    void OnColourButton(int row);
    void OnPickerChoice();
    void OnFontChoice(int item);
    void OnSkinChoice(int item);
    void OnDefaultValues();

    CColorPickerCB* Picker(int row) const;
    QToolButton* PreviewButton(int index) const;

protected:
    void OnInitPage() override;

private:
    void FillPickers();
    void ShowColour(int row, bool addIt);
    void LoadPreviewIcons();

    ColourChooser m_chooseColour;
};
