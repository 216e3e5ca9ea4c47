#pragma once
// Program-wide settings that live outside the settings block: the keys of "Brisline.ini" that
// have no block field, the values derived while the file is read, and the flags that guard
// saving. Field names are the ini key names; the initialisers are the start values, which are
// also the defaults of the keys whose default is "the current value". Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "core/settings/SettingsBlock.h"

namespace korvan::core {

struct MainIniGlobals {
    // [NmeaPort]: the IEC 61162-450 part of the sensor source table.
    std::array<int32_t, kSensorSlots> sensor_iec_port{};      // 450 queue (UDP port) of the slot
    std::array<std::string, kSensorSlots> sensor_iec_sfi{};   // six-character SFI, or empty
    std::array<std::string, 2> ExportIds{};                   // export_id, export_id2
    bool ttdMode = false;  // target connector's TTD mode: slot 8 (first radar target source) kind 50

    // [ShipData]
    int32_t anchor_bow = 0;                // metres
    int32_t anchor_stbd = 0;               // metres
    double distance_odometer = 0.0;        // NM, the main window's odometer
    double last_dist_reset_val = 0.0;      // NM, distance log at the last odometer reset
    double curr_dist_val = 0.0;            // NM, current distance log value
    double AisActivationRangeNm = 9999.0;  // from ais_active

    // [MenuSetup]
    bool long_heading_line = false;
    bool adp_panel = false;
    bool ais_sleep_filter = true;
    uint16_t targets_sleep_classb_range = 1;
    uint16_t targets_show_aton_phys = 1;
    uint16_t targets_show_aton_virt = 1;
    uint16_t targets_show_aton_mob_phys = 1;
    uint16_t targets_show_aton_mob_virt = 1;
    uint16_t targets_show_aton_synth = 1;
    uint16_t targets_show_aton_dim = 0;
    uint16_t targets_show_sart = 1;
    uint16_t targets_show_base_stn = 1;
    uint16_t targets_show_sarair = 1;
    uint16_t targets_show_messages = 1;
    bool targets_show_name = true;
    bool targets_show_relcrs = false;
    bool targets_cpa_pos_all = false;
    int32_t agnd_highlight = -1;
    int32_t route_highlight = -1;
    bool route_highlight_always = false;
    bool warning_special = true;       // ticks the main window's ckSpesAreWarn
    bool warning_navhazards = false;   // ticks ckNavHazWarn
    bool warning_repeat_60s = true;    // ticks ckShortWarnInterval
    uint32_t NavtexAreaMask = 0x0FFFFFFF;  // NAVTEX transmitter areas shown (bit per area)
    uint32_t NavtexTypeMask = 0x0FFFFFFF;  // NAVTEX message types shown (bit per type)
    bool nt_send_zda_rmc = false;

    // [Setup]
    int32_t vdr_port = 0;
    int32_t ins_port = 0;
    int32_t InsPortInUse = 0;           // 1..12, 0 none: ins_port, else slot 1's port
    int32_t monitor_forward_port = 0;
    int32_t monitor_forward_filter = -1;
    int32_t fitness_alarm_mode = 0;
    int32_t tc_np5000_update_state = 0;
    std::string tc_certification_code;  // 8 hexadecimal digits (CertificationCode.h); empty: none
    bool TrackControlEnabled = true;    // off with autopilot type 3
    bool EmriInterfaceActive = false;   // autopilot type 4
    bool unit_3 = false;
    bool monitor_alarm = true;
    int32_t monitor_address = 0;
    bool alarm_send_remove_alr = false;
    bool alarm_send_added_active_alr = false;
    bool alarm_set_number_to_type = true;
    bool alarm_send_warnings = false;
    bool alarm_send_cautions = false;
    bool alarm_legacy_mode = true;
    bool alarm_legacy_mode_2 = true;
    bool alarm_std_alf_ids = false;
    bool alarm_ignore_alf_mnemonic = false;
    bool alarm_receive_ack_silence = false;
    bool alarm_receive_ack_cat_a_silence = false;
    bool bnwas_tag_in_eve = false;
    bool off_course_alarm_enabled = false;
    float off_course_alarm_limit = 90.0f;  // degrees (the file holds tenths)
    double track_select_last_num_days = 0.0;
    int32_t route_to_radar_port = 15003;
    std::string route_to_radar_local_ip = "0.0.0.0";
    int32_t udp_from_radar_port = 10028;
    bool force_rsd_relative_cursor = false;
    bool radar_route_single_udp = false;
    bool track_course_as_cts = true;
    double emri_cts_smooth_distance = 0.0;  // the file holds hundredths
    bool emri_send_pessd_sog = false;
    bool ttd_corr_is_target_num = true;
    bool show_ass_tgt_as_ais = true;
    std::string ais_password;  // a secret: kept in the owner-only secrets file, never logged
    bool ais_password_admin = false;

