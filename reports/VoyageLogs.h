#pragma once
// The logs made from a day's voyage recording, as text for the text window (Windows-1252,
// CR LF line ends, the degree sign 0xB0): the 20-minute log, the noon report and the detail
// log of one hour. Each run rewrites its report file whole; a recording that cannot be read,
// or a report file that cannot be written, writes nothing (false).

#include <QDate>

#include <filesystem>
#include <string>

#include "replay/ReplayRecord.h"
#include "reports/ReportText.h"

namespace korvan::reports {

// The main chart's scale of a recorded zoom step (0..20; a step beyond the table reads as the
// nearest end).
int ScaleOfZoomStep(int zoomStep);

// "hh:mm   <lat>   <lon>   ccc.c°   hhh.h°   ss.s kt" of an own-ship record, with its CR LF.
std::string PositionLine(const replay::ReplayRecord& ownShip);

// The first own-ship position at or after each 20-minute mark of the day (00:00, 00:20, ...);
// after a gap the next mark counts from the record found.
bool WriteLog20Min(const std::filesystem::path& LogDayReplayFile, const std::filesystem::path& reportFile,
                   const ShipIdentity& ship, QDate logDate);

// The local time zone's offset from UTC at noon of the date, in whole hours, positive west of
// Greenwich (-1 in Central European winter time).
int HoursWestOfGreenwich(QDate date);

// The 24 hours from noon of the day before to noon of the log day: the first position of each
// hour, the distance run after the 16:00, 20:00, 00:00, 04:00 and 08:00 lines, the watch ending
// at noon and the total. The log day's positions before noon are listed also when the
// recording of the day before is missing or ends before midnight. Nothing when neither file
// can be read.
bool WriteNoonReport(const std::filesystem::path& previousDayFile, const std::filesystem::path& LogDayReplayFile,
                     const std::filesystem::path& reportFile, const ShipIdentity& ship, QDate logDate,
                     int hoursWestOfGreenwich);

// Every own-ship, chart and offset record of the hour (0..23) of the day: positions, the chart
// centre with its scale and display flags, and the position offset.
bool WriteEcdisLogReport(const std::filesystem::path& LogDayReplayFile, const std::filesystem::path& reportFile,
                         const ShipIdentity& ship, QDate logDate, int hour);

}  // namespace korvan::reports
