#pragma once
// What the bearing list needs of the main window: own ship and the sensors' readings the new
// bearings start from, the chart cursor, the bearing tool's typed bearing, the radar cursor, the
// main chart view's conversions and scale, the lights near a click, the tools and windows it
// steps aside for, the estimated-position mark, the dead-reckoning log's readers, the sentence
// outputs and the text window. The program connects one implementation from its composition
// root; tests pass their own.

#include <QPoint>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "navtools/brglist/BearingEp.h"

namespace korvan::navtools::brglist {

// The bearing tool's line of a typed bearing: the far point on the reciprocal of the typed
// bearing and the chosen origin it looks at.
struct EnteredBearingLine {
    ce::GeoPoint farPoint{};
    ce::GeoPoint origin{};
};

// The radar cursor as the radar last sent it.
struct RadarCursorReading {
    ce::GeoPoint reference{};       // the radar antenna
    double bearingDeg = 0.0;        // true
    int32_t rangeHundredthsNm = 0;  // 0: no cursor
};

// The last observed bearing the sentence decoder took.
struct ObservedBearingReading {
    double bearingDeg = 0.0;  // true
    int32_t number = 0;
};

// A chart light shown near a click, with the description text placed at its position (empty
// when none).
struct LightNearClick {
    ce::GeoPoint position{};
    std::string description;
};

class MainWindowForBrgList : public ChartScreen {
public:
    // ---- Own ship and sensors ----
    // None while own ship's position is not known.
    virtual std::optional<ce::GeoPoint> OwnShipPosition() const = 0;
    virtual double DeadReckoningCourseDeg() const = 0;  // the heading used for calculations
    virtual double SpeedOverGroundKnots() const = 0;
    virtual double CourseOverGroundDeg() const = 0;
    virtual ObservedBearingReading ObservedBearing() const = 0;
    virtual RadarCursorReading RadarCursor() const = 0;

    // ---- Chart ----
    virtual ce::GeoPoint ChartCursorPosition() const = 0;
    virtual QPoint ChartCursorPoint() const = 0;   // chart pixels
    virtual double ChartPixelsPerNm() const = 0;
    virtual int ScreenHeight() const = 0;          // pixels
    virtual std::optional<LightNearClick> LightNear(QPoint click) const = 0;
    // The chart image is drawn again on the next pass (the bearings are part of it).
    virtual void RequestChartRepaint() = 0;

    // ---- Bearing tool and neighbouring windows ----
    virtual EnteredBearingLine EnteredBearing() const = 0;
    virtual bool BearingToolOn() const = 0;
    virtual void SwitchBearingToolOff() = 0;
    // Shown: the bearing entry box opens for a typed bearing when the bearing tool has a fixed
    // origin and the box is hidden. Hidden: the box closes unless a line of position being placed
    // in the calculations window waits for its second click.
    virtual void OpenBearingEntry() = 0;
    virtual void CloseBearingEntry() = 0;
    // The maritime calculations window on its lines-of-position page steps aside.
    virtual void HideLinesOfPositionPage() = 0;
    virtual int MainWindowHeight() const = 0;      // frame included

    // ---- Estimated position ----
    // The estimated-position mark with its time is stored at the position and kept in view.
    virtual void StoreEstimatedPosition(const EstimatedPosition& ep) = 0;
    // The day's dead-reckoning log was written to.
    virtual void DeadReckoningLogChanged() = 0;

    // ---- Outputs ----
    // Every sentence to each connected client of the sentence output server, then to the
    // proprietary sentences' serial port when one is set.
    virtual void SendProprietarySentences(const std::vector<std::string>& sentences) = 0;
    // The text window shows the print text, read-only, three heading lines per page.
    virtual void ShowPrintText(const std::filesystem::path& file) = 0;
};

}  // namespace korvan::navtools::brglist
