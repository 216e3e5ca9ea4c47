/*
 * Turns LST text into a route record and back. Reading cuts the file into lines and passes through
 * three stages: the header, the defaults line, then the waypoints with their texts. A line that
 * does not belong to the current stage is skipped, while one that belongs but is malformed ends
 * the load and clears the record. Writing assembles the whole text from the free line functions
 * before the file is touched. Both directions share the tag table, and failures go through one
 * helper that sets LastError, so a later failure replaces an earlier message.
 */
#include "routefiles/lst/RouteLSTManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/TextCodec.h"
#include "sentences/validation/FieldValidators.h"
#include "sentences/validation/StrTok.h"

namespace korvan::routefiles {
namespace {

constexpr std::size_t kMaxSentenceLength = 80;
// Counted in Windows-1252 bytes, because the name is cut before it is converted to UTF-8.
constexpr std::size_t kNameLength = 30;        // of a header name as read
constexpr std::size_t kExportNameLength = 29;  // as written
// With the 7 characters of "$PZRVI," a full piece makes a line of 80, the same as
// kMaxSentenceLength; CR LF is not counted.
constexpr std::size_t kRemarkPiece = 73;

// Fields between commas, empty fields kept (also after a final comma): views into `text`,
// which the tokenizer cuts and leaves whole again.
std::vector<std::string_view> SplitFields(std::string& text)
{
    // The views point into the caller's string, so that string must outlive them and stay
    // unchanged. Callers pass a line that starts with "$", so there is a first field to look at.
    sentences::CStrTok tok;
    tok.keepEmpty = true;
    std::vector<std::string_view> fields;
    for (const char* field = tok.FirstToken(text.data(), ","); field; field = tok.NextToken(","))
        fields.emplace_back(field);
    return fields;
}

// The validators take a text and a range; an empty view may have no text at all.
const char* TextOf(std::string_view s) { return s.empty() ? "" : s.data(); }
int LengthOf(std::string_view s) { return static_cast<int>(s.size()); }

// A character that is not a digit; "-" only first and when allowed; with `point` one ".".
// An empty field is not bad.
bool IsBadNumber(std::string_view s, bool minusAllowed, bool point)
{
    return point ? sentences::IsBadDecimalField(TextOf(s), 0, LengthOf(s), minusAllowed)
                 : sentences::IsBadDigitField(TextOf(s), 0, LengthOf(s), minusAllowed);
}

double NumberValue(std::string_view s) { return sentences::FieldRealValue(TextOf(s), 0, LengthOf(s)); }

int IntValue(std::string_view s) { return sentences::FieldIntValue(TextOf(s), 0, LengthOf(s)); }

// "ddmm.mmm" (degreeDigits 2) or "dddmm.mmm" (3) into degrees; false when malformed.
bool ParseAngle(std::string_view s, std::size_t degreeDigits, int32_t maxDegrees, double& degrees)
{
    // At least two characters must follow the degrees, since the minutes check below reads two.
    // Example: "5130.500" with two degree digits splits into "51" and "30.500" and gives 51 + 30.5
    // / 60 = 51.50833 degrees.
    if (s.size() < degreeDigits + 2) return false;
    const std::string_view whole = s.substr(0, degreeDigits), minutes = s.substr(degreeDigits);
    // Digits only, the minutes with at most one point: no sign anywhere.
    if (IsBadNumber(whole, false, false) || IsBadNumber(minutes, false, true)) return false;
    if (sentences::IsBadIntField(TextOf(whole), 0, LengthOf(whole), 0, maxDegrees)) return false;
    if (sentences::IsBadIntField(TextOf(minutes), 0, 2, 0, 59)) return false;
    if (sentences::IsBadRealField(TextOf(minutes), 0, LengthOf(minutes), 0, 60)) return false;
    // The result is unsigned; the caller applies the hemisphere. It is assigned only after all
    // checks, so a refused text leaves the out-value alone.
    degrees = NumberValue(whole) + NumberValue(minutes) / 60.0;
    return true;
}

// substr shortens the count to what is there, so a text shorter than the prefix compares unequal
// and does not throw.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

void ClearRoute(core::R_typ& route) { route = core::R_typ{}; }

struct RouteTextTag {
    std::string_view tag;
    // A tag with a null member is still recognised on reading, which keeps its text out of the
    // remarks, and is passed over on writing.
    std::string core::R_typ::*text;  // null: dropped
};
// The order counts twice: the reader takes the first entry whose tag it finds, and the writer puts
// out the texts in this order.
constexpr RouteTextTag kRouteTextTags[] = {
    {"{FR}", &core::R_typ::routeFrom}, {"{TO}", &core::R_typ::routeTo},       {"{OW}", &core::R_typ::routeOwner},
    {"{TG}", &core::R_typ::routeTags}, {"{SW}", nullptr}, {"{PW}", &core::R_typ::routePassword},
};

// "%02d%06.3f,%1s" of a latitude (or "%03d..." of a longitude), rounded to a thousandth of a
// minute before it is split, so that no "60.000" minutes are written.
std::string PositionText(double degrees, int degreeDigits, char positive, char negative)
{
    // Working in whole thousandths of a minute keeps degrees and minutes consistent. Example: 51.5
    // degrees gives 3090000; divided by 60000 that is 51 with 30000 left over, written as
    // "5130.000,N".
    const long long thousandths = std::llround(std::fabs(degrees) * 60000.0);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld%06.3f,%c", degreeDigits, thousandths / 60000,
                  static_cast<double>(thousandths % 60000) / 1000.0, degrees > 0 ? positive : negative);
    return buffer;
}

// The record holds its positions in the chart engine's units, so they are turned into degrees
// before formatting.
std::string PositionFields(const core::WP_typ& wp)
{
    return PositionText(ce::geo::nrm2deg(wp.lat), 2, 'N', 'S') + "," +
           PositionText(ce::geo::nrm2deg(wp.lon), 3, 'E', 'W');
}

}  // namespace

