/*
 * Writes the bearing list as file and print text and reads the file back. On the way out each
 * entry becomes a UTF-8 line, and WindowsFileText converts the whole text at the end. On the way
 * in ReadBearingFile drops the carriage returns, cuts the text into limited pieces and hands those
 * after the first to ParseBearingLine. Entries come back without ids or selection, so the caller
 * has to number them.
 */
#include "navtools/brglist/BearingFile.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "core/helpers/Formatting.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/Com.h"
#include "platform/win/TextCodec.h"

namespace korvan::navtools::brglist {

namespace {

constexpr double kMetresPerNm = ce::geo::kMetresPerNauticalMile;
constexpr char kQuote = '"';

std::optional<win::DateTimeParts> PartsOf(double time) { return win::DecodeOleDate(time); }

// The text of a position in 1/600000 degree without the blank after the degree sign and the
// one before the hemisphere letter: " 59°00.000'S", "010°30.000'E". Windows-1252.
std::string PrintedLatLon(int32_t units, bool isLongitude)
{
    // In Windows-1252 the degree sign is one byte, so byte positions match characters; in UTF-8 it
    // takes two.
    std::string text = win::Utf8ToCp1252(core::FormatLatLon(units, isLongitude));
    constexpr size_t kBlankAfterDegree = 4, kBlankBeforeHemisphere = 11;
    if (text.size() > kBlankAfterDegree) text.erase(kBlankAfterDegree, 1);
    // This index counts in the text already shortened by one: in " 59°00.000' S" the blank stands
    // at 11, having been at 12 before.
    if (text.size() > kBlankBeforeHemisphere) text.erase(kBlankBeforeHemisphere, 1);
    return win::Cp1252ToUtf8(text);
}

// To the nearest unit: a position typed as 10°00.000' prints so, not as 09°59.999'.
int32_t DisplayUnits(int32_t geoUnits)
{
    // 5999999.6 units round to 6000000, where a plain cast would give 5999999.
    return int32_t(std::lround(ce::geo::nrm2deg(geoUnits) * core::kLatLonUnitsPerDegree));
}

std::string DayAndTime(double time)
{
    const auto t = PartsOf(time);
    // The zeros fill the same eleven characters as a real time, so the columns stay in line.
    if (!t) return "00/00 00:00";
    return core::FormatText("%02d/%02d %02d:%02d", t->day, t->month, t->hour, t->minute);
}

void RemoveAll(std::string& text, const std::string& part)
{
    // An empty part is found at every position and erases nothing, so the loop would never end.
    if (part.empty()) return;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

}  // namespace

std::filesystem::path BearingFilePath(const std::filesystem::path& programFolder)
{
    return programFolder / "Log" / "bearings.csv";
}

std::filesystem::path BearingPrintFilePath(const std::filesystem::path& programFolder)
{
    return programFolder / "Log" / "bearings.txt";
}

std::string BearingFileLine(const TBearings& e)
{
    const auto t = PartsOf(e.time).value_or(win::DateTimeParts{});
    // The metres lose their fraction: 0.1 NM is 185.2 m, is written as 185 and reads back as about
    // 0.0999 NM.
    return core::FormatText("%09.6f;%010.6f;%09.6f;%010.6f;%04d-%02d-%02d;%02d:%02d:%02d;%s;%d;%05.1f;%d;\"%s\"\n",
                            ce::geo::nrm2deg(e.from.lat), ce::geo::nrm2deg(e.from.lon), ce::geo::nrm2deg(e.to.lat),
                            ce::geo::nrm2deg(e.to.lon), t.year, t.month, t.day, t.hour, t.minute, t.second,
                            e.lop ? "1" : "0", int(e.kind), e.bearingDeg, int(e.rangeNm * kMetresPerNm), e.note.c_str());
}

std::string BearingFileBytes(const BearingList& entries, bool selectedOnly)
{
    std::string text(kBearingFileHeader);
    for (const TBearings& e : entries)
        if (!selectedOnly || e.selected) text += BearingFileLine(e);
    return WindowsFileText(text);
}

std::string WindowsFileText(const std::string& utf8)
{
    std::string bytes;
    // Conversion comes first, so the loop handles single bytes. Line feeds must arrive bare, since
    // a CR LF in the input would leave as CR CR LF.
    for (const char c : win::Utf8ToCp1252(utf8)) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return bytes;
}

std::optional<TBearings> ParseBearingLine(std::string_view line, bool& stop)
{
    std::string values;
    std::string note;
    const size_t quote = line.find(kQuote);
    values = std::string(line.substr(0, quote));
    for (char& c : values)
        if (c == ';') c = ' ';
    if (quote != std::string_view::npos) {
        const std::string_view rest = line.substr(quote + 1);
        // Without a closing quote, as when the line was cut at the limit, the note runs to the end
        // of the piece and the line feed has to come off.
        note = std::string(rest.substr(0, rest.find(kQuote)));
        if (!note.empty() && note.back() == '\n') note.pop_back();
    }

    double fromLat = 0, fromLon = 0, toLat = 0, toLon = 0, bearing = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, lop = 0, kind = 0, metres = 0;
    constexpr int kValues = 14;
    // The skipped characters are the dashes and colons; left in place, the dash in "2026-12" would
    // be read as the sign of -12. Suppressed fields do not count in the result, so a full line
    // gives 14.
    const int parsed = std::sscanf(values.c_str(), "%lf %lf %lf %lf %4d%*c%2d%*c%d %d%*c%2d%*c%2d %d %d %lf %d", &fromLat,
                                   &fromLon, &toLat, &toLon, &year, &month, &day, &hour, &minute, &second, &lop, &kind,
                                   &bearing, &metres);
    if (parsed != kValues) return std::nullopt;
    const std::optional<double> time = win::EncodeOleDate({year, month, day, hour, minute, second, 0});
    if (!time) {
        // A wrong date ends the whole reading, while a line that fails the count above is merely
        // passed over.
        stop = true;
        return std::nullopt;
    }
    TBearings e;
    e.from = ce::geo::toGeoPoint(fromLon, fromLat);
    e.to = ce::geo::toGeoPoint(toLon, toLat);
    e.time = *time;
    e.lop = lop == 1;
    e.kind = BearingKind(kind);
    e.bearingDeg = bearing;
    e.rangeNm = metres / kMetresPerNm;
    e.note = win::Cp1252ToUtf8(note);
    return e;
}

BearingFileContents ReadBearingFile(const std::filesystem::path& file, bool checkHeader)
{
    BearingFileContents contents;
    std::ifstream in(file, std::ios::binary);
    if (!in) return contents;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // As a text-mode read sees it: CR LF is a line feed.
    std::string lines;
    lines.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];

