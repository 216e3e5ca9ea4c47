#pragma once
// What the chart view's properties tell the weather drawing: the unit chosen for each class's
// numbers, whether it draws the detailed point symbols, and how bright the colour scheme is.

#include <QColor>
#include <QString>
#include <cstdint>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/weather/WeatherVocabulary.h"

namespace ce::weather {

class ViewChoices {
public:
    ViewChoices(const DrawContext& ctx, const std::map<int32_t, korvan::win::Variant>& viewProperties);
    // Point symbol property 1 (the detailed symbols: feathered wind arrows) for the class.
    bool detailedSymbols(int32_t weatherClass) const;
    // A value of the class in its base unit as the text of the chosen unit (number only).
    QString number(int32_t weatherClass, double base) const;
    // Wind and current speeds in knots, for the feathers of the wind arrows.
    static double knots(double metresPerSecond) { return metresPerSecond * 1.94254; }
    // Brightness of the colour scheme: 1 by day, less at dusk and night.
    double brightness() const { return brightness_; }
    // The chart's colour of a token in the drawing's scheme.
    QColor token(int32_t token) const;

private:
    int32_t choice(int32_t property, int32_t fallback) const;
    const std::map<int32_t, korvan::win::Variant>& properties_;
    std::vector<uint32_t> colours_;
    double brightness_ = 1;
};

}  // namespace ce::weather
