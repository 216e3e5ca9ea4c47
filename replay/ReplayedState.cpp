/*
 * Writes replayed records into global program state: own ship into the first position sensor,
 * OwnShipSensors and TargetInputs, targets into the target store through StoreTargetSentence.
 * Within a minute the own-ship record must be applied first, because radar targets are turned into
 * distance and bearing from TargetInputs.OwnPosition. Between records, DeadReckonReplayed moves
 * the positions on, and KeepReplayedSensorsValid has to be called again before its 3-second
 * timeouts run out.
 */
#include "replay/ReplayedState.h"

#include <cmath>

#include "core/helpers/Geometry.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/TargetLinks.h"

namespace korvan::replay {

namespace {

constexpr double kSecondsPerHour = 3600.0;
constexpr uint8_t kRotNotAvailable = 0x80;
constexpr uint8_t kNoTimeStamp = 61;

double Tenths(uint16_t value) { return value * 0.1; }

sentences::PositionSensor& ReplayedSensor() { return sentences::PositionSensors[0]; }

}  // namespace

void KeepReplayedSensorsValid()
{
    sentences::SetSensorTimeout(sentences::kTimeoutPosition1, kReplayedSensorSeconds);
    sentences::SetSensorTimeout(sentences::kTimeoutCogSog1, kReplayedSensorSeconds);
    // A heading of 0 with a course apart from it is no heading: own ship is drawn along its course.
    const sentences::OwnShipSensorState& own = sentences::OwnShipSensors;
    // Heading 0 with course 0.4 gives 4 tenths, within the limit of 5, and counts as a heading;
    // with course 90 it gives 900 and the timeout is set to 0.
    const bool heading = own.heading != 0.0f ||
                         std::abs(ReplayedSensor().courseOverGround - own.heading) * 10.0f <= kRecordedHeadingKeptWithinTenths;
    sentences::SetSensorTimeout(sentences::kTimeoutHeading1, heading ? kReplayedSensorSeconds : 0);
}

void ApplyOwnShipRecord(const ReplayRecord& record)
{
    sentences::PositionSensor& sensor = ReplayedSensor();
    const ce::GeoPoint at{record.Lon, record.Lat};
    // Taken before the position is overwritten; positionUnchanged below compares against the old
    // one.
    sensor.previousPosition = sensor.position;
    sensor.position = at;
    sensor.positionUnchanged = sensor.previousPosition == at;
    sensor.speedOverGround = float(Tenths(record.Value1));
    sensor.courseOverGround = float(Tenths(record.Value2));
    sensor.quality = kReplayedFixQuality;
    sensor.modeLetter = ' ';
    sensor.courseReference = sensor.speedReference = 'P';
    sentences::OwnShipSensorState& own = sentences::OwnShipSensors;
    own.heading = own.headingForCalculations = float(Tenths(record.Value3));
    // Comes after course and heading are set, since it reads both to decide whether the heading
    // counts.
    KeepReplayedSensorsValid();
    // Targets of the same minute are measured from here (the antenna offsets come back with
    // the next own-ship update).
    sentences::TargetInputsState& inputs = sentences::TargetInputs;
    inputs.OwnPosition = inputs.RadarAPosition = inputs.RadarBPosition = at;
    inputs.sensorPositionValid = true;
}

// The report carries distance and bearing instead of a position, so `own` has to be the position
// the store measures from; StoreTargetRecord passes TargetInputs.OwnPosition for that reason.
sentences::TargetSentence RadarTargetReport(const ReplayRecord& record, const ce::GeoPoint& own)
{
    sentences::TargetSentence report;
    report.targetId = int32_t(record.RecordTag);
    double distanceNm = 0.0, bearingDeg = 0.0;
    // The store places the target from own ship along this bearing by the same geodesic.
    core::GeodesicDistBrg(distanceNm, bearingDeg, own, ce::GeoPoint{record.Lon, record.Lat});
    report.distance = float(distanceNm);
    report.bearing = float(bearingDeg);
    report.bearingReference = 'T';
    report.motionReference = 'T';
    report.speed = float(Tenths(record.Value1));
    report.course = float(Tenths(record.Value2));
    report.status = 'T';
    report.name.clear();
    report.referenceTarget = false;
    report.acquisitionType = 'N';
    return report;
}

sentences::AisReport AisTargetReport(const ReplayRecord& record)
{
    const ReplayedAisHeading heading = AisHeadingOfCode(record.Value3);
    sentences::AisReport report{};
    report.Mmsi = record.RecordTag;
    report.Repeat = 0;
    report.PosFlags = 0;
    report.AisLon = report.AisLat = 0;
    report.AisPos = {record.Lon, record.Lat};
    report.SogTenths = record.Value1;
    report.CogTenths = record.Value2;
    // 0x80 becomes -128 in the signed field.
    report.Rot = int8_t(kRotNotAvailable);
    report.TimeStamp = kNoTimeStamp;
    report.SourceFlags = ' ';
    report.NavStatus = heading.navStatus;
    report.StationType = heading.reportClass;
    report.Heading = heading.headingTenths;
    return report;
}

int StoreTargetRecord(const ReplayRecord& record)
{
    // Cleared first, so that a slot left by an earlier store is not returned for this record.
    sentences::LastStoredSlot = -1;
    int32_t stored = 0;
    if (KindOf(record.RecordTag) == ReplayRecordKind::RadarTarget) {
        sentences::TargetSentence report = RadarTargetReport(record, sentences::TargetInputs.OwnPosition);
        stored = sentences::StoreTargetSentence(sentences::kStoreRadar, report);
    } else {
        // Everything but a radar target lands here, own-ship, chart and offset records too, so
        // callers must pass target records only.
        sentences::AisRecords ais;
        ais.report = AisTargetReport(record);
        sentences::TargetSentence& sentence = sentences::CurrentTargetSentence;
        sentence.targetId = int32_t(record.RecordTag);
        sentence.status = 'T';
        stored = sentences::StoreTargetSentence(sentences::kStoreAisReport, sentence, ais);
    }
    return stored == sentences::kTargetStored ? sentences::LastStoredSlot : -1;
}

void DeadReckonReplayed(double seconds)
{
    const auto moved = [seconds](ce::GeoPoint from, double courseDeg, double knots) {
        ce::GeoPoint to = from;
        // Knots times hours is nautical miles: 12 knots for 60 seconds is 0.2.
        ce::geo::RL_DirPosComputation(from, to, ce::geo::deg2rad(courseDeg), knots * seconds / kSecondsPerHour);
        return to;
    };
    sentences::PositionSensor& sensor = ReplayedSensor();
    if (sensor.speedOverGround > 0.0f) sensor.position = moved(sensor.position, sensor.courseOverGround, sensor.speedOverGround);
    for (int s = 0; s < sentences::kTargetSlots; ++s) {
        sentences::Arpa_typ& t = sentences::TargetTable[size_t(s)];
        // The negated comparisons also skip a NaN speed or course; Number -1 marks a free slot.
        if (t.Number == -1 || !(t.Sog < sentences::kNotAvailable) || !(t.Cog < sentences::kNotAvailable)) continue;
        // Both positions are written because the next call starts from ReportedPos; without that,
        // repeated calls would not add up.
        t.ReportedPos = t.Pos = moved(t.ReportedPos, t.Cog, t.Sog);
    }
}

}  // namespace korvan::replay
