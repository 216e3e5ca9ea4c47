/*
 * Passes chart clicks and pointer moves to the curved EBL's manager. A click goes there with the
 * chart's present scale, and the manager decides whether it takes it. During a drag the manager
 * only works out the distance or course under the pointer, and the result is written to the
 * panel's up-down. The chart click window's two members at the end forward to these functions with
 * its own form.
 */
#include "mainwindow/navtools/CurvedEblHandles.h"

#include <cmath>

#include "chartview/MapView.h"
#include "mainwindow/links/chartmanager/clicks/ForChartClicks.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "overlay/OverlayPainter.h"
#include "platform/vcl/UpDown.h"

namespace korvan::mainwindow {

namespace {

using overlay::CeblMode;

// The panel's up-downs count tenths of a NM and tenths of a degree.
int PanelTenths(double value) { return int(std::floor(value * 10.0 + 0.5)); }

// The chart's scale as the main view shows it now; 0 without the view.
double ChartPixelsPerNm(const TForm1& form)
{
    return form.MapBoxView != nullptr ? overlay::MeasurePixelsPerNm(*form.MapBoxView, form.MapBox->size()) : 0.0;
}

}  // namespace

bool CurvedEblClick(TForm1& form, const ce::GeoPoint& at)
{
    return form.CeblManager.ChartClick(at, ChartPixelsPerNm(form));
}

bool FollowCurvedEblDrag(TForm1& form, const ce::GeoPoint& at)
{
    const overlay::CEBLManager& cebl = form.CeblManager;
    if (!cebl.HandlesOnChart()) return false;
    if (cebl.distanceDragActive) {
        form.udCEBLdist->SetPosition(PanelTenths(cebl.DragDistance(at)));
        return true;
    }
    if (!cebl.courseDragActive) return false;
    // Outside Manual mode the course stays as it is, yet the pointer move still counts as taken.
    if (cebl.mode != CeblMode::Manual) return true;
    // A negative course is skipped, so the up-down keeps its last position; 123.46 degrees sets
    // 1235.
    if (const int course = PanelTenths(cebl.DragCourse(at)); course >= 0) form.udCEBLcrs->SetPosition(course);
    return true;
}

bool WindowForChartClicks::CurvedEblTakesClick(const ce::GeoPoint& at) { return CurvedEblClick(form_, at); }

bool WindowForChartClicks::CurvedEblFollowsPointer(const ce::GeoPoint& at) { return FollowCurvedEblDrag(form_, at); }

}  // namespace korvan::mainwindow
