#include "outside/tideserver/TcdFile.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <tcd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include "outside/tideserver/TideDatabaseBytes.h"
#include "platform/win/TextCodec.h"

namespace korvan::tideserver {

namespace {

constexpr double kFeetToMetres = 0.3048;
constexpr double kKnotsToMetresPerSecond = 1852.0 / 3600.0;
constexpr int32_t kNoDirection = 361;  // the file's "not given"
// How long the reading of a file may take before it counts as damaged.
constexpr auto kReadTimeout = std::chrono::seconds(30);
// What the reading child may take beyond its start, and the most it may hand back.
constexpr unsigned long long kReadingRoom = 1ULL << 30;
constexpr size_t kLongestData = size_t(512) << 20;
constexpr int kChildOutput = 3;

std::string Text(const char* latin1) { return win::Cp1252ToUtf8(latin1 ? latin1 : ""); }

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
}

// Reads the file through libtcd into the bytes of its database; in the child process only.
// Exit codes: 0 read, 2 no tide constant database, 3 the data could not be handed over.
[[noreturn]] void ReadForProgram(const std::filesystem::path& file, int out)
{
    std::string path = file.string();
    if (!open_tide_db(path.data())) ::_exit(2);
    TideDatabase database;
    const DB_HEADER_PUBLIC header = get_tide_db_header();
    database.version = Text(header.version);
    database.lastModified = Text(header.last_modified);
    database.startYear = header.start_year;
    database.numberOfYears = static_cast<int32_t>(header.number_of_years);
    ReadConstituents(header, database);
    ReadStations(header, database);
    close_tide_db();
    const std::string bytes = WriteTideDatabase(database);
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t n = ::write(out, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ::_exit(3);
        at += size_t(n);
    }
    ::_exit(0);
}

// The child may take what it has at its start and kReadingRoom more: a file that makes libtcd
// ask for gigabytes fails there instead of taking the computer's memory.
void LimitChildMemory()
{
#ifndef __SANITIZE_ADDRESS__  // the sanitizer's shadow memory counts as data
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmData:", 0) == 0) {
            const unsigned long long kb = std::strtoull(line.c_str() + 7, nullptr, 10);
            const rlimit limit{kb * 1024 + kReadingRoom, kb * 1024 + kReadingRoom};
            ::setrlimit(RLIMIT_DATA, &limit);
            return;
        }
#endif
}

// libtcd trusts the file: a damaged or hostile one makes it stop its process with an assertion,
// read past its buffers or ask for all memory. So files are read only in a child process, with
// a memory and a time limit, which hands back the database as bytes; this process never holds
// libtcd's structures. The bytes, or none with the reason in `error`.
std::optional<std::string> ReadInChild(const std::filesystem::path& file, std::string& error)
{
    const std::lock_guard lock(LibtcdLock());
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        error = "cannot read the station file: " + std::system_category().message(errno);
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child < 0) {
        error = "cannot read the station file: " + std::system_category().message(errno);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        LimitChildMemory();
        // Only the pipe stays open: the program's files, sockets and ports are not held.
        if (::dup2(pipeFds[1], kChildOutput) < 0) ::_exit(3);
        ::close_range(kChildOutput + 1, ~0U, 0);
        ReadForProgram(file, kChildOutput);
    }
    ::close(pipeFds[1]);
    std::string bytes;
    bool timedOut = false, tooLong = false;
    const auto until = std::chrono::steady_clock::now() + kReadTimeout;
    for (char buffer[65536];;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd ready{pipeFds[0], POLLIN, 0};
        const int polled = left.count() > 0 ? ::poll(&ready, 1, int(left.count())) : 0;
        if (polled < 0 && errno == EINTR) continue;
        if (polled == 0) {
            timedOut = true;
            break;
        }
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (bytes.size() + size_t(n) > kLongestData) {
            tooLong = true;
            break;
        }
        bytes.append(buffer, size_t(n));
    }
    ::close(pipeFds[0]);
    if (timedOut || tooLong) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) error = "the station file cannot be read in time";
    else if (tooLong) error = "the station file holds more than the server takes";
    else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return bytes;
    else if (WIFEXITED(status) && WEXITSTATUS(status) == 2) error = "not a readable tide constant database";
    else error = "the station file is damaged";
    return std::nullopt;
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
    const std::optional<std::string> bytes = ReadInChild(file, error);
    if (!bytes) return nullptr;
    std::shared_ptr<TideDatabase> database = ReadTideDatabase(*bytes, error);
    if (!database) return nullptr;
    database->file = file;
    for (size_t i = 0; i < database->stations.size(); ++i) database->byNumber[database->stations[i].number] = i;
    if (database->stations.empty()) {
        error = "the station file holds no station that can be predicted";
        return nullptr;
    }
    return database;
}

}  // namespace korvan::tideserver
