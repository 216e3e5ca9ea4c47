/*
 * Answers the window's questions from plain public fields and notes its requests in counters,
 * flags and lists, so a test sets fields before a call and reads the traces after it. Most
 * requests leave the answers alone. The chart conversions are a fixed linear mapping with 10.5 E,
 * 59.25 N at pixel (500, 500); moving own ship moves its pixel, not the chart.
 */
#pragma once
// The main window as the maritime calculations window's tests see it: own ship, a plane chart of
// 1000 pixels a degree around own ship, and every request recorded.

#include <QPoint>
#include <QRect>

#include <cmath>
#include <optional>
#include <vector>

#include "navtools/marcalc/MarCalcWindow.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::navtools::test {

struct FakeMarCalcWindow final : MarCalcWindow {
    ce::GeoPoint own = ce::geo::toGeoPoint(10.5, 59.25);
    double sog = 12.34, cog = 45.0;
    ce::GeoPoint centre = ce::geo::toGeoPoint(-5.5, -33.75);
    std::vector<ce::GeoPoint> pans;
    QRect main{0, 0, 1280, 1024};
    int shown = 0, hidden = 0, layouts = 0, activity = 0, restored = 0, logsChanged = 0, drStops = 0;
    bool video = false, placing = false, query = false;
    std::optional<ce::GeoPoint> sensor;

    ce::GeoPoint OwnShipPosition() const override { return own; }
    double OwnShipSog() const override { return sog; }
    double OwnShipCog() const override { return cog; }
    ce::GeoPoint ChartCenter() const override { return centre; }
    // Only records the target, in call order; ChartCenter keeps answering centre until a test
    // changes it.
    void PanChartTo(const ce::GeoPoint& at) override { pans.push_back(at); }
    QRect MainWindowRect() const override { return main; }
    // The panel rectangles are constants that fit the default main window: 1000 + 280 is 1280
    // wide, 40 + 984 is 1024 high. Changing main does not resize them.
    QRect ChartPanelRect() const override { return {0, 40, 1000, 984}; }
    QRect RightPanelRect() const override { return {1000, 0, 280, 1024}; }
    void LayoutPanels() override { ++layouts; }
    void CalculationWindowShown() override { ++shown; }
    void CalculationWindowHidden() override { ++hidden; }
    void RegisterOperatorActivity() override { ++activity; }
    bool ExternalVideoShown() const override { return video; }
    // Also clears video, so ExternalVideoShown answers false afterwards.
    void RestoreMonitorInput() override { ++restored; video = false; }
    void StartEstimatedPositionPlacing() override { placing = true; }
    void EndSymbolPlacing() override { placing = false; }
    void SetQueryTool(bool down) override { query = down; }
    void StopDeadReckoning() override { ++drStops; }
    // Fixed at 7 March 2026, 14:05:00, in std::tm's counting from 1900 and from month 0, so
    // results that depend on the time repeat.
    std::tm ProgramClock() const override
    {
        std::tm t{};
        t.tm_year = 126;
        t.tm_mon = 2;
        t.tm_mday = 7;
        t.tm_hour = 14;
        t.tm_min = 5;
        return t;
    }
    std::optional<ce::GeoPoint> LastSensorPosition() const override { return sensor; }
    void LogsMayHaveChanged() override { ++logsChanged; }

    // Lines of position: a plane chart of 1000 pixels a degree, own ship at pixel (500, 500).
    static constexpr double kPxPerDeg = 1000.0;
    int bearingReleases = 0, bearingListHidden = 0, entryClosed = 0, repaints = 0;
    QPoint cursor;
    double course = 30.0, halfScreenNm = 2.0;
    RadarPoint radar;
    std::vector<ce::GeoPoint> fixes;
    bool storeRefuses = false;

    void ReleaseBearingTool() override { ++bearingReleases; }
    void HideBearingList() override { ++bearingListHidden; }
    // The argument is dropped; just the call is counted.
    void CloseBearingEntry(bool) override { ++entryClosed; }
    void RequestChartRepaint() override { ++repaints; }
    // Pixel y grows downwards, so latitude is subtracted: 10.6 E, 59.3 N lands on (600, 450).
    // Rounding instead of truncating keeps a tiny floating-point error from shifting the pixel by
    // one. A point outside the chart area still gets a pixel.
    std::optional<QPoint> GeoToScreen(const ce::GeoPoint& at) const override
    {
        return QPoint(int(std::lround(500 + (ce::geo::nrm2deg(at.lon) - 10.5) * kPxPerDeg)),
                      int(std::lround(500 - (ce::geo::nrm2deg(at.lat) - 59.25) * kPxPerDeg)));
    }
    // The inverse mapping: (600, 450) gives 10.6 E, 59.3 N. A position sent through both can move
    // by up to half a pixel, 0.0005 degrees.
    std::optional<ce::GeoPoint> ScreenToGeo(QPoint at) const override
    {
        return ce::geo::toGeoPoint(10.5 + (at.x() - 500) / kPxPerDeg, 59.25 - (at.y() - 500) / kPxPerDeg);
    }
    QPoint ChartCursorPoint() const override { return cursor; }
    QSize ChartAreaSize() const override { return {1000, 1000}; }
    // Dereferencing is valid because GeoToScreen here never returns an empty value.
    QPoint OwnShipScreenPoint() const override { return *GeoToScreen(own); }
    // Set independently of the pixel scale, where 500 pixels of latitude would be about 30 NM.
    double HalfScreenHeightNm() const override { return halfScreenNm; }
    // Separate from cog, with 30 against 45 by default, so a result shows which of the two was
    // used.
    double OwnShipCourse() const override { return course; }
    RadarPoint SelectedRadar() const override { return radar; }
    // With storeRefuses set, nothing is recorded and the caller gets no position; otherwise the
    // fix comes back unchanged.
    std::optional<ce::GeoPoint> StartDeadReckoningFromFix(const ce::GeoPoint& fix) override
    {
        if (storeRefuses) return std::nullopt;
        fixes.push_back(fix);
        return fix;
    }
};


}  // namespace korvan::navtools::test
