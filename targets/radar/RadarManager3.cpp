/*
 * Collects radar sweeps, turns them into an echo picture for the current chart and hands that
 * picture to the view's painting. StoreSweep fills a ring under sweepLock_ and wakes the draw
 * thread when the antenna has gone round; RenderEchoes copies the ring, rasterises it and composes
 * echoes_ under imageLock_. The chart side supplies the pictures: DrawToView takes the chart as
 * drawn so far, SceneCommitted the finished scene, and SetViewFrame the geometry. The scene's key
 * ties these together, and PaintEchoes draws nothing unless the echoes were made for the scene
 * being shown.
 */
#include "targets/radar/RadarManager3.h"

#include <QPainter>

#include <chrono>
#include <cmath>
#include <numbers>

#include "outside/chartengine/geo/GeoRects.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "platform/win/IniFile.h"
#include "platform/win/Trace.h"
#include "targets/radar/EchoComposition.h"
#include "targets/radar/RadarDrawThread.h"

namespace korvan::targets {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kMetresPerNm = 1852.0;
constexpr double kStaleRevolutionSeconds = 15.0;
constexpr double kCoverageRanges = 2.5;
constexpr int kSourceSelections = 8;

std::atomic<RadarManager3*> g_current{nullptr};

}  // namespace

// The values passed in serve as the defaults for missing entries. If reading throws, the entries
// read before that keep their file values and the rest keep the passed ones.
RadarAdjustments ReadRadarAdjustments(const std::filesystem::path& file, RadarAdjustments v)
{
    if (!std::filesystem::is_regular_file(file)) return v;
    try {
        win::IniFile ini(file);
        constexpr const char* s = "Radar Adjustments";
        v.gpThresholdNm = ini.ReadFloat(s, "gp_threshold_nm", v.gpThresholdNm);
        v.maxGpEchoesCount = ini.ReadInteger(s, "max_gp_echoes_count", v.maxGpEchoesCount);
        v.mapFirstDrawtimeLimitMs = ini.ReadInteger(s, "map_first_drawtime_limit", v.mapFirstDrawtimeLimitMs);
        v.constWidthThreshold = ini.ReadInteger(s, "const_width_threshold", v.constWidthThreshold);
    } catch (const std::exception& e) {
        win::LogError("ReadRadarAdjustments", e.what());
    }
    return v;
}

RadarManager3::RadarManager3(radar::RadarSdk& sdk, OwnerForRadar& owner, std::filesystem::path programFolder)
    : sdk_(sdk), owner_(owner), programFolder_(std::move(programFolder)), ring_(std::make_unique<SweepRing>()),
      snapshot_(std::make_unique<SweepRing>()), tables_(std::make_unique<EchoColourTables>())
{
    LoadRadarColours(kDefaultEchoColour);
    adjustments_ = ReadRadarAdjustments(programFolder_ / "radar_adj.ini");
    link_ = this;
    g_current = this;
}

RadarManager3::~RadarManager3()
{
    g_current = nullptr;
    link_ = nullptr;
    abortRender_ = true;
    // The link ends the SDK's module on its way out, which waits for the last echo callback;
    // only then may the draw thread that those callbacks wake go.
    radarThread_.reset();
    // Cleared before the thread is destroyed, so that WakeDraw can't pick up a pointer to a thread
    // that is going.
    draw_ = nullptr;
    drawThread_.reset();
}

RadarManager3* RadarManager3::Current() { return g_current.load(); }

double RadarManager3::SecondsNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void RadarManager3::WakeDraw()
{
    if (RadarDrawThread* d = draw_.load()) d->Wake();
}

void RadarManager3::SetStatusCallback(RadarStatusCallback callback) { status_ = std::move(callback); }

void RadarManager3::SetRadarCorrection(int32_t radar, double headingDeg, double rangeMetres)
{
    if (radar != 0) return;
    const double rad = headingDeg * kPi / 180.0;
    headingCorrectionRad_ = rad;
    // 4096 steps make half a turn, and floor rounds towards minus infinity: 1 degree gives 22
    // steps (22.76), -1 degree gives -23.
    headingCorrectionSteps_ = int16_t(std::floor(rad * 4096.0 / kPi));
    rangeCorrectionNm_ = rangeMetres / kMetresPerNm;
    correctionsChanged_ = true;
}

