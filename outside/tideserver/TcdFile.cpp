#include "outside/tideserver/TcdFile.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <tcd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/win/TextCodec.h"

namespace korvan::tideserver {

namespace {

constexpr double kFeetToMetres = 0.3048;
constexpr double kKnotsToMetresPerSecond = 1852.0 / 3600.0;
constexpr int32_t kNoDirection = 361;  // the file's "not given"
// How long the check of a file may take before it counts as damaged.
constexpr auto kCheckTimeout = std::chrono::seconds(30);

std::string Text(const char* latin1) { return win::Cp1252ToUtf8(latin1 ? latin1 : ""); }

// libtcd ends the process with an assertion when a file is cut short, so a file is read once in
// a child process before this process opens it: a damaged file then ends only the child.
bool ReadsWithoutFault(const std::filesystem::path& file, std::string& error)
{
    const pid_t child = fork();
    if (child < 0) {
        error = "cannot check the station file: " + std::system_category().message(errno);
        return false;
    }
    if (child == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::string path = file.string();
        if (!open_tide_db(path.data())) _exit(2);
        const DB_HEADER_PUBLIC header = get_tide_db_header();
        static TIDE_RECORD record;
        for (uint32_t i = 0; i < header.number_of_records; ++i)
            if (read_tide_record(static_cast<NV_INT32>(i), &record) < 0) _exit(3);
        close_tide_db();
        _exit(0);
    }
    const auto until = std::chrono::steady_clock::now() + kCheckTimeout;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0 || std::chrono::steady_clock::now() > until) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            error = "the station file cannot be read in time";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) error = "not a readable tide constant database";
    else error = "the station file is damaged";
    return false;
}

bool IsStreamUnit(const std::string& unit) { return unit.rfind("knots", 0) == 0; }

// Metres (or m/s) per unit of the record's levels; 0 for a unit the server does not know.
double UnitScale(const std::string& unit)
{
    if (unit == "feet") return kFeetToMetres;
    if (unit == "meters") return 1.0;
    if (unit == "knots") return kKnotsToMetresPerSecond;
    if (unit == "knots^2") return kKnotsToMetresPerSecond * kKnotsToMetresPerSecond;
    return 0.0;
}

std::optional<double> Direction(int32_t degrees)
{
    if (degrees < 0 || degrees >= kNoDirection) return std::nullopt;
    return static_cast<double>(degrees);
}

std::string ZoneName(const char* tzfile)
{
    std::string zone = tzfile ? tzfile : "";
    if (!zone.empty() && zone.front() == ':') zone.erase(0, 1);
    return zone;
}

// A reference station's own part: constituents with their phases referred to UTC.
void ReadHarmonics(const TIDE_RECORD& record, const TideDatabase& database, double scale, StationRecord& station)
{
    // Phases given for a zone's meridian move to Greenwich by the constituent's speed times
    // the zone's hours.
    const double zoneHours = OffsetMinutes(record.zone_offset) / 60.0;
    for (size_t c = 0; c < database.constituents.size(); ++c) {
        if (record.amplitude[c] == 0.0f) continue;
        const double phase = record.epoch[c] - database.constituents[c].speedDegPerHour * zoneHours;
        station.constituents.push_back(
            {static_cast<int32_t>(c), record.amplitude[c] * scale, std::fmod(phase + 3600.0, 360.0)});
    }
    station.meanLevel = record.datum_offset * scale;
}

EventOffset Offset(int32_t timeAdd, float levelAdd, float levelMultiply, double scale)
{
    // A multiply of 0 is the file's "not given".
    return {OffsetMinutes(timeAdd), levelMultiply == 0.0f ? 1.0 : levelMultiply, levelAdd * scale};
}

std::optional<double> SlackOffset(int32_t hhmm)
{
    if (hhmm == NULLSLACKOFFSET) return std::nullopt;
    return OffsetMinutes(hhmm);
}

// Directions of a stream: its own, else its reference's; one given alone implies the other.
bool SettleDirections(StationRecord& station, const StationRecord* reference)
{
    if (!station.floodDirectionDeg && !station.ebbDirectionDeg && reference) {
        station.floodDirectionDeg = reference->floodDirectionDeg;
        station.ebbDirectionDeg = reference->ebbDirectionDeg;
    }
    if (station.floodDirectionDeg && !station.ebbDirectionDeg)
        station.ebbDirectionDeg = std::fmod(*station.floodDirectionDeg + 180.0, 360.0);
    if (station.ebbDirectionDeg && !station.floodDirectionDeg)
        station.floodDirectionDeg = std::fmod(*station.ebbDirectionDeg + 180.0, 360.0);
    return station.floodDirectionDeg.has_value();
}

void ReadConstituents(const DB_HEADER_PUBLIC& header, TideDatabase& database)
{
    database.constituents.resize(header.constituents);
    for (uint32_t c = 0; c < header.constituents; ++c) {
        Constituent& constituent = database.constituents[c];
        const auto index = static_cast<NV_INT32>(c);
        constituent.name = Text(get_constituent(index));
        constituent.speedDegPerHour = get_speed(index);
        const NV_FLOAT32* equilibrium = get_equilibriums(index);
        constituent.equilibriumDeg.assign(equilibrium, equilibrium + header.number_of_years);
        const NV_FLOAT32* node = get_node_factors(index);
        constituent.nodeFactor.assign(node, node + header.number_of_years);
    }
}

