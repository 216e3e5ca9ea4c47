#pragma once
// The own-ship update of the main loop, about once a second: it chooses the position and
// COG/SOG sources from the valid sensors, takes the own position, course and speed from them
// (with the operator's position offsets), dead-reckons the position while no sensor gives one
// and runs the sensor records on between their fixes, fills the own-ship panel with the
// fixing system of the source, places the display and reference points of the source in use
// and of the second source, places own ship on the chart views, gives the target store own
// position and the two radar antenna positions its targets are measured from, and derives set
// and drift for the drift compass. Also the mariner danger look-ahead.
// Main thread only.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "mainwindow/loop/MainTickNeeds.h"
#include "mainwindow/ownship/EmergencyPositionSource.h"
#include "mainwindow/ownship/OwnShipPoints.h"
#include "mainwindow/ownship/SetAndDrift.h"
#include "mainwindow/ownship/SourceSelection.h"
#include "overlay/movement/PositionSources.h"

namespace korvan::mainwindow::loop {

// The texts of the own-ship panel; each goes to its label and the label's twin.
enum class OwnShipText : int {
    Course,           // txCOG, txCOGX
    Speed,            // txSOG, txSOGX
    CourseReference,  // txCOGref, txCOGrefX
    SpeedReference,   // txSOGref
    Heading,          // txHDT, txHDTX
    WaterSpeed,       // txSTW, txSTWX
    Latitude,         // txLat
    Longitude,        // txLon
    FixingSystem,     // txGPS
    DriftSpeed,       // txDriftSpd
    DriftDirection,   // txDriftDir
    Satellites,       // txSats (emptied while no receiver fixes the position)
    Count,
};

// The position fixing system of own ship's position: the talker of the position sensor in use
// (GNSS named by its quality), dead reckoning, the replay, or none.
enum FixingSystem : int {
    kFixNone = 0,
    kFixGnss = 1,
    kFixLoranC = 2,
    kFixEcs = 3,
    kFixEcdis = 4,
    kFixGlonass = 5,
    kFixGnssCombined = 6,
    kFixIntegratedNavigation = 7,
    kFixIntegratedInstrumentation = 8,
    kFixPositionSensor = 9,
    kFixAis = 10,
    kFixDeadReckoning = 11,
    kFixReplay = 12,
    kFixStl = 13,
    kFixUnknown = 14,  // and above: "---"
};

// The txGPS text of a fixing system; GNSS by its quality indicator.
const char* FixingSystemText(int system, int quality);

// Which own-ship controls can be used.
struct OwnShipControls {
    bool follow = false;    // AutoBtn, AutoBtn2: a position fixing system is set
    bool position = false;  // txLat, txLon: position 1 or 2 reports (time-out 0 or more)
    bool course = false;    // txCOG, txCOGX, txSOG, txSOGX: COG/SOG 1 or 2 valid
    bool heading = false;   // txHDT, txHDTX: a heading is valid
    bool secondHeading = false;  // txHDG2, txHDG2X shown: heading 1 lost (-1), heading 2 valid
    bool eventMark = false; // EventMarkBtn, EventMarkBtn2: SOG at least 0.2 kn
    bool westLongitude = false;  // txLon stands 7 pixels further right while it shows a west longitude
};

// Where the update shows and draws own ship.
class OwnShipDisplay {
public:
    virtual ~OwnShipDisplay() = default;
    virtual void ShowOwnShipText(OwnShipText which, std::string_view text) = 0;
    virtual void EnableOwnShipControls(const OwnShipControls& enabled) = 0;
    // Own ship on the main and overview views at its reference point, its vector starting on
    // `turn`; `known` false clears it.
    virtual void PlaceOwnShip(bool known, ChartPosition reference, const TurnVector& turn, double sogKnots) = 0;
    // Targets are shown (the AIS display or a radar target button on): they are moved on.
    virtual bool TargetsShown() const = 0;
    // The display monitor's brightness changed since the last update: its calibration is checked.
    virtual void MonitorBrightnessChanged() = 0;
    // The drift compass: drift in its centre, the heading and the set on its pointers.
    virtual void ShowSetAndDrift(double driftKnots, double setDeg, double headingDeg) = 0;
    // A recorded voyage is replayed: the replayed position is the only source and nothing is
    // dead-reckoned here.
    virtual bool ReplayActive() const = 0;
    // The operator's offsets of the own position (degrees, north and east positive) while the
    // offset panel shows; 0, 0 otherwise.
    virtual ChartPosition PositionOffset() const = 0;
};

// The anti-grounding check's choices and the mariner objects' danger test.
class MarinerDangerCheck {
public:
    virtual ~MarinerDangerCheck() = default;
    // Check time (seconds, " 0.1 sec." counts 0.1) and check width (NM) chosen for the
    // anti-grounding check.
    virtual double CheckTimeSeconds() const = 0;
    virtual double CheckWidthNm() const = 0;
    // True when the quadrilateral of the four corners crosses a mariner danger object.
    virtual bool CrossesMarinerDanger(const double (&latDeg)[4], const double (&lonDeg)[4]) = 0;
};

struct OwnShipState {
    bool known = false;
    double latitudeDeg = 90.0;  // 90 or more: no position
    double longitudeDeg = 0.0;
    float courseDeg = 0.0f;     // COG in use, 0..360
    float speedKnots = 0.0f;    // SOG in use
    float secondCourseDeg = 0.0f;   // COG and SOG of the second course source; 0 without one
    float secondSpeedKnots = 0.0f;
    float headingDeg = 0.0f;
    float waterSpeedKnots = 0.0f;
    SourcePair position;
    SourcePair course;
    SourcePair lastPosition{-2, -2};
    int fixingSystem = kFixNone;
    bool continuousSource = true;   // cleared while the position is dead-reckoned
    bool longLatency = false;       // the sensor in use repeated its fix: its point is shown 1.5 s ahead
    // The dead-reckoning record: its origin follows the sensor in use, it runs on from there
    // along COG by SOG while it is the source.
    bool deadReckoningSet = false;
    ChartPosition deadReckoning;
    // Where the last run's track ended, held from the start until the first position of a
    // sensor (or dead reckoning) replaces it: own ship stands there, but not as a fix (not
    // known, fixing system none), so it is neither drawn nor shown nor sent as own position.
    bool startPositionHeld = false;
    ChartPosition startPosition;
    double displayCourseDeg = 0.0;  // heading while one is valid, else COG
    ChartPosition sensorPoint;      // the fix in use as shown (advanced for the display's latency)
    ChartPosition referencePoint;   // the ship's reference point: the sensor point less its antenna offset
    ChartPosition secondSensorPoint;      // the second source's fix as shown (the first's without one)
    ChartPosition secondReferencePoint;   // the ship's reference point after the second source
    // The position of the source in use as the four sentence fields "ddmm.mmm,N,dddmm.mmm,E";
    // ",,," without one.
    std::string ownPositionFields = ",,,";
    TurnVector turn;
    SetDrift setDrift;
    DriftRing driftRing;
    std::chrono::steady_clock::time_point lastUpdate{};
    bool updated = false;       // at least one update ran
    int32_t lastMonitorBrightness = 0;  // the display monitor's brightness at the last update
};

class OwnShipUpdate final : public OwnShipForMainTick {
public:
    OwnShipUpdate(OwnShipDisplay& display, MarinerDangerCheck& danger, EmergencyPositionSource& emergency)
        : display_(display), danger_(danger), emergency_(emergency)
    {
    }