bool RouteLSTManager::Fail(std::string_view operation, std::string_view text)
{
    // Nothing here clears the message on success, so LastError is meaningful only right after a
    // call that failed. The constant false lets callers report and return in one statement.
    LastError = "RouteLSTManager::" + std::string(operation) + ": " + std::string(text);
    return false;
}

bool RouteLSTManager::ParsePZRVR(std::string_view line, double& length, int& count, std::string& name)
{
    constexpr std::string_view op = "ParsePZRVR";
    try {
        // Eight characters are the seven of "$PZRVR," and at least one more.
        if (line.size() < 8) return Fail(op, "Line too short");
        if (line.size() > kMaxSentenceLength) return Fail(op, "Line too long");
        if (line.front() != '$') return Fail(op, "Invalid line start");
        // The out-values are reset only after the checks above; a line refused there leaves the
        // caller's values as they were.
        length = 0;
        count = 0;
        name.clear();
        constexpr std::string_view kExportHeader = "$PZRVR,0,0,";
        // The rest of the line is taken as the name without splitting: "$PZRVR,0,0,A,B" gives
        // "A,B", while "$PZRVR,12.5,3,A,B" goes through the fields below and gives only "A".
        if (StartsWith(line, kExportHeader)) {
            name = std::string(line.substr(kExportHeader.size()));
            return true;
        }
        // The tokenizer writes into its text while cutting, so it works on a copy and not on the
        // caller's line.
        std::string text(line);
        const auto fields = SplitFields(text);
        if (fields[0] != "$PZRVR") return Fail(op, "Line not PZRVR");
        if (fields.size() > 1) {
            if (IsBadNumber(fields[1], true, true)) return Fail(op, "Field 1 invalid");
            length = NumberValue(fields[1]);
        }
        if (fields.size() > 2) {
            if (IsBadNumber(fields[2], true, false)) return Fail(op, "Field 2 invalid");
            count = IntValue(fields[2]);
        }
        if (fields.size() > 3) name = std::string(fields[3]);
        return true;
    } catch (const std::exception& e) {
        return Fail(op, std::string("Exception occurred: ") + e.what());
    } catch (...) {
        return Fail(op, "Exception occurred");
    }
}

