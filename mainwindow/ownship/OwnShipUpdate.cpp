#include "mainwindow/ownship/OwnShipUpdate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

#include "alerts/AlarmManager.h"
#include "core/helpers/Formatting.h"
#include "core/helpers/ShipOffsets.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "mainwindow/ownship/SourceRecords.h"
#include "overlay/movement/PositionSources.h"
#include "sentences/decoder/PositionSentences.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/monitor/MonitorCommands.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/TargetPasses.h"

namespace korvan::mainwindow::loop {

namespace {

constexpr double kSecondsPerHour = 3600.0;
constexpr int32_t kMarinerDangerKey = 1267;
constexpr float kEventMarkMinimumKnots = 0.2f;

bool Valid(int slot) { return core::SensorTimeouts[static_cast<size_t>(slot)] >= 1; }

// Under dead reckoning (source mode 2) a sensor whose time-out has just run down to 0 still
// serves as the second source.
bool ValidForSecond(int slot, int mode)
{
    return mode == 2 ? core::SensorTimeouts[static_cast<size_t>(slot)] >= 0 : Valid(slot);
}

// Quality indicator of a GNSS fix and its name.
constexpr std::array<std::pair<int, const char*>, 6> kQualityNames{{
    {1, "GPS"}, {2, "DGPS"}, {3, "PPS"}, {4, "RTK"}, {5, "FRTK"}, {9, "AIS"},
}};

// Reference letter of COG or SOG and its text.
struct ReferenceText {
    char letter;
    const char* course;
    const char* speed;
};
constexpr std::array<ReferenceText, 7> kReferenceTexts{{
    {'B', "(btm)", "(btm)"},
    {'D', "(HDG)", "(STW)"},
    {'M', "(man)", "(man)"},
    {'R', "(rdr)", "(rdr)"},
    {'W', "(wtr)", "(wtr)"},
    {'X', "(D.R.)", "(D.R.)"},
    {'P', "", ""},
}};

const ReferenceText* FindReference(char letter)
{
    for (const ReferenceText& entry : kReferenceTexts)
        if (entry.letter == letter) return &entry;
    return nullptr;
}

// The other fixing systems by their code.
constexpr std::array<const char*, kFixUnknown> kSystemNames{
    "none",   nullptr, "Loran C:", "Ecs:", "Ecdis:", "Glonass:", "GNSS:",
    "I. Nav:", "I. Inst:", "Pos:", "AIS", "D.R.", "Replay:", "STL:",
};

double UnitsToDegrees(int32_t units) { return ce::geo::nrm2deg(units); }

ChartPosition PositionOf(const ce::GeoPoint& p) { return {UnitsToDegrees(p.lat), UnitsToDegrees(p.lon)}; }

// The fixing system a position sensor reports: its talker (main talker table: 1 GP .. 10 AI).
// A fix that names no talker is taken as GNSS; a talker outside the position talkers is unknown.
int SystemOfSensor(const sentences::PositionSensor& sensor)
{
    const int talker = sensor.talker;
    if (talker == 0) return kFixGnss;
    if (talker >= kFixGnss && talker <= kFixAis) return talker;
    return kFixUnknown;
}

}  // namespace

const char* FixingSystemText(int system, int quality)
{
    if (system == kFixGnss) {
        for (const auto& [code, name] : kQualityNames)
            if (code == quality) return name;
        return "---";
    }
    if (system < 0 || system >= kFixUnknown) return "---";
    return kSystemNames[size_t(system)];
}

double OwnShipUpdate::OwnLatitudeDeg() const
{
    if (state_.known) return state_.latitudeDeg;
    // Before the first update the position of a valid sensor makes own ship known.
    for (int sensor = 0; sensor < 2; ++sensor)
        if (Valid(sentences::kTimeoutPosition1 + sensor))
            return UnitsToDegrees(sentences::PositionSensors[static_cast<size_t>(sensor)].position.lat);
    if (state_.startPositionHeld) return state_.startPosition.latitudeDeg;
    return 90.0;
}

void OwnShipUpdate::MarinerDangerLookAhead()
{
    double lengthNm = danger_.CheckTimeSeconds() * state_.speedKnots / kSecondsPerHour;
    if (lengthNm < kMinimumLookAheadNm) lengthNm = kMinimumLookAheadNm;
    const ce::GeoPoint own = ce::geo::toGeoPoint(state_.longitudeDeg, state_.latitudeDeg);
    const double course = ce::geo::deg2rad(state_.courseDeg);
    const double width = danger_.CheckWidthNm();
    double lat[4];
    double lon[4];
    for (int side = 0; side < 2; ++side) {
        ce::GeoPoint abeam{};
        ce::GeoPoint ahead{};
        const double across = course + (side == 0 ? -1.0 : 1.0) * std::numbers::pi / 2.0;
        ce::geo::DirPosComputation(own, abeam, across, width);
        ce::geo::DirPosComputation(abeam, ahead, course, lengthNm);
        // Corners in order round the quadrilateral: port abeam, port ahead, starboard ahead,
        // starboard abeam.
        const int near = side == 0 ? 0 : 3;
        const int far = side == 0 ? 1 : 2;
        lat[near] = UnitsToDegrees(abeam.lat);
        lon[near] = UnitsToDegrees(abeam.lon);
        lat[far] = UnitsToDegrees(ahead.lat);
        lon[far] = UnitsToDegrees(ahead.lon);
    }
    const bool crossing = danger_.CrossesMarinerDanger(lat, lon);
    alerts::AlarmManager* manager = alerts::TheAlarmManager;
    if (manager == nullptr) return;
    if (crossing) manager->RaiseAlert(kMarinerDangerKey, tagALARM_TYPES::AT_MARINERS_DANGER, "Mariners danger object");
    else manager->RectifyAlert(kMarinerDangerKey, tagALARM_TYPES::AT_MARINERS_DANGER);
}

void OwnShipUpdate::TakeStartPosition(double latitudeDeg, double longitudeDeg)
{
    state_.startPosition = {latitudeDeg, longitudeDeg};
    state_.startPositionHeld = true;
    state_.latitudeDeg = latitudeDeg;
    state_.longitudeDeg = longitudeDeg;
}

void OwnShipUpdate::StartDeadReckoningAt(double latitudeDeg, double longitudeDeg, float courseDeg, float speedKnots)
{
    state_.known = true;
    state_.latitudeDeg = latitudeDeg;
    state_.longitudeDeg = longitudeDeg;
    state_.deadReckoning = {latitudeDeg, longitudeDeg};
    state_.deadReckoningSet = true;
    state_.startPositionHeld = false;
    state_.courseDeg = courseDeg;
    state_.speedKnots = speedKnots;
    state_.fixingSystem = kFixDeadReckoning;
}

void OwnShipUpdate::SteerDeadReckoning(float courseDeg, float speedKnots)
{
    if (state_.fixingSystem != kFixDeadReckoning) return;
    state_.courseDeg = courseDeg;
    state_.speedKnots = speedKnots;
}

void OwnShipUpdate::StopDeadReckoning()
{
    if (state_.fixingSystem != kFixDeadReckoning) return;
    state_.known = false;
    state_.latitudeDeg = 90.0;
    state_.deadReckoningSet = false;
    state_.fixingSystem = kFixNone;
}

void OwnShipUpdate::SelectSources(bool replay)
{
    if (replay) {
        // The replayed own ship comes in as position 1.
        state_.course = state_.position = {kSourceSensor1, kNoSource};
    } else {
        const int mode = core::PrimaryPositionSource;
        state_.course = SelectCourseSpeedSource(mode, ValidForSecond(sentences::kTimeoutCogSog1, mode),
                                                ValidForSecond(sentences::kTimeoutCogSog2, mode));
        state_.position = SelectPositionSource(mode, ValidForSecond(sentences::kTimeoutPosition1, mode),
                                               ValidForSecond(sentences::kTimeoutPosition2, mode),
                                               emergency_.EmergencyPositionInUse());
    }
    core::PositionSourceInUse = state_.position.source;
    core::SecondPositionSource = state_.position.second;
    if (!(state_.position == state_.lastPosition)) {
        core::ComputeShipOffsets();
        state_.lastPosition = state_.position;
    }
    // Dead reckoning starts from where the sensor in use (or the emergency position) is.
    const int source = state_.position.source;
    if (source == kSourceSensor1 || source == kSourceSensor2 || source == kSourceEmergency) {
        state_.deadReckoning = SourcePosition(source);
        state_.deadReckoningSet = true;
    }
}

int OwnShipUpdate::PositionQuality() const
{
    const int source = state_.position.source;
    if (source == kSourceSensor1 || source == kSourceSensor2)
        return sentences::PositionSensors[static_cast<size_t>(source)].quality;
    return source == kSourceEmergency ? emergency_.EmergencyQuality() : 0;
}

// The position of a source's record (sensor 1 or 2, the dead reckoning or the emergency position).
ChartPosition OwnShipUpdate::SourcePosition(int source) const
{
    if (source == kSourceSensor1 || source == kSourceSensor2)
        return PositionOf(sentences::PositionSensors[static_cast<size_t>(source)].position);
    if (source == kSourceDeadReckoning) return state_.deadReckoning;
    if (source == kSourceEmergency) return PositionOf(emergency_.EmergencyPosition());
    return {state_.latitudeDeg, state_.longitudeDeg};
}

// The sensor points advanced for the display's latency, and the ship's reference point
// after the antenna offset of each source.
void OwnShipUpdate::PlaceDisplayPoints()
{
    state_.displayCourseDeg = sources_.referenceHeading;
    const double course = state_.displayCourseDeg;
    const int source = state_.position.source;
    const int second = state_.position.second;
    const ChartPosition own{state_.latitudeDeg, state_.longitudeDeg};
    const ChartPosition secondFix = second >= kSourceSensor1 && second <= kSourceDeadReckoning
                                        ? ChartPosition{sources_.secondLatitudeDeg, sources_.secondLongitudeDeg}
                                        : own;
    state_.sensorPoint = SensorDisplayPoint(own, course, state_.speedKnots, state_.longLatency);
    state_.secondSensorPoint = SensorDisplayPoint(secondFix, course, state_.speedKnots, state_.longLatency);
    const auto antennaOf = [this](int s) {
        if (s == kSourceEmergency) return emergency_.EmergencyAntenna();
        return s >= 0 && s < int(core::PositionAntennaOffsets.size()) ? core::PositionAntennaOffsets[size_t(s)]
                                                                       : core::OffsetPair{};
    };
    state_.referencePoint = ReferencePoint(state_.sensorPoint, course, antennaOf(source));
    state_.secondReferencePoint = ReferencePoint(state_.secondSensorPoint, course, antennaOf(second));
}

// Own ship on the views at its reference point.
void OwnShipUpdate::PlaceOwnShip()
{
    state_.turn = TurnVectorFor(core::SettingsBlock.curved_vector != 0, sentences::OwnShipSensors.rateOfTurn,
                                danger_.CheckTimeSeconds(), state_.displayCourseDeg, state_.courseDeg);
    display_.PlaceOwnShip(state_.known, state_.referencePoint, state_.turn, state_.speedKnots);
}

// The target store measures AIS targets from the position in use and radar targets from the
// radar antennas, placed from it along the display course + the antenna's angle by the
// rhumb line; it turns relative radar vectors into true ones with the course and speed in
// use. The origins do not change while own ship is not known.
void OwnShipUpdate::PlaceTargetOrigins()
{
    sentences::TargetInputsState& inputs = sentences::TargetInputs;
    inputs.courseInUseDeg = state_.courseDeg;
    inputs.speedInUseKnots = state_.speedKnots;
    if (!state_.known) return;
    const ce::GeoPoint own = ce::geo::toGeoPoint(state_.longitudeDeg, state_.latitudeDeg);
    const auto antenna = [&](core::OffsetPair offset) {
        ce::GeoPoint at = own;
        if (offset.distanceNm > 0.0f)
            ce::geo::RL_DirPosComputation(own, at, ce::geo::deg2rad(state_.displayCourseDeg) + offset.angleRad,
                                          offset.distanceNm);
        return at;
    };
    inputs.OwnPosition = own;
    inputs.RadarAPosition = antenna(core::ShipReferenceOffsets.radarA);
    inputs.RadarBPosition = antenna(core::ShipReferenceOffsets.radarB);
}

void OwnShipUpdate::TakePositionAndCourse(bool replay)
{
    // The sources as their records: dead reckoning runs on from its origin; before it has one
    // its record holds where own ship stands (the last run's track end until the first fix, not
    // a fix), so that choosing it leaves own ship there.
    overlay::PositionSourceRecords records{};
    for (size_t sensor = 0; sensor < sentences::PositionSensors.size(); ++sensor) {
        const sentences::PositionSensor& record = sentences::PositionSensors[sensor];
        records[sensor] = SensorRecord(record, uint16_t(replay ? kFixReplay : SystemOfSensor(record)));
    }
    const ChartPosition reckoned = state_.deadReckoningSet    ? state_.deadReckoning
                                   : state_.startPositionHeld ? state_.startPosition
                                                              : ChartPosition{state_.latitudeDeg, state_.longitudeDeg};
    records[overlay::kDeadReckoningRecord] =
        DeadReckoningRecord(ce::geo::toGeoPoint(reckoned.longitudeDeg, reckoned.latitudeDeg), state_.deadReckoningSet,
                            state_.courseDeg, state_.speedKnots);
    overlay::SecureSyncPosition monitor;
    monitor.position = emergency_.EmergencyPosition();
    monitor.systemType = kFixGnss;
    monitor.fixQuality = uint8_t(std::max(0, emergency_.EmergencyQuality()));

    // Own ship's shared state as the last pass and the operator's entries left it, with the
    // heading and water speed of this pass.
    overlay::OwnShipSourceState& own = sources_;
    own.courseOverGround = state_.courseDeg;
    own.speedOverGround = state_.speedKnots;
    own.secondCourse = state_.secondCourseDeg;
    own.secondSpeed = state_.secondSpeedKnots;
    own.heading = sentences::OwnShipSensors.heading;
    own.speedThroughWater = sentences::OwnShipSensors.speedThroughWater;
    own.headingSource = Valid(sentences::kTimeoutHeading1) || Valid(sentences::kTimeoutHeading2) ? 1 : 0;
    own.waterSpeedSource = Valid(sentences::kTimeoutSpeedLog) ? 1 : 0;
    overlay::SelectPositionSource(records, monitor, own, state_.position.source, state_.position.second);
    overlay::SelectCourseSpeedSource(records, own, state_.course.source, state_.course.second);

    state_.latitudeDeg = own.latitudeDeg;
    state_.longitudeDeg = own.longitudeDeg;
    state_.fixingSystem = own.systemType;
    state_.longLatency = own.positionUnchanged;
    state_.courseDeg = own.courseOverGround;
    state_.speedKnots = own.speedOverGround;
    state_.secondCourseDeg = own.secondCourse;
    state_.secondSpeedKnots = own.secondSpeed;
    state_.headingDeg = own.heading;
    state_.waterSpeedKnots = own.speedThroughWater;
    // The heading the calculations use (true wind, relative bearings of radar targets and
    // received bearings, the output): HDT and THS set it as they come; from any other heading
    // sensor (VHW, OSD) it takes the heading in use here. Without a heading it keeps the last.
    if (own.headingSource != 0) sentences::OwnShipSensors.headingForCalculations = own.heading;
    // The first position of a sensor replaces the start position for good.
    const int position = state_.position.source;
    if (position == kSourceSensor1 || position == kSourceSensor2 || position == kSourceEmergency)
        state_.startPositionHeld = false;
}

void OwnShipUpdate::DeadReckonSources(double hours)
{
    if (hours <= 0.0) return;
    const double course = ce::geo::deg2rad(state_.courseDeg);
    const double distance = state_.speedKnots * hours;
    for (sentences::PositionSensor& sensor : sentences::PositionSensors) {
        if (sensor.position == ce::GeoPoint{}) continue;  // never had a fix
        ce::GeoPoint moved{};
        ce::geo::RL_DirPosComputation(sensor.position, moved, course, distance);
        sensor.position = moved;
    }
    const int source = state_.position.source;
    if (source == kSourceDeadReckoning && state_.deadReckoningSet) {
        ce::GeoPoint moved{};
        const ChartPosition& dr = state_.deadReckoning;
        ce::geo::RL_DirPosComputation(ce::geo::toGeoPoint(dr.longitudeDeg, dr.latitudeDeg), moved, course, distance);
        state_.deadReckoning = PositionOf(moved);
    }
    if (const ce::GeoPoint emergency = emergency_.EmergencyPosition(); emergency != ce::GeoPoint{}) {
        ce::GeoPoint moved{};
        ce::geo::RL_DirPosComputation(emergency, moved, course, distance);
        emergency_.MoveEmergencyPosition(moved);
    }
    state_.ownPositionFields.clear();
    if (source >= kSourceSensor1 && source <= kSourceEmergency && state_.fixingSystem != kFixNone) {
        const ChartPosition at = SourcePosition(source);
        const ce::GeoPoint units = ce::geo::toGeoPoint(at.longitudeDeg, at.latitudeDeg);
        state_.ownPositionFields = core::FormatNmeaLatLon(units.lon, units.lat);
        // Between fixes the position sentences carry the reckoned record of the sensor in use,
        // not its last fix (the next accepted fix writes the text afresh).
        if (source == kSourceSensor1 || source == kSourceSensor2) sentences::primaryPositionText = state_.ownPositionFields;
    }
    if (state_.ownPositionFields.empty()) state_.ownPositionFields = ",,,";
}

void OwnShipUpdate::ShowPanel()
{
    char text[48];
    std::snprintf(text, sizeof text, "%05.1f \xC2\xB0", core::ShownBearingDeg(state_.courseDeg));
    display_.ShowOwnShipText(OwnShipText::Course, text);
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(state_.speedKnots));
    display_.ShowOwnShipText(OwnShipText::Speed, text);

