#pragma once
// The radar overlay manager: lays the echo picture of a networked radar over the main chart
// view. It owns the link to the radar (RadarThread), the ring of the latest sweep per bearing,
// the operator's heading and range corrections, the radar source, the echo colour tables and
// the pictures the echoes are composed from, rendered by the RadarDrawThread once per antenna
// revolution and after each chart redraw.
//
// The chart view hands over its drawing at the mark after the area fills (DrawToView) and its
// finished scene (SceneCommitted). The render blends the echoes into the first, keeps every
// pixel the engine drew later, and leaves the result as an echo picture for that scene, which
// the main window lays over its chart image (PaintEchoes) while that scene is shown.
//
// The echoes are not rendered into the view's scene under the view's scene lock: the render
// (rasterising a revolution on this low-priority thread) would then hold the lock that the
// window thread takes for every conversion and paint, and that the view's draw thread takes to
// commit a new scene before it can tell the render to give way (SceneCommitted), so the chart
// would wait behind the echoes. The render keeps to this manager's own pictures and lock.

#include <QImage>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "chartview/ChartViewNeeds.h"
#include "outside/radar/RadarSdk.h"
#include "targets/radar/EchoColours.h"
#include "targets/radar/EchoMask.h"
#include "targets/radar/EchoRaster.h"
#include "targets/radar/RadarNeeds.h"
#include "targets/radar/RadarThread.h"
#include "targets/radar/SweepRecord.h"

namespace korvan::threads {
class PartPool;
}

namespace korvan::targets {

class RadarDrawThread;

// radar_adj.ini, section "Radar Adjustments".
struct RadarAdjustments {
    double gpThresholdNm = 10.0;
    int32_t maxGpEchoesCount = 40000;
    int32_t mapFirstDrawtimeLimitMs = 1000;
    int32_t constWidthThreshold = -1;
};
// Reads the file; a missing file or key keeps the value given.
RadarAdjustments ReadRadarAdjustments(const std::filesystem::path& file, RadarAdjustments values = {});

class RadarManager3 final : public chartview::RadarOverlayForView, public ManagerForRadarThread {
public:
    // `programFolder` holds radar_adj.ini and default.rcl. Only one manager exists at a time: it
    // is the one the SDK's echo callback reaches (Current).
    RadarManager3(radar::RadarSdk& sdk, OwnerForRadar& owner, std::filesystem::path programFolder);
    ~RadarManager3() override;
    RadarManager3(const RadarManager3&) = delete;
    RadarManager3& operator=(const RadarManager3&) = delete;

    static RadarManager3* Current();

    void SetStatusCallback(RadarStatusCallback callback);
    // Radar channel 0 only; the heading correction in degrees, the range correction in metres.
    void SetRadarCorrection(int32_t radar, double headingDeg, double rangeMetres);
    // Radar channel 0 and a selection 1..8 only: "RADAR", "RADAR1" .. "RADAR7".
    void SelectRadarSource(int32_t radar, int32_t selection);
    // Attaches the view and starts (or reuses) the link and the draw thread; nothing without a view.
    void Start(ViewForRadar* view, const std::string& ownAddressText);
    // Hides the echoes; the threads keep running and the link pauses its watch.
    void Stop();

    // The radar link's side (ManagerForRadarThread).
    bool Stopping() const override { return stopping_; }
    void OnRadarConnected() override;
    void OnRadarDisconnected() override;
    void Report(int32_t code, int32_t stage, int32_t error) override;

    // The SDK's echo callback body, on the SDK's thread. Sweeps with an angle outside 0..8191,
    // without samples or while stopping are dropped; at most 1024 samples are kept.
    void StoreSweep(uint16_t value, const uint8_t* samples, uint16_t sampleCount, uint16_t samplesPerRange,
                    uint16_t rangeCode, uint16_t angle, uint16_t heading, uint16_t value2);

    // Colours (main window's thread).
    void SetEchoColourHigh(bool on);
    void SetEchoColourLow(bool on);
    void SetTransparency(float value);  // 0..1; other values are ignored
    void UpdateColours() override;
    void LoadRadarColours(EchoRgb colour);

