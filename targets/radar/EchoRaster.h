#pragma once
// Rasterisation of one revolution of sweeps into the echo mask: range codes and samples become
// distances, distances and bearings screen positions over the turned and scaled chart. Samples
// are drawn as strips along their sweep's ray whose width grows with distance (EchoStrips),
// near the antenna in fans of neighbouring sweeps (EchoFans); far samples, while the last
// revolution had few of them, as segments placed by geodesic computation (neighbouring samples
// of one level make one segment).

#include <QPointF>
#include <QSize>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "chartview/ScreenGeoConversion.h"
#include "outside/chartengine/geo/GeoTypes.h"
#include "targets/radar/EchoMask.h"
#include "targets/radar/SweepRecord.h"

namespace korvan::threads {
class PartPool;
}

namespace korvan::targets {

// The chart view's geometry of the scene the echoes are laid on.
struct RadarViewFrame {
    chartview::ScreenGeoConversion conversion;
    QSize client;
    double rotationRad = 0;                // the chart's rotation
    std::optional<ce::GeoPoint> ownShip;   // the view's own-ship position, when it has one
    ce::GeoPoint centre{};
    std::optional<ce::GeoRect> viewRect;   // the view's geographic rectangle, when known
    qint64 sceneKey = 0;                   // the shown scene picture's key
};

// The corrections and settings a render reads.
struct RasterSettings {
    double headingCorrectionRad = 0;
    int16_t headingCorrectionSteps = 0;
    double rangeCorrectionNm = 0;
    uint8_t lowerThreshold = 0;
    ce::GeoPoint radarOrigin{};  // both 0: none given
    double geodesicThresholdNm = 10.0;
    int32_t constWidthThreshold = -1;
    int32_t geodesicSegmentLimit = 40000;
};

// What a render keeps from one revolution to the next.
struct RasterState {
    double rangeNm = 1.0;
    double sampleStepNm = 1.0, halfSampleStepNm = 0.5;
    uint16_t lastRangeCode = 255, lastSampleCount = 0;
    std::vector<double> sampleDistancesNm;
    bool correctionsChanged = false;
    int32_t farSegments = 0;
    int32_t previousFarSegments = 1000000;
};

// The origin of a render: the radar origin when given, else the view's own ship, else its centre.
ce::GeoPoint RenderOrigin(const RadarViewFrame& frame, const ce::GeoPoint& radarOrigin);

// How a render lays distances and bearings from the origin on the flat chart.
struct RasterScale {
    QPoint originPx;                   // the origin's pixel, centred on the view (y upwards)
    double rotationRad = 0;            // the screen direction of north, as the view turns the chart
    int rotationSteps = 0;             // the same in bearing steps of pi/4096 (floored)
    double horizontalPxPerNm = 1;      // J
    double northPxPerNm = 1, southPxPerNm = 1;  // vertical scales above and below the origin
};

// Measures the scales through the view's projection over `rangeNm` from `origin`.
RasterScale MeasureRasterScale(const RadarViewFrame& frame, const ce::GeoPoint& origin, double rangeNm);

// Rasterises the snapshot into the mask (sized to the frame's client), its strips shared with
// `workers` when given (the same pixels as without). Returns false when `abort` stopped it.
bool RasteriseSweeps(const SweepRing& snapshot, const RadarViewFrame& frame, const RasterSettings& settings,
                     RasterState& state, EchoMask& mask, const std::atomic<bool>& abort, threads::PartPool* workers = nullptr);

}  // namespace korvan::targets
