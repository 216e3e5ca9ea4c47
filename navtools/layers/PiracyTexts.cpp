/*
 * Builds the piracy window's texts from incident records and the note. The functions keep no
 * state; the details line and the note share ReplaceAll for their substitutions.
 */
#include "navtools/layers/PiracyTexts.h"

#include <cmath>
#include <cstdio>

#include "platform/win/Com.h"

namespace korvan::navtools {

namespace {

constexpr const char* kTypeTexts[chartview::kPiracyTypes] = {"Hijack", "Kidnapping", "Armed Robbery", "Armed Assault",
                                                              "Theft", "Attempted Attack", "Attempted Boarding",
                                                              "Suspicious Approach"};
constexpr const char* kUnknownType = "Unknown Type";
constexpr int kSelectNoneAbove = 4;
constexpr const char* kGap = "         ";  // nine blanks after each vessel part
constexpr double kMinutesPerDay = 1440;

// Continues the search behind the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

std::string IncidentTypeText(uint32_t type)
{
    return type >= 1 && type <= chartview::kPiracyTypes ? kTypeTexts[type - 1] : kUnknownType;
}

std::string SelectAllCaption(const std::array<bool, chartview::kPiracyTypes>& shown)
{
    int n = 0;
    for (bool s : shown) n += s ? 1 : 0;
    // Has to agree with the button's action in TPiracyInfo, which turns all types on up to half of
    // the eight and off above that.
    return n > kSelectNoneAbove ? "Select None" : "Select All";
}

std::string IncidentDetailsLine(const chartmanager::TMapPiracy& incident)
{
    std::string line;
    bool vesselWritten = false;
    // The first part that has a value gets the prefix: without a name, a type "Tanker" gives
    // "Vessel Type: Tanker".
    const auto part = [&](const std::string& label, const std::string& value) {
        if (value.empty()) return;
        line += (vesselWritten ? "" : "Vessel ") + label + value + kGap;
        vesselWritten = true;
    };
    part("Name: ", incident.vesselName);
    part("Type: ", incident.vesselType);
    part("Flag State: ", incident.flagState);
    // The time of day, to the minute; none at 00:00 (nor for a date that is no date).
    const double day = std::floor(incident.time);
    // Rounded to the nearest minute: a fraction of 0.5 gives 720, written as 12:00. The last half
    // minute of a day rounds to 1440, which the range test below leaves out. A time that is not
    // finite must not reach lround.
    const int minutes = std::isfinite(incident.time) ? int(std::lround((incident.time - day) * kMinutesPerDay)) : 0;
    if (minutes > 0 && minutes < int(kMinutesPerDay)) {
        char time[16];
        std::snprintf(time, sizeof time, "Time: %02d:%02d", minutes / 60, minutes % 60);
        line += time;
    }
    ReplaceAll(line, "&amp;", " and ");
    return line;
}

std::string IncidentReport(const chartmanager::TMapPiracy& incident)
{
    std::string text = incident.description;
    if (!incident.reference.empty()) text += "\n\nFor more information, see:\n" + incident.reference;
    return text;
}

std::string NoteText(const std::string& note)
{
    std::string text = note;
    ReplaceAll(text, "|", "\n");
    return text;
}

}  // namespace korvan::navtools
