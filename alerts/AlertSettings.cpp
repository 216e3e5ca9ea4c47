/*
 * Gathers the alert settings from the two global stores, the ini values and the settings block,
 * into one AlertSettings value. The result is a copy, so later changes to the globals do not show
 * in it until this is called again.
 */
#include "alerts/AlertSettings.h"

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"

namespace korvan::alerts {

AlertSettings AlertSettingsFromGlobals() {
    const core::MainIniGlobals& g = core::IniGlobals;
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    AlertSettings s;
    // A member added to AlertSettings needs a line here too; without one it silently keeps the
    // default from the struct.
    s.alarm_send_remove_alr = g.alarm_send_remove_alr;
    s.alarm_set_number_to_type = g.alarm_set_number_to_type;
    s.alarm_send_warnings = g.alarm_send_warnings;
    s.alarm_send_cautions = g.alarm_send_cautions;
    s.alarm_std_alf_ids = g.alarm_std_alf_ids;
    s.alarm_ignore_alf_mnemonic = g.alarm_ignore_alf_mnemonic;
    s.alarm_receive_ack_silence = g.alarm_receive_ack_silence;
    s.alarm_receive_ack_cat_a_silence = g.alarm_receive_ack_cat_a_silence;
    // A number in the settings block; any value but 0 counts as on.
    s.remote_silence = b.remote_silence != 0;
    s.monitor_alarm = g.monitor_alarm;
    s.tc_np5000_update_state = g.tc_np5000_update_state;
    s.tc_ap_type = b.tc_ap_type;
    s.tc_warning = b.tc_warning;
    s.TrackControlInstalled = g.TrackControlEnabled;
    s.warning_repeat_60s = g.warning_repeat_60s;
    s.vidorra_enabled = g.vidorra_enabled;
    s.vidorra_hide_on_alarm = g.vidorra_hide_on_alarm;
    return s;
}

}  // namespace korvan::alerts