void RadarManager3::SelectRadarSource(int32_t radar, int32_t selection)
{
    if (radar != 0 || selection < 1 || selection > kSourceSelections) return;
    // Selection 1 is "RADAR", 2 is "RADAR1" and 8 is "RADAR7".
    const std::string name = selection == 1 ? "RADAR" : "RADAR" + std::to_string(selection - 1);
    std::string previous;
    {
        std::lock_guard g(sourceLock_);
        previous = sourceName_;
        sourceName_ = name;
    }
    // Without a connection the name is just kept, and Start requests it later.
    if (radar == currentRadar_ && radarThread_ && connected_ && name != previous) radarThread_->RequestStart(name);
}

std::string RadarManager3::sourceName() const
{
    std::lock_guard g(sourceLock_);
    return sourceName_;
}

void RadarManager3::Start(ViewForRadar* view, const std::string& ownAddressText)
{
    if (view == nullptr) return;
    view_ = view;
    stopping_ = false;
    // Made once and kept across Stop and Start, so a later call's own address text has no effect
    // while it exists.
    if (!radarThread_) radarThread_ = std::make_unique<RadarThread>(sdk_, link_, ownAddressText, sorna::GetLocalAddresses(), linkTimes);
    if (connected_) {
        view_->ShowRadarOverlay(true);
        view_->RedrawChart();
    } else {
        radarThread_->RequestStart(sourceName());
    }
    if (!drawThread_) {
        drawThread_ = std::make_unique<RadarDrawThread>(*this);
        draw_ = drawThread_.get();
    }
}

void RadarManager3::Stop()
{
    // Both threads stay alive: this flag makes StoreSweep drop sweeps and RenderEchoes return
    // early until Start clears it.
    stopping_ = true;
    abortRender_ = true;
    OnRadarDisconnected();
}

void RadarManager3::OnRadarConnected()
{
    connected_ = true;
    if (radarThread_) radarThread_->connected = true;
    if (!view_) return;
    view_->ShowRadarOverlay(true);
    view_->RedrawChart();
}

void RadarManager3::OnRadarDisconnected()
{
    connected_ = false;
    if (view_) view_->ShowRadarOverlay(false);
    if (radarThread_) radarThread_->connected = false;
    if (view_) view_->RedrawChart();
}

void RadarManager3::Report(int32_t code, int32_t stage, int32_t error)
{
    if (status_) status_(code, stage, error, 0, std::string());
}

void RadarManager3::StoreSweep(uint16_t value, const uint8_t* samples, uint16_t sampleCount, uint16_t samplesPerRange,
                               uint16_t rangeCode, uint16_t angle, uint16_t heading, uint16_t value2)
{
    if (samples == nullptr || sampleCount == 0 || stopping_ || angle >= kBearingStepsPerTurn) return;
    const uint16_t count = std::min<uint16_t>(sampleCount, kRadarSampleMax);
    bool completed = false;
    {
        std::lock_guard g(sweepLock_);
        // Two bearing steps share a slot, so angles 100 and 101 both land in slot 50 and the later
        // one replaces the earlier.
        SweepRecord& r = (*ring_)[angle / 2];
        r.revolution = revolutions_;
        std::copy(samples, samples + count, r.samples.begin());
        // Clears what a longer earlier sweep left in this slot.
        std::fill(r.samples.begin() + count, r.samples.end(), uint8_t(0));
        r.sampleCount = count;
        r.samplesPerRange = samplesPerRange;
        r.angle = angle;
        r.heading = heading;
        r.rangeCode = rangeCode;
        r.value1 = value;
        r.value2 = value2;
        // The first drop in angle just arms the wrap and leaves lastAngle_ high, so the next lower
        // angle completes the revolution: after 4000, angle 10 arms and 12 completes. Once armed,
        // a later drop completes at once.
        if (angle < lastAngle_ && wrapArmed_) {
            completed = true;
            lastAngle_ = angle;
        } else if (angle < lastAngle_) {
            wrapArmed_ = true;
        } else {
            lastAngle_ = angle;
        }
    }
    if (!completed) return;
    ++revolutions_;
    lastRevolutionSeconds_ = SecondsNow();
    // ChartChanging asks for one revolution's wake to be dropped; SceneCommitted wakes the thread
    // itself when the new chart is ready.
    if (skipNextWake_.exchange(false)) return;
    WakeDraw();
}

