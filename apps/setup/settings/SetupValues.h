#pragma once
// The settings the Setup program edits besides the settings block: the values that live only
// in "Brisline.ini" and in memory. The block itself is the program's one core::SettingsBlock;
// the IEC 61162-450 group port and SFI of each slot are core::IniGlobals.sensor_iec_port and
// sensor_iec_sfi, and the resolved receive queue of each slot core::SensorIecQueueIndex, which
// the IEC 61162-450 window reads and rebuilds. Main thread only.

#include <array>
#include <cstdint>
#include <string>

namespace korvan::setup {

// The version label of the ship particulars page (TabSheet2); [Info] Setup and [Setup] release_ver are
// written from it.
inline constexpr const char* kVersionLabel = "ver. 2.8.3.9";

struct SetupValues {
    // [NmeaPort]: names of the first and second other station.
    std::array<std::string, 2> exportIds{"KORVAN 2", "KORVAN 3"};

    // [ShipData]
    int32_t anchor_bow = 0;   // metres from the bow
    int32_t anchor_stbd = 0;  // metres from the centre line, positive to starboard

    // [Setup]
    int32_t tc_np5000_update_state = 0;    // NP5500 software revision list index
    bool unit_3 = false;                   // "This unit is KORVAN3 (or above)"
    std::string furuno_net_own_ip = "0.0.0.0";  // read only: local address of the test socket
    int32_t off_course_alarm_limit = 90;   // whole degrees (the file holds tenths)
    bool off_course_alarm_enabled = false; // read only
    bool track_course_as_cts = true;
    std::string ais_password;              // a secret (Brisline.secrets)
    bool ais_password_admin = false;
    int32_t vdr_port = 0;                  // 0 none, 1-12
    int32_t ins_port = 0;                  // 0 none, 1-12
    int32_t fitness_alarm_mode = 0;        // BNWAS mode: 0 "digi", 1 "EVE"
    int32_t monitor_forward_port = 0;      // 0 none, 1-12; no page edits it

    // [Options]
    bool InhibitMCaT = false;              // read only: hides "Monitor Calibration and Test"
    int32_t video_source_alt_protocol = 0; // 0 "Older", 1 "HD xxT1x", 2 "HD xxT21", 3 "Newer"
    int32_t other_video_source = -1;       // source list index, -1 none
    int32_t ecdis_id = 0;                  // 1-9; 0 shows as an empty box

    // The main window's caption as it stands ([Info] Caption is written from it).
    std::string caption;

    // The conversions of old settings done by the last load, written as done by the next save.
    bool sounderConverted = false;
    bool draughtConverted = false;
};

// The Setup program's values.
extern SetupValues Values;

// The start values (tests, and the program before the first load).
void ResetSetupValues();

// BNWAS modes.
inline constexpr int kBnwasDigi = 0;
inline constexpr int kBnwasEve = 1;

// Video source positions valid for a monitor protocol: 0..n-1 (9 for "Older" and "HD xxT1x",
// 7 for "HD xxT21", 16 for "Newer").
int VideoSourceCount(int protocol);

}  // namespace korvan::setup