    // Without a sensor's course the course is the reckoned one, unless own ship has no position
    // at all (the start position is no fix): then nothing names its reference.
    // COG and SOG each name their own reference (OSD gives them apart).
    const int course = state_.course.source;
    const bool sensorCourse = course == kSourceSensor1 || course == kSourceSensor2;
    const auto letterOf = [&](char sensorLetter) {
        return sensorCourse ? sensorLetter : state_.fixingSystem != kFixNone ? 'X' : ' ';
    };
    const sentences::PositionSensor* sensorOfCourse =
        sensorCourse ? &sentences::PositionSensors[static_cast<size_t>(course)] : nullptr;
    const ReferenceText* courseReference = FindReference(letterOf(sensorOfCourse ? sensorOfCourse->courseReference : ' '));
    const ReferenceText* speedReference = FindReference(letterOf(sensorOfCourse ? sensorOfCourse->speedReference : ' '));
    const bool secondInUse = core::SensorTimeouts[sentences::kTimeoutCogSog1] == -1 && Valid(sentences::kTimeoutCogSog2);
    display_.ShowOwnShipText(OwnShipText::CourseReference,
                             secondInUse ? "2" : courseReference ? courseReference->course : "---");
    display_.ShowOwnShipText(OwnShipText::SpeedReference,
                             secondInUse ? "2" : speedReference ? speedReference->speed : "---");

