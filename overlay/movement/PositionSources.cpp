/*
 * Copies the chosen position, course and speed sources into own ship's state and keeps the
 * dead-reckoning record that can itself be chosen as a source. The selectors read a record by
 * index, take -1 as no source and leave values alone for an index they do not handle. For dead
 * reckoning, SetDeadReckoningOrigin fills the record with a start point, course, speed and
 * letters; StartDeadReckoning then reads those letters to decide what the panel shows, so the
 * origin has to be set first.
 */
#include "overlay/movement/PositionSources.h"

#include <cstring>

#include "outside/chartengine/geo/Units.h"

namespace korvan::overlay {

namespace {

// The dead-reckoning record is the last valid index, so it can be selected like any other record.
bool IsRecord(int index) { return index >= 0 && index <= kDeadReckoningRecord; }

}  // namespace

void ClearPositionSources(PositionSourceRecords& records)
{
    std::memset(records.data(), 0, sizeof records);
    // Must follow the memset, because the 0 it leaves is itself a valid record index, while -1
    // means no source.
    records[kDeadReckoningRecord].originSource = -1;
}

void SelectPositionSource(const PositionSourceRecords& records, const SecureSyncPosition& monitor, OwnShipSourceState& own,
                          int primary, int secondary)
{
    // Generic in the source type, as the monitor and the records are different structs with
    // like-named fields. The unchanged flag is passed apart because a record stores it as a
    // number.
    auto take = [&own](const ce::GeoPoint& p, const auto& source, bool unchanged) {
        own.longitudeDeg = ce::geo::nrm2deg(p.lon);
        own.latitudeDeg = ce::geo::nrm2deg(p.lat);
        own.fixQuality = source.fixQuality;
        own.systemType = source.systemType;
        own.satellites = source.satellites;
        own.hdop = float(source.hdop);
        own.positionUnchanged = unchanged;
        own.mode = source.mode;
    };
    if (primary == kSecureSyncSource) {
        take(monitor.position, monitor, monitor.unchanged);
    } else if (IsRecord(primary)) {
        const PositionSourceRecord& r = records[size_t(primary)];
        take(r.current, r, r.unchanged != 0);
    } else if (primary == -1) {
        own.longitudeDeg = own.latitudeDeg = 0;
        own.fixQuality = 0;
        own.systemType = kSystemNone;
        own.mode = ' ';
    }
    // The second position is longitude and latitude only; quality, mode and satellites always
    // describe the primary.
    if (IsRecord(secondary)) {
        own.secondLongitudeDeg = ce::geo::nrm2deg(records[size_t(secondary)].current.lon);
        own.secondLatitudeDeg = ce::geo::nrm2deg(records[size_t(secondary)].current.lat);
    } else if (secondary == -1) {
        own.secondLongitudeDeg = own.secondLatitudeDeg = 0;
    }
}

void SelectCourseSpeedSource(const PositionSourceRecords& records, OwnShipSourceState& own, int primary, int secondary)
{
    if (IsRecord(primary)) {
        const PositionSourceRecord& r = records[size_t(primary)];
        // A value at or above the limit means the source has none; the previous course then stays
        // together with its letter, so the two still match. Speed works the same way.
        if (r.course < kNoCourse) own.courseOverGround = r.course, own.courseLetter = r.courseLetter;
        if (r.speed < kNoSpeed) own.speedOverGround = r.speed, own.speedLetter = r.speedLetter;
    }
    if (IsRecord(secondary)) {
        const PositionSourceRecord& r = records[size_t(secondary)];
        if (r.course < kNoCourse) own.secondCourse = r.course;
        if (r.speed < kNoSpeed) own.secondSpeed = r.speed;
    } else if (secondary == -1) {
        own.secondCourse = own.secondSpeed = 0;
    }
    // Out-of-range courses become 0 and are not wrapped: -5 gives 0, not 355. Exactly 360 is kept.
    if (own.courseOverGround < 0 || own.courseOverGround > 360) own.courseOverGround = 0;
    if (own.secondCourse < 0 || own.secondCourse > 360) own.secondCourse = 0;
    // Comes after the range check so that, without a heading source, the reference takes the
    // corrected course.
    own.referenceHeading = own.headingSource != 0 ? own.heading : own.courseOverGround;
}

void SetDeadReckoningOrigin(PositionSourceRecords& records, const OwnShipSourceState& own, const ce::GeoPoint& origin,
                            int sourceIndex)
{
    PositionSourceRecord& dr = records[kDeadReckoningRecord];
    // Compare before lastReceived is overwritten; the other way round each origin would count as
    // unchanged.
    dr.unchanged = origin == dr.lastReceived ? 1 : 0;
    dr.lastReceived = origin;
    dr.current = origin;
    // 'D' marks a course taken from the heading and 'X' one over ground. StartDeadReckoning relies
    // on the letter to tell an offset from an absolute value.
    if (own.headingSource > 0) dr.course = own.heading, dr.courseLetter = 'D';
    else dr.course = own.courseOverGround, dr.courseLetter = 'X';
    if (own.waterSpeedSource > 0) dr.speed = own.speedThroughWater, dr.speedLetter = 'D';
    else dr.speed = own.speedOverGround, dr.speedLetter = 'X';
    dr.originSource = sourceIndex;
}

void StartDeadReckoning(PositionSourceRecords& records, OwnShipSourceState& own, DeadReckoningPanel& panel)
{
    PositionSourceRecord& dr = records[kDeadReckoningRecord];
    own.fixQuality = 0;
    own.systemType = kSystemDeadReckoning;
    dr.systemType = kSystemDeadReckoning;
    dr.mode = ' ';
    const bool heading = own.headingSource != 0, waterSpeed = own.waterSpeedSource != 0;
    panel.SetCourseLabel(heading ? "HDT" : "COG");
    own.courseLetter = heading ? 'D' : 'X';
    panel.SetSpeedLabel(waterSpeed ? "STW" : "SOG");
    own.speedLetter = waterSpeed ? 'D' : 'X';
    panel.Show();
    if (dr.courseLetter == 'D') {
        // The panel shows whole degrees relative to the heading, and the record is rebuilt from
        // that number so both agree: course 95.7 with heading 90 shows 5 and becomes 95.
        const int offset = int(dr.course - own.heading);
        panel.ShowCourse(offset);
        dr.course = own.heading + float(offset);
    } else {
        // Rounded for display only, 87.5 showing as 88; the record keeps its fraction.
        panel.ShowCourse(int(dr.course + 0.5f));
    }
    if (dr.speedLetter == 'D') {
        // The offset is in tenths and cut toward zero: 10.25 against 10 through the water shows 2,
        // and the record becomes 10.2.
        const int offset = int((dr.speed - own.speedThroughWater) * 10);
        panel.ShowSpeedTenths(offset);
        dr.speed = own.speedThroughWater + float(offset) * 0.1f;
    } else {
        panel.ShowSpeedTenths(int(dr.speed * 10));
    }
    // Called once the labels and both values are in place, so the panel is not marked ready half
    // filled.
    panel.LayoutAndMarkReady();
    panel.ReleaseTrackControlIfDue();
}

}  // namespace korvan::overlay
