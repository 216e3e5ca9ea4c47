#pragma once
// Own ship's past track: on tick passes a point is stored in the recorded track (by the minute,
// or by screen movement with the precision option) and an entry is written to the track ring of
// the settings block, which the chart-image layer redraws after each chart repaint. On every
// pass the live segment from the last drawn point to own ship is drawn into the chart image and
// the overlay, so the track grows until the next chart repaint. Main thread only.

#include <QPainter>
#include <QPoint>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayCanvas.h"
#include "overlay/OverlayNeeds.h"

namespace korvan::chartview {
class MapView;
}

namespace korvan::overlay {

// The screen movement (pixels in x or y) that makes a track point due after a course change of
// `courseChangeDeg` since the last point: 160 on a straight course down to 5 in a turn.
int TrackThresholdPixels(double courseChangeDeg);

class OwnTrack {
public:
    OwnTrack(WindowForOverlay& window, PaintersForOverlay& painters) : window_(window), painters_(painters) {}

    // The recording of a tick pass.
    void Record(OverlayCanvas& on, QPainter& chartImage, const OwnShipForOverlay& own);
    // A tick pass that records nothing (replay, or the hold-off after start-up or a replay
    // switch) still ends the minute and the operator's mark request, so neither fires late.
    void SkipRecording();
    // The live segments (every pass, overlay layer 30).
    void PaintLiveSegments(OverlayCanvas& on, QPainter& chartImage, const OwnShipForOverlay& own, bool tick);
    // After a chart repaint the last drawn points move to where their positions now lie, so the
    // next live segment starts at the track's end, not at a point of the previous chart.
    void ChartMoved(const chartview::MapView& view);

private:
    struct LastPoint {
        float course = 0.0f;
        QPoint screen;
        ce::GeoPoint position{};
    };
    void RecordStoredTrack(OverlayCanvas& on, QPainter& chartImage, const OwnShipForOverlay& own, bool minuteChanged,
                           bool forced, const TrackChoices& choices);
    void RecordRing(OverlayCanvas& on, QPainter& chartImage, const OwnShipForOverlay& own, bool minuteChanged, bool forced,
                    const TrackChoices& choices);

    WindowForOverlay& window_;
    PaintersForOverlay& painters_;
    LastPoint stored_;
    LastPoint ring_;
    ce::GeoPoint lastSegmentEnd_{};
    QPoint lastDrawnPrimary_;
    QPoint lastDrawnSecond_;
    bool haveDrawnPrimary_ = false;  // no segment starts before a first point was drawn
    bool haveDrawnSecond_ = false;
    ce::GeoPoint lastSecond_{};
};

}  // namespace korvan::overlay
