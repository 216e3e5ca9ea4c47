/*
 * Answers the bearing list's questions from public fields that a test sets beforehand, and keeps
 * the list's requests in other fields for the test to check afterwards. Positions and pixels are
 * converted by At and GeoToScreen, which undo each other up to rounding to whole pixels. Tests can
 * therefore state places as pixels and compare results as pixels.
 */
#pragma once
// A main window for the bearing list's tests: a flat chart of 100 pixels per nautical mile
// (60 pixels per minute of latitude, longitude scaled at the centre's latitude) around a centre
// at pixel (500, 500), and a record of what the list asked for.

#include <cmath>
#include <string>
#include <vector>

#include "navtools/brglist/BrgListNeeds.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::navtools::brglist::test {

// The chart conversions give a value for any input, so the case of a point without a screen
// position does not arise here.
class FakeWindowForBrgList final : public MainWindowForBrgList {
public:
    static constexpr double kPixelsPerNm = 100.0;
    static constexpr double kCentreLatDeg = 59.0, kCentreLonDeg = 10.0;
    static constexpr int kCentrePx = 500;

    // Screen y grows downwards, hence the minus. At(500, 300) is 200 pixels up, 2 minutes of
    // latitude north of the centre.
    static ce::GeoPoint At(double xPx, double yPx)
    {
        const double lat = kCentreLatDeg - (yPx - kCentrePx) / kPixelsPerNm / 60.0;
        // At 59 degrees north a minute of longitude is about 0.515 of a minute of latitude, so 100
        // pixels to the right are about 1.94 minutes of longitude.
        const double lon = kCentreLonDeg + (xPx - kCentrePx) / kPixelsPerNm / 60.0 / std::cos(kCentreLatDeg * M_PI / 180.0);
        return ce::geo::toGeoPoint(lon, lat);
    }

    std::optional<QPoint> GeoToScreen(const ce::GeoPoint& at) const override
    {
        // This must keep the same scale and the same fixed cosine as At, or points would not
        // return to their pixels.
        const double x = kCentrePx + (ce::geo::nrm2deg(at.lon) - kCentreLonDeg) * 60.0 * kPixelsPerNm *
                                         std::cos(kCentreLatDeg * M_PI / 180.0);
        const double y = kCentrePx - (ce::geo::nrm2deg(at.lat) - kCentreLatDeg) * 60.0 * kPixelsPerNm;
        return QPoint(int(std::lround(x)), int(std::lround(y)));
    }
    std::optional<ce::GeoPoint> ScreenToGeo(QPoint at) const override { return At(at.x(), at.y()); }

    std::optional<ce::GeoPoint> OwnShipPosition() const override { return ownShipKnown ? std::optional(ownShip) : std::nullopt; }
    // This and the course over ground share one field, so a test cannot set them apart.
    double DeadReckoningCourseDeg() const override { return course; }
    double SpeedOverGroundKnots() const override { return speed; }
    double CourseOverGroundDeg() const override { return course; }
    ObservedBearingReading ObservedBearing() const override { return observed; }
    RadarCursorReading RadarCursor() const override { return radar; }
    ce::GeoPoint ChartCursorPosition() const override { return cursor; }
    QPoint ChartCursorPoint() const override { return GeoToScreen(cursor).value_or(QPoint()); }
    double ChartPixelsPerNm() const override { return kPixelsPerNm; }
    int ScreenHeight() const override { return 1000; }
    std::optional<LightNearClick> LightNear(QPoint click) const override
    {
        // The catch area is a square: less than 20 pixels off on both axes. The answer carries the
        // light's own position, not the clicked one, which lets a test see the snapping.
        if (light && std::abs(click.x() - light->x()) < 20 && std::abs(click.y() - light->y()) < 20)
            return LightNearClick{ScreenToGeo(*light).value(), lightText};
        return std::nullopt;
    }
    void RequestChartRepaint() override { ++repaints; }
    EnteredBearingLine EnteredBearing() const override { return entered; }
    bool BearingToolOn() const override { return bearingTool; }
    void SwitchBearingToolOff() override { bearingTool = false; }
    void OpenBearingEntry() override { calls.push_back("open entry"); }
    void CloseBearingEntry() override { calls.push_back("close entry"); }
    void HideLinesOfPositionPage() override {}
    int MainWindowHeight() const override { return 1024; }
    void StoreEstimatedPosition(const EstimatedPosition& ep) override { stored.push_back(ep); }
    void DeadReckoningLogChanged() override { calls.push_back("log changed"); }
    void SendProprietarySentences(const std::vector<std::string>& message) override { sent.push_back(message); }
    void ShowPrintText(const std::filesystem::path& file) override { printed = file; }

    // Own ship starts at the chart's centre and the cursor 2 NM north of it.
    ce::GeoPoint ownShip = At(500, 500), cursor = At(500, 300);
    bool ownShipKnown = true;
    double course = 0.0, speed = 0.0;
    ObservedBearingReading observed;
    RadarCursorReading radar;
    EnteredBearingLine entered;
    std::optional<QPoint> light;
    std::string lightText;
    bool bearingTool = false;
    int repaints = 0;
    // Kept in the order of the calls, so a test can ask for the last one.
    std::vector<std::string> calls;
    std::vector<EstimatedPosition> stored;
    std::vector<std::vector<std::string>> sent;
    std::filesystem::path printed;
};

}  // namespace korvan::navtools::brglist::test
