/*
 * Builds the text block for a saved estimated position and appends a finished block to a day's
 * log. The readable text and the string to be checked grow side by side, and the check value is
 * added once both are complete. Building touches no file; the append step takes the block as it is
 * and uses the time only to pick the day.
 */
#include "navtools/brglist/BearingDrLog.h"

#include <span>

#include "core/helpers/Formatting.h"
#include "core/settings/Crc32.h"
#include "navtools/marcalc/DrLog.h"
#include "navtools/marcalc/PositionFields.h"
#include "platform/win/Com.h"
#include "platform/win/TextCodec.h"

namespace korvan::navtools::brglist {

namespace {

std::string CheckNumber(double value) { return core::FormatText("%.15g", value); }

}  // namespace

std::string BearingEpBlock(const EstimatedPosition& ep, const std::vector<const TBearings*>& selected, double cogDeg,
                           double sogKnots)
{
    using marcalc::LatitudeText;
    using marcalc::LongitudeText;
    // A time that cannot be decoded gives default date parts; the block is still written.
    const auto t = win::DecodeOleDate(ep.time).value_or(win::DateTimeParts{});
    const std::string header = core::FormatText("%s %02d.%02d.%02d %02d:%02d\n", "Estimated position (EP) added", t.day,
                                                t.month, t.year % 100, t.hour, t.minute);
    std::string text = header;
    std::string check = header;
    const std::string lat = LatitudeText(ep.position), lon = LongitudeText(ep.position);
    text += core::FormatText("EP      %s   %s\n", lat.c_str(), lon.c_str());
    // Narrowed to float first, so 0.1 is checked as 0.100000001490116.
    check += lat + lon + CheckNumber(float(cogDeg)) + CheckNumber(float(sogKnots));
    auto line = [&](const char* label, int number, const TBearings& e, const std::string& value) {
        const std::string toLat = LatitudeText(e.to), toLon = LongitudeText(e.to);
        text += core::FormatText("%s %d   %s   %s   %s\n", label, number, toLat.c_str(), toLon.c_str(), value.c_str());
        // The label and the bearing or range value stay out of the check.
        check += toLat + toLon;
    };
    if (selected.size() == 1) {
        const TBearings& e = *selected[0];
        line("EBL", 1, e, core::FormatText("%05.1f\u00B0", e.bearingDeg));
        line("VRM", 1, e, core::FormatText("%.02f NM", e.rangeNm));
    } else {
        for (size_t i = 0; i < selected.size() && i < kEpLogBearings; ++i)
            line("EBL", int(i) + 1, *selected[i], core::FormatText("%05.1f\u00B0", selected[i]->bearingDeg));
    }
    // The check runs over CP1252 bytes, where a degree sign is one byte, not two as in UTF-8.
    const std::string bytes = win::Utf8ToCp1252(check);
    const uint32_t crc =
        core::Crc32Run(std::as_bytes(std::span(bytes.data(), bytes.size())), core::kSettingsBlockCrcStart);
    text += core::FormatText("%X\n\n", crc);
    return text;
}

bool AppendBearingEpBlock(const std::filesystem::path& programFolder, double now, const std::string& block)
{
    const auto t = win::DecodeOleDate(now).value_or(win::DateTimeParts{});
    std::tm day{};
    // std::tm counts years from 1900 and months from 0: December 2026 is 126 and 11.
    day.tm_year = t.year - 1900;
    day.tm_mon = t.month - 1;
    day.tm_mday = t.day;
    return marcalc::AppendDrLogText(programFolder, day, block);
}

}  // namespace korvan::navtools::brglist
