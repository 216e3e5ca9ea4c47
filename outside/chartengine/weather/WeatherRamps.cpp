/*
 * Maps a weather value to a translucent colour and gives the isoline levels of a class. Each ramp
 * is a table of stops; areaColour picks the table, interpolates between the two stops around the
 * value, alpha included, and then darkens the result. Classes without a table or a spacing fall
 * through to an empty result that callers read as nothing to draw.
 */
#include "outside/chartengine/weather/WeatherRamps.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "outside/chartengine/weather/WeatherVocabulary.h"

namespace ce::weather {

namespace {

// Stops of a ramp must stand in ascending order of value, since the search takes the first one
// above the value as the upper neighbour.
struct Stop {
    double value;
    QColor colour;  // with its alpha
};

constexpr int kAlpha = 120;

const Stop kPressureStops[] = {{96000, QColor(60, 80, 200, kAlpha)},   {99000, QColor(120, 170, 230, kAlpha)},
                               {101300, QColor(235, 235, 235, kAlpha)}, {103000, QColor(240, 170, 90, kAlpha)},
                               {105000, QColor(200, 60, 40, kAlpha)}};
const Stop kTemperatureStops[] = {{243.15, QColor(120, 60, 200, kAlpha)}, {263.15, QColor(60, 110, 230, kAlpha)},
                                  {273.15, QColor(110, 200, 230, kAlpha)}, {288.15, QColor(110, 210, 110, kAlpha)},
                                  {298.15, QColor(240, 220, 70, kAlpha)},  {313.15, QColor(220, 50, 40, kAlpha)}};
const Stop kWindStops[] = {{0, QColor(200, 230, 250, 40)},         {5.5, QColor(120, 210, 150, kAlpha)},
                           {10.8, QColor(240, 230, 80, kAlpha)},  {17.2, QColor(245, 150, 50, kAlpha)},
                           {24.5, QColor(220, 40, 40, kAlpha)},   {32.7, QColor(190, 40, 190, kAlpha)}};
const Stop kCurrentStops[] = {{0, QColor(200, 230, 250, 30)}, {0.5, QColor(120, 200, 230, kAlpha)},
                              {1.5, QColor(240, 200, 70, kAlpha)}, {3, QColor(220, 50, 40, kAlpha)}};
// The first stop has alpha 0, so lower values vanish and the colour fades in: at 0.55, halfway to
// 1, the alpha is 60.
const Stop kPrecipitationStops[] = {{0.1, QColor(150, 200, 250, 0)}, {1, QColor(120, 180, 240, kAlpha)},
                                    {5, QColor(40, 90, 220, kAlpha)}, {20, QColor(150, 40, 190, kAlpha)}};
const Stop kPercentStops[] = {{5, QColor(240, 240, 250, 0)}, {50, QColor(220, 225, 235, kAlpha)},
                              {100, QColor(160, 165, 180, kAlpha)}};
const Stop kWaveStops[] = {{0, QColor(120, 170, 230, 40)},  {2, QColor(110, 210, 150, kAlpha)},
                           {4, QColor(240, 220, 70, kAlpha)}, {7, QColor(240, 120, 50, kAlpha)},
                           {12, QColor(200, 40, 60, kAlpha)}};
const Stop kWaterLevelStops[] = {{-1, QColor(60, 90, 210, kAlpha)}, {0, QColor(235, 235, 235, 40)},
                                 {1, QColor(210, 60, 40, kAlpha)}};

std::span<const Stop> stopsOf(int32_t cls)
{
    switch (cls) {
    case kPressure: return kPressureStops;
    case kTemperature:
    case kSeaTemperature: return kTemperatureStops;
    case kWind: return kWindStops;
    case kCurrent: return kCurrentStops;
    case kPrecipitation: return kPrecipitationStops;
    case kIceConcentration:
    case kCloudCover: return kPercentStops;
    case kSwellWaves:
    case kTotalWaves: return kWaveStops;
    case kWaterLevel: return kWaterLevelStops;
    default: return {};
    }
}

// Works for rising and falling channels alike; w = 0 gives a and w = 1 gives b.
int mix(int a, int b, double w) { return int(std::lround(a + (b - a) * w)); }

}  // namespace

QColor areaColour(int32_t cls, double value, double brightness)
{
    const std::span<const Stop> stops = stopsOf(cls);
    // NaN has to be caught here: it fails both comparisons below and would otherwise take the
    // colour of the lowest stop.
    if (stops.empty() || std::isnan(value)) return QColor(0, 0, 0, 0);
    QColor c = stops.front().colour;
    if (value >= stops.back().value) {
        c = stops.back().colour;
    } else if (value > stops.front().value) {
        // The two tests above ensure that a higher stop exists and that it is not the first, so hi
        // - 1 is valid. For pressure 100150, between 99000 and 101300, w is 0.5 and red becomes
        // 177.5, rounded to 178.
        const auto hi = std::find_if(stops.begin(), stops.end(), [&](const Stop& s) { return s.value > value; });
        const Stop& a = *(hi - 1);
        const double w = (value - a.value) / (hi->value - a.value);
        c = QColor(mix(a.colour.red(), hi->colour.red(), w), mix(a.colour.green(), hi->colour.green(), w),
                   mix(a.colour.blue(), hi->colour.blue(), w), mix(a.colour.alpha(), hi->colour.alpha(), w));
    }
    // Only the colour channels are darkened; alpha stays, so the chart shows through equally in
    // every scheme. Brightness must lie between 0 and 1 to keep the channels in range.
    return QColor(int(c.red() * brightness), int(c.green() * brightness), int(c.blue() * brightness), c.alpha());
}

IsolineSpacing isolineSpacing(int32_t cls)
{
    switch (cls) {
    case kPressure: return {101200, 400};  // every 4 hPa through 1012
    case kTemperature:
    // Counting from 273.15 K puts a line on 0 degrees Celsius and on every even degree.
    case kSeaTemperature: return {273.15, 2};
    case kIceConcentration: return {0, 20};
    case kSwellWaves:
    case kTotalWaves: return {0, 1};
    default: return {};
    }
}

}  // namespace ce::weather