    if (Valid(sentences::kTimeoutHeading1) || Valid(sentences::kTimeoutHeading2))
        std::snprintf(text, sizeof text, "%05.1f \xC2\xB0", core::ShownBearingDeg(state_.headingDeg));
    else
        std::snprintf(text, sizeof text, "---    ");
    display_.ShowOwnShipText(OwnShipText::Heading, text);
    if (Valid(sentences::kTimeoutSpeedLog))
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(state_.waterSpeedKnots));
    else
        std::snprintf(text, sizeof text, "---");
    display_.ShowOwnShipText(OwnShipText::WaterSpeed, text);

    const int sensor = state_.position.source == kSourceSensor2 ? 1 : 0;
    const int system = state_.fixingSystem;
    state_.continuousSource = system != kFixDeadReckoning;
    const int quality = state_.position.source == kSourceEmergency ? emergency_.EmergencyQuality()
                                                                   : sentences::PositionSensors[static_cast<size_t>(sensor)].quality;
    display_.ShowOwnShipText(OwnShipText::FixingSystem, FixingSystemText(system, quality));
    if (system == kFixDeadReckoning || system == kFixReplay || system == kFixStl)
        display_.ShowOwnShipText(OwnShipText::Satellites, "");
    if (system != kFixNone) {
        const auto units = [](double deg) { return static_cast<int32_t>(std::lround(deg * core::kLatLonUnitsPerDegree)); };
        const ChartPosition& at = state_.referencePoint;
        display_.ShowOwnShipText(OwnShipText::Latitude, core::FormatLatLon(units(at.latitudeDeg), false));
        display_.ShowOwnShipText(OwnShipText::Longitude, core::FormatLatLon(units(at.longitudeDeg), true));
    } else {
        display_.ShowOwnShipText(OwnShipText::Latitude, "---    ");
        display_.ShowOwnShipText(OwnShipText::Longitude, "---    ");
    }
}

