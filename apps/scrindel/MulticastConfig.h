#pragma once
// The screen sender's eighteen settings as one record: how settings pass between the transfer
// object, its two settings dialogs and the settings file Scrindel.ini.

#include <string>

namespace korvan::scrindel {

// A time of day to the minute.
struct TimeOfDay {
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    bool operator==(const TimeOfDay&) const = default;
};

struct multicast_config {
    int protocol_version = 0;  // 0 = 2011, 1 = 2016, 2 = 2018 edition of IEC 61162-450
    int multicast_port = 0;    // 60021..60030
    std::string local_ip;
    std::string backup_local_ip;
    std::string system_function_id;
    std::string destination_sfi;
    int image_device = 0;             // 1..255
    int image_channel = 0;            // 1..255
    int block_interval_ms = 0;        // 1..1000
    int screenshot_interval_sec = 0;  // 10..3600
    int max_log_lines = 0;            // 20..10000
    TimeOfDay log_trunc_time;
    std::string image_class;
    int image_identifier = 0;
    std::string location;
    bool furuno_vdr_mode = false;
    bool locked = false;
    float sync_start = 0.0f;  // seconds into each quarter-minute, 0..14
};

}  // namespace korvan::scrindel
