/*
 * Copies a position sensor's state, or a dead-reckoned position with its course and speed, into
 * the common record layout, so that both kinds of source can be read alike.
 */
#include "mainwindow/ownship/SourceRecords.h"

namespace korvan::mainwindow::loop {

overlay::PositionSourceRecord SensorRecord(const sentences::PositionSensor& sensor, uint16_t systemType)
{
    overlay::PositionSourceRecord record{};
    record.antennaDistanceNm = sensor.antennaDistance;
    record.antennaDirectionRad = sensor.antennaAngle;
    record.current = sensor.position;
    record.lastReceived = sensor.previousPosition;
    record.unchanged = sensor.positionUnchanged ? 1 : 0;
    record.systemType = systemType;
    // Negative qualities become 0 instead of wrapping round to a large unsigned value.
    record.fixQuality = sensor.quality > 0 ? uint8_t(sensor.quality) : 0;
    record.satellites = sensor.satellites;
    record.hdop = sensor.hdop;
    record.mode = sensor.modeLetter;
    record.course = sensor.courseOverGround;
    record.speed = sensor.speedOverGround;
    record.courseLetter = sensor.courseReference;
    record.speedLetter = sensor.speedReference;
    return record;
}

overlay::PositionSourceRecord DeadReckoningRecord(const ce::GeoPoint& position, bool running, float courseDeg,
                                                  float speedKnots)
{
    overlay::PositionSourceRecord record{};
    record.current = position;
    // Dead reckoning receives nothing, so both positions start out equal.
    record.lastReceived = position;
    record.systemType = running ? overlay::kSystemDeadReckoning : overlay::kSystemNone;
    record.mode = ' ';
    record.course = courseDeg;
    record.speed = speedKnots;
    // The dead-reckoning panel reads 'X' as a course or speed entered as such, and 'D' as an
    // offset to a sensor.
    record.courseLetter = 'X';
    record.speedLetter = 'X';
    record.originSource = -1;
    return record;
}

}  // namespace korvan::mainwindow::loop
