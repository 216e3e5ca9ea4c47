#pragma once
// The settings block: the persistent part of the program's global settings and state, one
// fixed-layout record of 20028 bytes. It is stored byte for byte in "dta4.res" (followed by its
// CRC-32) and the Setup program reads and writes the same file, so the layout below is a file
// format: every field sits at its fixed offset, little-endian, texts are Windows-1252 and
// NUL-terminated inside their width, bool8 fields are one byte (any non-zero byte reads as true).
// Byte ranges named reserved are written as zero and never read.
//
// The record is packed (alignment 1): read and write its fields by value; never bind a
// reference or a pointer of a wider type to one (e.g. pass `+SettingsBlock.boat_length`, not
// `SettingsBlock.boat_length`, to a function taking `const int16_t&`).

#include <cstddef>
#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::core {

#pragma pack(push, 1)

// One own-ship past-track point (one a minute).
struct TrackPoint {
    int32_t lon;           // normalised units (2^32 = 360 degrees)
    int32_t lat;           // normalised units
    int16_t cogX10;        // course over ground, 0.1 degree
    int16_t sogX10;        // speed over ground, 0.1 kn
    int32_t timeSeconds;   // C time (seconds since 1 January 1970)
};
static_assert(sizeof(TrackPoint) == 16);

// Values recorded with the track point of the same index.
struct TrackPointExtra {
    int16_t depthX10;            // metres x 10
    int16_t waterTempX100;       // degrees Celsius x 100
    int16_t windSpeedX100;       // x 100
    int16_t windDirectionX10;    // degrees x 10
};
static_assert(sizeof(TrackPointExtra) == 8);

constexpr int kTrackRingSize = 720;
constexpr int kSensorSlots = 30;
constexpr int kBlockPorts = 16;          // port_active_1..16
constexpr int kSerialPorts = 12;         // port_baud_/port_xmit_1..12
constexpr int kNetworkInputs = 6;        // tcp_adr_/tcp_port_1..6
constexpr int kDisplayFlags = 22;        // show_1..4, show_std
constexpr int kNavtexStations = 200;
constexpr int32_t kUnconfiguredMmsi = 27071947;  // a ship that was never configured
constexpr uint8_t kNoAlarmPort = 255;            // port_alarm: no alarm port
constexpr int32_t kSaveMarker = 1234;

