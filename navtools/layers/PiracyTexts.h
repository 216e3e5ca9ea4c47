#pragma once
// The texts of the piracy information window: the type of an incident, the caption of the
// "Select All" button, the details line above an incident's report, the report with its
// reference, and the note.

#include <array>
#include <cstdint>
#include <string>

#include "chartmanager/MapManager.h"
#include "chartview/ObjectFilter.h"

namespace korvan::navtools {

// The captions of the type boxes, types 1..8.
inline constexpr std::array<const char*, chartview::kPiracyTypes> kIncidentTypeBoxes = {
    "Hijack", "Kidnapping", "Armed robbery", "Armed assault", "Theft", "Attempted attack", "Attempted boarding",
    "Suspicious approach"};

// "Hijack" .. "Suspicious Approach" for types 1..8, "Unknown Type" for any other.
std::string IncidentTypeText(uint32_t type);
// "Select None" while more than four types are shown, else "Select All".
std::string SelectAllCaption(const std::array<bool, chartview::kPiracyTypes>& shown);
// "Vessel Name: ...", "Type: ...", "Flag State: ..." (each of those written followed by nine
// blanks, the first of them preceded by "Vessel " when the name is empty), then "Time: hh:nn"
// when the incident's time of day is not 00:00; every "&amp;" becomes " and ".
std::string IncidentDetailsLine(const chartmanager::TMapPiracy& incident);
// The report; after it, when there is a reference, an empty line, "For more information, see:"
// and the reference.
std::string IncidentReport(const chartmanager::TMapPiracy& incident);
// The note with each "|" as a line break.
std::string NoteText(const std::string& note);

}  // namespace korvan::navtools
