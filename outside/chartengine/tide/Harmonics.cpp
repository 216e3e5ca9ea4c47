/*
 * Turns an object's text of harmonic constants into a model and evaluates the sum of cosines it
 * describes. HarmonicsOf reads the attributes and hands the text to ParseHarmonics, which looks up
 * each constituent's speed and refuses the whole text at the first bad entry. valueAt and slopeAt
 * then work on the finished model and expect UTC, which UtcOf supplies from a calculator's date
 * and time base.
 */
#include "outside/chartengine/tide/Harmonics.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "outside/chartengine/store/DataSet.h"

namespace ce::tide {

namespace {

constexpr double kRad = std::numbers::pi / 180.0;
constexpr double kEpochOleDate = 36526.0;  // 2000-01-01 00:00
constexpr double kMaxAmplitude = 20.0;
constexpr double kMaxZoneHours = 14.0;

struct NamedSpeed {
    std::string_view name;
    double degPerHour;
};

// Speeds in degrees per hour, so 360 / speed is the period: about 12.42 hours for M2, a year for
// SA. Names are compared exactly, so "m2" is unknown.
constexpr NamedSpeed kSpeeds[] = {
    {"M2", 28.9841042}, {"S2", 30.0},        {"N2", 28.4397295},   {"K2", 30.0821373},  {"K1", 15.0410686},
    {"O1", 13.9430356}, {"P1", 14.9589314},  {"Q1", 13.3986609},   {"M4", 57.9682084},  {"MS4", 58.9841042},
    {"MN4", 57.4238337}, {"M6", 86.9523127}, {"2N2", 27.8953548},  {"NU2", 28.5125831}, {"L2", 29.5284789},
    {"T2", 29.9589333}, {"MU2", 27.9682084}, {"M1", 14.4966939},   {"J1", 15.5854433},  {"OO1", 16.1391017},
    {"S1", 15.0},       {"SA", 0.0410686},   {"SSA", 0.0821373},   {"MF", 1.0980331},   {"MM", 0.5443747},
};

std::optional<double> Number(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars takes neither leading spaces nor a plus sign, so both are removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "1.2m" is refused. from_chars also reads "inf" and
    // "nan", which the last test turns away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool IsDirection(double deg) { return deg >= 0.0 && deg <= 360.0; }

}  // namespace

std::optional<double> ConstituentSpeed(std::string_view name)
{
    for (const NamedSpeed& s : kSpeeds)
        if (s.name == name) return s.degPerHour;
    return std::nullopt;
}

double HarmonicModel::valueAt(double oleDateUtc) const
{
    const double hours = (oleDateUtc - kEpochOleDate) * 24.0;
    double value = meanLevel;
    // The angle is reduced to one turn before the phase is taken off, which keeps the cosine's
    // argument small many years from the epoch. At the epoch itself, Z0=1.20 with M2=1.05/0 gives
    // 1.20 + 1.05 = 2.25.
    for (const Constituent& c : constituents)
        value += c.amplitude * std::cos((std::fmod(c.speedDegPerHour * hours, 360.0) - c.phaseDeg) * kRad);
    return value;
}

double HarmonicModel::slopeAt(double oleDateUtc) const
{
    const double hours = (oleDateUtc - kEpochOleDate) * 24.0;
    double slope = 0;
    // The derivative of valueAt term by term: kRad turns the speed into radians per hour, and the
    // constant mean level drops out.
    for (const Constituent& c : constituents)
        slope -= c.amplitude * c.speedDegPerHour * kRad *
                 std::sin((std::fmod(c.speedDegPerHour * hours, 360.0) - c.phaseDeg) * kRad);
    return slope;
}

// Cuts the text at each ";" and skips blank entries, so a trailing separator does no harm. A
// repeated Z0, TZ or direction overwrites the earlier one, while a repeated constituent is added
// again and both count in the sum.
std::optional<HarmonicModel> ParseHarmonics(std::string_view text)
{
    HarmonicModel model;
    while (!text.empty()) {
        const size_t end = text.find(';');
        std::string_view entry = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
        if (entry.empty()) continue;
        const size_t eq = entry.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        std::string_view name = entry.substr(0, eq);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        const std::string_view value = entry.substr(eq + 1);
        if (name == "Z0") {
            const auto z0 = Number(value);
            if (!z0 || std::fabs(*z0) > kMaxAmplitude) return std::nullopt;
            model.meanLevel = *z0;
        } else if (name == "TZ") {
            const auto zone = Number(value);
            if (!zone || std::fabs(*zone) > kMaxZoneHours) return std::nullopt;
            // Kept in the model only; the offset HarmonicsOf reports comes from
            // kAttrTimeZoneHours.
            model.zoneHours = *zone;
        } else if (name == "FLOOD" || name == "EBB") {
            const auto deg = Number(value);
            if (!deg || !IsDirection(*deg)) return std::nullopt;
            (name == "FLOOD" ? model.floodDeg : model.ebbDeg) = *deg;
        } else if (const auto speed = ConstituentSpeed(name)) {
            const size_t slash = value.find('/');
            if (slash == std::string_view::npos) return std::nullopt;
            const auto amplitude = Number(value.substr(0, slash));
            const auto phase = Number(value.substr(slash + 1));
            if (!amplitude || !phase || *amplitude < 0 || *amplitude > kMaxAmplitude || std::fabs(*phase) > 360.0)
                return std::nullopt;
            model.constituents.push_back({*speed, *amplitude, *phase});
        } else {
            return std::nullopt;
        }
    }
    // A mean level or directions alone predict nothing, so at least one constituent is required.
    if (model.constituents.empty()) return std::nullopt;
    return model;
}

ObjectHarmonics HarmonicsOf(const ChartObject& object)
{
    ObjectHarmonics out;
    korvan::win::Variant value;
    // An absent attribute, one that is not text and a text that does not parse all end the same
    // way: no model.
    if (object.attribute(kAttrHarmonics, value) == korvan::win::S_OK)
        if (const std::string* text = value.Get<std::string>()) out.model = ParseHarmonics(*text);
    double zone = 0;
    if (object.attribute(kAttrTimeZoneHours, value) == korvan::win::S_OK && value.ToDouble(zone) == korvan::win::S_OK &&
        std::isfinite(zone) && std::fabs(zone) <= kMaxZoneHours)
        out.zoneHours = zone;
    else if (!value.IsEmpty())
        out.model.reset();  // a zone that is no offset: the object's times cannot be trusted
    return out;
}

double UtcOf(const TideTime& time, bool gmt, double zoneHours)
{
    const double midnight =
        korvan::win::EncodeOleDate({.year = time.year(), .month = time.month(), .day = time.day()}).value_or(0.0);
    // With a zone of -1, 13:00 local time becomes 12:00 UTC. The sum may cross midnight, and hour
    // 24 is the next day's start. Callers check isSet() first.
    return midnight + time.hourOfDay() / 24.0 + (gmt ? 0.0 : zoneHours / 24.0);
}

}  // namespace ce::tide
