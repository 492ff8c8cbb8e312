#pragma once
// One entry of the anchored layout of CResizableDialog, and the rule that
// places it.
#include <QRect>
#include <QSize>

// Sentinel values of the anchors (all above any real pixel size).
enum LayoutSentinel : int {
    LayoutClientWidth = 9989,     // w: the client width
    LayoutCentreOnReference = 9990, // y (stacked): centred on the reference
    LayoutTopOfReference = 9991,  // y (stacked): top-aligned with the reference
    LayoutReferenceHeight = 9994, // h: the reference entry's height
    LayoutCentreInDialog = 9996,  // x: centred in the dialog
    LayoutDialog = 9997,          // reference id: the dialog's client area
    LayoutKeepSize = 9998,        // w, h: keep the control's width / height
    LayoutKeepPosition = 9999,    // x, y: keep the control's left / top
    LayoutFromEdgeBase = 99999,   // x above 90000: x - 99999 from the left (>= 0) or the right (< 0)
};

struct LayoutItem
{
    int group = 0;
    int visible = 1;
    int controlId = 0;
    int referenceId = LayoutDialog;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int stacked = 1;
    QRect computed; // the rectangle of the last placement
};

// Where the entry puts its control: `current` is the control's present
// geometry, `reference` the computed rectangle of the reference entry (null
// for the dialog), `client` the dialog's client size.
QRect PlaceLayoutItem(const LayoutItem& item, const QRect& current, const QRect* reference,
                      const QSize& client);
