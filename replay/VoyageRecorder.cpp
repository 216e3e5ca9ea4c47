/*
 * Collects own ship, the main chart and the tracked targets into one batch of records per local
 * minute and hands it to AppendReplayRecords. RecordVoyageMinute may be called more than once a
 * minute: LastRecordedMinute lets only the first call with a position through. Its input comes
 * through program_ and the global TargetTable, and a failed append is reported through program_ as
 * well.
 */
#include "replay/VoyageRecorder.h"

#include "replay/ReplayFile.h"
#include "sentences/targets/ArpaRecord.h"

namespace korvan::replay {

namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kDaysPerYearSpan = 366;  // a key that only has to be unique per local date
constexpr int kCentury = 2000;       // the files name years by their last two digits

ReplayRecord TargetRecord(uint16_t minute, const sentences::Arpa_typ& t)
{
    return {minute,
            static_cast<uint32_t>(t.Number),
            t.Pos.lon,
            t.Pos.lat,
            StoredTargetTenths(t.Sog),
            StoredTargetTenths(t.Cog),
            TargetHeadingCode(t.Dynamic.StationType, t.Dynamic.Heading)};
}

}  // namespace

std::vector<ReplayRecord> MinuteRecords(uint16_t minuteOfDay, const RecordedOwnShip& own, const RecordedChart& chart)
{
    std::vector<ReplayRecord> records;
    records.push_back({minuteOfDay, kOwnShipTag, own.position.lon, own.position.lat, StoredTenths(own.sogKnots),
                       StoredTenths(own.cogDeg), StoredTenths(own.headingDeg)});
    records.push_back({minuteOfDay, kChartTag, chart.centre.lon, chart.centre.lat, chart.zoomStep, chart.flags, 0});
    if (chart.flags & kDisplayOffsetShown)
        records.push_back({minuteOfDay, kOffsetTag, chart.offset.lon, chart.offset.lat, chart.zoomStep, chart.flags, 0});
    for (int s = 0; s < sentences::kTargetSlots; ++s) {
        const sentences::Arpa_typ& t = sentences::TargetTable[size_t(s)];
        // The range test relies on the order of the kind values, so a kind added between these two
        // would be recorded too.
        if (t.Number == -1 || t.Kind < sentences::kKindRadar || t.Kind > sentences::kKindAisVessel) continue;
        records.push_back(TargetRecord(minuteOfDay, t));
    }
    return records;
}

void VoyageRecorder::RecordVoyageMinute(const std::tm& now)
{
    // tm_year 124, tm_yday 66 at 10:30 gives (124 * 366 + 66) * 1440 + 630 = 65448630. tm_yday
    // stays below 366, so no two dates share a key.
    const int64_t minute = (int64_t(now.tm_year) * kDaysPerYearSpan + now.tm_yday) * kMinutesPerDay +
                           now.tm_hour * kMinutesPerHour + now.tm_min;
    const RecordedOwnShip own = program_.OwnShip();
    // Without a position the key is not stored, so a later call in the same minute can still
    // record it.
    if (minute == LastRecordedMinute || own.position.lat == 0) return;
    // Set before the append, so a failed minute is reported once and not tried again.
    LastRecordedMinute = minute;
    const uint16_t minuteOfDay = uint16_t(now.tm_hour * kMinutesPerHour + now.tm_min);
    const std::vector<ReplayRecord> records = MinuteRecords(minuteOfDay, own, program_.MainChart());
    const std::filesystem::path file = ReplayFileOf(programFolder_, kCentury + now.tm_year % 100, now.tm_mon + 1, now.tm_mday);
    if (const AppendResult result = AppendReplayRecords(file, records); !result)
        program_.RecordingFailed(result.error);
}

}  // namespace korvan::replay
