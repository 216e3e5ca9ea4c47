#pragma once
// The sheet a report form is laid out on. A form is designed in pixels of a 96-dpi design view
// at zoom 100 (one design pixel is 25.4 / 96 = 0.2646 mm); the sheet and its margins are in
// millimetres.

#include <QSizeF>

namespace korvan::print {

inline constexpr double kDesignDpi = 96.0;
inline constexpr double kMmPerInch = 25.4;

constexpr double DesignFromMm(double mm) { return mm * kDesignDpi / kMmPerInch; }
constexpr double MmFromDesign(double designPx) { return designPx * kMmPerInch / kDesignDpi; }

struct ReportPage {
    double widthMm = 210.0;  // A4 portrait
    double heightMm = 297.0;
    double marginTopMm = 10.0;
    double marginBottomMm = 10.0;
    double marginLeftMm = 10.0;
    double marginRightMm = 10.0;

    QSizeF SizeMm() const { return {widthMm, heightMm}; }
    double WidthDesign() const { return DesignFromMm(widthMm); }
    double HeightDesign() const { return DesignFromMm(heightMm); }
};

}  // namespace korvan::print