// The usable stations in record order; a subordinate station after its reference was read.
void ReadStations(const DB_HEADER_PUBLIC& header, TideDatabase& database)
{
    static TIDE_RECORD record;  // some 80 kB: not on the stack; used under LibtcdLock()
    std::vector<std::optional<size_t>> indexOfRecord(header.number_of_records);
    // Subordinate records come after their references in the files libtcd writes; one that
    // names a later record waits for a second pass.
    std::vector<uint32_t> later;
    auto read = [&](uint32_t i, bool secondPass) {
        if (read_tide_record(static_cast<NV_INT32>(i), &record) < 0) return;
        StationRecord station;
        station.number = record.header.record_number;
        station.name = Text(record.header.name);
        station.latitudeDeg = record.header.latitude;
        station.longitudeDeg = record.header.longitude;
        station.zoneName = ZoneName(get_tzfile(record.header.tzfile));
        station.country = Text(get_country(record.country));
        const std::string unit = get_level_units(record.level_units);
        const double scale = UnitScale(unit);
        if (scale == 0.0) return;
        station.kind = IsStreamUnit(unit) ? StationKind::Stream : StationKind::Tide;
        station.squaredRates = unit == "knots^2";
        const StationRecord* reference = nullptr;
        if (record.header.record_type == REFERENCE_STATION) {
            station.datumName = Text(get_datum(record.datum));
            ReadHarmonics(record, database, scale, station);
            if (station.constituents.empty()) return;
        } else {
            const auto ref = record.header.reference_station;
            if (ref < 0 || static_cast<uint32_t>(ref) >= header.number_of_records) return;
            if (!indexOfRecord[static_cast<size_t>(ref)]) {
                if (!secondPass) later.push_back(i);
                return;
            }
            station.harmonic = false;
            station.reference = *indexOfRecord[static_cast<size_t>(ref)];
            reference = &database.stations[station.reference];
            if (reference->kind != station.kind || !reference->harmonic) return;
            station.datumName = reference->datumName;
            // Stream offsets are in knots; a hydraulic reference's rates are taken as their roots.
            const double levelScale = station.kind == StationKind::Stream ? kKnotsToMetresPerSecond : scale;
            station.high = Offset(record.max_time_add, record.max_level_add, record.max_level_multiply, levelScale);
            station.low = Offset(record.min_time_add, record.min_level_add, record.min_level_multiply, levelScale);
            station.floodBeginsMinutes = SlackOffset(record.flood_begins);
            station.ebbBeginsMinutes = SlackOffset(record.ebb_begins);
        }
        if (station.kind == StationKind::Stream) {
            station.floodDirectionDeg = Direction(record.max_direction);
            station.ebbDirectionDeg = Direction(record.min_direction);
            // A stream without flood and ebb directions cannot be shown as a stream.
            if (!SettleDirections(station, reference)) return;
        }
        indexOfRecord[i] = database.stations.size();
        database.stations.push_back(std::move(station));
    };
    for (uint32_t i = 0; i < header.number_of_records; ++i) read(i, false);
    for (const uint32_t i : later) read(i, true);
    for (size_t i = 0; i < database.stations.size(); ++i) database.byNumber[database.stations[i].number] = i;
}

}  // namespace

std::mutex& LibtcdLock()
{
    static std::mutex lock;
    return lock;
}

double OffsetMinutes(int32_t hhmm)
{
    const int32_t magnitude = std::abs(hhmm);
    const double minutes = magnitude / 100 * 60 + magnitude % 100;
    return hhmm < 0 ? -minutes : minutes;
}

const StationRecord* TideDatabase::Find(int32_t number) const
{
    const auto at = byNumber.find(number);
    return at == byNumber.end() ? nullptr : &stations[at->second];
}

std::shared_ptr<const TideDatabase> LoadTcdFile(const std::filesystem::path& file, std::string& error)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no station file " + file.string();
        return nullptr;
    }
    const std::lock_guard lock(LibtcdLock());
    if (!ReadsWithoutFault(file, error)) return nullptr;
    std::string path = file.string();
    if (!open_tide_db(path.data())) {
        error = "not a readable tide constant database";
        return nullptr;
    }
    auto database = std::make_shared<TideDatabase>();
    const DB_HEADER_PUBLIC header = get_tide_db_header();
    database->file = file;
    database->version = Text(header.version);
    database->lastModified = Text(header.last_modified);
    database->startYear = header.start_year;
    database->numberOfYears = static_cast<int32_t>(header.number_of_years);
    ReadConstituents(header, *database);
    ReadStations(header, *database);
    close_tide_db();
    if (database->stations.empty()) {
        error = "the station file holds no station that can be predicted";
        return nullptr;
    }
    return database;
}

}  // namespace korvan::tideserver
