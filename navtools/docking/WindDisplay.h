#pragma once
// The wind as the docking display shows it: the arrow picture's class, the speed in the chosen
// unit, the display precision and the arrow's angle.

namespace korvan::navtools {

enum class WindUnit { MetresPerSecond = 0, Knots = 1, Beaufort = 2 };

// The units text of the wind display.
const char* WindUnitText(WindUnit unit);
WindUnit NextWindUnit(WindUnit unit);

// 0..3 from the true wind speed in metres per second (below 5, 9.5, 14.5, above).
int WindClass(double trueWindMetresPerSecond);

// The speed in the unit; Beaufort is the number of force limits the speed exceeds (0..12). A
// negative speed (no wind data) reads 0.
double WindInUnit(double metresPerSecond, WindUnit unit);

// Decimals of the display: one below 10, none from 10 up.
int WindPrecision(double value);

// Degrees clockwise for the arrow picture, 0..360: relative wind from 360 - its angle, true
// wind from heading - its direction.
double WindArrowAngle(bool relative, double relativeAngleDeg, double headingDeg, double trueDirectionDeg);

}  // namespace korvan::navtools