void OwnShipUpdate::EnableControls()
{
    const auto reports = [](int slot) { return core::SensorTimeouts[static_cast<size_t>(slot)] >= 0; };
    OwnShipControls enabled;
    enabled.follow = state_.fixingSystem != kFixNone;
    enabled.position = reports(sentences::kTimeoutPosition1) || reports(sentences::kTimeoutPosition2);
    enabled.course = Valid(sentences::kTimeoutCogSog1) || Valid(sentences::kTimeoutCogSog2);
    enabled.heading = Valid(sentences::kTimeoutHeading1) || Valid(sentences::kTimeoutHeading2);
    enabled.secondHeading = core::SensorTimeouts[sentences::kTimeoutHeading1] == -1 && Valid(sentences::kTimeoutHeading2);
    enabled.eventMark = state_.speedKnots >= kEventMarkMinimumKnots;
    enabled.westLongitude = state_.fixingSystem != kFixNone && state_.longitudeDeg < 0.0;
    display_.EnableOwnShipControls(enabled);
}

void OwnShipUpdate::UpdateSetAndDrift()
{
    if (Valid(sentences::kTimeoutCurrent)) {
        state_.setDrift = {sentences::OwnShipSensors.driftSpeed, sentences::OwnShipSensors.setTrue};
    } else {
        state_.setDrift = ComputeSetAndDrift(state_.driftRing, state_.headingDeg, state_.waterSpeedKnots,
                                             state_.courseDeg, state_.speedKnots);
    }
    display_.ShowSetAndDrift(state_.setDrift.driftKnots, state_.setDrift.setDeg, state_.headingDeg);
    char text[24];
    std::snprintf(text, sizeof text, "%.1f", state_.setDrift.driftKnots);
    display_.ShowOwnShipText(OwnShipText::DriftSpeed, text);
    std::snprintf(text, sizeof text, "%03.0f\xC2\xB0", state_.setDrift.setDeg);
    display_.ShowOwnShipText(OwnShipText::DriftDirection, text);
}

