/*
 * Builds three text logs from the recorded day files: a 20-minute log, a noon-to-noon report with
 * distances, and a one-hour log with chart settings. Each writer reads records in file order
 * through a ReplayFileReader, picks those it needs, formats own-ship records with PositionLine and
 * passes the finished text to WriteReport. The selection by time relies on minutes rising through
 * a file. A writer returns false before writing when it has no day file to read.
 */
#include "reports/VoyageLogs.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <array>

#include "core/helpers/Formatting.h"
#include "objects/routes/RoutePrintout.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Trace.h"
#include "replay/ReplayFile.h"

namespace korvan::reports {

namespace {

using replay::ReplayRecord;
using replay::ReplayRecordKind;

// The degree sign as one Windows-1252 byte; the report text is not UTF-8.
constexpr char kDegree = char(0xB0);
constexpr char kColumnLine[] = "\r\n\r\ntime    Lat.          Lon.           Crs.     Hdg.     Spd.\r\n";
constexpr int kNoonMinute = 720;
constexpr int kMinutesPerDay = 1440;
// Hours whose listed position closes a watch. Noon is absent because the report ends there and
// writes its last watch after the loop.
constexpr std::array kWatchEndHours{0, 4, 8, 16, 20};

// The main chart's scale of each zoom step.
constexpr std::array<int, 21> kZoomStepScales{1500,    3000,    5000,    7500,     10000,    15000,    22000,
                                              30000,   50000,   75000,   100000,   150000,   200000,   300000,
                                              500000,  1000000, 3000000, 10000000, 20000000, 40000000, 100000000};

std::string LatText(const ReplayRecord& r) { return objects::GeoPointLatLonText(r.Lat, false); }
std::string LonText(const ReplayRecord& r) { return objects::GeoPointLatLonText(r.Lon, true); }

std::string LogHeader(const char* title, const ShipIdentity& ship, QDate date)
{
    return ReportTitleLine(title, ship, date) + kColumnLine;
}

// An error in creating the folder shows up as a failed write, which is logged under `who`.
bool WriteReport(const std::filesystem::path& file, const std::string& text, const char* who)
{
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const win::WriteResult written = win::AtomicWriteFile(file, text);
    if (!written) win::LogError(who, written.error);
    return bool(written);
}

bool IsOwnShip(const ReplayRecord& r) { return replay::KindOf(r.RecordTag) == ReplayRecordKind::OwnShip; }

std::string Column(bool set, const char* on, const char* off) { return set ? on : off; }

}  // namespace

int ScaleOfZoomStep(int zoomStep)
{
    // Clamping keeps a recorded step outside the table from reading past it: -1 gives 1:1500 and
    // 25 gives 1:100000000.
    return kZoomStepScales[size_t(std::clamp(zoomStep, 0, int(kZoomStepScales.size()) - 1))];
}

// Speed, course and heading are stored in tenths: Value1 123 prints as 12.3 kt and Value2 875 as
// 087.5 degrees. Minute 825 prints as 13:45.
std::string PositionLine(const ReplayRecord& r)
{
    // A minute recorded without a heading shows dashes in its place.
    const std::string heading = replay::RecordedHeadingKnown(r) ? core::FormatText("   %05.1f", r.Value3 * 0.1) + kDegree
                                                                : std::string("   ---   ");
    return core::FormatText("%02d:%02d  ", r.MinuteOfDay / 60, r.MinuteOfDay % 60) + LatText(r) + "   " + LonText(r) +
           core::FormatText("   %05.1f", r.Value2 * 0.1) + kDegree + heading + core::FormatText("   %4.1f kt\r\n", r.Value1 * 0.1);
}

// Lists the first own-ship record at or after each 20-minute mark. A gap in the recording yields
// no filler lines.
bool WriteLog20Min(const std::filesystem::path& LogDayReplayFile, const std::filesystem::path& reportFile, const ShipIdentity& ship,
                   QDate logDate)
{
    replay::ReplayFileReader reader;
    if (!reader.Open(LogDayReplayFile)) return false;
    std::string out = LogHeader("20 min. log ", ship, logDate);
    int mark = 0;
    while (const std::optional<ReplayRecord> r = reader.Next()) {
        if (!IsOwnShip(*r) || r->MinuteOfDay < mark) continue;
        out += PositionLine(*r);
        // The next full 20 minutes after this record: minute 47 gives 47 - 7 + 20 = 60.
        mark = r->MinuteOfDay - r->MinuteOfDay % 20 + 20;
    }
    return WriteReport(reportFile, out, "WriteLog20Min");
}

// Positive west of Greenwich: UTC-5 gives 5 and UTC+1 gives -1. Part hours are cut off toward
// zero, so UTC+5:30 gives -5.
int HoursWestOfGreenwich(QDate date)
{
    // Taken at noon, so a clock change during the night already counts for that date.
    const QDateTime noon(date, QTime(12, 0), QTimeZone::systemTimeZone());
    return -noon.offsetFromUtc() / 3600;
}

// Runs from noon of the day before to noon of the log day, listing the first own-ship record of
// each hour. One of the two day files may be missing. Distances add up the legs between these
// hourly positions, so turns within an hour do not show in them.
bool WriteNoonReport(const std::filesystem::path& previousDayFile, const std::filesystem::path& LogDayReplayFile,
                     const std::filesystem::path& reportFile, const ShipIdentity& ship, QDate logDate, int hoursWest)
{
    replay::ReplayFileReader previous, today;
    const bool hasPrevious = previous.Open(previousDayFile);
    const bool hasToday = today.Open(LogDayReplayFile);
    if (!hasPrevious && !hasToday) return false;

    // Put together here rather than by LogHeader because the hours west stand between the date and
    // the column line.
    std::string out = "Noon report " + ship.name + "  mmsi:" + std::to_string(ship.mmsi) + "  " + LongDateText(logDate) +
                      "  (" + std::to_string(hoursWest) + "h)" + kColumnLine;
    int mark = kNoonMinute;
    bool wrapped = false;
    double watchNm = 0, totalNm = 0;
    // Kept across both files, so the leg over midnight is counted.
    std::optional<ce::GeoPoint> last;
    bool done = false;
    for (replay::ReplayFileReader* reader : {&previous, &today}) {
        if (reader == &today && !wrapped) {
            // The day before ended before midnight (or is missing): the log day counts from its
            // start, so that the report still ends at the log day's noon.
            wrapped = true;
            mark = 0;
        }
        while (!done && reader->IsOpen()) {
            const std::optional<ReplayRecord> r = reader->Next();
            if (!r) break;
            if (!IsOwnShip(*r)) continue;
            const int c = r->MinuteOfDay;
            // The second test matters after the wrap: once a 23:00 record has set the mark to 0,
            // the rest of the previous day, 23:01 to 23:59, would otherwise pass as the new day.
            if (c < mark || (mark == 0 && c > kNoonMinute)) continue;
            const ce::GeoPoint here{r->Lon, r->Lat};
            if (last && last->lat != 0) {
                double nm = 0;
                ce::geo::InvPosComputation(*last, here, &nm, nullptr);
                watchNm += nm;
                totalNm += nm;
            }
            last = here;
            // The next full hour: 12:03 is minute 723 and gives 723 - 3 + 60 = 780, which is
            // 13:00.
            mark = c - c % 60 + 60;
            if (mark >= kMinutesPerDay) {
                wrapped = true;
                mark = 0;
            }
            // Tested after the leg has been added, so the last stretch up to noon is part of both
            // distances. A 12:00 record sets the mark to 780 and ends the loop.
            if (wrapped && mark > kNoonMinute) {  // the log day's noon: counted, not listed
                done = true;
                break;
            }
            out += PositionLine(*r);
            // Only one record an hour gets this far, so a watch is closed once. The 16:00 line,
            // for example, closes the watch begun at noon.
            if (std::ranges::find(kWatchEndHours, c / 60) != kWatchEndHours.end()) {
                out += core::FormatText("Distance watch: %.1f NM\r\n\r\n", watchNm);
                watchNm = 0;
            }
        }
    }
    // The watch still open at the end, complete at noon or partial if the recording stopped
    // earlier.
    out += core::FormatText("Distance watch: %.1f NM\r\n\r\n", watchNm);
    out += core::FormatText("\r\nDistance total: %.1f NM\r\n", totalNm);
    return WriteReport(reportFile, out, "WriteNoonReport");
}

// Lists every own-ship, chart and offset record of the given hour in file order; hour 9 covers
// minutes 540 to 599.
bool WriteEcdisLogReport(const std::filesystem::path& LogDayReplayFile, const std::filesystem::path& reportFile,
                         const ShipIdentity& ship, QDate logDate, int hour)
{
    replay::ReplayFileReader reader;
    if (!reader.Open(LogDayReplayFile)) return false;
    std::string out = LogHeader("Ecdis log ", ship, logDate);
    out += "center  Lat.          Lon.         Scale   Auto ENC S52 Pri GPS\r\n\r\n";
    const int first = hour * 60, end = hour * 60 + 60;
    while (const std::optional<ReplayRecord> r = reader.Next()) {
        if (r->MinuteOfDay < first) continue;
        // Nothing after the hour is needed, so reading stops at the first later record.
        if (r->MinuteOfDay >= end) break;
        switch (replay::KindOf(r->RecordTag)) {
        case ReplayRecordKind::OwnShip: out += PositionLine(*r); break;
        case ReplayRecordKind::Chart: {
            const int step = r->Value1;
            // The leading spaces make up for the digits of the scale: 4 digits up to step 3, 5 up
            // to step 9, then 6. From step 15 on the scale has 7 or more digits and pushes the
            // columns after it to the right.
            const char* format = step <= 3 ? "   1:%d " : step <= 9 ? "  1:%d " : " 1:%d ";
            const uint16_t flags = r->Value2;
            // The flag columns follow the order of the heading: Auto, ENC, S52, Pri, GPS. The last
            // one also ends the line.
            out += "chart  " + LatText(*r) + "   " + LonText(*r) + core::FormatText(format, ScaleOfZoomStep(step)) +
                   Column(flags & replay::kDisplayAuto, " X ", " - ") + Column(flags & replay::kDisplayEnc, "  X ", "  - ") +
                   Column(flags & replay::kDisplayS52, "  X ", "  - ") + Column(flags & replay::kDisplayPrimary, "  X ", "  - ") +
                   Column(flags & replay::kDisplayGps, "  X\r\n", "  -\r\n");
            break;
        }
        case ReplayRecordKind::Offset: out += "offset " + LatText(*r) + "   " + LonText(*r) + "\r\n"; break;
        // Target records get no line in this log.
        case ReplayRecordKind::RadarTarget:
        case ReplayRecordKind::AisTarget: break;
        }
    }
    return WriteReport(reportFile, out, "WriteEcdisLogReport");
}

}  // namespace korvan::reports
