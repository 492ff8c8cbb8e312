#pragma once
// The "Custom Properties" page of the options sheet (dialog 12393), in six
// tabs: the ten custom genres, the two custom fields (with "Insert USB Drive
// Label"), and ten custom languages, streaming services, versions and
// theatres each; under the genres, a box per built-in genre to give it
// another name (asked for in COverrideGenreDialog). Controls carry their
// numbers (GetDlgItem).
//
// The fifty names belong to the database: the page reads them when first
// shown and writes them back whenever it is left and when the sheet closes;
// a name that changed marks the database modified. Overrides change at once
// and mark the views for a refresh.
#include "ui/COptionsPage.h"
#include "ui/TabbedControls.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

class CFancyTab;
class QCheckBox;
class QLabel;
class QLineEdit;

class CCustomPropertiesOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    static constexpr int TabCount = 6;
    static constexpr int ListCount = 5; // genres, languages, services, versions, theatres
    static constexpr int OverrideCount = 29; // genre rows 0-28; row 22 (TV series) is never offered
    static constexpr int TvSeriesGenre = 22;
    enum ControlId : int
    {
        IdTabs = 1012,
        IdField1 = 1154,
        IdField2 = 1153,
        IdDriveLabels = 1005,
        IdOverrideTitle = 1516,
    };
    // The name edits of each list, entries 1 to 10.
    static const int NameEdits[ListCount][10];
    // Override box and label per genre row.
    static const int OverrideBoxes[OverrideCount];
    static const int OverrideLabels[OverrideCount];

    // Asks for a genre's new name; none when cancelled.
    using OverrideAsker = std::function<std::optional<QString>(QWidget* parent, const QString& builtInName)>;

    explicit CCustomPropertiesOptionsPage(QWidget* parent = nullptr);

    void StoreSettings() override;
    void TranslateControls() override;
    bool OnKillActive() override;

    void SetOverrideAsker(OverrideAsker asker) { m_askOverride = std::move(asker); }
    void ShowTabPage(int tab);
    void OnOverrideClick();

protected:
    void OnInitPage() override;

private:
    QLineEdit* Edit(int id) const;
    QCheckBox* Box(int id) const;
    void ShowOverrideLabel(int row);

    CFancyTab* m_tabStrip;
    TabbedControls m_tabs;
    OverrideAsker m_askOverride;
};