    double OwnLatitudeDeg() const override;
    void MarinerDangerLookAhead() override;
    void UpdateOwnShip() override;
    // The update as of `now`: dead reckoning runs over the time since the last update (none
    // when `now` lies before it).
    void UpdateOwnShipAt(std::chrono::steady_clock::time_point now);
    double SpeedOverGroundKnots() const override { return state_.speedKnots; }

    const OwnShipState& State() const { return state_; }
    // The fix quality of the position in use (0 none, 1 GPS, 2 DGPS, ...): the position
    // sensor's or the GNSS monitor's; 0 under dead reckoning or without a source.
    int PositionQuality() const;
    void Reset()
    {
        state_ = OwnShipState{};
        sources_ = overlay::OwnShipSourceState{};
    }
    // Own ship's shared position, course and speed as the source selection of the last update
    // left them, with the heading and water speed it read.
    const overlay::OwnShipSourceState& Sources() const { return sources_; }
    overlay::OwnShipSourceState& Sources() { return sources_; }
    // Own ship's start position (degrees), not a fix: see OwnShipState::startPositionHeld.
    void TakeStartPosition(double latitudeDeg, double longitudeDeg);
    // Dead reckoning from the origin (degrees) along the course and speed given: own ship is
    // known from there and moves on along them while no position sensor delivers.
    void StartDeadReckoningAt(double latitudeDeg, double longitudeDeg, float courseDeg, float speedKnots);
    // Own ship's dead-reckoned position is forgotten until a position sensor delivers again.
    void StopDeadReckoning();
    // The course and speed in use go to 0 until a sensor delivers them again (a route
    // activated without a position).
    void ClearCourseAndSpeed()
    {
        state_.courseDeg = 0.0f;
        state_.speedKnots = 0.0f;
    }
    // The course and speed dead reckoning goes on along, from the operator's entries; nothing
    // while own ship is not dead-reckoned.
    void SteerDeadReckoning(float courseDeg, float speedKnots);

private:
    void SelectSources(bool replay);
    void TakePositionAndCourse(bool replay);
    void EnableControls();
    void ShowPanel();
    void UpdateSetAndDrift();
    void PlaceDisplayPoints();
    void PlaceOwnShip();
    void PlaceTargetOrigins();
    // Between fixes the sensor records and the running dead reckoning move along COG by SOG.
    void DeadReckonSources(double hours);
    ChartPosition SourcePosition(int source) const;

    OwnShipDisplay& display_;
    MarinerDangerCheck& danger_;
    EmergencyPositionSource& emergency_;
    OwnShipState state_;
    overlay::OwnShipSourceState sources_;
};

// The minimum look-ahead, one metre in nautical miles.
inline constexpr double kMinimumLookAheadNm = 0.0005399568;

}  // namespace korvan::mainwindow::loop