    // The chart view's side (its draw thread).
    void DrawToView(QPainter& dc) override;
    void SceneCommitted(const QImage& scene) override;
    bool OverlayActive() const override { return false; }  // the owner keeps hearing of new scenes
    std::mutex& DrawingLock() override { return viewPaintLock_; }

    // The main window's side (its thread): the geometry of the scene it shows, before it paints.
    void SetViewFrame(const RadarViewFrame& frame);
    // Lays the echo picture over the chart image when it was composed for the shown scene.
    void PaintEchoes(QPainter& chartImage, qint64 shownSceneKey);
    // A chart redraw follows: a render in progress stops and the next revolution does not wake.
    void ChartChanging() override;
    void SetRadarOrigin(const ce::GeoPoint& origin);  // both 0: none

    // The draw thread's render, its strips shared with the draw thread's helpers (null: none):
    // true when echoes were composed.
    bool RenderEchoes(threads::PartPool* helpers);
    void RenderAndNotify(threads::PartPool* helpers);

    // Read by the main window and the tests.
    uint32_t renderDuration() const { return renderDuration_; }
    bool connected() const { return connected_; }
    std::string sourceName() const;
    double headingCorrectionRad() const { return headingCorrectionRad_; }
    int16_t headingCorrectionSteps() const { return headingCorrectionSteps_; }
    double rangeCorrectionNm() const { return rangeCorrectionNm_; }
    float transparency() const { return transparency_; }
    const RadarAdjustments& adjustments() const { return adjustments_; }
    int32_t revolutions() const { return revolutions_; }
    const EchoColourTables& colourTables() const { return *tables_; }
    RadarThread* radarThread() const { return radarThread_.get(); }
    RadarLinkTimes linkTimes;  // taken by the link when the first start creates it
    bool skipNextWake() const { return skipNextWake_; }

private:
    static double SecondsNow();
    void WakeDraw();
    RasterSettings CurrentRasterSettings() const;

    radar::RadarSdk& sdk_;
    OwnerForRadar& owner_;
    std::filesystem::path programFolder_;
    RadarStatusCallback status_;
    ViewForRadar* view_ = nullptr;

    mutable std::mutex sourceLock_;
    std::string sourceName_ = "RADAR";
    int32_t currentRadar_ = 0;

    std::recursive_mutex sweepLock_;
    std::unique_ptr<SweepRing> ring_, snapshot_;
    int32_t lastAngle_ = 0;
    bool wrapArmed_ = false;
    std::atomic<int32_t> revolutions_{0};
    std::atomic<double> lastRevolutionSeconds_{-1e9};

    std::recursive_mutex imageLock_;  // the colour tables, the pictures, the mask, the frame
    std::mutex viewPaintLock_;
    std::unique_ptr<EchoColourTables> tables_;
    EchoRgb echoColour_ = kDefaultEchoColour;
    float transparency_ = 1.0f;
    bool highColour_ = false, colourFile_ = false;
    QImage background_, chartCopy_, echoes_;
    qint64 echoesKey_ = 0;
    EchoMask mask_;
    RadarViewFrame frame_;
    bool frameKnown_ = false;
    RasterState raster_;

    std::atomic<double> headingCorrectionRad_{0};
    std::atomic<int16_t> headingCorrectionSteps_{0};
    std::atomic<double> rangeCorrectionNm_{0};
    std::atomic<ce::GeoPoint> radarOrigin_{ce::GeoPoint{0, 0}};
    RadarAdjustments adjustments_;

    std::atomic<bool> stopping_{false}, skipNextWake_{false}, connected_{false}, chartCaptured_{false},
        abortRender_{false}, slowRender_{false}, newScene_{false};
    std::atomic<uint32_t> renderDuration_{0};

    std::atomic<bool> correctionsChanged_{false}, markSeen_{false};

    std::atomic<ManagerForRadarThread*> link_{nullptr};
    std::unique_ptr<RadarThread> radarThread_;
    std::unique_ptr<RadarDrawThread> drawThread_;
    std::atomic<RadarDrawThread*> draw_{nullptr};  // read by the SDK's thread
};

}  // namespace korvan::targets