bool RouteLSTManager::ParsePZRVP(std::string_view line, int& type, ce::GeoPoint& position, int& lane,
                                 int& turnRadius, int& speed, int& stopDuration, char& geometry, char& warning,
                                 int& warningValue)
{
    // Out-values are assigned field by field, so a failure at a later field leaves the earlier
    // ones already changed. Callers should use them only when the result is true.
    constexpr std::string_view op = "ParsePZRVP";
    try {
        if (line.size() < 8) return Fail(op, "Line too short");
        if (line.size() > kMaxSentenceLength) return Fail(op, "Line too long");
        if (line.front() != '$') return Fail(op, "Invalid line start");
        std::string text(line);
        const auto fields = SplitFields(text);
        if (fields[0] != "$PZRVP") return Fail(op, "Line not PZRVP");
        // Counts the fields after the sentence identifier, so field numbers here match those in
        // the error messages. A field beyond the end reads as empty.
        const std::size_t given = fields.size() - 1;
        auto field = [&](std::size_t n) { return n <= given ? fields[n] : std::string_view(); };
        auto bad = [&](int n) { return Fail(op, "Field " + std::to_string(n) + " invalid"); };

        if (given >= 1) {
            if (field(1).empty() || IsBadNumber(field(1), true, false)) return bad(1);
            type = IntValue(field(1));
        }
        double lat = 0, lon = 0;
        // Fields that are not there are passed over by these tests; the count check at the end
        // reports them. The limits of 89 and 179 whole degrees refuse exactly 90 and 180.
        if (given >= 2 && !ParseAngle(field(2), 2, 89, lat)) return bad(2);
        if (given >= 3 && field(3) != "N" && field(3) != "S") return bad(3);
        if (given >= 4 && !ParseAngle(field(4), 3, 179, lon)) return bad(4);
        if (given >= 5) {
            if (field(5) != "E" && field(5) != "W") return bad(5);
            // The signs are applied once both hemispheres are known to be valid, and position is
            // set only when all four of its fields were given. The point takes longitude first,
            // then latitude.
            if (field(3) == "S") lat = -lat;
            if (field(5) == "W") lon = -lon;
            position = ce::GeoPoint{ce::geo::deg2nrm(lon), ce::geo::deg2nrm(lat)};
        }
        // Fields 6 to 8 map to this table by n - 6. Unlike fields 9 to 12 they may not be empty.
        int* const required[] = {&lane, &turnRadius, &speed};
        for (int n = 6; n <= 8 && static_cast<std::size_t>(n) <= given; ++n) {
            if (field(n).empty() || IsBadNumber(field(n), true, false)) return bad(n);
            *required[n - 6] = IntValue(field(n));
        }
        if (given >= 9 && !field(9).empty()) {
            if (IsBadNumber(field(9), true, false)) return bad(9);
            stopDuration = IntValue(field(9));
        }
        // Only the first character counts, and it is not checked here; LoadLST decides what an
        // unknown letter means.
        if (given >= 10 && !field(10).empty()) geometry = field(10).front();
        if (given >= 11 && !field(11).empty()) warning = field(11).front();
        if (given >= 12 && !field(12).empty()) {
            if (IsBadNumber(field(12), true, false)) return bad(12);
            warningValue = IntValue(field(12));
        }
        // Types 9 and 10 need all 12 fields, though the last four may be empty. Other types need
        // 8: the type, four for the position and three numbers.
        const std::size_t needed = (type == 9 || type == 10) ? 12 : 8;
        if (given < needed) return Fail(op, "Not enough fields");
        return true;
    } catch (const std::exception& e) {
        return Fail(op, std::string("Exception occurred: ") + e.what());
    } catch (...) {
        return Fail(op, "Exception occurred");
    }
}

bool RouteLSTManager::ParsePZRVI(std::string_view line, std::string& text)
{
    constexpr std::string_view op = "ParsePZRVI";
    try {
        // Seven characters are just "$PZRVI,", so an empty text passes. There is no upper limit
        // here, unlike in the other two parsers.
        if (line.size() < 7) return Fail(op, "Line too short");
        if (line.front() != '$') return Fail(op, "Invalid line start");
        if (!StartsWith(line, "$PZRVI,")) return Fail(op, "Parsing error");
        text = std::string(line.substr(7));
        return true;
    } catch (const std::exception& e) {
        return Fail(op, std::string("Exception occurred: ") + e.what());
    } catch (...) {
        return Fail(op, "Exception occurred");
    }
}