void OwnShipUpdate::UpdateOwnShip() { UpdateOwnShipAt(std::chrono::steady_clock::now()); }

void OwnShipUpdate::UpdateOwnShipAt(std::chrono::steady_clock::time_point now)
{
    const double hours = state_.updated ? std::max(0.0, std::chrono::duration<double>(now - state_.lastUpdate).count()) / kSecondsPerHour
                                        : 1.0 / kSecondsPerHour;
    const bool replay = display_.ReplayActive();
    SelectSources(replay);
    TakePositionAndCourse(replay);
    state_.known = state_.fixingSystem != kFixNone;
    if (state_.known) {
        const ChartPosition offset = display_.PositionOffset();
        state_.latitudeDeg += offset.latitudeDeg;
        state_.longitudeDeg += offset.longitudeDeg;
    }
    EnableControls();
    PlaceDisplayPoints();
    ShowPanel();
    PlaceOwnShip();
    PlaceTargetOrigins();
    // Targets reported within the last 12 s move on to where they are now.
    if (display_.TargetsShown()) sentences::DeadReckonTargets();
    if (!replay) DeadReckonSources(hours);
    UpdateSetAndDrift();
    state_.lastUpdate = now;
    state_.updated = true;
    if (sentences::Monitor.backlightValue != state_.lastMonitorBrightness) {
        state_.lastMonitorBrightness = sentences::Monitor.backlightValue;
        display_.MonitorBrightnessChanged();
    }
}

}  // namespace korvan::mainwindow::loop
