#pragma once
// The "Bookshelf" page of the options sheet (dialog 12428): the shelf's
// background, the glow colour around the selected case, the label under each
// case, which labels and case kinds are drawn, when a case is drawn as a
// Blu-ray or 4K box, the spacing between the cases, the zoom and the
// tooltips. Controls carry their numbers (GetDlgItem).
//
// The background, the glow colour, the spacing and the zoom take effect in
// the settings at once. The other controls are read from the settings when
// the page is first shown and written back only through StoreSettings; a
// setting whose control the user left alone keeps the value it had, bits and
// values that the page does not show included. Every change that the
// bookshelf draws marks the views for a rebuild (ViewsChanged).
#include "ui/COptionsPage.h"

#include <QHash>
#include <QStringList>
#include <span>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;

class CBookshelfOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdStyleGroup = 1307,
        IdBackgroundLabel = 1271,
        IdBackground = 1270,
        IdShelfLabelLabel = 1273,
        IdShelfLabel = 1500,
        IdSelectionGroup = 1312,
        IdGlowLabel = 1266,
        IdGlowColor = 1267,
        IdFixedGlowColors = 1123,
        IdOptionsGroup = 1311,
        IdShowLoaned = 1117,
        IdShowSeen = 1118,
        IdShowSeasons = 1126,
        IdShowFavorite = 1128,
        IdShowVHS = 1127,
        IdShowTVSeries = 1120,
        IdKeepAspect = 1421,
        IdSpacingGroup = 1310,
        IdSpacing = 1320,
        IdNarrow = 1321,
        IdWide = 1322,
        IdSpacingValue = 1323,
        IdZoomGroup = 1272,
        IdZoom = 1324,
        IdSmall = 1325,
        IdLarge = 1326,
        IdZoomValue = 1327,
        IdBluRayGroup = 1409,
        IdBluRayMedium = 1410,
        IdBluRayCodec = 1411,
        IdBluRayResolution = 1412,
        IdUhdGroup = 1414,
        IdUhdMedium = 1413,
        IdUhdResolution = 1415,
        IdUhdCase = 1417,
        IdTooltipFrame = 65535, // a frame without a number of its own
        IdShowTooltips = 1121,
        IdTooltipSelectedOnly = 1122,
        IdTooltipRightClick = 1124,
        IdSimpleTooltips = 1125,
        IdDelayLabel = 1268,
        IdDelay = 1416,
        IdMilliseconds = 1269,
    };

    // A box of a bit mask: checked when any of its bits is set; changed by
    // the user, it sets its bit or clears all of them.
    struct BitBox
    {
        int id;
        int bits;
        int setBit;
    };

    // The six glow colours of the picker, as RRGGBB.
    static constexpr unsigned GlowColors[6] = {0xFFD700, 0x008000, 0xFFA500, 0xFF0000, 0x0084C6, 0xFFFFFF};

    explicit CBookshelfOptionsPage(QWidget* parent = nullptr);

    void StoreSettings() override;
    void TranslateControls() override;

    // The commands of the controls that act at once.
    void OnBackgroundChosen(int item);
    void OnGlowColorChosen(int item);
    void OnSpacingMoved(int position);
    void OnZoomMoved(int position);

protected:
    void OnInitPage() override;

private:
    QCheckBox* Box(int id) const;
    QComboBox* Combo(int id) const;
    void AddCheck(int id, const char* text, int x, int y, int width, bool marksViews = true);
    QLabel* AddLabel(int id, const char* text, int x, int y, int width, Qt::Alignment alignment = Qt::AlignLeft);
    void ListBackgroundFolders();
    void FillBackgrounds();
    void FillShelfLabels();
    void UpdateTooltipControls();
    // Whether the user changed the box since the page was first shown.
    bool IsChanged(int id) const;
    // The stored bit mask with the boxes that the user changed applied; the
    // other bits stay.
    int StoredBits(int stored, std::span<const BitBox> boxes) const;

    // The background folders listed after the four built-in styles.
    QStringList m_folders;
    // What the page showed when it was first shown: the state of each box.
    QHash<int, bool> m_shownChecks;
    int m_shownShelfLabel = -1;
};
