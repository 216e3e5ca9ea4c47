#pragma once
// The texts the target window shows for a target record: caption, identification line,
// kinematic values with their placeholders, the radar and AIS voyage pages, the
// aid-to-navigation panel, and the item lists shared with the own voyage data editor.
// Pure functions of the record; main thread only like the table they read.

#include <array>
#include <cstdint>
#include <string>

#include "sentences/targets/ArpaRecord.h"

namespace korvan::targets {

// Ship type list (cmbType): 22 type classes and singles, then "---".
inline constexpr std::array<const char*, 23> kShipTypeEntries = {
    "20  Wing-In-Ground", "30  Fishing", "31  Towing", "32  Large Towing", "33  Dredging operations",
    "34  Diving operations", "35  Military operations", "36  Sailing", "37  Pleasure craft",
    "40  High speed craft", "50  Pilot", "51  Search And Rescue", "52  Tug", "53  Port tender",
    "54  Anti pollution", "55  Law enforcement", "58  Medical transport", "59  Resolution 18 ship",
    "60  Passenger ship", "70  Cargo ship", "80  Tanker", "90  Other type of ship", "---"};
// The type code of entries 0..21 (before the cargo digit).
inline constexpr std::array<int, 22> kShipTypeBaseCodes = {20, 30, 31, 32, 33, 34, 35, 36, 37, 40, 50,
                                                           51, 52, 53, 54, 55, 58, 59, 60, 70, 80, 90};
inline constexpr int kNoShipType = 22;
// Hazardous cargo list (cmbCargo), by the last digit of a class type code.
inline constexpr std::array<const char*, 7> kCargoEntries = {
    "---", "Hazard or pollutant cat. X", "Hazard or pollutant cat. Y", "Hazard or pollutant cat. Z",
    "Hazard or pollutant cat. OS", "None", "---"};
inline constexpr int kNoCargo = 6;
// Navigational status list (cmbStatus), AIS status 0..9.
inline constexpr std::array<const char*, 10> kNavStatusEntries = {
    "Under way using engine", "At anchor", "Not under command", "Restricted manouverability",
    "Constrained by her draught", "Moored", "Aground", "Engaged in fishing", "Under way sailing", "---"};

// The ship type entry of a type code; kNoShipType for codes outside the list.
int ShipTypeIndex(int typeCode);
// True for the entries that carry a cargo digit (20, 40, 60, 70, 80, 90).
bool TypeHasCargoDigit(int typeIndex);
// The cargo entry of a type code: its last digit for a class, kNoCargo for the others.
int CargoIndex(int typeCode);
// The hazardous cargo text of a type code ("---" for digits 7 to 9 and for singles).
std::string CargoText(int typeCode);

// The window caption. radarSource1/2: the descriptions of the radar target sources.
std::string TargetCaption(const sentences::Arpa_typ& t, const std::string& radarSource1,
                          const std::string& radarSource2);

// The identification line: txId and txArpaId.
struct IdLine {
    std::string id;
    std::string number;
};
IdLine TargetIdLine(const sentences::Arpa_typ& t);

bool IsSarAircraft(const sentences::Arpa_typ& t);
bool IsBaseStation(const sentences::Arpa_typ& t);

// Kinematic values, with their placeholders.
std::string CourseText(const sentences::Arpa_typ& t);   // "%05.1f °" or "---.- °"
std::string SpeedText(const sentences::Arpa_typ& t);    // "%.1f", "-.-", ">102.1", SAR ">1021"
std::string CpaText(float cpaNm);                        // "%.2f" or "-.--"
std::string TcpaText(float tcpaMin);                     // "%.1f" or "-.-"
std::string HeadingText(const sentences::Arpa_typ& t);  // HDG "%05.1f °", SAR ALT "%4d m"
std::string RotText(int8_t rot);                         // "---.-", "0", "stbd >10", "port >10", "%.1f"
// The status line: the name for NavStatus 14 and 15, else the status list entry (10 and
// above: empty).
std::string StatusLine(const sentences::Arpa_typ& described);

// Radar tracking page.
struct RadarPage {
    std::string status, type, alert, acquisition, mmsi;
};
RadarPage RadarPageTexts(const sentences::Arpa_typ& t);

// AIS voyage page. p: the page record (the AIS partner or the target itself); selected: the
// selected target. Draught 255 in p is replaced by 0 in the record itself.
struct VoyagePage {
    std::string callSign, imo, mmsi, dte, type, cargo, destination, eta, size;
    bool dteShown = false;
};
VoyagePage VoyagePageTexts(sentences::Arpa_typ& p, const sentences::Arpa_typ& selected, bool pIsSelected);
std::string EtaText(uint8_t month, uint8_t day, uint8_t hour, uint8_t minute);

// Aid-to-navigation panel.
struct AtoNPanel {
    std::string mmsi;
    bool baseStation = false;  // only the MMSI row is shown
    std::string size, healthLabel, health, source, statusLabel, status, light, type;
    bool lightShown = false;
    bool wideStatus = false;   // status value 217 pixels wide (80 with the light row)
};
AtoNPanel AtoNPanelTexts(const sentences::Arpa_typ& t);

}  // namespace korvan::targets
