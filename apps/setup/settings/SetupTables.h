#pragma once
// The fixed tables of the Setup program's inputs: the slot port numbers, the sensor slots, the
// sentence kind codes and their texts, the 25 rows of the inputs grid with the kinds each
// offers, the port and rate lists.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/settings/SentenceKindNames.h"

namespace korvan::setup {

// Slot port numbers (the value of [NmeaPort] sensor_port_%d): 0 none, 1-12 COM 1-12, 13-16 the
// network inputs IP 1-4, 17 the IEC 61162-450 input "SF". They are also the port list's items.
inline constexpr int kNoPort = 0;
inline constexpr int kFirstCom = 1;
inline constexpr int kLastCom = 12;
inline constexpr int kFirstIp = 13;
inline constexpr int kLastIp = 16;
inline constexpr int kSfPort = 17;
inline constexpr int kComPorts = 12;
inline constexpr int kIpInputs = 4;

constexpr bool IsComPort(int port) { return port >= kFirstCom && port <= kLastCom; }
constexpr bool IsIpPort(int port) { return port >= kFirstIp && port <= kLastIp; }
constexpr bool IsSlotPort(int64_t port) { return port >= kNoPort && port <= kSfPort; }

// The 30 sensor slots, numbered as the ini keys number them.
enum class Slot : int {
    Position1 = 1,
    Position2 = 2,
    CogSog1 = 3,
    CogSog2 = 4,
    Heading1 = 5,
    Heading2 = 6,
    WaterSpeed = 7,
    RadarTargets1 = 8,
    RadarTargets2 = 9,
    RadarCursor1 = 10,
    RadarCursor2 = 11,
    Ais = 12,
    Depth = 13,
    RelWind = 14,
    Route = 15,
    AutopilotPositionOutput = 20,
    AlarmControl = 21,
    Options1 = 22,
    Options2 = 23,
    Options3 = 24,
    VoyageData = 25,
    Navtex = 26,
    Camera = 27,
    ControlUnit = 28,
    TrackControl = 29,
    MonitorControl = 30,
};
inline constexpr int kSlots = 30;
constexpr int SlotIndex(Slot s) { return static_cast<int>(s) - 1; }  // 0-based

// Sentence kind codes (the value of sensor_id_%d) that the rules name. The same text stands
// under several codes; the code tells the main program which input it is.
namespace kind {
inline constexpr uint8_t GNS = 0, GGA = 1, GLL = 2, PositionRMC = 3, PositionVDO = 4, PositionNmea2000 = 5;
inline constexpr uint8_t OrcaStreamers = 7, WPL = 8, TTM = 9, VTG = 10, CourseRMC = 11, CourseOSD = 12;
inline constexpr uint8_t CourseVDO = 13, CourseNmea2000 = 14, ALF = 15, TrinavStreamers = 16, Digi = 17, ALR = 18;
inline constexpr uint8_t RSD = 19, HDT = 20, HeadingOSD = 21, HeadingVHW = 22, HeadingVDO = 23, THS = 24;
inline constexpr uint8_t HeadingNmea2000 = 25, AP80 = 26, VhfBearing = 27, OpticalBearing = 28, AIS = 29;
inline constexpr uint8_t DPT = 30, DBT = 31, DepthNmea2000 = 32, CurrentNightNav = 34, Flir = 35;
inline constexpr uint8_t DynamicObjects = 36, NRX = 37, NP2025 = 38, MWV = 39, WaterVHW = 40, WaterOSD = 41;
inline constexpr uint8_t VBW = 42, WaterNmea2000 = 43, SEM200 = 45, NP5500 = 46, Rcu18 = 47, Hatte = 48;
inline constexpr uint8_t None = 49, TTD = 50, RollsRoyce = 51, NCS = 52, Kongsberg = 53, SecureSync = 54;
inline constexpr uint8_t Brunvoll = 55, FAP3000 = 56, Schottel = 57;
inline constexpr int kCount = core::kSentenceKindCodes;
}  // namespace kind

constexpr bool IsKindCode(int64_t code) { return code >= 0 && code < kind::kCount; }

// The text of a kind code as the grid's "NMEA" column shows it; empty for codes without one.
std::string_view KindText(int code);

// One row of the inputs grid (rows 1-25 below the heading row).
struct InputRow {
    std::string_view label;            // the input type list's text
    Slot slot;
    std::array<uint8_t, 6> codes;      // offered kinds, in list order
    int codeCount;
    std::span<const uint8_t> Offered() const { return {codes.data(), static_cast<std::size_t>(codeCount)}; }
};
inline constexpr int kInputRows = 25;
inline constexpr int kFirstEquipmentRow = 16;  // rows 16-25 are the equipment rows (slots 21-30)
// Row numbers the rules name.
inline constexpr int kMonitorRow = 16, kAlarmRow = 17, kControlUnitRow = 18, kTrackControlRow = 19;
inline constexpr int kNavtexRow = 20, kCameraRow = 21, kVoyageDataRow = 22;

// Row 1..25.
const InputRow& Row(int row);
// The row bound to a slot, or 0 when the slot has none (slots 16-20).
int RowOfSlot(Slot slot);

// The port list of the Input tab: "----", "COM 1" .. "COM 12", "IP 1" .. "IP 4", "SF".
std::string_view PortItemText(int port);
// The grid's "Source" column: "- - -", "Com1" .. "Com12", "IP1" .. "IP4", "SF".
std::string_view PortShortName(int port);

// Rate indexes ([NmeaPort] port_baud_%d) and the rate list " - - - -", "4800", "9600",
// "38400", "19200".
inline constexpr int kRateNone = 0, kRate4800 = 1, kRate9600 = 2, kRate38400 = 3, kRate19200 = 4;
constexpr bool IsRateIndex(int64_t r) { return r >= kRateNone && r <= kRate19200; }
std::string_view RateText(int rateIndex);

// The transmission groups of the IEC 61162-450 input: list item n (1..16) is UDP port 60000 + n.
inline constexpr int kFirstGroupPort = 60001;
inline constexpr int kLastGroupPort = 60016;
constexpr bool IsGroupPort(int64_t p) { return p >= kFirstGroupPort && p <= kLastGroupPort; }
std::string_view GroupItemText(int item);  // 0 " - - -", 1 " MISC" .. 16 " USR8 "
inline constexpr int kGroupItems = 17;

// Autopilot types ([Setup] tc_ap_type): the kind code of each and its label on the "Track
// Control" page.
inline constexpr int kAutopilotTypes = 5;
inline constexpr int kApNP2025 = 0, kApSEM200 = 1, kApNP5500 = 2, kApAP80 = 3, kApFAP3000 = 4;
uint8_t AutopilotKind(int type);
std::string_view AutopilotLabel(int type);
// The autopilot type a kind code chooses, or -1 for a kind that is no autopilot.
int AutopilotTypeOfKind(int code);

}  // namespace korvan::setup
