#include "tests/mainwindow/support/TextRecordingPage.h"

#include <climits>

int TextRecordingPage::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return 825;
    case PdmHeight: return 1170;
    case PdmWidthMM: return 210;
    case PdmHeightMM: return 297;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 100;
    case PdmDepth: return 32;
    case PdmNumColors: return INT_MAX;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
}
