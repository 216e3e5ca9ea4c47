/*
 * Turns the operator's choices, either themes or individually picked classes, into the
 * presentation flags of the layers. Both Apply functions skip layers that are not present, clear
 * the flags of the others and then switch on what is chosen, so the outcome does not depend on
 * what was shown before. EasyButtonShowsDown goes the other way and reads a button's state back
 * from the flags.
 */
#include "weather/ViewRules.h"

#include "weather/WeatherVocabulary.h"

namespace korvan::weather {

using namespace ce::weather;

// These are the same eight classes that EasyButtonShowsDown has cases for; a class added here
// without a case there would always read as not down.
const int32_t kEasyButtonClass[kEasyButtonCount] = {kPressure, kWind,        kTotalWaves,  kCyclone,
                                                    kAlarmZone, kTemperature, kCloudCover, kPrecipitation};

namespace {

void ClearPresentation(TWParam& p)
{
    p.Active = p.ShowArea = p.ShowLines = p.ShowValues = p.PointSymbol = false;
}

}  // namespace

bool EasyButtonShowsDown(const TWParam& p)
{
    if (!p.Active) return false;
    // Each case tests the flag that ApplyEasyThemes always sets for that theme. Wind shown only as
    // an area, for example, does not count as down. A change to a theme's main flag must be made
    // in both places.
    switch (p.Type) {
    case kPressure: return p.ShowLines;
    case kWind:
    case kCyclone: return p.ShowValues;
    case kTemperature:
    case kPrecipitation:
    case kTotalWaves:
    case kCloudCover:
    case kAlarmZone: return p.ShowArea;
    default: return false;
    }
}

void ApplyEasyThemes(const EasyThemes& t, std::vector<TWParam>& params)
{
    // Alarms and cyclones are left out of both counts, so switching them on does not alter how the
    // other themes are drawn.
    const int fillThemes = int(t.waves) + int(t.temperature) + int(t.clouds) + int(t.rain);
    const int counted = int(t.pressure) + int(t.wind) + fillThemes;
    const bool fill = fillThemes > 0;
    for (TWParam& p : params) {
        if (!p.Present) continue;
        ClearPresentation(p);
        switch (p.Type) {
        case kPressure:
            // The commas keep all the assignments under the one if. Pressure alone is also filled;
            // with wind added, counted is 2 and only the lines remain.
            if (t.pressure) p.Active = p.ShowLines = true, p.ShowArea = counted == 1;
            break;
        case kPressureCentres:
            if (t.pressure) p.Active = p.ShowValues = true;
            break;
        case kTemperature:
            // Lines go to one theme at a time: pressure takes them first, and with temperature and
            // waves together neither draws any.
            if (t.temperature) p.Active = p.ShowArea = true, p.ShowLines = !t.pressure && !t.waves;
            break;
        case kWind:
            // Wind fills its area only when no waves, temperature, clouds or rain do.
            if (t.wind) p.Active = p.ShowValues = true, p.ShowArea = !fill;
            break;
        case kPrecipitation:
            if (t.rain) p.Active = p.ShowArea = true;
            break;
        case kTotalWaves:
            if (t.waves) {
                p.Active = p.ShowArea = true;
                p.ShowLines = !t.pressure && !t.temperature;
                // The wave values give way to those of the wind.
                p.ShowValues = !t.wind;
            }
            break;
        case kCloudCover:
            if (t.clouds) p.Active = p.ShowArea = true;
            break;
        case kAlarmZone:
            if (t.alarms) p.Active = p.ShowArea = true;
            break;
        case kCycloneTrack:
            if (t.cyclones) p.Active = p.ShowLines = true;
            break;
        case kCyclone:
            if (t.cyclones) p.Active = p.ShowValues = true;
            break;
        default: break;
        }
    }
}

void ApplyCustomChoices(const CustomChoices& c, std::vector<TWParam>& params)
{
    for (TWParam& p : params) {
        if (!p.Present) continue;
        ClearPresentation(p);
        // These tests are independent, so one class picked for area, lines and values gets all
        // three. A choice the layer cannot show is passed over.
        if (p.CanArea && c.area == p.Type) p.Active = p.ShowArea = true;
        if (p.CanLines && (c.lines1 == p.Type || c.lines2 == p.Type)) p.Active = p.ShowLines = true;
        if (p.CanValues && c.values == p.Type) {
            p.Active = p.ShowValues = true;
            p.PointSymbol = p.CanPointSymbol;
        }
        switch (p.Type) {
        case kPressureCentres:  // the high and low marks go with the isobars
            if (c.lines1 == kPressure || c.lines2 == kPressure) p.Active = p.ShowValues = true;
            break;
        case kWind:
        case kSwellWaves:
        case kTotalWaves: {
            const bool arrows = p.Type == kWind ? c.windArrows : p.Type == kSwellWaves ? c.swellArrows : c.totalWavesArrows;
            // Arrows use the same flag as picked values but leave PointSymbol off; a layer with
            // point symbols already had ShowValues set above.
            if (arrows && !p.PointSymbol) p.Active = p.ShowValues = true;
            break;
        }
        case kAlarmZone:
            if (c.alarms) p.Active = p.ShowArea = true;
            break;
        case kCycloneTrack:
            if (c.cyclones) p.Active = p.ShowLines = true;
            break;
        case kCyclone:
            if (c.cyclones) p.Active = p.ShowValues = true;
            break;
        default: break;
        }
    }
}

}  // namespace korvan::weather