struct SettingsBlock_typ {
    TrackPoint OwnTrackRing[720];            // own-ship past track, one point a minute
    int32_t track_ring_index;                // index 0..719 of the entry written next (wraps from 719 to 0)
    int32_t current_track_id;                // object-store id of the own-ship track being recorded (0 none)
    int32_t current_track_start;             // set when a track starts (object store)
    int16_t current_track_points;            // points recorded in the current track
    float current_track_distance;            // distance run along the current track (NM)
    int16_t last_check_day;                  // day of the year of the last daily check of the 10-s timer (-1 after start-up)
    int16_t last_track_minute;               // minute of the clock at the last ring entry
    uint8_t port_active[16];                 // bool8; main ini [NmeaPort]
    uint8_t reserved11558[10];
    uint8_t port_baud[12];                   // main ini [NmeaPort] (baud-rate code)
    uint8_t reserved11580[8];
    int32_t port_xmit[12];                   // main ini [NmeaPort] (output sentence bit set)
    uint8_t reserved11636[32];
    uint8_t sensor_port[30];                 // main ini [NmeaPort]; input channel + 1, 0 none
    uint8_t sensor_id[30];                   // main ini [NmeaPort]; sentence kind
    char sensor_txt[30][21];                 // main ini [NmeaPort] (description, NUL-terminated)
    char tcp_adr[6][16];                     // main ini [NmeaPort] (dotted address text)
    int32_t tcp_port[6];                     // main ini [NmeaPort]
    uint8_t conning_ip;                      // bool8; main ini [NmeaPort]
    uint8_t port_alarm;                      // main ini [NmeaPort]; alarm port index (0-11), kNoAlarmPort none
    int16_t boat_length;                     // main ini [ShipData] (m)
    int16_t boat_width;                      // main ini [ShipData] (m)
    int16_t alarm_com_type;                  // main ini [ShipData]
    int16_t boat_height;                     // main ini [ShipData]
    int16_t conn_bow;                        // main ini [ShipData]
    int16_t conn_stbd;                       // main ini [ShipData]
    int16_t conn_height;                     // main ini [ShipData]
    int16_t gps_bow1;                        // main ini [ShipData]
    int16_t gps_stbd1;                       // main ini [ShipData]
    int16_t gps_bow2;                        // main ini [ShipData]
    int16_t gps_stbd2;                       // main ini [ShipData]
    int16_t dpt_bow;                         // main ini [ShipData]
    int16_t reserved12504;                   // not used
    int16_t radar_bow1;                      // main ini [ShipData]
    int16_t radar_stbd1;                     // main ini [ShipData]
    int16_t radar_bow2;                      // main ini [ShipData]
    int16_t radar_stbd2;                     // main ini [ShipData]
    int16_t screen_size;                     // main ini [ShipData]
    int16_t ais_active;                      // main ini [ShipData]
    char name[22];                           // main ini [ShipData] ship's name
    int32_t mmsi;                            // main ini [ShipData]
    int32_t language;                        // main ini [ShipData]
    int32_t ais_persons;                     // main ini [ShipData]
    uint8_t chartset[20];                    // bool8; main ini [MenuSetup]
    uint8_t select_wp_access;                // bool8; main ini [Setup]
    uint8_t reserved12573[4];
    uint8_t hints;                           // bool8; main ini [MenuSetup]
    uint8_t show_1[22];                      // bool8; main ini [MenuSetup] 22 flags
    uint8_t reserved12600[8];
    uint8_t show_2[22];                      // bool8; main ini [MenuSetup]
    uint8_t reserved12630[8];
    uint8_t show_3[22];                      // bool8; main ini [MenuSetup]
    uint8_t reserved12660[8];
    uint8_t show_4[22];                      // bool8; main ini [MenuSetup]
    uint8_t reserved12690[8];
    float view_factor;                       // display factor of the main window; set to 1.0 at start-up
    uint8_t reserved12702[2];
    int16_t cached_view_value;               // last value of a main-window control seen by the 1-s timer; set to -1 at start-up
    float resolution_factor;                 // Monitor.cfg ResFact / 100
    int32_t boat_off;                        // main ini [MenuSetup]
    int32_t boat_sens;                       // main ini [MenuSetup]
    int16_t boat_vector;                     // main ini [MenuSetup]
    int16_t boat_vector_choice;              // course-vector list position
    uint8_t shipsign;                        // bool8; main ini [MenuSetup]
    uint8_t reserved12723[1];
    int16_t ais_range_choice;                // AIS range list position
    int16_t ais_range;                       // main ini [MenuSetup]
    int16_t ais_track_choice;                // AIS track list position
    int16_t ais_track;                       // main ini [MenuSetup]
    int16_t ais_track_del;                   // main ini [MenuSetup]
    uint8_t rt_activate;                     // bool8; main ini [MenuSetup]
    uint8_t reserved12735[1];
    int16_t wol_dist;                        // main ini [MenuSetup]
    int16_t safety;                          // main ini [MenuSetup]
    int16_t safety_depth;                    // main ini [MenuSetup]
    int32_t boat_transducer;                 // main ini [ShipData]
    uint8_t reserved12746[2];
    int32_t draught;                         // main ini [Setup]
    int16_t safe_fwd;                        // main ini [MenuSetup]
    int16_t safe_fwd_choice;                 // look-ahead list position
    int16_t safe_sector;                     // main ini [MenuSetup]
    uint8_t reserved12758[2];
    int16_t cpa_time;                        // main ini [MenuSetup]
    int16_t time_zone;                       // main ini [MenuSetup]
    int16_t cpa_dist;                        // main ini [MenuSetup]
    uint8_t alarm_lane;                      // bool8; main ini [MenuSetup]
    uint8_t radar_multicol;                  // bool8; main ini [MenuSetup]
    uint8_t alarm_gps;                       // bool8; main ini [MenuSetup]
    uint8_t alarm_wp;                        // bool8; main ini [MenuSetup]
    uint8_t ag_world;                        // bool8; main ini [MenuSetup], written only; cleared at every start
    uint8_t alarm_resare;                    // bool8; main ini [MenuSetup]
    uint8_t alarm_caution;                   // bool8; main ini [MenuSetup]
    uint8_t ais_show_cpa;                    // bool8; main ini [MenuSetup]
    uint8_t alarm_posdanger;                 // bool8; main ini [MenuSetup]
    uint8_t reserved12775[1];
    int16_t min_speed_choice;                // main window
    int32_t data_selection;                  // main window data panel choice
    int32_t data_selection_all;              // main window
    double copy_after;                       // main ini [Dialogs]
    double obj_sel_from;                     // main ini [Dialogs]
    double obj_sel_to;                       // main ini [Dialogs]
    double obj_sel_after;                    // main ini [Dialogs]
    uint8_t obj_sel_fixed;                   // bool8; main ini [Dialogs]
    uint8_t symb_show;                       // bool8; main ini [Dialogs]
    uint8_t line_show;                       // bool8; main ini [Dialogs]
    uint8_t symb_btn;                        // main ini [Dialogs]
    uint8_t symb_imsge[17];                  // main ini [Dialogs]
    uint8_t symb_extra[4];                   // main window symbol buttons
    uint8_t reserved12843[1];
    double trk_sel_from;                     // main ini [Dialogs]
    double trk_sel_to;                       // main ini [Dialogs]
    double trk_sel_after;                    // main ini [Dialogs]
    int16_t track_period_index;              // index 0..10 giving the default of track_select_last_num_days
    uint8_t trk_sel_fixed;                   // bool8; kept only in the block (user settings files: [DtaExtras])
    uint8_t trk_show_namedate;               // bool8; kept only in the block (user settings files: [DtaExtras])
    uint8_t trk_show_mark;                   // bool8; kept only in the block (user settings files: [DtaExtras])
    uint8_t reserved12873[1];
    int16_t trk_show_timestep;               // kept only in the block (user settings files: [DtaExtras])
    uint8_t trk_show_visible2;               // bool8; kept only in the block (user settings files: [DtaExtras])
    uint8_t trk_show_long2;                  // bool8; kept only in the block (user settings files: [DtaExtras])
    uint8_t trk_show_mark2;                  // bool8; kept only in the block (user settings files: [DtaExtras])
    uint8_t reserved12879[1];
    int16_t trk_show_timestep2;              // kept only in the block (user settings files: [DtaExtras])
    uint8_t ship_pos2_show;                  // bool8; main ini [Dialogs]
    uint8_t ship_pos_swap;                   // bool8; main ini [Dialogs]
    uint8_t tc_crs_delta;                    // main ini [Setup]
    uint8_t tc_lane_delta;                   // main ini [Setup]
    uint8_t tc_speed_min;                    // main ini [Setup]
    uint8_t tc_spd_std;                      // main ini [Setup]
    uint8_t tc_index_std;                    // main ini [Setup]
    uint8_t tc_turn_std;                     // main ini [Setup]
    uint8_t tc_radius_min;                   // main ini [Setup]
    uint8_t tc_rot_max;                      // main ini [Setup]
    uint8_t tc_warning;                      // main ini [Setup]
    uint8_t tc_heading_diff;                 // main ini [Setup]
    uint8_t tc_position_diff;                // main ini [Setup]
    int8_t wp_t_eta;                         // main ini [Dialogs]
    uint8_t wp_eta_curr;                     // bool8; main ini [Dialogs]
    uint8_t reserved12897[17];
    uint8_t true_radar;                      // bool8; main ini [Dialogs]
    uint8_t pres_mode;                       // main ini [Dialogs]
    uint8_t reserved12916[6];
    char recent_ais_texts[10][21];           // most-recently-used list of the AIS dialog
    uint8_t Screentype;                      // Monitor.cfg
    uint8_t BackDay;                         // Monitor.cfg
    uint8_t BackDusk;                        // Monitor.cfg
    uint8_t BackNight;                       // Monitor.cfg
    uint8_t Brightness;                      // Monitor.cfg
    uint8_t Contrast;                        // Monitor.cfg
    uint8_t Coltemp;                         // Monitor.cfg
    uint8_t ResFact;                         // Monitor.cfg
    int32_t MinValue;                        // Monitor.cfg [Sound]
    int32_t MaxValue;                        // Monitor.cfg [Sound]
    int16_t menu_toolbar;                    // main ini [ShipData]
    int16_t draught_min;                     // main ini [Setup]
    int16_t draught_max;                     // main ini [Setup]
    int32_t alarm_volume;                    // main ini [Setup]
    uint8_t conning_radar;                   // bool8; main ini [Setup]
    uint8_t alarm_ag;                        // bool8; main ini [Setup]
    uint8_t info_lane;                       // bool8; main ini [Setup]
    uint8_t backward;                        // bool8; main ini [Setup]
    uint8_t HDTalarm;                        // bool8; main ini [Setup]
    uint8_t radar_hicol;                     // bool8; main ini [Setup]
    uint8_t track_point_flags[720];          // one per OwnTrackRing entry
    int32_t radar_head;                      // main ini [Setup]
    int32_t radar_range;                     // main ini [Setup]
    int32_t radar_transp;                    // main ini [Setup]
    uint8_t radar_select;                    // main ini [Setup]
    uint8_t F1_sel;                          // kept only in the block (user settings files: [DtaExtras])
    uint8_t F2_sel;                          // kept only in the block (user settings files: [DtaExtras])
    uint8_t reserved13899[1];
    int16_t wp_spd_std;                      // main ini [Setup]
    int16_t wp_index_std;                    // main ini [Setup]
    int16_t wp_turn_std;                     // main ini [Setup]
    int32_t conning;                         // main ini [Setup]
    uint8_t user_chart;                      // main ini [MenuSetup]
    uint8_t user_res;                        // main ini [MenuSetup]
    uint8_t user_safe;                       // main ini [MenuSetup]
    uint8_t tc_max_wol;                      // main ini [Setup]
    uint8_t RedLevel;                        // Monitor.cfg
    uint8_t GreenLevel;                      // Monitor.cfg
    uint8_t BlueLevel;                       // Monitor.cfg
    uint8_t lop_count;                       // navigation calculator
    int16_t ais_lost_choice;                 // AIS lost list position
    int16_t ais_lost;                        // main ini [MenuSetup]
    uint8_t radar_cursor2;                   // bool8; main ini [Setup]
    uint8_t ais_hideB;                       // bool8; main ini [MenuSetup]
    uint8_t ais_lost_alarm;                  // bool8; main ini [MenuSetup]
    uint8_t ais_alarm_cpa;                   // bool8; main ini [MenuSetup]
    uint8_t shipoutline;                     // bool8; main ini [MenuSetup]
    uint8_t curved_vector;                   // bool8; main ini [MenuSetup]
    uint8_t remote_silence;                  // bool8; main ini [Setup]
    uint8_t alr_ack_alarm;                   // bool8; main ini [Setup]
    uint8_t show_navtex;                     // bool8; main ini [Setup]
    uint8_t nt_all;                          // bool8; kept only in the block (user settings files: [DtaExtras])
    uint8_t navtex_stations[200];            // bool8; main ini [Setup]
    int32_t nt_sel_type;                     // kept only in the block (user settings files: [DtaExtras])
    int32_t legacy_value;                    // set to 7 at every start
    uint8_t auto_safe_haz;                   // main ini [MenuSetup]
    uint8_t monitor_brightness;              // brightness slider
    uint8_t track_colour;                    // track dialog colour; set to 1 at every start
    uint8_t reserved14143[1];
    int16_t t2r_ud;                          // kept only in the block (user settings files: [DtaExtras])
    uint8_t track2route;                     // bool8; kept only in the block (user settings files: [DtaExtras])
    uint8_t ais_track_line;                  // bool8; main ini [Options]
    uint8_t reserved14148[1];
    uint8_t route1_forward;                  // bool8; forward flag of the primary route
    uint8_t route2_forward;                  // bool8; forward flag of the secondary route
    uint8_t show_std[22];                    // bool8; main ini [MenuSetup]
    uint8_t reserved14173[8];
    uint8_t track_btn_down;                  // bool8; kept only in the block (user settings files: [DtaExtras])
    uint8_t symb_btn_down;                   // bool8; kept only in the block (user settings files: [DtaExtras])
    uint8_t wheel_zoom;                      // bool8; main ini [MenuSetup]
    uint8_t nt_66;                           // bool8; kept only in the block (user settings files: [DtaExtras])
    uint8_t ais_btn_down;                    // bool8; kept only in the block (user settings files: [DtaExtras])
    uint8_t arpa1_btn_down;                  // bool8; kept only in the block (user settings files: [DtaExtras])
    uint8_t arpa2_btn_down;                  // bool8; kept only in the block (user settings files: [DtaExtras])
    uint8_t reserved14188[8];
    int32_t route1_id;                       // primary route id at the last save
    int32_t route2_id;                       // secondary route id at the last save
    uint8_t colour_mode;                     // day/dusk/night palette at the last save
    uint8_t dispmode;                        // kept only in the block (user settings files: [DtaExtras])
    uint8_t tc_ap_type;                      // main ini [Setup]
    uint8_t reserved14207[1];
    int32_t fitness_alarm_port;              // main ini [Setup]
    int32_t anchor_mode;                     // main ini [AnchorGuard]
    int32_t anchor_range;                    // main ini [AnchorGuard]
    int32_t radar_head2;                     // main ini [Setup]
    int32_t radar_range2;                    // main ini [Setup]
    uint8_t radar_select2;                   // main ini [Setup]
    uint8_t always_show_safe_hazards;        // bool8; main ini [Options]
    uint8_t alarm_sound_pc;                  // bool8; main ini [Options]
    uint8_t alarm_sound_monitor;             // bool8; main ini [Options]
    uint8_t alarm_sound_keyboard;            // bool8; main ini [Options]
    uint8_t anchor_up;                       // bool8; main ini [AnchorGuard]
    ce::GeoPoint anchor_position;            // main ini [AnchorGuard] anchor_E (longitude) then anchor_N (latitude), normalised units
    int32_t obj_sel_color;                   // main ini [Dialogs]
    uint8_t obj_show_date;                   // bool8; main ini [Dialogs]
    uint8_t tc_class_AW;                     // bool8; main ini [Setup]
    float AspectX;                           // Monitor.cfg (or AspectY)
    float AspectY;                           // Monitor.cfg (or AspectX)
    float ScreenSize;                        // Monitor.cfg
    uint8_t ResFactMap;                      // Monitor.cfg
    uint8_t reserved14261[1];
    int16_t safe_depth;                      // main ini [Setup]
    TrackPointExtra OwnTrackRingExtra[720];  // entry i belongs to OwnTrackRing entry i
    int32_t save_marker;                     // 1234 written at every save
};

