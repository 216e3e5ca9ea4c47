#pragma once
// Small helpers the chart views and the chart manager share: a solid rectangle fill, the short
// latitude/longitude text of the chart views, and two readers of the local machine's registry
// (the chart engine's installation keys). How far other windows cover a chart window is
// chartview::MeasureCoveredMargins; a region's outline is chartview::CreateSpanRegion.

#include <QRgb>

#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace korvan::chartsupport {

// Fills left..left+width, top..top+height (pixels) with `colour`, leaving the painter's brush
// and pen as they were. Nothing without a painter or with an empty rectangle.
void FillSolidRect(QPainter* painter, int leftPx, int topPx, int widthPx, int heightPx, QRgb colour);

// "59°30.000'N 010°15.000'E": two latitude and three longitude degree digits, minutes with three
// decimals, 'N'/'E' only for values above 0 (0, 0 gives "00°00.000'S 000°00.000'W"). A latitude
// outside -90..90 or a longitude outside -360..360 (bounds included) gives an empty text.
// Minutes that round to 60.000 carry into the degrees (59.999999 N is 60°00.000'N). UTF-8.
std::string FormatLatLonText(double latitudeDeg, double longitudeDeg);

// The text value `valueName` of HKEY_LOCAL_MACHINE\`keyPath`; empty when the key or value is
// missing or not a text. The key is never created.
std::string ReadHklmString(std::string_view keyPath, std::string_view valueName);
// The names of the subkeys of HKEY_LOCAL_MACHINE\`keyPath` appended to `names`, in the
// registry's order; nothing when the key is missing. The key is never created.
void ReadHklmSubkeyNames(std::string_view keyPath, std::vector<std::string>& names);

}  // namespace korvan::chartsupport
