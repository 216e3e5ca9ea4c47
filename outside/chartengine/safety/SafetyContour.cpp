/*
 * Sets the numbered options of a safety check: each value's type is tested before anything is
 * stored, so a refused call leaves the settings as they were.
 */
#include "outside/chartengine/safety/SafetyContour.h"

namespace ce::safety {

using namespace korvan::win;

HRESULT SafetyContour::setProperty(int32_t property, const Variant& value)
{
    const bool whole = value.Is<int32_t>() || value.Is<bool>();
    // An integer also passes as a real, so a depth of 10 is stored as 10.0, but a double is
    // refused where a whole number is wanted.
    const bool real = value.Is<double>() || value.Is<int32_t>();
    int32_t i = 0;
    double d = 0;
    switch (property) {
    case 1:
        if (!whole) return DISP_E_TYPEMISMATCH;
        value.ToInt32(i);
        navigationFilter_ = i != 0;
        return S_OK;
    case 2:
        if (!real) return DISP_E_TYPEMISMATCH;
        value.ToDouble(d);
        settings_.safetyDepthMetres = d;
        return S_OK;
    case 3:
        if (!whole) return DISP_E_TYPEMISMATCH;
        value.ToInt32(settings_.dateMode);
        return S_OK;
    case 4:
    case 5:
        if (!real && !value.Is<OleDate>()) return DISP_E_TYPEMISMATCH;
        if (value.ToDouble(d) != S_OK) return DISP_E_TYPEMISMATCH;
        (property == 4 ? settings_.windowStart : settings_.windowEnd) = d;
        return S_OK;
    case 6:
        if (!whole) return DISP_E_TYPEMISMATCH;
        value.ToInt32(reserved_);
        return S_OK;
    default:
        return E_INVALIDARG;
    }
}

}  // namespace ce::safety