#pragma pack(pop)

// The block is packed, so its anchor position may lie unaligned: it is read and written field by
// field, never through a reference.
inline ce::GeoPoint AnchorPosition(const SettingsBlock_typ& b) { return {b.anchor_position.lon, b.anchor_position.lat}; }
inline void SetAnchorPosition(SettingsBlock_typ& b, const ce::GeoPoint& p)
{
    b.anchor_position.lon = p.lon;
    b.anchor_position.lat = p.lat;
}

constexpr std::size_t kSettingsBlockSize = 20028;
static_assert(sizeof(SettingsBlock_typ) == kSettingsBlockSize);
static_assert(offsetof(SettingsBlock_typ, OwnTrackRing) == 0);
static_assert(offsetof(SettingsBlock_typ, track_ring_index) == 11520);
static_assert(offsetof(SettingsBlock_typ, current_track_id) == 11524);
static_assert(offsetof(SettingsBlock_typ, current_track_start) == 11528);
static_assert(offsetof(SettingsBlock_typ, current_track_points) == 11532);
static_assert(offsetof(SettingsBlock_typ, current_track_distance) == 11534);
static_assert(offsetof(SettingsBlock_typ, last_check_day) == 11538);
static_assert(offsetof(SettingsBlock_typ, last_track_minute) == 11540);
static_assert(offsetof(SettingsBlock_typ, port_active) == 11542);
static_assert(offsetof(SettingsBlock_typ, port_baud) == 11568);
static_assert(offsetof(SettingsBlock_typ, port_xmit) == 11588);
static_assert(offsetof(SettingsBlock_typ, sensor_port) == 11668);
static_assert(offsetof(SettingsBlock_typ, sensor_id) == 11698);
static_assert(offsetof(SettingsBlock_typ, sensor_txt) == 11728);
static_assert(offsetof(SettingsBlock_typ, tcp_adr) == 12358);
static_assert(offsetof(SettingsBlock_typ, tcp_port) == 12454);
static_assert(offsetof(SettingsBlock_typ, conning_ip) == 12478);
static_assert(offsetof(SettingsBlock_typ, port_alarm) == 12479);
static_assert(offsetof(SettingsBlock_typ, boat_length) == 12480);
static_assert(offsetof(SettingsBlock_typ, boat_width) == 12482);
static_assert(offsetof(SettingsBlock_typ, alarm_com_type) == 12484);
static_assert(offsetof(SettingsBlock_typ, boat_height) == 12486);
static_assert(offsetof(SettingsBlock_typ, conn_bow) == 12488);
static_assert(offsetof(SettingsBlock_typ, conn_stbd) == 12490);
static_assert(offsetof(SettingsBlock_typ, conn_height) == 12492);
static_assert(offsetof(SettingsBlock_typ, gps_bow1) == 12494);
static_assert(offsetof(SettingsBlock_typ, gps_stbd1) == 12496);
static_assert(offsetof(SettingsBlock_typ, gps_bow2) == 12498);
static_assert(offsetof(SettingsBlock_typ, gps_stbd2) == 12500);
static_assert(offsetof(SettingsBlock_typ, dpt_bow) == 12502);
static_assert(offsetof(SettingsBlock_typ, reserved12504) == 12504);
static_assert(offsetof(SettingsBlock_typ, radar_bow1) == 12506);
static_assert(offsetof(SettingsBlock_typ, radar_stbd1) == 12508);
static_assert(offsetof(SettingsBlock_typ, radar_bow2) == 12510);
static_assert(offsetof(SettingsBlock_typ, radar_stbd2) == 12512);
static_assert(offsetof(SettingsBlock_typ, screen_size) == 12514);
static_assert(offsetof(SettingsBlock_typ, ais_active) == 12516);
static_assert(offsetof(SettingsBlock_typ, name) == 12518);
static_assert(offsetof(SettingsBlock_typ, mmsi) == 12540);
static_assert(offsetof(SettingsBlock_typ, language) == 12544);
static_assert(offsetof(SettingsBlock_typ, ais_persons) == 12548);
static_assert(offsetof(SettingsBlock_typ, chartset) == 12552);
static_assert(offsetof(SettingsBlock_typ, select_wp_access) == 12572);
static_assert(offsetof(SettingsBlock_typ, hints) == 12577);
static_assert(offsetof(SettingsBlock_typ, show_1) == 12578);
static_assert(offsetof(SettingsBlock_typ, show_2) == 12608);
static_assert(offsetof(SettingsBlock_typ, show_3) == 12638);
static_assert(offsetof(SettingsBlock_typ, show_4) == 12668);
static_assert(offsetof(SettingsBlock_typ, view_factor) == 12698);
static_assert(offsetof(SettingsBlock_typ, cached_view_value) == 12704);
static_assert(offsetof(SettingsBlock_typ, resolution_factor) == 12706);
static_assert(offsetof(SettingsBlock_typ, boat_off) == 12710);
static_assert(offsetof(SettingsBlock_typ, boat_sens) == 12714);
static_assert(offsetof(SettingsBlock_typ, boat_vector) == 12718);
static_assert(offsetof(SettingsBlock_typ, boat_vector_choice) == 12720);
static_assert(offsetof(SettingsBlock_typ, shipsign) == 12722);
static_assert(offsetof(SettingsBlock_typ, ais_range_choice) == 12724);
static_assert(offsetof(SettingsBlock_typ, ais_range) == 12726);
static_assert(offsetof(SettingsBlock_typ, ais_track_choice) == 12728);
static_assert(offsetof(SettingsBlock_typ, ais_track) == 12730);
static_assert(offsetof(SettingsBlock_typ, ais_track_del) == 12732);
static_assert(offsetof(SettingsBlock_typ, rt_activate) == 12734);
static_assert(offsetof(SettingsBlock_typ, wol_dist) == 12736);
static_assert(offsetof(SettingsBlock_typ, safety) == 12738);
static_assert(offsetof(SettingsBlock_typ, safety_depth) == 12740);
static_assert(offsetof(SettingsBlock_typ, boat_transducer) == 12742);
static_assert(offsetof(SettingsBlock_typ, draught) == 12748);
static_assert(offsetof(SettingsBlock_typ, safe_fwd) == 12752);
static_assert(offsetof(SettingsBlock_typ, safe_fwd_choice) == 12754);
static_assert(offsetof(SettingsBlock_typ, safe_sector) == 12756);
static_assert(offsetof(SettingsBlock_typ, cpa_time) == 12760);
static_assert(offsetof(SettingsBlock_typ, time_zone) == 12762);
static_assert(offsetof(SettingsBlock_typ, cpa_dist) == 12764);
static_assert(offsetof(SettingsBlock_typ, alarm_lane) == 12766);
static_assert(offsetof(SettingsBlock_typ, radar_multicol) == 12767);
static_assert(offsetof(SettingsBlock_typ, alarm_gps) == 12768);
static_assert(offsetof(SettingsBlock_typ, alarm_wp) == 12769);
static_assert(offsetof(SettingsBlock_typ, ag_world) == 12770);
static_assert(offsetof(SettingsBlock_typ, alarm_resare) == 12771);
static_assert(offsetof(SettingsBlock_typ, alarm_caution) == 12772);
static_assert(offsetof(SettingsBlock_typ, ais_show_cpa) == 12773);
static_assert(offsetof(SettingsBlock_typ, alarm_posdanger) == 12774);
static_assert(offsetof(SettingsBlock_typ, min_speed_choice) == 12776);
static_assert(offsetof(SettingsBlock_typ, data_selection) == 12778);
static_assert(offsetof(SettingsBlock_typ, data_selection_all) == 12782);
static_assert(offsetof(SettingsBlock_typ, copy_after) == 12786);
static_assert(offsetof(SettingsBlock_typ, obj_sel_from) == 12794);
static_assert(offsetof(SettingsBlock_typ, obj_sel_to) == 12802);
static_assert(offsetof(SettingsBlock_typ, obj_sel_after) == 12810);
static_assert(offsetof(SettingsBlock_typ, obj_sel_fixed) == 12818);
static_assert(offsetof(SettingsBlock_typ, symb_show) == 12819);
static_assert(offsetof(SettingsBlock_typ, line_show) == 12820);
static_assert(offsetof(SettingsBlock_typ, symb_btn) == 12821);
static_assert(offsetof(SettingsBlock_typ, symb_imsge) == 12822);
static_assert(offsetof(SettingsBlock_typ, symb_extra) == 12839);
static_assert(offsetof(SettingsBlock_typ, trk_sel_from) == 12844);
static_assert(offsetof(SettingsBlock_typ, trk_sel_to) == 12852);
static_assert(offsetof(SettingsBlock_typ, trk_sel_after) == 12860);
static_assert(offsetof(SettingsBlock_typ, track_period_index) == 12868);
static_assert(offsetof(SettingsBlock_typ, trk_sel_fixed) == 12870);
static_assert(offsetof(SettingsBlock_typ, trk_show_namedate) == 12871);
static_assert(offsetof(SettingsBlock_typ, trk_show_mark) == 12872);
static_assert(offsetof(SettingsBlock_typ, trk_show_timestep) == 12874);
static_assert(offsetof(SettingsBlock_typ, trk_show_visible2) == 12876);
static_assert(offsetof(SettingsBlock_typ, trk_show_long2) == 12877);
static_assert(offsetof(SettingsBlock_typ, trk_show_mark2) == 12878);
static_assert(offsetof(SettingsBlock_typ, trk_show_timestep2) == 12880);
static_assert(offsetof(SettingsBlock_typ, ship_pos2_show) == 12882);
static_assert(offsetof(SettingsBlock_typ, ship_pos_swap) == 12883);
static_assert(offsetof(SettingsBlock_typ, tc_crs_delta) == 12884);
static_assert(offsetof(SettingsBlock_typ, tc_lane_delta) == 12885);
static_assert(offsetof(SettingsBlock_typ, tc_speed_min) == 12886);
static_assert(offsetof(SettingsBlock_typ, tc_spd_std) == 12887);
static_assert(offsetof(SettingsBlock_typ, tc_index_std) == 12888);
static_assert(offsetof(SettingsBlock_typ, tc_turn_std) == 12889);
static_assert(offsetof(SettingsBlock_typ, tc_radius_min) == 12890);
static_assert(offsetof(SettingsBlock_typ, tc_rot_max) == 12891);
static_assert(offsetof(SettingsBlock_typ, tc_warning) == 12892);
static_assert(offsetof(SettingsBlock_typ, tc_heading_diff) == 12893);
static_assert(offsetof(SettingsBlock_typ, tc_position_diff) == 12894);
static_assert(offsetof(SettingsBlock_typ, wp_t_eta) == 12895);
static_assert(offsetof(SettingsBlock_typ, wp_eta_curr) == 12896);
static_assert(offsetof(SettingsBlock_typ, true_radar) == 12914);
static_assert(offsetof(SettingsBlock_typ, pres_mode) == 12915);
static_assert(offsetof(SettingsBlock_typ, recent_ais_texts) == 12922);
static_assert(offsetof(SettingsBlock_typ, Screentype) == 13132);
static_assert(offsetof(SettingsBlock_typ, BackDay) == 13133);
static_assert(offsetof(SettingsBlock_typ, BackDusk) == 13134);
static_assert(offsetof(SettingsBlock_typ, BackNight) == 13135);
static_assert(offsetof(SettingsBlock_typ, Brightness) == 13136);
static_assert(offsetof(SettingsBlock_typ, Contrast) == 13137);
static_assert(offsetof(SettingsBlock_typ, Coltemp) == 13138);
static_assert(offsetof(SettingsBlock_typ, ResFact) == 13139);
static_assert(offsetof(SettingsBlock_typ, MinValue) == 13140);
static_assert(offsetof(SettingsBlock_typ, MaxValue) == 13144);
static_assert(offsetof(SettingsBlock_typ, menu_toolbar) == 13148);
static_assert(offsetof(SettingsBlock_typ, draught_min) == 13150);
static_assert(offsetof(SettingsBlock_typ, draught_max) == 13152);
static_assert(offsetof(SettingsBlock_typ, alarm_volume) == 13154);
static_assert(offsetof(SettingsBlock_typ, conning_radar) == 13158);
static_assert(offsetof(SettingsBlock_typ, alarm_ag) == 13159);
static_assert(offsetof(SettingsBlock_typ, info_lane) == 13160);
static_assert(offsetof(SettingsBlock_typ, backward) == 13161);
static_assert(offsetof(SettingsBlock_typ, HDTalarm) == 13162);
static_assert(offsetof(SettingsBlock_typ, radar_hicol) == 13163);
static_assert(offsetof(SettingsBlock_typ, track_point_flags) == 13164);
static_assert(offsetof(SettingsBlock_typ, radar_head) == 13884);
static_assert(offsetof(SettingsBlock_typ, radar_range) == 13888);
static_assert(offsetof(SettingsBlock_typ, radar_transp) == 13892);
static_assert(offsetof(SettingsBlock_typ, radar_select) == 13896);
static_assert(offsetof(SettingsBlock_typ, F1_sel) == 13897);
static_assert(offsetof(SettingsBlock_typ, F2_sel) == 13898);
static_assert(offsetof(SettingsBlock_typ, wp_spd_std) == 13900);
static_assert(offsetof(SettingsBlock_typ, wp_index_std) == 13902);
static_assert(offsetof(SettingsBlock_typ, wp_turn_std) == 13904);
static_assert(offsetof(SettingsBlock_typ, conning) == 13906);
static_assert(offsetof(SettingsBlock_typ, user_chart) == 13910);
static_assert(offsetof(SettingsBlock_typ, user_res) == 13911);
static_assert(offsetof(SettingsBlock_typ, user_safe) == 13912);
static_assert(offsetof(SettingsBlock_typ, tc_max_wol) == 13913);
static_assert(offsetof(SettingsBlock_typ, RedLevel) == 13914);
static_assert(offsetof(SettingsBlock_typ, GreenLevel) == 13915);
static_assert(offsetof(SettingsBlock_typ, BlueLevel) == 13916);
static_assert(offsetof(SettingsBlock_typ, lop_count) == 13917);
static_assert(offsetof(SettingsBlock_typ, ais_lost_choice) == 13918);
static_assert(offsetof(SettingsBlock_typ, ais_lost) == 13920);
static_assert(offsetof(SettingsBlock_typ, radar_cursor2) == 13922);
static_assert(offsetof(SettingsBlock_typ, ais_hideB) == 13923);
static_assert(offsetof(SettingsBlock_typ, ais_lost_alarm) == 13924);
static_assert(offsetof(SettingsBlock_typ, ais_alarm_cpa) == 13925);
static_assert(offsetof(SettingsBlock_typ, shipoutline) == 13926);
static_assert(offsetof(SettingsBlock_typ, curved_vector) == 13927);
static_assert(offsetof(SettingsBlock_typ, remote_silence) == 13928);
static_assert(offsetof(SettingsBlock_typ, alr_ack_alarm) == 13929);
static_assert(offsetof(SettingsBlock_typ, show_navtex) == 13930);
static_assert(offsetof(SettingsBlock_typ, nt_all) == 13931);
static_assert(offsetof(SettingsBlock_typ, navtex_stations) == 13932);
static_assert(offsetof(SettingsBlock_typ, nt_sel_type) == 14132);
static_assert(offsetof(SettingsBlock_typ, legacy_value) == 14136);
static_assert(offsetof(SettingsBlock_typ, auto_safe_haz) == 14140);
static_assert(offsetof(SettingsBlock_typ, monitor_brightness) == 14141);
static_assert(offsetof(SettingsBlock_typ, track_colour) == 14142);
static_assert(offsetof(SettingsBlock_typ, t2r_ud) == 14144);
static_assert(offsetof(SettingsBlock_typ, track2route) == 14146);
static_assert(offsetof(SettingsBlock_typ, ais_track_line) == 14147);
static_assert(offsetof(SettingsBlock_typ, route1_forward) == 14149);
static_assert(offsetof(SettingsBlock_typ, route2_forward) == 14150);
static_assert(offsetof(SettingsBlock_typ, show_std) == 14151);
static_assert(offsetof(SettingsBlock_typ, track_btn_down) == 14181);
static_assert(offsetof(SettingsBlock_typ, symb_btn_down) == 14182);
static_assert(offsetof(SettingsBlock_typ, wheel_zoom) == 14183);
static_assert(offsetof(SettingsBlock_typ, nt_66) == 14184);
static_assert(offsetof(SettingsBlock_typ, ais_btn_down) == 14185);
static_assert(offsetof(SettingsBlock_typ, arpa1_btn_down) == 14186);
static_assert(offsetof(SettingsBlock_typ, arpa2_btn_down) == 14187);
static_assert(offsetof(SettingsBlock_typ, route1_id) == 14196);
static_assert(offsetof(SettingsBlock_typ, route2_id) == 14200);
static_assert(offsetof(SettingsBlock_typ, colour_mode) == 14204);
static_assert(offsetof(SettingsBlock_typ, dispmode) == 14205);
static_assert(offsetof(SettingsBlock_typ, tc_ap_type) == 14206);
static_assert(offsetof(SettingsBlock_typ, fitness_alarm_port) == 14208);
static_assert(offsetof(SettingsBlock_typ, anchor_mode) == 14212);
static_assert(offsetof(SettingsBlock_typ, anchor_range) == 14216);
static_assert(offsetof(SettingsBlock_typ, radar_head2) == 14220);
static_assert(offsetof(SettingsBlock_typ, radar_range2) == 14224);
static_assert(offsetof(SettingsBlock_typ, radar_select2) == 14228);
static_assert(offsetof(SettingsBlock_typ, always_show_safe_hazards) == 14229);
static_assert(offsetof(SettingsBlock_typ, alarm_sound_pc) == 14230);
static_assert(offsetof(SettingsBlock_typ, alarm_sound_monitor) == 14231);
static_assert(offsetof(SettingsBlock_typ, alarm_sound_keyboard) == 14232);
static_assert(offsetof(SettingsBlock_typ, anchor_up) == 14233);
static_assert(offsetof(SettingsBlock_typ, anchor_position) == 14234);
static_assert(offsetof(SettingsBlock_typ, obj_sel_color) == 14242);
static_assert(offsetof(SettingsBlock_typ, obj_show_date) == 14246);
static_assert(offsetof(SettingsBlock_typ, tc_class_AW) == 14247);
static_assert(offsetof(SettingsBlock_typ, AspectX) == 14248);
static_assert(offsetof(SettingsBlock_typ, AspectY) == 14252);
static_assert(offsetof(SettingsBlock_typ, ScreenSize) == 14256);
static_assert(offsetof(SettingsBlock_typ, ResFactMap) == 14260);
static_assert(offsetof(SettingsBlock_typ, safe_depth) == 14262);
static_assert(offsetof(SettingsBlock_typ, OwnTrackRingExtra) == 14264);
static_assert(offsetof(SettingsBlock_typ, save_marker) == 20024);

// The program's one settings block; main thread only (the output threads read whole fields).
extern SettingsBlock_typ SettingsBlock;

}  // namespace korvan::core
