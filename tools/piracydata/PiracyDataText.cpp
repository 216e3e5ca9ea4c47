#include "tools/piracydata/PiracyDataText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/win/Com.h"

namespace korvan::piracydata {

namespace {

constexpr size_t kMaxCellName = 8;
constexpr double kMaxLat = 90, kMaxLon = 180;

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

double Degrees(const std::string& text, double limit, const std::string& where)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || std::fabs(value) > limit)
        throw std::runtime_error(where + ": \"" + text + "\" is not a position in degrees");
    return value;
}

// "YYYY-MM-DD" or "YYYY-MM-DD hh:mm".
double Date(const std::string& text, const std::string& where)
{
    win::DateTimeParts parts;
    char tail = 0;
    const int read = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d%c", &parts.year, &parts.month, &parts.day, &parts.hour,
                                 &parts.minute, &tail);
    const std::optional<double> date = read == 3 || read == 5 ? win::EncodeOleDate(parts) : std::nullopt;
    if (!date) throw std::runtime_error(where + ": \"" + text + "\" is not a date (YYYY-MM-DD or YYYY-MM-DD hh:mm)");
    return *date;
}

int32_t Whole(const std::string& text, const std::string& where)
{
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) throw std::runtime_error(where + ": \"" + text + "\" is not a whole number");
    return value;
}

bool ValidCellName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxCellName) return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace

PiracyData ReadPiracyData(std::istream& in)
{
    PiracyData data;
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const std::string line = Trimmed(raw);
        const std::string where = "line " + std::to_string(number);
        if (line.empty() || line.front() == '#') continue;
        if (line == "incident") {
            data.incidents.emplace_back();
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string::npos) throw std::runtime_error(where + ": \"key=value\" or \"incident\" expected");
        const std::string key = Trimmed(line.substr(0, equals));
        const std::string value = Trimmed(line.substr(equals + 1));
        if (key == "cell") {
            if (!ValidCellName(value)) throw std::runtime_error(where + ": a cell name is 1 to 8 letters, digits or '_'");
            data.cell = value;
            continue;
        }
        if (key == "name") {
            data.name = value;
            continue;
        }
        if (key == "note") {
            data.note = value;
            continue;
        }
        if (data.incidents.empty()) throw std::runtime_error(where + ": \"" + key + "\" outside an incident");
        PiracyIncident& incident = data.incidents.back();
        if (key == "lat") incident.latDeg = Degrees(value, kMaxLat, where);
        else if (key == "lon") incident.lonDeg = Degrees(value, kMaxLon, where);
        else if (key == "date") incident.date = Date(value, where);
        else if (key == "type") incident.type = Whole(value, where);
        else if (key == "vessel") incident.vesselName = value;
        else if (key == "vesseltype") incident.vesselType = value;
        else if (key == "flag") incident.flagState = value;
        else if (key == "reference") incident.reference = value;
        else if (key == "description") incident.description = value;
        else throw std::runtime_error(where + ": unknown key \"" + key + "\"");
    }
    for (size_t i = 0; i < data.incidents.size(); ++i)
        if (data.incidents[i].latDeg.has_value() != data.incidents[i].lonDeg.has_value())
            throw std::runtime_error("incident " + std::to_string(i + 1) + ": lat and lon go together");
    return data;
}

}  // namespace korvan::piracydata
