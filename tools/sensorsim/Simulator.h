#pragma once
// The sensor simulator: own ship on its route with its GNSS, gyro, echo sounder and
// anemometer, the AIS traffic and the radar's tracked targets, all as sentences on one serial
// line. It counts what comes back on the line (the program's route and autopilot sentences)
// and publishes its state once a second in a report file:
//
//   [OwnShip] lat=<deg> lon=<deg> cog=<deg> sog=<kn> heading=<deg>
//   [Sent]    sentences=<n> ais_messages=<n> ais_stations=<n> radar_targets=<n>
//   [Received] <formatter>=<count>, e.g. APB=12

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/sensorsim/AivdmSentences.h"
#include "tools/sensorsim/Fleet.h"
#include "tools/sensorsim/NavSentences.h"
#include "tools/sensorsim/OwnShipRun.h"
#include "tools/sensorsim/RadarPicture.h"
#include "tools/sensorsim/WaterMask.h"

namespace korvan::sensorsim {

struct SimulatorOptions {
    std::filesystem::path route;   // RTZ file the own ship follows
    std::filesystem::path water;   // water mask PNG
    std::filesystem::path report;  // report file; empty: none
    FleetSize fleet;
    uint32_t seed = 29;
};

// Where the simulator's sentences go.
class SentenceSink {
public:
    virtual ~SentenceSink() = default;
    virtual void Send(std::string_view sentence) = 0;
};

class Simulator {
public:
    static constexpr std::chrono::milliseconds kNavInterval{1000};
    static constexpr std::chrono::milliseconds kRadarInterval{3000};
    static constexpr double kTransducerDepthM = 5.0;
    static constexpr double kTrueWindFromDeg = 225.0;
    static constexpr double kTrueWindKn = 14.0;

    // Throws std::runtime_error when the route or the water mask cannot be read.
    explicit Simulator(const SimulatorOptions& options);

    // Runs the world on to `elapsed` (the time since the start, never going back), sending what
    // falls due on the way.
    void Advance(std::chrono::milliseconds elapsed, UtcTime utc, SentenceSink& sink);
    // Counts a line that came back on the serial line.
    void Received(std::string_view line);
    // The report file's text.
    std::string Report() const;

    const OwnShipState& OwnShip() const { return own_.State(); }
    const Fleet& Traffic() const { return fleet_; }

private:
    void SendNavigation(UtcTime utc, SentenceSink& sink);
    void Send(SentenceSink& sink, const std::string& sentence);

    WaterMask water_;
    OwnShipRun own_;
    Fleet fleet_;
    RadarPicture radar_;
    AivdmFramer framer_;
    std::chrono::milliseconds now_{0};
    std::chrono::milliseconds nextNav_{0};
    std::chrono::milliseconds nextRadar_{0};
    char radioChannel_ = 'A';
    uint64_t sentences_ = 0;
    uint64_t aisMessages_ = 0;
    size_t radarTargets_ = 0;
    std::map<std::string, uint64_t, std::less<>> received_;
};

}  // namespace korvan::sensorsim
