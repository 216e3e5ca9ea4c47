/*
 * Builds the text block of a dead-reckoning event and appends it to the file of its day.
 * BuildDrLogBlock grows two strings side by side, the readable text and a bare check string, and
 * closes the text with the CRC of the latter. Both stay UTF-8 with "\n" until the last moment: the
 * check string is converted just before the CRC, the text in AppendDrLogText, which also makes the
 * line ends.
 */
#include "navtools/marcalc/DrLog.h"

#include <cstdio>
#include <fstream>
#include <span>
#include <system_error>

#include "core/helpers/Formatting.h"
#include "core/settings/Crc32.h"
#include "navtools/marcalc/PositionFields.h"
#include "platform/win/TextCodec.h"

namespace korvan::navtools::marcalc {

namespace {

struct EventTexts {
    DrEvent event;
    const char* header;
    const char* positionLabel;
    bool withLops;
};
// withLops decides whether an entry's lines of position are written at all, so lines passed with
// the other events leave neither text nor check value changed.
constexpr EventTexts kEvents[] = {
    {DrEvent::ManualEp, "Manual positioned EP symbol", "EP", true},
    {DrEvent::EpSelectedDrStart, "EP symbol selected DR start", "EP", false},
    {DrEvent::AutoDrFromLops, "Auto DR start from LOP's", "EP", true},
    {DrEvent::DrCancelled, "DR cancelled", "DR", false},
};

const EventTexts& TextsOf(DrEvent event)
{
    for (const EventTexts& e : kEvents)
        if (e.event == event) return e;
    // A value outside the enumeration is logged with the texts of the manual event.
    return kEvents[0];
}

constexpr int kBearingSlots = 3;

// A float as the check text holds it: general form, up to 15 significant digits.
std::string CheckNumber(float value) { return core::FormatText("%.15g", double(value)); }

}  // namespace

std::filesystem::path DrLogFile(const std::filesystem::path& programFolder, int year, int month, int day)
{
    return programFolder / "Log" / core::FormatText("DR%02d%02d%02d.txt", year % 100, month, day);
}

DrLogBlock BuildDrLogBlock(const DrLogEntry& entry)
{
    const EventTexts& texts = TextsOf(entry.event);
    const std::tm& t = entry.clock;
    DrLogBlock block;
    std::string check;
    // std::tm counts months from 0 and years from 1900, so tm_year 126 prints as 26.
    const std::string header = core::FormatText("%s %02d.%02d.%02d  %02d:%02d\n", texts.header, t.tm_mday, t.tm_mon + 1,
                                                (t.tm_year + 1900) % 100, t.tm_hour, t.tm_min);
    block.text += header;
    check += header;
    const std::string lat = LatitudeText(entry.position), lon = LongitudeText(entry.position);
    block.text += core::FormatText("%-8s%s   %s   COG:%05.1f\u00B0   SOG:%.1fkn\n", texts.positionLabel, lat.c_str(),
                                   lon.c_str(), double(entry.cogDeg), double(entry.sogKnots));
    // The check covers the unrounded values: a speed of 12.34 reads "12.3kn" in the text but
    // enters here as 12.3400001525879.
    check += lat + lon + CheckNumber(entry.cogDeg) + CheckNumber(entry.sogKnots);
    if (texts.withLops)
        for (const DrLogLop& lop : entry.lops) {
            const bool bearing = lop.slot < kBearingSlots;
            const std::string lopLat = LatitudeText(lop.anchor), lopLon = LongitudeText(lop.anchor);
            // Numbers restart at 1 for ranges, so slot 4 becomes "VRM 2". The value and age texts
            // are shown but stay out of the check.
            block.text += core::FormatText("%s %d   %s   %s   %s   age: %s min.\n", bearing ? "EBL" : "VRM",
                                           lop.slot % kBearingSlots + 1, lopLat.c_str(), lopLon.c_str(),
                                           lop.valueText.c_str(), lop.ageText.c_str());
            check += lopLat + lopLon;
        }
    if (entry.event == DrEvent::DrCancelled) {
        const ce::GeoPoint gps = entry.sensorPosition.value_or(entry.position);
        const std::string gpsLat = LatitudeText(gps), gpsLon = LongitudeText(gps);
        block.text += core::FormatText("GPS     %s   %s\n", gpsLat.c_str(), gpsLon.c_str());
        check += gpsLat + gpsLon;
    }
    // The CRC runs over Windows-1252 bytes, where a degree sign is one byte instead of two as in
    // UTF-8, and over bare "\n" without the CR added on writing.
    const std::string bytes = win::Utf8ToCp1252(check);
    block.check = core::Crc32Run(std::as_bytes(std::span(bytes.data(), bytes.size())), core::kSettingsBlockCrcStart);
    block.text += core::FormatText("%X\n\n", block.check);
    return block;
}

bool AppendDrLog(const std::filesystem::path& programFolder, const DrLogEntry& entry)
{
    return AppendDrLogText(programFolder, entry.clock, BuildDrLogBlock(entry).text);
}

bool AppendDrLogText(const std::filesystem::path& programFolder, const std::tm& clock, std::string_view block)
{
    const std::filesystem::path file = DrLogFile(programFolder, clock.tm_year + 1900, clock.tm_mon + 1, clock.tm_mday);
    std::error_code ec;
    // With an error code this does not throw; a folder that cannot be made shows up as the failed
    // open below.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Binary mode, because the line ends are made by hand and Windows text mode would add a second
    // CR.
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out) return false;
    std::string text = win::Utf8ToCp1252(block);
    std::string crlf;
    crlf.reserve(text.size() + 16);
    for (const char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    out << crlf;
    // Forces buffered bytes out first, so that a write error is in the stream state when it is
    // returned.
    out.flush();
    return bool(out);
}

}  // namespace korvan::navtools::marcalc
