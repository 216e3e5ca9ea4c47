#pragma once
// The colours of the weather areas: for each class a ramp of colours over its values (base
// units), drawn translucent over the chart and darkened with the colour scheme's brightness.

#include <QColor>
#include <cstdint>

namespace ce::weather {

// The area colour of a value of the class (alpha included: values that show nothing, such as
// no rain, are transparent); transparent for a class without areas or a missing value.
QColor areaColour(int32_t weatherClass, double value, double brightness);

// The isoline spacing of a class in its base unit and the level all lines are counted from; 0
// for a class without isolines.
struct IsolineSpacing {
    double first = 0, step = 0;
};
IsolineSpacing isolineSpacing(int32_t weatherClass);

}  // namespace ce::weather
