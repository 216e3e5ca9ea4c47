// The weather window's route weather drawn along route 1 and route 2 on the chart image.

#include "overlay/OverlayPrimitives.h"
#include "overlay/objects/MarinerObjectPainter.h"
#include "overlay/routes/RouteLegPainter.h"

namespace korvan::overlay {

namespace {

constexpr int kWeatherLegWidth = 5;

// Object colours of the verdicts: 1 no alarm green, 2 alarm red, 3 cyclone magenta; 0 none.
constexpr int kVerdictColours[] = {0, 3, 1, 5};

}  // namespace

void RouteLegPainter::PaintWeatherRoute(QPainter& canvas, bool primary)
{
    const std::vector<core::TWRoutePoint>* points = program_.WeatherWindowRoute(primary);
    if (!points || points->size() < 2) return;
    const OverlayFrame& frame = program_.Frame();
    for (size_t i = 0; i + 1 < points->size(); ++i) {
        const core::TWRoutePoint& a = (*points)[i];
        const core::TWRoutePoint& b = (*points)[i + 1];
        if (a.AlarmResult <= 0 || a.AlarmResult >= int(std::size(kVerdictColours))) continue;
        QPoint from, to;
        if (!Screen(a.Position, {}, from) || !Screen(b.Position, {}, to) || from == to) continue;
        DrawLine(canvas, ObjectColour(frame, kVerdictColours[a.AlarmResult]), kWeatherLegWidth, from, to, kSolid);
    }
}

}  // namespace korvan::overlay