void RouteLSTManager::AddTextToRoute(std::string_view text, int index, core::R_typ* route)
{
    try {
        // An index outside the waypoint slots or a null route is ignored without a message.
        if (!route || index < 0 || index >= core::kRouteSlots) return;
        for (const RouteTextTag& t : kRouteTextTags) {
            if (text.find(t.tag) == std::string_view::npos) continue;
            // The first tag found decides; only the first two waypoints carry route texts.
            if ((index == 0 || index == 1) && t.text) {
                // The four characters of the tag are cut off: "{FR}Harbour" stores "Harbour". A
                // second text with the same tag replaces the first.
                route->*t.text = std::string(text.size() > 4 ? text.substr(4) : std::string_view());
            }
            // Leaving here also covers tagged texts at later waypoints and tags without a member:
            // they are dropped and do not turn into remarks.
            return;
        }
        std::string& remarks = route->waypoints[index].remarks;
        // The break goes between remarks only, so the text never starts with one. LstRemarkLines
        // splits at the same breaks when writing.
        if (!remarks.empty()) remarks += "\r\n";
        remarks += text;
    } catch (const std::exception& e) {
        Fail("AddTextToRoute", std::string("Exception occurred: ") + e.what());
    } catch (...) {
        Fail("AddTextToRoute", "Exception occurred");
    }
}

bool RouteLSTManager::LoadLST(const std::filesystem::path& file, core::R_typ* route)
{
    constexpr std::string_view op = "LoadLST";
    if (!route) return Fail(op, "Route pointer is NULL");
    try {
        ClearRoute(*route);
        // Binary mode hands over CR and the end mark 0x1A unchanged, so both are dealt with below.
        std::ifstream in(file, std::ios::binary);
        if (!in) return Fail(op, "Failed to open file");
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Everything from the first 0x1A byte on is ignored.
        if (const auto eof = bytes.find('\x1A'); eof != std::string::npos) bytes.resize(eof);

        // The two flags hold the stage: no header yet, header but no defaults line yet, then
        // waypoints and texts.
        bool headerSeen = false, firstSeen = false;
        std::string parseError;
        std::size_t start = 0;
        while (start < bytes.size() && parseError.empty()) {
            std::size_t end = bytes.find('\n', start);
            // A last line without a line end is read like the others.
            if (end == std::string::npos) end = bytes.size();
            std::string_view line(bytes.data() + start, end - start);
            start = end + 1;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            const std::string_view id = line.substr(0, 6);

            if (!headerSeen) {
                // Lines ahead of the header are skipped, whatever they contain.
                if (id != "$PZRVR") continue;
                // Set before parsing, so that a malformed header is reported as a parse error and
                // not as a missing header.
                headerSeen = true;
                double length = 0;
                int count = 0;
                std::string name;
                if (!ParsePZRVR(line, length, count, name)) {
                    parseError = LastError;
                    break;
                }
                // Cut while one character is still one byte; cutting after the conversion could
                // split a UTF-8 sequence.
                if (name.size() > kNameLength) name.resize(kNameLength);
                win::StoreFixedText(route->name, sizeof route->name, win::Cp1252ToUtf8(name));
                continue;
            }
            // Set afresh for each line, because empty optional fields leave these values alone: no
            // stop time, "L", "N" and warning value 0 then apply, and nothing carries over from
            // the line before.
            int type = 0, lane = 0, radius = 0, speed = 0, stop = 0, warningValue = 0;
            char geometry = 'L', warning = 'N';
            ce::GeoPoint position{};
            if (!firstSeen) {
                // The identifier has to be tested first: substr(6, 3) throws on a line of fewer
                // than six characters. The same holds for the type 9 test below.
                if (id != "$PZRVP" || line.substr(6, 3) != ",8,") continue;
                if (!ParsePZRVP(line, type, position, lane, radius, speed, stop, geometry, warning, warningValue)) {
                    parseError = LastError;
                    break;
                }
                firstSeen = true;
                // The position on this line must be valid but is not stored; waypoints come from
                // the type 9 lines alone.
                route->count = 0;
                route->defaultXtd = static_cast<int16_t>(lane);
                route->defaultRadius = static_cast<int16_t>(radius);
                route->defaultSpeed = static_cast<int16_t>(speed);
                continue;
            }
            if (id == "$PZRVP" && line.substr(6, 3) == ",9,") {
                if (!ParsePZRVP(line, type, position, lane, radius, speed, stop, geometry, warning, warningValue)) {
                    parseError = LastError;
                    break;
                }
                // Tested before the slot is used, so the count never passes the limit. This
                // returns directly, which leaves the message without the "Parse error: " prefix.
                if (route->count >= core::kRouteMaxWaypoints) {
                    Fail(op, "Route has more than " + std::to_string(core::kRouteMaxWaypoints) + " waypoints");
                    ClearRoute(*route);
                    return false;
                }
                core::WP_typ& wp = route->waypoints[route->count];
                wp.lon = position.lon;
                wp.lat = position.lat;
                wp.xtd = static_cast<uint16_t>(lane);
                wp.turnRadius = static_cast<uint16_t>(radius);
                wp.legSpeed = static_cast<uint16_t>(speed);
                wp.stayMinutes = static_cast<int16_t>(stop);
                // Letters other than "G", and other than "T" or "D" for the warning, count as 0.
                // LstWaypointLine uses the same numbers in reverse.
                wp.legGeometry = geometry == 'G' ? 1 : 0;
                wp.alarmType = warning == 'T' ? 1 : warning == 'D' ? 2 : 0;
                wp.alarmValue = static_cast<uint16_t>(warningValue);
                // Numbers start at 0 and equal the slot index.
                wp.number = static_cast<uint16_t>(route->count);
                ++route->count;
            } else if (id == "$PZRVI") {
                std::string text;
                if (!ParsePZRVI(line, text)) {
                    parseError = LastError;
                    break;
                }
                // A text belongs to the latest waypoint read. One that comes before the first
                // waypoint is parsed but has no place to go and is dropped.
                if (route->count > 0) AddTextToRoute(win::Cp1252ToUtf8(text), route->count - 1, route);
            }
        }
        // The earliest stage that failed gives the message. A parser's own message stays inside
        // it, as in "RouteLSTManager::LoadLST: Parse error: RouteLSTManager::ParsePZRVP: Field 6
        // invalid". A file with header and defaults line but no waypoints loads as a route of
        // count 0.
        if (!headerSeen) Fail(op, "Failed to find $PZRVR");
        else if (!parseError.empty()) Fail(op, "Parse error: " + parseError);
        else if (!firstSeen) Fail(op, "Failed to find $PZRVP,8");
        else return true;
    } catch (const std::exception& e) {
        Fail(op, std::string("Exception occurred: ") + e.what());
    } catch (...) {
        Fail(op, "Exception occurred");
    }
    // Reached by failures and exceptions alike, so a partly filled route is not left with the
    // caller.
    ClearRoute(*route);
    return false;
}