void RadarManager3::SetEchoColourHigh(bool on)
{
    if (!view_) return;
    highColour_ = on;
    UpdateColours();
}

void RadarManager3::SetEchoColourLow(bool on)
{
    if (!view_) return;
    colourFile_ = on;
    UpdateColours();
}

void RadarManager3::SetTransparency(float value)
{
    // Written as a negated range test so that NaN is refused too.
    if (!(value >= 0.0f && value <= 1.0f) || !view_) return;
    transparency_ = value;
    UpdateColours();
}

void RadarManager3::UpdateColours()
{
    if (!view_) return;
    if (const std::optional<EchoRgb> colour = view_->RadarColour(highColour_)) LoadRadarColours(*colour);
}

void RadarManager3::LoadRadarColours(EchoRgb colour)
{
    echoColour_ = colour;
    // A render reads the tables under this lock, so they can't change halfway through a picture.
    // The caller must not already hold it.
    std::lock_guard g(imageLock_);
    tables_->opaqueColour = colour;
    if (colourFile_) LoadColourFile(*tables_, programFolder_ / "default.rcl", view_ ? view_->ColourScheme() : 0, transparency_);
    else BuildEchoRamp(*tables_, colour, transparency_);
}

void RadarManager3::DrawToView(QPainter& dc)
{
    const auto* scene = dc.device() && dc.device()->devType() == QInternal::Image ? static_cast<const QImage*>(dc.device()) : nullptr;
    std::lock_guard g(imageLock_);
    chartCaptured_ = false;
    // If the last measured render exceeded the limit, the next one is put off once in
    // RenderEchoes.
    slowRender_ = renderDuration_.load() > uint32_t(adjustments_.mapFirstDrawtimeLimitMs);
    if (!scene) return;
    // A deep copy, because the painter goes on drawing into the same image.
    background_ = scene->copy().convertToFormat(QImage::Format_RGB32);
    markSeen_ = true;
}

void RadarManager3::SceneCommitted(const QImage& scene)
{
    // Set before taking the lock, since a render holds imageLock_ while it rasterises and this
    // asks it to give up early.
    abortRender_ = true;
    {
        std::lock_guard g(imageLock_);
        // Assigning a QImage shares its data and keeps its cacheKey, which the comparisons with
        // the frame's sceneKey rely on; a deep copy would get a new key.
        chartCopy_ = scene;
        // A drawing that never reached the mark leaves no picture to lay the echoes on.
        if (!markSeen_.exchange(false)) background_ = QImage();
    }
    chartCaptured_ = true;
    newScene_ = true;
    WakeDraw();
}

void RadarManager3::SetViewFrame(const RadarViewFrame& frame)
{
    bool wake = false;
    {
        std::lock_guard g(imageLock_);
        wake = !frameKnown_ || frame.sceneKey != frame_.sceneKey;
        frame_ = frame;
        frameKnown_ = true;
        // The wake from SceneCommitted may come before the matching frame, and that render then
        // gives up on the key mismatch. So a frame with a new key wakes the thread again, provided
        // its chart is the captured one and has no echoes yet.
        wake = wake && frame.sceneKey == chartCopy_.cacheKey() && echoesKey_ != frame.sceneKey;
    }
    if (wake) WakeDraw();
}

void RadarManager3::PaintEchoes(QPainter& chartImage, qint64 shownSceneKey)
{
    std::lock_guard g(imageLock_);
    if (connected_ && echoesKey_ != 0 && echoesKey_ == shownSceneKey && !echoes_.isNull()) chartImage.drawImage(0, 0, echoes_);
}

void RadarManager3::ChartChanging()
{
    abortRender_ = true;
    skipNextWake_ = true;
}

void RadarManager3::SetRadarOrigin(const ce::GeoPoint& origin) { radarOrigin_ = origin; }

