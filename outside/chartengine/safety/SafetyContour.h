#pragma once
// The safety contour object: the depth and height limits and the date window that a safety
// check applies. Its owner (one check worker) sets it before each pass; the safety navigation
// object reads it when it runs.
//
// Numbered properties (setProperty):
//   1  use the navigation filter (VT_I4)            2  safety depth in metres (VT_R4/VT_R8)
//   3  date mode (VT_I4; 0 = no date window)         4, 5  first and last date of the window (VT_R8)
//   6  reserved (VT_I4)
// A value of the wrong type is refused with DISP_E_TYPEMISMATCH, an unknown number with
// E_INVALIDARG.

#include <cstdint>

#include "outside/chartengine/safety/DangerRules.h"
#include "platform/win/Com.h"

namespace ce::safety {

using korvan::win::HRESULT;

class SafetyContour {
public:
    void setSafetyContour(double metres) { settings_.safetyContourMetres = metres; }
    void setShipHeight(double metres) { settings_.shipHeightMetres = metres; }
    HRESULT setProperty(int32_t property, const korvan::win::Variant& value);

    const SafetySettings& settings() const { return settings_; }
    bool navigationFilter() const { return navigationFilter_; }

private:
    SafetySettings settings_;
    bool navigationFilter_ = false;
    int32_t reserved_ = 0;
};

}  // namespace ce::safety
