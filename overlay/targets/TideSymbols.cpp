/*
 * Builds the tide symbols from a pixel density and a centre point. The arrow's outline is computed
 * apart from its drawing, so that callers can also measure it. The two drawing functions do
 * nothing without a canvas and log a standard exception instead of passing it on, so one failed
 * symbol does not end the caller's loop.
 */
#include "overlay/targets/TideSymbols.h"

#include <algorithm>
#include <exception>

#include "overlay/targets/SymbolGeometry.h"
#include "platform/win/Trace.h"

namespace korvan::overlay {

namespace {

constexpr double kMinHalfLengthMm = 2.0, kMaxHalfLengthMm = 10.0;
constexpr double kMmPerKnot = 2.0;

}  // namespace

QPolygon TidalStreamArrow(QPoint at, double density, double rateKn, double directionRad)
{
    // At 3780 pixels per metre, 2 kn gives 4 mm and e = 15, 0 kn is raised to 2 mm and e = 7, and
    // 5 kn or more stays at 10 mm and e = 37.
    const double halfMm = std::clamp(kMmPerKnot * rateKn, kMinHalfLengthMm, kMaxHalfLengthMm);
    const int e = int(density / 1000.0 * halfMm);
    const int x = at.x(), y = at.y();
    // The outline points up before it is turned, and its first point is repeated to close it. Only
    // the length follows the rate; head and shaft widths are fixed in pixels.
    const QPoint outline[] = {{x, y - e},     {x - 5, y - e + 5}, {x - 2, y - e + 5}, {x - 2, y + e},
                              {x + 2, y + e}, {x + 2, y - e + 5}, {x + 5, y - e + 5}, {x, y - e}};
    QPolygon turned;
    for (const QPoint& p : outline) turned << TurnAbout(at, p.x(), p.y(), directionRad);
    return turned;
}

void DrawTidalStreamArrow(QPoint at, double density, double rateKn, double directionRad, QPainter* canvas)
{
    if (canvas == nullptr) return;
    try {
        canvas->drawPolygon(TidalStreamArrow(at, density, rateKn, directionRad));
    } catch (const std::exception& e) {
        win::LogError("TideSymbols", std::string("stream arrow: ") + e.what());
    }
}

void DrawTideStationMark(QPoint at, double density, QPainter* canvas)
{
    if (canvas == nullptr) return;
    try {
        const double m = density / 1000.0;
        const int b = int(2 * m), x = at.x(), y = at.y();
        canvas->drawPolygon(QPolygon({{x, y + b}, {x + b, y}, {x, y - b}, {x - b, y}, {x, y + b}}));
        // Repeats the right-hand edges one pixel further right, which makes that side look
        // thicker.
        canvas->drawPolyline(QPolygon({{x + 1, y + b}, {x + b + 1, y}, {x + 1, y - b}}));
        const int f = int(m / 2);
        // The wave scales with the diamond: at 3780 pixels per metre b is 7 and f is 1, so it runs
        // from x - 2 to x + 3.
        canvas->drawPolyline(QPolygon({{x - 2 * f, y}, {x - f, y - f}, {x + f, y + f}, {x + 2 * f + 1, y - 1}}));
    } catch (const std::exception& e) {
        win::LogError("TideSymbols", std::string("station mark: ") + e.what());
    }
}

}  // namespace korvan::overlay
