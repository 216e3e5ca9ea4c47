/*
 * Turns elapsed time into a stream of sentences. Advance first moves own ship and the fleet up to
 * the given time, then sends AIS messages, navigation sentences and radar targets in that order,
 * so they all describe the same moved world. Outgoing sentences pass through the private Send,
 * which keeps the count that Report prints. Received tallies incoming lines independently of the
 * clock.
 */
#include "tools/sensorsim/Simulator.h"

#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "tools/sensorsim/DemoRoute.h"

namespace korvan::sensorsim {
namespace {

using namespace std::chrono_literals;

// Movement goes in whole steps of this size however often Advance is called, so the tracks do not
// depend on the caller's timing.
constexpr std::chrono::milliseconds kMoveStep = 1s;

WaterMask LoadWater(const std::filesystem::path& file)
{
    auto mask = WaterMask::Load(file);
    if (!mask) throw std::runtime_error("cannot read the water mask " + file.string());
    return std::move(*mask);
}

double Radians(double deg) { return deg * std::numbers::pi / 180.0; }

// The wind as it blows over the deck: angle from the bow (0..360) and speed.
std::pair<double, double> RelativeWind(const OwnShipState& own, double fromDeg, double speedKn)
{
    // Air moving over the ground, minus the ship's own movement, as "coming from".
    const double toDeg = fromDeg + 180.0;
    // Example: wind from 225 at 14 kn over a ship heading and moving north at 10 kn gives east 9.9
    // and north -0.1, which is 9.9 kn from about 270.6 off the bow.
    const double east = speedKn * std::sin(Radians(toDeg)) - own.sogKn * std::sin(Radians(own.cogDeg));
    const double north = speedKn * std::cos(Radians(toDeg)) - own.sogKn * std::cos(Radians(own.cogDeg));
    // Negating both parts turns the direction the air goes to into the one it comes from; east is
    // the first argument because bearings run clockwise from north.
    const double fromTrue = std::atan2(-east, -north) * 180.0 / std::numbers::pi;
    // fmod would keep a negative sign, so 720 is added first: even -180 less a heading of 360
    // stays positive.
    return {std::fmod(fromTrue - own.headingDeg + 720.0, 360.0), std::hypot(east, north)};
}

OwnShipRun RunOnRoute(const std::filesystem::path& rtzFile)
{
    SimRoute route = LoadRoute(rtzFile);
    return OwnShipRun(std::move(route.waypoints), std::move(route.turnRadiusNm));
}

}  // namespace

// Members are built in the order the class declares them, so water_ must stay ahead of fleet_,
// whose constructor takes it.
Simulator::Simulator(const SimulatorOptions& options)
    : water_(LoadWater(options.water)), own_(RunOnRoute(options.route)),
      fleet_(water_, options.fleet, options.seed)
{
}

void Simulator::Send(SentenceSink& sink, const std::string& sentence)
{
    sink.Send(sentence);
    ++sentences_;
}

void Simulator::SendNavigation(UtcTime utc, SentenceSink& sink)
{
    const OwnShipState& s = own_.State();
    const OwnShipFix fix{.time = utc, .latDeg = s.position.latDeg, .lonDeg = s.position.lonDeg, .sogKn = s.sogKn,
                         .cogDeg = s.cogDeg, .headingDeg = s.headingDeg};
    Send(sink, Gga(fix));
    Send(sink, Rmc(fix));
    Send(sink, Vtg(fix));
    Send(sink, Hdt(s.headingDeg));
    Send(sink, Zda(utc));
    // The charted least depth of the area, a little more where the bottom is not at its least.
    if (const auto depth = water_.DepthAt(s.position.lonDeg, s.position.latDeg))
        Send(sink, Dpt(std::max(0.5, *depth + 2.5 + std::sin(double(now_.count()) / 20000.0) - kTransducerDepthM),
                       kTransducerDepthM));
    const auto [angle, speed] = RelativeWind(s, kTrueWindFromDeg, kTrueWindKn);
    Send(sink, Mwv(angle, speed));
}

void Simulator::Advance(std::chrono::milliseconds elapsed, UtcTime utc, SentenceSink& sink)
{
    // Time short of a whole step stays for a later call: at 2500 ms the world stands at 2000.
    while (now_ + kMoveStep <= elapsed) {
        now_ += kMoveStep;
        own_.Move(kMoveStep);
        fleet_.Move(kMoveStep);
    }
    const int second = int(std::chrono::duration_cast<std::chrono::seconds>(utc.time_since_epoch()).count() % 60);
    fleet_.Transmit(elapsed, second, [&](const SixBitWriter& message) {
        for (const std::string& sentence : framer_.Frame(message, radioChannel_)) Send(sink, sentence);
        // Switched once per message, after all its sentences, so the parts of one message share a
        // channel.
        radioChannel_ = radioChannel_ == 'A' ? 'B' : 'A';
        ++aisMessages_;
    });
    if (elapsed >= nextNav_) {
        SendNavigation(utc, sink);
        // Counted from this call, not from the previous due time, so a long gap brings one set of
        // sentences and not a burst. The due time starts at 0, which makes the first call send at
        // once.
        nextNav_ = elapsed + kNavInterval;
    }
    if (elapsed >= nextRadar_) {
        const auto targets = radar_.Track(own_.State(), fleet_.Stations());
        for (const RadarTarget& t : targets) Send(sink, Ttm(t, utc));
        // The size of the latest picture, not a running total.
        radarTargets_ = targets.size();
        nextRadar_ = elapsed + kRadarInterval;
    }
}

void Simulator::Received(std::string_view line)
{
    // "$GPAPB,..." counts as APB: the three letters before the first comma.
    const size_t comma = line.find(',');
    // A comma at index 4 or later leaves three characters after the '$' or '!', so the substr
    // below cannot start before them.
    if (line.size() < 6 || (line[0] != '$' && line[0] != '!') || comma == std::string_view::npos || comma < 4) return;
    ++received_[std::string(line.substr(comma - 3, 3))];
}

std::string Simulator::Report() const
{
    const OwnShipState& s = own_.State();
    std::ostringstream out;
    out.precision(9);
    out << "[OwnShip]\nlat=" << s.position.latDeg << "\nlon=" << s.position.lonDeg << "\ncog=" << s.cogDeg
        << "\nsog=" << s.sogKn << "\nheading=" << s.headingDeg << "\n";
    size_t stations = 0;
    // The comparison adds 1 for each station that is not RadarOnly.
    for (const Station& st : fleet_.Stations()) stations += st.kind != StationKind::RadarOnly;
    out << "[Sent]\nsentences=" << sentences_ << "\nais_messages=" << aisMessages_ << "\nais_stations=" << stations
        << "\nradar_targets=" << radarTargets_ << "\n[Received]\n";
    for (const auto& [formatter, count] : received_) out << formatter << "=" << count << "\n";
    return out.str();
}

}  // namespace korvan::sensorsim
