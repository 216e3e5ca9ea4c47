#pragma once
// How each object class is shown: its viewing group, display priority (0..9) and drawing style,
// and the conditional rules of the depth-related classes (depth shading, the safety contour,
// isolated dangers).

#include <cstdint>

#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/ObjectNumbers.h"
#include "outside/chartengine/store/PackedMetrics.h"

namespace ce {

enum class Style : uint8_t {
    None,         // not drawn (meta objects)
    DepthArea,    // fill by depth: DEPIT, DEPVS, DEPMS, DEPMD, DEPDW
    Fill,         // area filled with the colour
    Outline,      // area outline, dashed
    Line,         // solid line; areas are outlined
    DashedLine,
    DepthContour, // DEPCN, or DEPSC for the displayed safety contour
    Soundings,
    Danger,       // isolated danger symbol, or a small non-danger symbol
    Light,
    Buoy,
    Beacon,
    Generic,      // small symbol, thin line, thin outline
    Piracy,       // piracy incident: the symbol of its type (PiracySymbols.h)
};

struct Presentation {
    int32_t group = 0;     // viewing group
    int32_t priority = 5;  // display priority 0..9
    Style style = Style::None;
    ColourToken colour = CHBLK;
    int32_t width = 1;     // line width, pixels
};

// The values of the view properties the rules read.
struct DepthSettings {
    double shallowContour = 2.0;   // property 0
    double safetyContour = 30.0;   // property 1
    double deepContour = 30.0;     // property 2
    double safetyDepth = 30.0;     // property 7
};

// Attribute codes read by the rules (beside kAttrDrval1, store/ObjectNumbers.h).
inline constexpr int32_t kAttrColour = 75;
inline constexpr int32_t kAttrDrval2 = 88;
inline constexpr int32_t kAttrSectr1 = 136;
inline constexpr int32_t kAttrSectr2 = 137;
inline constexpr int32_t kAttrValdco = 174;
inline constexpr int32_t kAttrValsou = 179;
inline constexpr int32_t kAttrWatlev = 187;

// What the rules read of an object, taken once as it is read: its class, its geometry kind and
// the depths its class is shown by (NaN when absent).
struct ObjectTraits {
    int32_t classCode = 0;
    int32_t primitive = 0;
    double depth1 = 0;  // DRVAL1 of a depth area, VALDCO of a depth contour, VALSOU of a danger
    double depth2 = 0;  // DRVAL2 of a depth area, WATLEV of a danger
};
ObjectTraits traitsOf(const ChartObject& object);

// The presentation of an object. `displayedSafetyContour` is the safety contour its data set
// shows (see displayedSafetyContour); NaN when the data set has none.
Presentation presentationOf(const ObjectTraits& object, const DepthSettings& depths, double displayedSafetyContour);
Presentation presentationOf(const ChartObject& object, const DepthSettings& depths, double displayedSafetyContour);

// The depth shade token of a depth area from its shallowest depth (DRVAL1) and deepest depth
// (DRVAL2).
ColourToken depthShade(double drval1, double drval2, const DepthSettings& depths);

// Whether the object is one of the depth values that can carry the safety contour (a depth
// area's DRVAL1 or a depth contour's VALDCO), and that value.
bool contourValueOf(const ObjectTraits& object, double& value);

}  // namespace ce
