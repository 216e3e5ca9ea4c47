/*
 * Keeps a chart image and an overlay bitmap, and composes the second from the first on each pass.
 * RepaintChart redraws the chart image and marks the whole area dirty; PaintOverlay then lays that
 * image down, refreshes the frame values, paints the layers in number order and copies the changed
 * area to the screen. The core's dirty rectangle links the two and also carries one pass's marks
 * into the next. CreateBitmaps runs at the start of both and must come before the overlay lock is
 * taken, because it takes that lock itself.
 */
#include "overlay/OverlayPainter.h"

#include <QPainter>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

#include "chartview/MapView.h"
#include "core/helpers/OverlayRepaint.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "overlay/CanvasReset.h"
#include "overlay/OverlayPrimitives.h"
#include "overlay/OwnShipMarks.h"
#include "overlay/routes/PointerOnDrawnRoute.h"

namespace korvan::overlay {

namespace {

constexpr int kChartDragOfChart = 0;  // the chart itself is dragged
constexpr int32_t kRepaintReasonChart = 91;
constexpr int kMeasureDistance = 100;  // pixels

// PixelRect's right and bottom lie just outside the area, while QRect's corner constructor
// includes both corners, hence the minus one: {0, 0, 800, 600} becomes 800 by 600 pixels.
QRect ToQRect(const core::PixelRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

void SetWholeDirty(QSize size)
{
    core::OverlayDirtyRect = {0, 0, size.width(), size.height()};
    core::OverlayDirtyRectValid = true;
}

}  // namespace

// Converts the centre and a point 100 pixels below it to positions and divides by the distance
// between them: 0.5 nautical miles gives 200 pixels per mile. A failed conversion or a zero
// distance gives 0, which StartFrame takes as "keep the old value".
float MeasurePixelsPerNm(const chartview::MapView& view, QSize client)
{
    const QPoint centre(client.width() / 2, client.height() / 2);
    ce::GeoPoint a{}, b{};
    if (!view.ScreenToGeo(centre, a) || !view.ScreenToGeo(centre + QPoint(0, kMeasureDistance), b)) return 0.0f;
    double distanceNm = 0;
    if (ce::geo::InvPosComputation(a, b, &distanceNm, nullptr) != 0 || distanceNm <= 0) return 0.0f;
    return float(kMeasureDistance / distanceNm);
}

OverlayPainter::OverlayPainter(WindowForOverlay& window, PaintersForOverlay& painters)
    : window_(window), painters_(painters), track_(window, painters)
{
}

OverlayPainter::~OverlayPainter() { CloseCanvases(); }

// A QPainter must end before its image is replaced or destroyed, so this runs ahead of both.
void OverlayPainter::CloseCanvases()
{
    if (chartCanvas_.isActive()) chartCanvas_.end();
    if (overlayCanvas_.isActive()) overlayCanvas_.end();
}

void OverlayPainter::CreateBitmaps()
{
    const QSize size = window_.ChartBoxSize();
    // With the size unchanged the pixels and the open painters are kept, so calling this on every
    // pass costs little.
    if (ChartBitmap.size() == size && OverlayBitmap.size() == size) return;
    std::lock_guard lock(OverlayLock);
    CloseCanvases();
    ChartBitmap = QImage(size, QImage::Format_RGB32);
    OverlayBitmap = QImage(size, QImage::Format_RGB32);
    ChartBitmap.fill(Qt::white);
    OverlayBitmap.fill(Qt::white);
    OpenCanvases();
}

const QFont& OverlayPainter::ChartCanvasFont() const { return LabelFont(frame_.displaySizeFactor); }

void OverlayPainter::OpenCanvases()
{
    // An empty chart box gives null images, which cannot be painted on. The painters then stay
    // inactive, and both passes test for that before drawing.
    if (ChartBitmap.isNull() || OverlayBitmap.isNull()) return;
    chartCanvas_.begin(&ChartBitmap);
    overlayCanvas_.begin(&OverlayBitmap);
    overlayFont_ = overlayCanvas_.font();
}

std::unique_lock<std::mutex> OverlayPainter::ReaderLock() const
{
    std::unique_lock lock(OverlayLock, std::try_to_lock);
    // Everything runs on the main thread: a held lock means a reader inside the pass.
    if (!lock.owns_lock()) throw std::logic_error("overlay bitmaps read inside the overlay pass");
    return lock;
}

QImage OverlayPainter::ChartImage() const
{
    const auto lock = ReaderLock();
    return ChartBitmap.copy();
}

QImage OverlayPainter::OverlayImage() const
{
    const auto lock = ReaderLock();
    return OverlayBitmap.copy();
}

void OverlayPainter::DrawOverlay(QPainter& onto, const QRect& area) const
{
    const auto lock = ReaderLock();
    onto.drawImage(area.topLeft(), OverlayBitmap, area);
}

const QImage& OverlayPainter::ChartImageInPass() const
{
    // Tests the flag instead of taking the lock, which the running pass already holds.
    if (!inPass_) throw std::logic_error("the chart image under the overlay read outside the overlay pass");
    return ChartBitmap;
}

void OverlayPainter::RepaintChart()
{
    if (!window_.InitialSettingsLoaded() || window_.ChartDragKind() == kChartDragOfChart) return;
    CreateBitmaps();
    if (!chartCanvas_.isActive()) return;
    // The new chart image already shows the chart where the view now has it, so an offset left
    // from a drag would shift it a second time.
    frame_.OverlayPanOffset = {};
    frame_.OverviewPanOffset = {};
    window_.ShowChartTimerRedrawing();
    ResetCanvas(chartCanvas_, ChartCanvasFont());
    chartview::MapView* view = window_.MainView();
    if (view != nullptr) {
        view->Paint(&chartCanvas_);
        track_.ChartMoved(*view);
    }
    // A reason already waiting is kept; the chart's own is stored only when there is none.
    if (core::OverlayRepaintReason == 0) core::OverlayRepaintReason = kRepaintReasonChart;
    // The view has just drawn with this painter and may have changed its state, so the chart
    // layers start from a fresh one.
    ResetCanvas(chartCanvas_, ChartCanvasFont());
    painters_.PaintChartLayer(chartCanvas_, false);
    window_.FollowMainViewOnOverview();
    // The chart moved under a route being drawn: the pointer goes where the route goes on.
    if (std::exchange(frame_.placeCursorOnRouteRequested, false) && view != nullptr)
        if (const std::optional<ce::GeoPoint> on = PointerOnDrawnRoute(window_.RouteInHand(), window_.PointsPlaced())) {
            QPoint pixel;
            if (view->GeoToScreen(*on, pixel)) window_.MovePointerTo(pixel);
        }
    core::OverlayRepaintPending = false;
    // Every pixel may differ now. The next PaintOverlay picks this rectangle up as its saved area
    // and copies the whole bitmap.
    SetWholeDirty(ChartBitmap.size());
    window_.HideChartTimer();
    // The chart update window moved the chart to an object, at a scale of its choosing.
    if (window_.TakeChartUpdateMove() && view != nullptr) window_.SetZoomStep(ZoomStepForScale(view->GetScale()));
}

void OverlayPainter::StartFrame(const chartview::MapView& view, const OwnShipForOverlay& own)
{
    // Points the view cannot convert keep their previous values.
    view.GeoToScreen(own.position, frame_.ownShip);
    if (own.secondPosition.lat != 0 || own.secondPosition.lon != 0) view.GeoToScreen(own.secondPosition, frame_.secondPosition);
    if (const float measured = MeasurePixelsPerNm(view, OverlayBitmap.size()); measured > 0) frame_.pixelsPerNm = measured;
    if (view.pixelsPerMetreX() > 0) frame_.pixelsPerMm = float(view.pixelsPerMetreX()) / 1000.0f;
    // Below 1000 pixels per metre the whole-number density would become 0, so the previous value
    // stays. At 3780 this gives 3, while verticalDensity keeps 3780.
    if (view.pixelsPerMetreY() >= 1000) frame_.densityPerMm = view.pixelsPerMetreY() / 1000;
    if (view.pixelsPerMetreY() > 0) frame_.verticalDensity = view.pixelsPerMetreY();
}

bool OverlayPainter::PaintOverlay(bool tick)
{
    if (!window_.InitialSettingsLoaded() || window_.ChartScale() == 0) return false;
    const chartview::MapView* view = window_.MainView();
    if (view == nullptr) return false;
    CreateBitmaps();
    if (!overlayCanvas_.isActive()) return false;
    QRect finalArea;
    {
        std::lock_guard lock(OverlayLock);
        const OwnShipForOverlay own = window_.OwnShip();
        const bool replay = window_.ReplayOn();
        const bool chartDragged = window_.ChartDragKind() == kChartDragOfChart;
        QPainter& canvas = overlayCanvas_;
        ResetCanvas(canvas, overlayFont_);
        ResetCanvas(chartCanvas_, ChartCanvasFont());
        if (chartDragged) {
            SetWholeDirty(OverlayBitmap.size());
            canvas.fillRect(OverlayBitmap.rect(), ToQColor(frame_.palette.CHGRF));
        }
        // Taken before this pass resets the rectangle. It holds what the previous pass marked,
        // where old drawing must be wiped from the screen, and anything marked since. During a
        // chart drag it is the whole bitmap.
        const QRect saved = core::OverlayDirtyRectValid ? ToQRect(core::OverlayDirtyRect) : QRect();
        canvas.drawImage(frame_.OverlayPanOffset, ChartBitmap);
        StartFrame(*view, own);
        OverlayCanvas on{OverlayBitmap, canvas, *view, frame_, {}};
        on.primitives = {frame_.displaySizeFactor, frame_.chartRotation, OverlayBitmap.rect(), frame_.palette.NINFO,
                         frame_.palette.SNDG2};
        inPass_ = true;
        try {
            if (tick && !replay && window_.RecordingDelaySeconds() <= 0) {
                if (window_.WholeOverlayEachTick())
                    SetWholeDirty(OverlayBitmap.size());
                else if (!chartDragged)
                    core::OverlayDirtyRect = {frame_.ownShip.x() - 20, frame_.ownShip.y() - 20, frame_.ownShip.x() + 40,
                                              frame_.ownShip.y() + 20};
                core::OverlayDirtyRectValid = true;
                track_.Record(on, chartCanvas_, own);
            } else {
                // Starts with no area of its own, so what the layers mark is joined only to the
                // saved area.
                core::OverlayDirtyRectValid = false;
                // A tick during replay or the start-up delay records nothing, and the track is
                // told so.
                if (tick) track_.SkipRecording();
            }
            PaintLayers(on, own, tick);
        } catch (...) {
            // Without this, ChartImageInPass would go on accepting calls after a failed pass. The
            // lock is released as the exception leaves the block.
            inPass_ = false;
            throw;
        }
        inPass_ = false;
        finalArea = saved.united(core::OverlayDirtyRectValid ? ToQRect(core::OverlayDirtyRect) : QRect());
    }
    lastCopied_ = finalArea;
    // Done after the lock is released, so the window can call DrawOverlay, which takes the same
    // lock, from inside this call.
    window_.CopyToScreen(finalArea);
    return true;
}

void OverlayPainter::PaintLayers(OverlayCanvas& on, const OwnShipForOverlay& own, bool tick)
{
    const bool ownDataReady = window_.OwnShipDataReady();
    for (int number = 1; number <= kOverlayLayerCount; ++number) {
        const auto layer = OverlayLayer(number);
        // Without own-ship data, layers 1 to 28 and layer 52 are still painted.
        if (!ownDataReady && layer >= kFirstOwnShipDataLayer && layer <= kLastOwnShipDataLayer) continue;
        if (!PaintOwnLayer(layer, on, own, tick)) painters_.PaintLayer(layer, on, tick);
    }
}

bool OverlayPainter::PaintOwnLayer(OverlayLayer layer, OverlayCanvas& on, const OwnShipForOverlay& own, bool tick)
{
    const bool replay = window_.ReplayOn();
    switch (layer) {
        // This is layer 8, ahead of the own-ship data range, so it runs even while those data are
        // not ready.
        case OverlayLayer::OwnShipVectorEnd: ComputeVectorEndPoint(on, own, tick); return true;
        case OverlayLayer::OwnShipDangerArea: DrawOwnShipDangerArea(on, own); return true;
        case OverlayLayer::SecondPosition: DrawSecondPositionSymbol(on, own); return true;
        // The one layer painted from both sides. Returning true keeps PaintLayers from calling the
        // outside painter a second time.
        case OverlayLayer::OwnShip:
            DrawOwnShipSymbol(on, own, replay);
            painters_.PaintLayer(layer, on, tick);  // the docking data, over the own-ship symbol
            return true;
        case OverlayLayer::HeadingLineEnds:
            // The layer counts as handled even when the lines are not shown, so it is not offered
            // to the outside painters.
            if (HeadingLinesShown(own, replay)) ComputeHeadingLines(on, own);
            return true;
        case OverlayLayer::OwnShipVectorAndLines: DrawOwnShipVectorAndLines(on, own, replay); return true;
        case OverlayLayer::LiveTrack: track_.PaintLiveSegments(on, chartCanvas_, own, tick); return true;
        default: return false;
    }
}

}  // namespace korvan::overlay