    // [Options]
    bool Win95LookEnabled = false;  // win95_look_enabled, read by the entry point
    bool export_track_soundings = false;
    bool ais_multiport_input = false;
    bool ais_alarm_watch = true;
    int32_t ais_vessel_watch = 0;
    bool route_check_remove_duplicates = false;
    bool show_bearing_cpa = false;
    int32_t serial_PZRV_port = -1;  // 0-based port index, -1 none (the file holds it 1-based)
    bool serial_PZRV_all = false;
    bool thick_night_sightlines = false;
    std::string latest_chart_load_path;
    std::string latest_aio_load_path;
    bool disable_chart_update_monitor = false;
    bool block_load_path_updates = false;
    std::string chart_copy_path;
    int32_t harbour_mode_max_time = 0;       // also read under standby_mode_max_time
    double harbour_mode_max_speed = 0.0;     // also read under standby_mode_max_speed
    int32_t harbour_mode_safety_contour = 1000;  // 0..1000
    // Where chart update orders go when the chart engine names no address of its own.
    std::string chart_update_order_address = "chart-updates@localhost";
    bool ecs_mode = false;
    bool coastal_ecdis_mode = false;
    bool vidorra_enabled = false;
    bool vidorra_hide_on_alarm = true;
    bool vidorra_change_brt = true;
    int32_t vidorra_brt_dusk = 0;
    int32_t vidorra_brt_night = 0;
    bool video_hide_on_alarm = true;
    bool video_old_mode = false;
    int32_t coastal_hint_size = 18;
    std::string ecdis_id = "0";      // one character
    std::string ncs_ecdis_id = "0";  // one character
    bool increase_track_precision = false;
    bool ais_symbol_lights = false;
    int32_t enable_keypad = 0;
    bool enable_ais_port_7000 = false;
    bool disable_f11_f12_symbol_filter_change = false;
    bool new_trinav_format = false;
    bool new_orca_format = false;
    bool radar_xte_fix = false;
    bool dist_from_vlw = false;
    bool RedNightOption = false;
    bool RedNightActive = false;        // the working flag
    bool MonitorBrillianceControl = false;  // Monitor.cfg [Monitor] BrillianceControl 1
    float red_s52_reduce_blue = 0.2f;  // the file holds percent
    bool enable_wp_num_control = false;
    bool route_show_wp_num = true;
    bool large_clock_visible = false;
    bool xte_always_nm = false;
    int32_t cur_route_mon_type = 0;
    bool ais_met_wind_ms = false;
    bool long_water_speed_timeout = false;
    int32_t RouteControllerKind = 0;  // 0..5, from slot 25's sentence kind

    // [Interface], [Info]
    bool route_draw_recenter_enabled = false;
    int32_t last_sel_r1_route = 0;
    bool last_sel_r1_wptour = false;

    // Display monitor configuration
    int32_t BackMin = 0;  // minimum backlight

    // Derived after all sections
    bool SecondToolBarActive = false;
    int32_t KeypadVolumeStep = 0;
};

extern MainIniGlobals IniGlobals;

// Guards of saving.
extern bool StartupComplete;       // the main window has applied the loaded settings
extern bool SavingSettings;        // SaveSettings is writing the ini file
extern bool DisplayConfigChanged;  // a chart display configuration or viewing group changed
extern int32_t SettingsStatus;     // 99 while the main window applies loaded settings, else -1

// The program version written to [Info].
inline constexpr const char* kProgramVersionText = "Ver. 4.8.3.9";

}  // namespace korvan::core
