#pragma once
// What a chart view needs of the chart manager that owns it. The chart manager implements this
// and hands itself to each view it initialises (MapView::SetMapManager); tests pass their own.
// Below it, what the view tells the manual chart updates and asks of the radar overlay.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "outside/chartengine/store/GeoId.h"
#include "platform/win/Com.h"

class QImage;
class QPainter;

namespace ce {
class Query;
}

namespace korvan::chartview {

class MapView;

class MapManagerForView {
public:
    virtual ~MapManagerForView() = default;
    // Switches the view's presentation to "S52" (true) or "C-Map" (false); true on success.
    virtual bool SwitchPresentation(MapView& view, bool s52) = 0;
    // Reloads the presentations of every view with the two sizes.
    virtual void SetPresentationSize(int32_t first, int32_t second) = 0;
    // Switches every view to the colour scheme (0..4); true on success. A view given a scheme
    // of its own keeps it.
    virtual bool SetColourScheme(int32_t scheme, int32_t flag) = 0;
    // Gives this view alone the colour scheme (0..4), for good; the other views keep theirs.
    // True on success.
    virtual bool SetViewColourScheme(MapView& view, int32_t scheme) = 0;
    // 0 or 1: every unlock redraws; 2: redraw only while own ship is off the view; 3: none.
    virtual int32_t RedrawMode() const = 0;
    virtual void SetRedrawMode(int32_t mode) = 0;
    // The monitor calibration: whether it is on, and the calibrated (token, COLORREF) pairs of
    // a scheme (token -1: not calibrated).
    virtual bool CalibrationOn() const = 0;
    virtual std::vector<std::pair<int32_t, uint32_t>> CalibratedTable(int32_t scheme, int32_t nonS52) const = 0;
    // The light range limit in nautical miles: lights are searched no farther from own ship
    // than this; none while the limit is off.
    virtual std::optional<double> LightRangeLimitNm() const = 0;
    // The danger highlights' frame switch: only while it is 0 are the second pass's markers and
    // outlines framed.
    virtual int32_t FrameSwitch() const = 0;
    // A copy of the database's update list: a 12-byte record per cell that chart updates changed
    // (the cell's id bytes 8..15, then its latest update number); empty when none or not open.
    // Called on the view's drawing thread.
    virtual std::vector<uint8_t> UpdateList(const std::string& databaseName) = 0;
};

// What the view tells the manual chart updates when the object inspector picks a chart object.
// The program connects it to each view it makes; a view without it tells nobody.
class ManualUpdatesForView {
public:
    virtual ~ManualUpdatesForView() = default;
    // The object inspector selected the object of that database.
    virtual void ObjectInspectorSelect(const std::string& databaseName, const ce::GeoId& id) = 0;
};

// The radar overlay as a view draws it: the current echo image under the chart's symbols.
class RadarOverlayForView {
public:
    virtual ~RadarOverlayForView() = default;
    // Draws the echo image into the scene being drawn (device pixels of the scene). Called on
    // the view's draw thread.
    virtual void DrawToView(QPainter& dc) = 0;
    // A new chart scene is shown: the overlay composes its echoes over a copy of it. Called on
    // the view's draw thread.
    virtual void SceneCommitted(const QImage& scene) = 0;
    // A chart redraw follows: a render in progress stops and the next revolution does not wake
    // the render (the finished scene does). Called on the thread that changes the view.
    virtual void ChartChanging() = 0;
    // While the overlay is active it shows the composed picture itself: the view's owner is not
    // told of new scenes.
    virtual bool OverlayActive() const = 0;
    // Held by the view while it paints its scene, so the overlay never composes at that time.
    virtual std::mutex& DrawingLock() = 0;
    // The chart took another colour scheme while the echoes are shown: the echo colour tables
    // are made again from the chart's radar colour. Called on the thread that changes the view.
    virtual void UpdateColours() = 0;
};

// The weather overlay as the main view's drawing queries it: above 1:499 999 a drawing adds the
// weather layer's query while weather data is loaded and shown. Called on the view's draw thread.
class WeatherLayerForView {
public:
    virtual ~WeatherLayerForView() = default;
    // Weather data is loaded and the overlay is on.
    virtual bool OverlayShown() const = 0;
    // The 16-byte key the drawing files the layer's query under: the class identifier of the
    // symbolisation set that draws the weather layer.
    virtual korvan::win::Guid LayerKey() const = 0;
    // The weather layer's query for the area at the display scale (scale range S to S, no
    // limit), connected to the weather data and opened; null when the layer cannot give one.
    virtual std::shared_ptr<ce::Query> LayerQuery(const ce::GeoRect& area, uint32_t displayScale) = 0;
};

}  // namespace korvan::chartview
