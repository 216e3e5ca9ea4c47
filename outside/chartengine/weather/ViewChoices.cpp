/*
 * Reads the view's properties on demand through choice() and turns values into display text in the
 * chosen unit. The colour table and the brightness are worked out once, in the constructor. The
 * properties are kept by reference, so the map must outlive this object.
 */
#include "outside/chartengine/weather/ViewChoices.h"

#include <algorithm>
#include <array>

#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/Draw.h"

namespace ce::weather {

namespace {

// The class's point symbol property, or 0 for classes without one.
int32_t symbolProperty(int32_t cls)
{
    // Indexed by class number, so the order must follow the class values; a zero entry means no
    // symbol property.
    constexpr std::array<int32_t, kClassCount + 1> kProperty{
        0, kViewPressureSymbol, kViewPressureCentresSymbol, kViewTemperatureSymbol, kViewWindSymbol, kViewCurrentSymbol,
        kViewPrecipitationSymbol, kViewIceSymbol, kViewSwellSymbol, kViewWindWavesSymbol, kViewTotalWavesSymbol,
        kViewDewPointSymbol, kViewCloudSymbol, kViewSeaTemperatureSymbol, kViewWaterLevelSymbol, 0, 0, kViewCycloneSymbol};
    return cls >= 0 && cls <= kClassCount ? kProperty[size_t(cls)] : 0;
}

}  // namespace

ViewChoices::ViewChoices(const DrawContext& ctx, const std::map<int32_t, korvan::win::Variant>& viewProperties)
    : properties_(viewProperties)
{
    colours_ = ctx.draw ? ctx.draw->colours() : colourTable(kDayBright);
    // A table that is too short is replaced whole, because the white entry is then read without a
    // bounds check.
    if (colours_.size() < size_t(kColourTokenCount)) colours_ = colourTable(kDayBright);
    const QColor white = fromColorRef(colours_[CHWHT]), dayWhite = tokenColour(CHWHT, kDayBright);
    // White's value relative to the day scheme: 0.6 against 1.0 gives 0.6, while 0.1 is raised to
    // 0.25. The floor of 0.01 prevents a division by zero.
    brightness_ = std::clamp(double(white.valueF()) / std::max(0.01, double(dayWhite.valueF())), 0.25, 1.0);
}

QColor ViewChoices::token(int32_t t) const
{
    return t >= 0 && size_t(t) < colours_.size() ? fromColorRef(colours_[size_t(t)]) : QColor(Qt::black);
}

int32_t ViewChoices::choice(int32_t property, int32_t fallback) const
{
    const auto it = properties_.find(property);
    int32_t v = fallback;
    // A missing property and one that does not convert are treated alike; the fallback itself is
    // returned, whatever a failed ToInt32 leaves in v.
    if (it == properties_.end() || it->second.ToInt32(v) != korvan::win::S_OK) return fallback;
    return v;
}

bool ViewChoices::detailedSymbols(int32_t cls) const
{
    const int32_t p = symbolProperty(cls);
    // A missing property counts as 1, so a class that has a symbol property gets detailed symbols
    // by default.
    return p != 0 && choice(p, 1) == 1;
}

QString ViewChoices::number(int32_t cls, double v) const
{
    const auto text = [](double x, int decimals) { return QString::number(x, 'f', decimals); };
    // A choice that is not listed takes the default or else branch, so an unknown unit setting
    // still yields a number. A pressure of 101325 becomes "1013", or "760" with choice 1.
    switch (cls) {
    case kPressure:
    case kPressureCentres:
        return choice(kViewPressureUnit, 0) == 1 ? text(v * 0.00750062, 0) : text(v * 0.01, 0);
    case kTemperature:
    case kDewPoint:
    case kSeaTemperature:
        // 293.15 becomes "68" with choice 1, "293" with choice 2 and "20" otherwise.
        switch (choice(kViewTemperatureUnit, 0)) {
        case 1: return text(v * 1.8 - 459.67, 0);
        case 2: return text(v, 0);
        default: return text(v - 273.15, 0);
        }
    case kWind:
    case kCyclone:
        switch (choice(cls == kWind ? kViewWindUnit : kViewCycloneUnit, 2)) {
        case 0: return text(knots(v), 0);
        case 1: return text(v * 2.23694, 0);
        default: return text(v, 0);
        }
    case kCurrent:
        switch (choice(kViewCurrentUnit, 1)) {
        case 0: return text(knots(v), 1);
        case 2: return text(v * 100, 0);
        default: return text(v, 1);
        }
    case kSwellWaves:
    case kWindWaves:
    case kTotalWaves:
        return choice(kViewWaveUnit, 0) == 1 ? text(v * 3.280839895013123, 0) : text(v, 1);
    case kWaterLevel:
        return choice(kViewWaterLevelUnit, 0) == 1 ? text(v * 3.280839895013123, 1) : text(v, 2);
    case kPrecipitation:
        return choice(kViewPrecipitationUnit, 0) == 1 ? text(v / 25.4, 2) : text(v, 1);
    default:
        return text(v, 0);
    }
}

}  // namespace ce::weather
