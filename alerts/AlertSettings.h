#pragma once
// The settings that shape the alert manager's behaviour, as one value the owner hands over
// after start-up and again when the operator changes one of them.

#include <cstdint>

namespace korvan::alerts {

struct AlertSettings {
    // [Setup]
    bool alarm_send_remove_alr = false;
    bool alarm_set_number_to_type = true;
    bool alarm_send_warnings = false;
    bool alarm_send_cautions = false;
    bool alarm_std_alf_ids = false;
    bool alarm_ignore_alf_mnemonic = false;
    bool alarm_receive_ack_silence = false;
    bool alarm_receive_ack_cat_a_silence = false;
    bool remote_silence = false;
    bool monitor_alarm = true;
    int32_t tc_np5000_update_state = 0;
    uint8_t tc_ap_type = 0;   // track-control autopilot type 0..4
    int32_t tc_warning = 0;   // the "%d" of the warning texts is this plus 3
    bool TrackControlInstalled = true;
    // [MenuSetup]
    bool warning_repeat_60s = true;
    // [Options]
    bool vidorra_enabled = false;
    bool vidorra_hide_on_alarm = true;

    // Track control available and an autopilot type of `minimum` or above.
    bool TrackControlWithAutopilot(int32_t minimum) const {
        return TrackControlInstalled && tc_ap_type >= minimum;
    }
};

// The values the start-up reader loaded into the program's settings.
AlertSettings AlertSettingsFromGlobals();

}  // namespace korvan::alerts
