/*
 * Takes in the controller's sentences, ages what they reported and derives the panel's texts and
 * the route mismatch alert. ParseSentence picks a parser by the first seven characters; an
 * accepted status or route check stores its values and restarts its age. Tick counts the ages
 * down, resets whatever ran out and then refreshes the panel. The alert compares the CRC the
 * controller reports with the one ComputeRouteFileCrc took from the route file, and waits some
 * ticks before it shows.
 */
#include "navtools/acr/BrunvollData.h"

#include <array>
#include <climits>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "navtools/acr/BrunvollFields.h"
#include "platform/win/Trace.h"
#include "sentences/validation/EquipmentSentence.h"
#include "sentences/validation/FieldValidators.h"
#include "targets/Crc16.h"

namespace korvan::navtools {
namespace {

constexpr std::size_t kStatusDataFields = 3;
constexpr std::size_t kRouteCheckDataFields = 3;
constexpr std::size_t kCrcBlockBytes = 1024;
constexpr int kHeightWithoutEta = 58;
constexpr int kHeightWithEta = 82;

enum class Address { Status, RouteCheck, RouteDHeader, RoutePHeader, RouteDWaypoint, RoutePWaypoint };

struct AddressRow {
    std::string_view text;
    Address address;
};
constexpr std::array<AddressRow, 6> kAddresses{{{"$PBRVST", Address::Status},
                                                {"$PBRVRT", Address::RouteCheck},
                                                {"$PBRVDP", Address::RouteDHeader},
                                                {"$PBRVPP", Address::RoutePHeader},
                                                {"$PBRVDW", Address::RouteDWaypoint},
                                                {"$PBRVPW", Address::RoutePWaypoint}}};

// Indexed by the reported mode digit, so the order matters; the digits 5 to 9 have no text and
// read "Unrecognized".
constexpr std::array<const char*, 5> kModeTexts{"Standby", "Heading Control", "Course Control", "Autocrossing",
                                               "Station Keeping"};

std::string ModeText(int mode)
{
    if (mode >= 0 && mode < int(kModeTexts.size())) return kModeTexts[std::size_t(mode)];
    if (mode == kModeLostInput) return "Lost Input";
    if (mode == kModeNoInput) return "No Input";
    return "Unrecognized";
}

std::string EtaText(double dayFraction)
{
    // Rounding recovers the whole seconds the fraction was made from: 49500/86400 gives 13:45:00.
    // The remainder turns a value rounded up to a full day into 00:00:00.
    const long seconds = std::lround(dayFraction * 86400.0) % 86400;
    char text[32];
    std::snprintf(text, sizeof text, "ETA  %02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// Stops at -1, so an age is 0 on one tick only and the expiry steps in Tick run once. An age set
// to 11 reaches 0 on the eleventh tick.
void CountDown(int& age)
{
    if (age >= 0) --age;
}

}  // namespace

void BrunvollData::ParseSentence(std::string_view sentence)
{
    if (sentence.size() <= 6) return;
    for (const AddressRow& row : kAddresses) {
        if (sentence.substr(0, 7) != row.text) continue;
        switch (row.address) {
        case Address::Status: brunvoll::Guarded("ParseStatus", [&] { return ParseStatus(sentence); }); break;
        case Address::RouteCheck: brunvoll::Guarded("ParseRouteCheck", [&] { return ParseRouteCheck(sentence); }); break;
        case Address::RouteDHeader: ParseRouteHeader(false, sentence); break;
        case Address::RoutePHeader: ParseRouteHeader(true, sentence); break;
        case Address::RouteDWaypoint: ParseWaypoint(false, sentence); break;
        case Address::RoutePWaypoint: ParseWaypoint(true, sentence); break;
        }
        return;
    }
}

// $PBRVST,<A|V>,<mode digit>,[hhmmss[.s]]
bool BrunvollData::ParseStatus(std::string_view sentence)
{
    const std::vector<std::string> f = sentences::EquipmentSentenceFields(sentence);
    // Field 0 is the address, which the constant does not count.
    if (f.size() < kStatusDataFields + 1) return false;
    char letter = 0;
    int mode = 0;
    double eta = 0.0;
    if (!brunvoll::OneOf(f[1], "AV", letter)) return false;
    if (f[2].size() != 1 || !brunvoll::OneOf(f[2], "0123456789", letter)) return false;
    mode = f[2][0] - '0';
    const bool withEta = !f[3].empty();
    if (withEta && !brunvoll::TimeOfDay(f[3], eta)) return false;
    // Members are written only after every field has passed, so a refused sentence leaves the
    // previous status in place with its age still running.
    modeNumber = mode;
    etaValid = withEta;
    etaDayFraction = withEta ? eta : 0.0;
    statusAge = kBrunvollAgeSeconds;
    return true;
}

// $PBRVRT,<A|V>,<text>,[CRC as four upper-case hexadecimal digits]
bool BrunvollData::ParseRouteCheck(std::string_view sentence)
{
    const std::vector<std::string> f = sentences::EquipmentSentenceFields(sentence);
    if (f.size() < kRouteCheckDataFields + 1) return false;
    char letter = 0;
    if (!brunvoll::OneOf(f[1], "AV", letter)) return false;
    const std::string& crcField = f[3];
    const bool withCrc = !crcField.empty();
    if (withCrc && (crcField.size() != 4 || sentences::IsBadHexField(crcField.c_str(), 0, 4))) return false;
    const auto crc = withCrc ? uint16_t(sentences::FieldIntValue(crcField.c_str(), 0, 4, 16)) : uint16_t(0);
    // Restarts the delay on the first CRC after none was known and on each CRC that matches. It
    // must run before routeCrcKnown is overwritten, since it tests the old value. A CRC that keeps
    // differing does not restart it: from 10 the counter reaches -1 after eleven ticks, and the
    // alert shows.
    if ((!routeCrcKnown && withCrc) || (withCrc && crc == sentRouteCrc)) mismatchCounter = kMismatchStartSeconds;
    routeCrcKnown = withCrc;
    reportedRouteCrc = crc;
    routeCheckAge = kBrunvollAgeSeconds;
    return true;
}

void BrunvollData::ComputeRouteFileCrc(const std::filesystem::path& file)
{
    if (file.empty()) return;
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    uint16_t crc = targets::kCrc16Start;
    std::array<char, kCrcBlockBytes> block{};
    std::size_t total = 0;
    while (in) {
        in.read(block.data(), std::streamsize(block.size()));
        const auto got = std::size_t(in.gcount());
        // The last read usually comes up short and ends the loop, yet its bytes still count: 2500
        // bytes arrive as 1024, 1024 and 452.
        crc = targets::Crc16Ccitt(crc, reinterpret_cast<const uint8_t*>(block.data()), got);
        total += got;
    }
    // The CRC is built in a local and stored only here, so a read that fails halfway does not
    // replace the previous one.
    if (in.bad() || total == 0) return;
    sentRouteCrc = targets::Crc16Finish(crc);
}

void BrunvollData::Tick()
{
    // The ages go down before the checks for 0 below, so a report expires in the same tick in
    // which its time runs out.
    for (int* age : {&statusAge, &routeCheckAge, &routeD_.routeAge, &routeP_.routeAge}) CountDown(*age);
    // Also runs while no CRC is known, as the reported value is then 0; that is why the first
    // known CRC restarts the counter. The lower bound prevents signed overflow during a long
    // mismatch.
    if (reportedRouteCrc != sentRouteCrc && mismatchCounter > INT_MIN) --mismatchCounter;
    if (statusAge == 0) {
        modeNumber = kModeLostInput;
        etaValid = false;
        etaDayFraction = 0.0;
    }
    if (routeCheckAge == 0) {
        routeCrcKnown = false;
        reportedRouteCrc = 0;
    }
    if (routeD_.routeAge == 0) Forget(routeD_);
    if (routeP_.routeAge == 0) Forget(routeP_);
    // Comes last so that the panel already shows what expired in this tick.
    if (window_ != nullptr && window_->StatusPanelVisible()) UpdateStatusDisplay();
}

void BrunvollData::PaintRoutes(QPainter& canvas, const QColor& colour, ChartForAcrPaint& chart,
                               RouteSegments& segments) const
{
    for (const BrunvollRoute* route : {&routeD_, &routeP_})
        if (route->shown && route->shownRecords.size() >= 2)
            PaintRoute(canvas, colour, route->shownTrack, route == &routeP_, chart, segments);
}

// Clears only the published route. The receive buffer stays, so a report that is still arriving is
// not lost.
void BrunvollData::Forget(BrunvollRoute& route)
{
    route.shown = false;
    route.shownRecords.clear();
    route.shownTrack.clear();
    if (window_ != nullptr) window_->RepaintWholeOverlay();
}

BrunvollStatusView BrunvollData::StatusView() const
{
    BrunvollStatusView view;
    view.stateText = ModeText(modeNumber);
    view.etaText = etaValid ? EtaText(etaDayFraction) : std::string();
    view.baseHeightPx = etaValid ? kHeightWithEta : kHeightWithoutEta;
    // A negative counter alone is not enough: without a known CRC there is nothing to compare, and
    // the alert stays hidden.
    view.alertShown = routeCrcKnown && mismatchCounter < 0;
    return view;
}

void BrunvollData::UpdateStatusDisplay()
{
    if (window_ == nullptr) return;
    // An exception from the window is logged and stops here, so it does not break off the tick
    // that called.
    try {
        window_->ShowStatus(StatusView());
    } catch (const std::exception& e) {
        win::LogError("BrunvollData::UpdateStatusDisplay", e.what());
    }
}

}  // namespace korvan::navtools