std::string LstPositionFields(double latDeg, double lonDeg)
{
    // Takes plain degrees, unlike PositionFields, which converts from the units of the record.
    return PositionText(latDeg, 2, 'N', 'S') + "," + PositionText(lonDeg, 3, 'E', 'W');
}

std::string LstHeaderLine(const core::R_typ& route)
{
    std::string name = win::LoadFixedText(route.name, sizeof route.name);
    const std::string description = win::LoadFixedText(route.name2, sizeof route.name2);
    if (!description.empty()) name += "-" + description;
    // Converted before the cut, so the limit counts bytes as they stand in the file. Example: name
    // "Harbour" with second name "Night" gives "$PZRVR,0,0,Harbour-Night".
    std::string bytes = win::Utf8ToCp1252(name);
    if (bytes.size() > kExportNameLength) bytes.resize(kExportNameLength);
    return "$PZRVR,0,0," + bytes + "\r\n";
}

std::string LstDefaultsLine(const core::WP_typ& first, int lane, int turnRadius, int speed)
{
    char buffer[160];
    // The temporary string behind c_str() lives until the end of this statement, long enough for
    // snprintf; a pointer kept beyond it would dangle.
    std::snprintf(buffer, sizeof buffer, "$PZRVP,8,%s,%d,%d,%d\r\n", PositionFields(first).c_str(), lane, turnRadius,
                  speed);
    return buffer;
}