    // The next read of at most 127 characters, up to and including a line feed.
    size_t at = 0;
    auto nextLine = [&]() -> std::optional<std::string_view> {
        if (at >= lines.size()) return std::nullopt;
        // A line of 300 characters comes out as pieces of 127, 127 and 46, each parsed as a line
        // of its own.
        const size_t limit = std::min(lines.size(), at + size_t(kBearingLineLimit));
        size_t end = at;
        while (end < limit && lines[end] != '\n') ++end;
        if (end < limit) ++end;  // the line feed belongs to the line
        const std::string_view line(lines.data() + at, end - at);
        at = end;
        return line;
    };

    const std::optional<std::string_view> header = nextLine();
    // The constant ends in a line feed, so a header without one is refused, and so is an empty
    // file. Unchecked, an empty file counts as read with no entries.
    if (checkHeader && header.value_or(std::string_view()) != kBearingFileHeader) {
        contents.result = BearingFileRead::WrongHeader;
        return contents;
    }
    contents.result = BearingFileRead::Read;
    while (const std::optional<std::string_view> line = nextLine()) {
        bool stop = false;
        if (std::optional<TBearings> e = ParseBearingLine(*line, stop)) contents.entries.push_back(std::move(*e));
        if (stop) break;
    }
    return contents;
}

std::string BearingPrintText(const BearingList& entries, const QDateTime& now)
{
    const QLocale locale;
    const std::string stamp = (locale.toString(now.date(), QLocale::LongFormat) + "  " +
                               locale.toString(now.time(), QLocale::ShortFormat))
                                  .toStdString();
    std::string text = core::FormatText("Bearing list, %s", stamp.c_str());
    text += "\n\nTime         Lat.         Lon.          Brg.    Rng.(NM)  LOP  Note\n";
    for (const TBearings& e : entries) {
        if (!e.selected) continue;
        const bool withRange = e.kind == BearingKind::BearingAndRange;
        text += DayAndTime(e.time) + " ";
        text += PrintedLatLon(DisplayUnits(e.from.lat), false) + "  ";
        text += PrintedLatLon(DisplayUnits(e.from.lon), true) + "  ";
        // Both forms take the same width: a blank and seven characters of range against eight
        // blanks.
        text += withRange ? core::FormatText("%05.1f\u00B0 %7.02f", e.bearingDeg, e.rangeNm)
                          : core::FormatText("%05.1f\u00B0        ", e.bearingDeg);
        text += e.lop ? "     X" : "      ";
        std::string note = e.note;
        // The range has its own column, so a note that repeats it, such as "Range 5.00 NM" for 5
        // NM, loses that part.
        if (withRange) RemoveAll(note, core::FormatText("Range %.02f NM", e.rangeNm));
        text += "   " + note + "\n";
    }
    return text;
}

}  // namespace korvan::navtools::brglist
