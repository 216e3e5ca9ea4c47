#include "objects/userdata/LstTextImport.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/state/RouteRecord.h"
#include "objects/TDbObj.h"
#include "objects/userdata/ObjectTypes.h"
#include "objects/userdata/UserDataStore.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace korvan::objects {

namespace fs = std::filesystem;

namespace {

constexpr size_t kLineMax = 127;
constexpr int32_t kNorthPole = 54000000;  // 90 degrees N: a block separator, never a point
constexpr int32_t kNorthLimit = 51000000;  // 85 degrees N
constexpr int kRouteDefaultsType = 8;       // "$PZRVP,8": the route's defaults, not a waypoint
constexpr int kExtraEntryType = 10;         // a critical point off the waypoints

// One line from its "$PZRV" head: the fields between commas, and the text after the n-th comma.
struct LstLine {
    std::string text;
    std::vector<std::string_view> fields;

    explicit LstLine(std::string line) : text(std::move(line)) {
        const size_t head = text.find("$PZRV");
        std::string_view rest = std::string_view(text).substr(head == std::string::npos ? text.size() : head);
        while (!rest.empty()) {
            const size_t comma = rest.find(',');
            fields.push_back(rest.substr(0, comma));
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    bool Has(std::string_view what) const { return text.find(what) != std::string::npos; }
    std::string_view Field(size_t i) const { return i < fields.size() ? fields[i] : std::string_view(); }
    // A number too long for an int reads as the nearest int, which no field of a record takes.
    int Int(size_t i) const {
        const long long v = std::strtoll(std::string(Field(i)).c_str(), nullptr, 10);
        return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
    }
    double Real(size_t i) const { return std::strtod(std::string(Field(i)).c_str(), nullptr); }
    char Letter(size_t i) const { return Field(i).empty() ? 0 : Field(i).front(); }
    // Everything after the n-th field separator of the head ("" when there are fewer).
    std::string_view After(size_t n) const {
        if (n == 0 || fields.size() <= n) return {};
        const char* start = fields[n].data();
        return std::string_view(start, size_t(text.data() + text.size() - start));
    }
};

// Whether a number read from a line can go into a field that holds lo to hi.
bool Fits(double value, double lo, double hi) { return std::isfinite(value) && value >= lo && value <= hi; }
// What some 16-bit field, signed or unsigned, holds as it is written.
bool Fits16Bits(double value) { return Fits(value, INT16_MIN, UINT16_MAX); }

// A coordinate field "ddmm.mmm" (degreeDigits 2) or "dddmm.mmm" (3) in 1/600000 degree; none
// when it lies beyond `maxDegrees` (with the reading's rounding) or is no number at all.
std::optional<int32_t> Coordinate(std::string_view field, size_t degreeDigits, char hemisphere, char negative,
                                  int maxDegrees) {
    if (field.size() < degreeDigits) return 0;
    const int degrees = std::atoi(std::string(field.substr(0, degreeDigits)).c_str());
    const double minutes = std::strtod(std::string(field.substr(degreeDigits)).c_str(), nullptr);
    const double units = std::trunc(degrees * 600000.0 + minutes * 10000.0 + 5);
    if (!Fits(units, -maxDegrees * 600000.0 - 5, maxDegrees * 600000.0 + 5)) return std::nullopt;
    const int32_t value = int32_t(units);
    return hemisphere == negative ? -value : value;
}

struct LstPoint {
    int type = 0;
    int32_t lat = 0, lon = 0;
    char eastWest = 0;
    double value = 0;
    bool valid = true;  // a position on the globe and a value that is a number
};

// "$PZRVx,type,lat,N|S,lon,E|W,value": the position and the value after it.
LstPoint ParsePointSentence(const LstLine& line, size_t first = 1) {
    LstPoint p;
    p.type = line.Int(first);
    const std::optional<int32_t> lat = Coordinate(line.Field(first + 1), 2, line.Letter(first + 2), 'S', 90);
    p.eastWest = line.Letter(first + 4);
    const std::optional<int32_t> lon = Coordinate(line.Field(first + 3), 3, p.eastWest, 'W', 180);
    p.value = line.Real(first + 5);
    p.valid = lat && lon && std::isfinite(p.value);
    p.lat = lat.value_or(0);
    p.lon = lon.value_or(0);
    return p;
}

// The numbers of a route line fit the 16-bit point record fields they go to: lane, turn radius,
// speed, stop and critical value (the defaults, extra entries and index lines take the same
// numbers).
bool RouteNumbersFit(const LstLine& line, const LstPoint& p) {
    return Fits16Bits(std::round(p.value)) && Fits16Bits(line.Int(7)) && Fits16Bits(line.Int(8)) &&
           Fits16Bits(line.Int(9)) && Fits16Bits(line.Int(12));
}

std::string LowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool AllDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// An object or header text that may start with "ddmmyy hhmm ": the time it gives, else
// `fileTime`; `text` keeps what follows the date.
uint32_t TextTime(std::string& text, uint32_t fileTime) {
    if (text.size() < 12 || text[6] != ' ' || text[11] != ' ' || !AllDigits(text.substr(0, 6)) ||
        !AllDigits(text.substr(7, 4)))
        return fileTime;
    auto two = [&](size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    std::tm t{};
    t.tm_mday = two(0);
    t.tm_mon = two(2) - 1;
    const int year = two(4);
    t.tm_year = (year < 70 ? 2000 + year : 1900 + year) - 1900;
    t.tm_hour = two(7);
    t.tm_min = two(9);
    t.tm_isdst = -1;
    if (t.tm_mday < 1 || t.tm_mon < 0) return fileTime;
    text.erase(0, 12);
    return uint32_t(std::mktime(&t));
}

class LstReader {
public:
    LstReader(UserDataStore& data, const UserDataKinds& kinds, bool routeFile, std::string fileName,
              uint32_t fileTime, std::vector<std::string> lines)
        : data_(data), kinds_(kinds), routeFile_(routeFile), fileName_(std::move(fileName)), fileTime_(fileTime),
          lines_(std::move(lines)) {}

    LstImportResult Run() {
        while (next_ < lines_.size() && result_.error.empty()) {
            LstLine line(lines_[next_++]);
            Handle(line);
            if (const rec::Status s = data_.WriteFailure(); s != rec::kNoError && result_.error.empty())
                result_.error = "the store did not take the objects (status " + std::to_string(s) + ")";
        }
        if (dropped_ > kDropsNamed)
            win::LogError("ImportLstText", win::Cp1252ToUtf8(fileName_) + ": " + std::to_string(dropped_) +
                                               " malformed lines dropped in all");
        result_.read = true;
        return result_;
    }

private:
    // The first malformed lines of a file are named in the log; the rest are only counted.
    static constexpr int kDropsNamed = 10;

    // The line read last is malformed: it is left out, and the log says which and why.
    void Drop(std::string_view why) {
        if (++dropped_ > kDropsNamed) return;
        win::LogError("ImportLstText", win::Cp1252ToUtf8(fileName_) + " line " + std::to_string(next_) +
                                           " dropped: " + std::string(why));
    }

    bool NextIs(std::string_view what) const { return next_ < lines_.size() && lines_[next_].find(what) != std::string::npos; }

    void Handle(const LstLine& line) {
        if (line.Has("$PZRVAD")) duplicateMarker_ = true;
        if (line.Has("$PZRVS")) return Object(line);
        if (line.Has("$PZRVR") || line.Has("$PZRVT")) return Block(line);
        if (line.Has("$PZRVI") && lastStored_) data_.AppendObjectText(0, line.After(1));
    }

    void Object(const LstLine& line) {
        lastStored_ = false;
        std::string text(line.After(7));
        IdRecord h;
        h.kind = kKindSymbol;
        if (text == " ") {
            text.clear();
            h.time = fileTime_;
        } else if (!text.empty() && text[0] == '@') {
            const double size = std::trunc(std::strtod(text.c_str() + 1, nullptr) * 10);
            if (!Fits16Bits(size)) return Drop("a size beyond its field");
            h.length = uint16_t(int(size));
            text = "@";
            h.time = fileTime_;
        } else {
            h.time = TextTime(text, fileTime_);
        }
        const int type = line.Int(1), colour = line.Int(2);
        const LstPoint at = ParsePointSentence(line, 2);  // the position follows the colour
        if (type < 0 || type > 99 || colour < 0 || colour > 99 || (at.eastWest != 'E' && at.eastWest != 'W')) return;
        if (!at.valid) return Drop("a position off the globe");
        const StoredObjectType mapped = MapObjectType(type);
        h.kind = mapped.kind;
        h.count = mapped.symbol;
        h.type = int16_t(LstColourCode(colour) + (type == 30 ? 10 : 0));
        h.lat1 = at.lat;
        h.lon1 = at.lon;
        win::StoreFixedText(h.text, sizeof h.text, win::Cp1252ToUtf8(text));
        if (type >= 21 && type <= 25) {
            for (int k = 0; k < 2 && NextIs("$PZRVP"); ++k) {
                const LstPoint end = ParsePointSentence(LstLine(lines_[next_++]));
                if (!end.valid) return Drop("an area whose position line is off the globe");
                if (k == 1) {
                    h.lat2 = end.lat;
                    h.lon2 = end.lon;
                }
            }
        }
        const bool isLine = type >= 20 && type <= 30;
        if (isLine ? kinds_.lines : kinds_.symbols) {
            bool stored = data_.StoreImportedObject(h, 9, false);
            for (int tries = 1; !stored && duplicateMarker_ && tries < 20; ++tries) {
                ++h.lat1;
                stored = data_.StoreImportedObject(h, 9, false);
            }
            if (stored) ++(isLine ? result_.lines : result_.symbols);
            lastStored_ = stored;
        }
        if (type != 20 && type != 30) return;
        for (uint16_t n = 1; NextIs("$PZRVP");) {
            const LstPoint p = ParsePointSentence(LstLine(lines_[next_++]));
            if (!p.valid) {
                Drop("a point off the globe");
                continue;
            }
            const uint16_t number = n++;
            if (!lastStored_ || !kinds_.lines) continue;
            PointRecord& point = data_.Store().PointBuffer;
            point = {};
            point.id = h.id;
            point.number = number;
            point.lat = p.lat;
            point.lon = p.lon;
            point.time = h.time;
            if (type == 30) point.alarmValue = 9999;
            data_.SavePoint();
        }
    }

    void Block(const LstLine& header) {
        lastStored_ = false;
        // A header whose numbers no field holds is no header: the lines after it belong to
        // nothing and are dropped in turn.
        const double length = std::trunc(header.Real(1) * 10);
        if (!Fits16Bits(length) || !Fits16Bits(header.Int(2))) return Drop("a route or track header beyond its fields");
        const bool skipBlock = routeFile_ && blocksSeen_++ > 0;
        const bool track = header.Has("$PZRVT");
        if (routeFile_) duplicateMarker_ = true;
        std::string name(header.After(3));
        IdRecord h;
        h.kind = track ? kKindTrack : kKindRoute;
        h.time = TextTime(name, fileTime_);
        // A name "id: <n>" is the placeholder of an unnamed route in hand, whose id is not the
        // one the route is stored under here: the file's name takes its place.
        if (name.find("id: ") != std::string::npos) name.clear();
        if (name.empty()) {
            name = fileName_;
            for (size_t at = LowerCase(name).find(".lst"); at != std::string::npos; at = LowerCase(name).find(".lst"))
                name.erase(at, 4);
            if (name.size() > 30) name.resize(30);
            if (name.find("RouteSnapshot") != std::string::npos) name.clear();
        }
        win::StoreFixedText(h.text, sizeof h.text, win::Cp1252ToUtf8(name));
        h.length = uint16_t(int(length));
        h.count = int16_t(header.Int(2));
        const bool selected = !skipBlock && (track ? kinds_.tracks : kinds_.routes);

        int j = 0;
        int waypoints = 0;  // the most route waypoints the block numbered, before its extra entries
        bool extras = false;
        bool stored = false;
        bool separated = false;  // a 90 N line ended the object stored last: the next point starts another
        int16_t defLane = 10, defRadius = 10, defSpeed = 100;
        bool haveIndexStart = false;
        int32_t indexLat = 0, indexLon = 0;
        while (NextIs("$PZRVI") || NextIs("$PZRVP")) {
            const LstLine line(lines_[next_++]);
            if (line.Has("$PZRVI")) {
                if (stored) data_.AppendObjectText(uint16_t(j), line.After(1));
                continue;
            }
            const LstPoint p = ParsePointSentence(line);
            if (!p.valid || (track ? !Fits16Bits(std::round(p.value * 10)) : !RouteNumbersFit(line, p))) {
                Drop(!p.valid ? "a point off the globe" : "a number beyond its field");
                continue;
            }
            if (std::abs(p.lat - kNorthPole) <= 5) {  // 90 N, as the reading's rounding gives it
                j = 0;
                separated = stored;
                continue;
            }
            const bool routeOnly = !track && (p.type == 11 || p.type == 12 || p.type == 13);
            if (!track && p.type == kExtraEntryType) extras = true;
            const bool waypoint = !track && !routeOnly && !extras && p.type != kRouteDefaultsType;
            if (waypoint) waypoints = std::max(waypoints, j + 1);
            // A waypoint past the 500 a route holds would be read back as a critical point.
            if (waypoint && j >= core::kRouteMaxWaypoints) {
                ++j;
                continue;
            }
            if (j == 0 && selected && (!stored || separated) && !(!track && p.type == kRouteDefaultsType)) {
                separated = false;
                stored = false;
                h.lat1 = h.lat2 = p.lat;
                h.lon1 = h.lon2 = p.lon;
                if (track) {
                    h.type = LstColourCode(p.type);
                } else if (data_.Program().ReplicationActive()) {
                    h.type = kReplicatedRouteType;
                    data_.Program().SetReplicationCountdown(30);
                } else {
                    h.type = 2;
                }
                if (p.lon != 0 && p.lat != 0 && p.lat < kNorthLimit) {
                    stored = data_.StoreImportedObject(h, track ? 9 : 2, duplicateMarker_);
                    for (int tries = 1; !stored && duplicateMarker_ && tries < 100; ++tries) {
                        ++h.lat1;
                        stored = data_.StoreImportedObject(h, track ? 9 : 2, duplicateMarker_);
                    }
                }
                if (stored) {
                    ++(track ? result_.tracks : result_.routes);
                    if (!track && result_.firstRouteId == 0) {
                        result_.firstRouteId = h.id;
                        result_.firstRouteName = win::LoadFixedText(h.text, sizeof h.text);
                    }
                }
            }
            if (!track && p.type == kRouteDefaultsType) {
                defLane = int16_t(std::lround(p.value));
                defRadius = int16_t(line.Int(7));
                defSpeed = int16_t(line.Int(8));
                continue;
            }
            if (stored && !(p.lat == 0 && p.lon == 0) && p.lat < kNorthLimit) {
                PointRecord& point = data_.Store().PointBuffer;
                point = {};
                point.id = h.id;
                point.number = uint16_t(j + 1);
                point.lat = p.lat;
                point.lon = p.lon;
                point.time = h.time;
                if (track) {
                    point.depth = uint16_t(std::lround(p.value * 10));
                    point.depthScale = int16_t(point.depth);
                } else {
                    RoutePoint(line, p, point, j, defLane, defRadius, defSpeed);
                    if (p.type == 11) {
                        haveIndexStart = true;
                        indexLat = p.lat;
                        indexLon = p.lon;
                    } else if (p.type == 12 && haveIndexStart) {
                        haveIndexStart = false;
                        IndexLine(h.id, indexLat, indexLon, p, line);
                    }
                }
                if (!routeOnly) data_.SavePoint();
            }
            // An index line is a type 12 line right after its type 11 line.
            if (!track && p.type != 11) haveIndexStart = false;
            if (!routeOnly) ++j;
        }
        // A remark line after the block (past a line of another kind) belongs to this object.
        lastStored_ = stored;
        if (selected && waypoints > core::kRouteMaxWaypoints) result_.error = core::TooManyWaypointsText(size_t(waypoints));
    }

    // The route meanings of a waypoint line's fields.
    static void RoutePoint(const LstLine& line, const LstPoint& p, PointRecord& point, int& j, int16_t defLane,
                           int16_t defRadius, int16_t defSpeed) {
        const int16_t lane = int16_t(std::lround(p.value));
        const int radius = line.Int(7), speed = line.Int(8), delay = line.Int(9);
        const char leg = line.Letter(10), critical = line.Letter(11);
        const int criticalValue = line.Int(12);
        point.speed = lane;
        // The first leg's speed and the stop at the start are the waypoint's own, as the
        // route's writers store them; its other fields hold the route defaults.
        point.windSpeed = uint16_t(speed);
        point.temperature = int16_t(delay);
        if (j == 0) {
            point.mark = defLane;
            point.depth = uint16_t(defRadius);
            point.alarmValue = defSpeed;
        } else {
            point.depth = uint16_t(radius);
            point.alarmValue = int16_t(criticalValue);
            // The first point's mark holds the default lane, not a critical type.
            if (critical == 'T') point.mark = 1;
            if (critical == 'D') point.mark = 2;
        }
        if (p.type == kExtraEntryType) {
            if (j < core::kRouteMaxWaypoints) {
                point.number = core::kRouteExtraFirstSlot;
                j = core::kRouteMaxWaypoints;
            }
            point.course = int16_t(speed);
        }
        if (leg == 'G') point.windDirection = 1;
    }

    void IndexLine(int32_t routeId, int32_t lat1, int32_t lon1, const LstPoint& end, const LstLine& line) {
        IdRecord x;
        x.kind = kKindIndexLine;
        x.id = data_.Store().NewObjectId(5);
        x.lat1 = lat1;
        x.lon1 = lon1;
        x.lat2 = end.lat;
        x.lon2 = end.lon;
        x.type = int16_t(line.Int(8));
        x.count = int16_t(std::lround(end.value));
        x.time = uint32_t(routeId);
        data_.AddHeaderNudged(x, false, 100);
    }

    UserDataStore& data_;
    const UserDataKinds kinds_;
    const bool routeFile_;
    const std::string fileName_;
    const uint32_t fileTime_;
    std::vector<std::string> lines_;
    size_t next_ = 0;
    bool duplicateMarker_ = false;
    bool lastStored_ = false;
    int blocksSeen_ = 0;
    int dropped_ = 0;
    LstImportResult result_;
};

}  // namespace

LstImportResult ImportLstText(UserDataStore& data, const fs::path& file, const UserDataKinds& kinds, bool routeFile) {
    LstImportResult failed;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        failed.error = "cannot read " + file.string() + ": " + ec.message();
        return failed;
    }
    if (size > kLstFileMaxBytes) {
        failed.error = file.string() + " is too large for an LST file";
        return failed;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in && !in.eof()) {
        failed.error = "cannot read " + file.string();
        return failed;
    }
    std::vector<std::string> lines;
    std::istringstream all(bytes.str());
    for (std::string line; std::getline(all, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kLineMax) line.resize(kLineMax);
        ConvertNordicLetters(line.data(), int(line.size()), 13);
        lines.push_back(std::move(line));
    }
    // The file's time to the minute, with 1 second. It is taken as the instant the file was
    // written: reading it as a local time with the daylight-saving flag forced on would put
    // every object of a file written in winter an hour early.
    const auto written = fs::last_write_time(file, ec);
    uint32_t fileTime = 0;
    if (!ec) {
        const auto sys = std::chrono::file_clock::to_sys(written);
        const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count();
        fileTime = uint32_t(seconds - seconds % 60 + 1);
    }
    return LstReader(data, kinds, routeFile, win::Utf8ToCp1252(file.filename().string()), fileTime, std::move(lines))
        .Run();
}

}  // namespace korvan::objects