std::string LstWaypointLine(const core::WP_typ& wp)
{
    char buffer[160];
    const char* warning = wp.alarmType == 1 ? "T" : wp.alarmType == 2 ? "D" : "N";
    // The type 13 form ends after the speed, so stop time, leg geometry and warning are not
    // written for such a leg.
    if (wp.legGeometry >= 2) {
        std::snprintf(buffer, sizeof buffer, "$PZRVP,13,%s,%u,%u,%u\r\n", PositionFields(wp).c_str(), wp.xtd,
                      wp.turnRadius, wp.legSpeed);
    } else {
        std::snprintf(buffer, sizeof buffer, "$PZRVP,9,%s,%u,%u,%u,%d,%s,%s,%u\r\n", PositionFields(wp).c_str(), wp.xtd,
                      wp.turnRadius, wp.legSpeed, wp.stayMinutes, wp.legGeometry == 1 ? "G" : "L", warning,
                      wp.alarmValue);
    }
    return buffer;
}

std::string LstRemarkLines(std::string_view remarksUtf8)
{
    std::string out;
    // Converted first, so that pieces are measured in bytes of the file and no cut falls inside a
    // UTF-8 sequence.
    const std::string remarks = win::Utf8ToCp1252(remarksUtf8);
    std::size_t pos = 0;
    // pos may equal the size, for empty remarks or after a final line break; that pass sees an
    // empty line and writes nothing. The next pos is one past the size and ends the loop.
    while (pos <= remarks.size()) {
        std::size_t end = remarks.find('\n', pos);
        if (end == std::string::npos) end = remarks.size();
        std::string_view remark(remarks.data() + pos, end - pos);
        if (!remark.empty() && remark.back() == '\r') remark.remove_suffix(1);
        // Example: a remark of 150 bytes gives lines of 73, 73 and 4 bytes. Read back, these
        // become three remark lines, as the cut is not marked.
        for (std::size_t k = 0; k < remark.size(); k += kRemarkPiece)
            out += "$PZRVI," + std::string(remark.substr(k, kRemarkPiece)) + "\r\n";
        pos = end + 1;
    }
    return out;
}

std::string RouteLSTManager::FormatLST(const core::R_typ& route, const LstDefaults& defaults)
{
    std::string out = LstHeaderLine(route);
    // Keeps the loop within the waypoint array whatever count the record holds; a negative count
    // is written as an empty route.
    const int count = std::clamp(route.count, 0, core::kRouteMaxWaypoints);
    // Zero means not set: with a program default of 10, a route value of 0 writes 10 and a route
    // value of 25 writes 25.
    auto orDefault = [](int value, int fallback) { return value != 0 ? value : fallback; };
    // A route without waypoints still gets a defaults line, from an empty waypoint, because
    // LoadLST refuses a file that has none.
    const core::WP_typ first = count > 0 ? route.waypoints[0] : core::WP_typ{};
    out += LstDefaultsLine(first, orDefault(route.defaultXtd, defaults.laneHundredthsNm),
                           orDefault(route.defaultRadius, defaults.turnRadiusHundredthsNm),
                           orDefault(route.defaultSpeed, defaults.speedTenthsKn));
    for (int i = 0; i < count; ++i) {
        const core::WP_typ& wp = route.waypoints[i];
        out += LstWaypointLine(wp);
        // Route texts follow the first waypoint because the reader accepts them only at index 0 or
        // 1. A route without waypoints therefore writes none of them.
        if (i == 0) {
            for (const RouteTextTag& t : kRouteTextTags) {
                if (t.text && !(route.*t.text).empty())
                    out += win::Utf8ToCp1252("$PZRVI," + std::string(t.tag) + route.*t.text) + "\r\n";
            }
        }
        // Remarks come straight after their own waypoint line, since the reader attaches them to
        // the waypoint before.
        out += LstRemarkLines(wp.remarks);
    }
    return out;
}

bool RouteLSTManager::SaveLST(const std::filesystem::path& file, const core::R_typ& route,
                              const LstDefaults& defaults)
{
    try {
        // The whole text is formatted before the writer is called, so an exception in formatting
        // leaves an existing file as it was.
        const win::WriteResult result = win::AtomicWriteFile(file, FormatLST(route, defaults));
        if (!result) return Fail("SaveLST", result.error);
        return true;
    } catch (const std::exception& e) {
        return Fail("SaveLST", std::string("Exception occurred: ") + e.what());
    }
}

RouteLSTManager& TheRouteLSTManager()
{
    // Created at the first call. All users share its LastError, so a message has to be read before
    // another call on this instance fails.
    static RouteLSTManager manager;
    return manager;
}

}  // namespace korvan::routefiles