// Reads tables_, so the caller must hold imageLock_, as RenderEchoes does.
RasterSettings RadarManager3::CurrentRasterSettings() const
{
    RasterSettings s;
    s.headingCorrectionRad = headingCorrectionRad_;
    s.headingCorrectionSteps = headingCorrectionSteps_;
    s.rangeCorrectionNm = rangeCorrectionNm_;
    s.lowerThreshold = tables_->lowerThreshold;
    s.radarOrigin = radarOrigin_;
    s.geodesicThresholdNm = adjustments_.gpThresholdNm;
    s.constWidthThreshold = adjustments_.constWidthThreshold;
    s.geodesicSegmentLimit = adjustments_.maxGpEchoesCount;
    return s;
}

bool RadarManager3::RenderEchoes(threads::PartPool* helpers)
{
    const auto started = std::chrono::steady_clock::now();
    if (raster_.farSegments != 0) raster_.previousFarSegments = raster_.farSegments;
    raster_.farSegments = 0;
    abortRender_ = false;
    if (!view_ || !chartCaptured_ || stopping_ || !connected_) return false;
    // Puts this render off and asks for another. The draw thread resets its event before it calls
    // in here, so this wake isn't lost.
    if (slowRender_.exchange(false)) {
        WakeDraw();  // the chart drawing goes first once
        return false;
    }
    {
        // The copy keeps the lock short, so StoreSweep needn't wait for the rasterising.
        std::lock_guard g(sweepLock_);
        *snapshot_ = *ring_;
    }
    bool drawn = false;
    try {
        std::lock_guard g(imageLock_);
        // Background, finished chart and frame must agree in size, and the frame must belong to
        // this chart, because they are combined pixel by pixel.
        if (!frameKnown_ || background_.isNull() || chartCopy_.isNull() || frame_.client != background_.size() ||
            chartCopy_.size() != background_.size() || frame_.sceneKey != chartCopy_.cacheKey())
            return false;
        if (mask_.width != frame_.client.width() || mask_.height != frame_.client.height())
            mask_.Resize(frame_.client.width(), frame_.client.height());
        else mask_.Clear();
        if (SecondsNow() - lastRevolutionSeconds_ > kStaleRevolutionSeconds) {
            echoesKey_ = 0;  // no sweeps for a while: the chart shows without echoes
            return false;
        }
        const ce::GeoPoint origin = RenderOrigin(frame_, radarOrigin_);
        if (frame_.viewRect) {
            ce::GeoPoint sw{}, ne{};
            // The box's corners lie at this distance to the south-west and north-east. A range of
            // 12 NM puts them 30 NM out, so the sides are about 21 NM from the origin. If the box
            // misses the view there is nothing to draw.
            const double reach = kCoverageRanges * raster_.rangeNm;
            ce::geo::DirPosComputation(origin, sw, 225.0 * kPi / 180.0, reach);
            ce::geo::DirPosComputation(origin, ne, 45.0 * kPi / 180.0, reach);
            if (!ce::RectsMeet(ce::GeoRect{sw.lon, sw.lat, ne.lon, ne.lat}, *frame_.viewRect)) return false;
        }
        // Taken after the early returns, so a render that stops before this point leaves the
        // change pending for the next.
        if (correctionsChanged_.exchange(false)) raster_.correctionsChanged = true;
        RasteriseSweeps(*snapshot_, frame_, CurrentRasterSettings(), raster_, mask_, abortRender_, helpers);
        // An aborted mask may be incomplete, so the previous echoes and their key are kept.
        if (!abortRender_) {
            FillEchoHoles(mask_);
            ComposeEchoes(background_, chartCopy_, mask_, *tables_, transparency_, echoes_);
            echoesKey_ = chartCopy_.cacheKey();
            drawn = true;
        }
    } catch (const std::exception& e) {
        win::LogError("RadarManager3::RenderEchoes", e.what());
        drawn = false;
    }
    // Aborted renders aren't timed, as their short times would hide a slow chart from DrawToView.
    // The time includes waiting for the locks.
    if (!abortRender_)
        renderDuration_ = uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
    abortRender_ = false;
    return drawn;
}

void RadarManager3::RenderAndNotify(threads::PartPool* helpers)
{
    const bool drawn = RenderEchoes(helpers);
    // The owner is told even when nothing was drawn, and a new scene is reported once, with the
    // first attempt that finishes after it.
    owner_.EchoesRendered(drawn, newScene_.exchange(false));
}

}  // namespace korvan::targets
