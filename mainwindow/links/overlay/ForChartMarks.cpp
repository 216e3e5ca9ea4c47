#include "mainwindow/links/overlay/ForChartMarks.h"

#include "mainwindow/frame/ProgramWindow.h"
#include "navtools/navtex/TNavtexDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QToolButton>

#include "chartview/MapView.h"
#include "core/navtex/NavtexStore.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "mainwindow/links/navtools/ForBrgList.h"
#include "mainwindow/TForm1.h"
#include "navtools/marcalc/LopTable.h"
#include "navtools/marcalc/TMarCalc.h"
#include "navtools/brglist/TBrgList.h"
#include "objects/windows/TSarDlg.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "overlay/OverlayPainter.h"
#include "overlay/marks/NavtexMarkers.h"
#include "overlay/marks/QrsGrid.h"
#include "overlay/targets/PenCache.h"
#include "overlay/targets/TargetPainter.h"

namespace korvan::mainwindow {

namespace {

constexpr int kLopOverlaySet = 6;
constexpr int kQrsSlots = 4;
constexpr int kLastNavtexZoomStep = 17;  // the NAVTEX markers beside a shown NAVTEX window
// Mariner colours of the NAVTEX markers: kept messages, new ones.
constexpr int kKeptMessageColour = 2;
constexpr int kNewMessageColour = 6;

// The NAVTEX ring's messages as the marker painter reads them: the old flag marks a message read,
// the NAVTEX window's listed flag puts it on the chart.
std::vector<overlay::NavtexMarkerMessage> NavtexMessages()
{
    std::vector<overlay::NavtexMarkerMessage> messages(size_t(core::kNavtexRingSize));
    for (size_t row = 0; row < messages.size(); ++row) {
        const core::navtexmsgtyp& r = core::NavtexRing[row];
        overlay::NavtexMarkerMessage& m = messages[row];
        m.identifier = QString::fromLatin1(r.code, int(strnlen(r.code, sizeof r.code)));
        m.kept = r.kept != 0;
        m.read = r.aged != 0;
        m.onChart = r.listed != 0;
        m.position = r.position;
        m.positions = r.positions;
    }
    return messages;
}

overlay::PrimitiveContext ContextOf(const overlay::OverlayFrame& frame, QRect area)
{
    return {frame.displaySizeFactor, frame.chartRotation, area, frame.palette.NINFO, frame.palette.SNDG2};
}

}  // namespace

void ChartMarks::TakeLinesOfPosition()
{
    if (calculations == nullptr) return;
    const navtools::LopTable_typ& table = navtools::LopTable;
    for (size_t i = 0; i < size_t(overlay::kLopSlots); ++i) {
        const size_t slot = i % size_t(navtools::kLopSlotCount);
        // A LOP taken from data carries its bearing mark; one placed or moved by hand a circle.
        lops.lop[i] = {table.Anchor[i], table.FarPoint[i], table.Bearing[slot], table.Manual[slot] != 0};
    }
    for (int k = 0; k < overlay::kLopsShown; ++k) {
        lops.shown[size_t(k)] = calculations->LopShown(k);
        // The texts of the rows drawn only: a row's edit makes a new text each time it is read.
        if (!lops.lop[size_t(k)].InUse() || !lops.shown[size_t(k)]) continue;
        lops.labels[size_t(k)] = calculations->LopLabel(k);
        lops.times[size_t(k)] = calculations->LopTime(k);
    }
    lops.extend = calculations->ExtendLops();
}

void ChartMarks::DrawLinesOfPosition(QPainter& canvas, int set, QPoint pan, const chartview::MapView& view,
                                     const overlay::PrimitiveContext& context, const QFont* writeWith)
{
    TakeLinesOfPosition();
    if (writeWith != nullptr && overlay::AnyLineOfPositionDrawn(lops, set)) overlay::SetFont(canvas, *writeWith);
    lopPainter.DrawLinesOfPosition(canvas, set, pan, view, context, lops);
    for (size_t s = 0; s < size_t(overlay::kLopSlots); ++s) {
        core::LopStartPoints[s] = {lopPainter.starts[s].x(), lopPainter.starts[s].y()};
        core::LopEndPoints[s] = {lopPainter.ends[s].x(), lopPainter.ends[s].y()};
    }
}

void PaintQrsGrids(QPainter& chartImage, TForm1& form, const objects::TSarDlg& sar)
{
    const chartview::MapView* view = form.MapBoxView;
    if (!view || !form.OverlayPainter_) return;
    const overlay::OverlayFrame& frame = form.OverlayPainter_->Frame();
    const QRect area(0, 0, chartImage.device()->width(), chartImage.device()->height());
    // At the scale the chart was just drawn at.
    if (form.StdBtn == nullptr || !form.StdBtn->isChecked()) {
        const double pixelsPerNm = overlay::MeasurePixelsPerNm(*view, area.size());
        for (int n = 1; n <= kQrsSlots; ++n) {
            if (!sar.ckQrs[size_t(n - 1)]->isChecked()) continue;
            const objects::QrsGrid& g = sar.QrsGrids[size_t(n)];
            overlay::PaintQrsGrid(&chartImage, {g.start, g.cellTenthsNm, g.courseDeg}, *view, pixelsPerNm,
                                  frame.palette.NINFO);
        }
    }
}

void PaintChartMarks(QPainter& chartImage, TForm1& form, ChartMarks& marks)
{
    const chartview::MapView* view = form.MapBoxView;
    if (!view || !form.OverlayPainter_) return;
    const overlay::OverlayFrame& frame = form.OverlayPainter_->Frame();
    const QRect area(0, 0, chartImage.device()->width(), chartImage.device()->height());

    // The bearing list's bearings while its window shows.
    if (const navtools::brglist::TBrgList* bearings = BearingListOf(form); bearings != nullptr && bearings->isVisible())
        bearings->PaintBearings(chartImage, ContextOf(frame, area));

    // The lines of position write in the plain label font.
    marks.DrawLinesOfPosition(chartImage, 0, QPoint(0, 0), *view, ContextOf(frame, area),
                              &overlay::PlainLabelFont(frame.displaySizeFactor));

    // The message in the visible NAVTEX window's text pane is highlighted. Beyond zoom step 17
    // the markers are left to the window while it shows.
    const navtools::TNavtexDlg* navtex = ProgramWindow<navtools::TNavtexDlg>();
    const bool navtexShown = navtex != nullptr && navtex->isVisible();
    if (core::SettingsBlock.show_navtex != 0 && marks.NavtexOnChart && (frame.zoomStep <= kLastNavtexZoomStep || !navtexShown)) {
        const QPalette& colours = QApplication::palette();
        const overlay::NavtexMarkerView on{.view = *view,
                                           .chartArea = area,
                                           .pixelsPerMm = frame.pixelsPerMm,
                                           .colours = {overlay::MarinerColour(frame, kKeptMessageColour),
                                                       ce::toColorRef(colours.color(QPalette::Disabled, QPalette::Text)),
                                                       overlay::MarinerColour(frame, kNewMessageColour),
                                                       ce::toColorRef(colours.color(QPalette::Base))},
                                           .selected = navtex != nullptr && navtex->isVisible() ? navtex->SelectedIndex : -1};
        overlay::PaintNavtexMarkers(&chartImage, NavtexMessages(), on);
    }
}

void LinesOfPositionLayer::Paint(overlay::OverlayCanvas& on, bool)
{
    // The layer writes in the canvas's font made bold, which the later layers find.
    if (!boldMade_ || !(on.canvas.font() == found_)) {
        boldMade_ = true;
        found_ = on.canvas.font();
        bold_ = found_;
        bold_.setBold(true);
    }
    overlay::SetFont(on.canvas, bold_);
    marks_.DrawLinesOfPosition(on.canvas, kLopOverlaySet, on.frame.OverlayPanOffset, on.view, on.primitives);
}

void SelectedLopLayer::Paint(overlay::OverlayCanvas& on, bool)
{
    if (marks_.calculations == nullptr || marks_.calculations->SelectedLop < 0) return;
    const QColor colour = overlay::ToQColor(on.primitives.legLabelColour);
    for (const QRect& r : marks_.calculations->DrawMovingLop(on.canvas, on.frame.OverlayPanOffset, colour))
        overlay::AddOverlayDirtyRect(r.left(), r.top(), r.right(), r.bottom());
}

}  // namespace korvan::mainwindow
