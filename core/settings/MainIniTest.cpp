#include "core/settings/MainIni.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/settings/test/SettingsFixture.h"
#include "core/window/CoreWindows.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/TextCodec.h"

namespace korvan::core {
namespace {

using test::SettingsTest;

const SettingsBlock_typ& B = SettingsBlock;
const MainIniGlobals& G = IniGlobals;

struct IniCase {
    const char* what;
    const char* ini;
    std::function<void()> check;
    ScreenSize screen = {};
    std::function<void()> before = {};  // block values as loaded, before the ini is read
};

class MainIniRead : public SettingsTest {};

TEST_F(MainIniRead, KeysOverrideTheBlockInTheirOrder)
{
    const IniCase cases[] = {
        {"a present key wins, a missing key keeps the block value",
         "[ShipData]\nboat_length=120\n",
         [] { EXPECT_EQ(+B.boat_length, 120); EXPECT_EQ(+B.boat_width, 25); }},
        {"integers keep their low bits in narrow fields",
         "[NmeaPort]\nport_baud_1=300\nsensor_id_2=-1\n[ShipData]\nboat_height=70000\n",
         [] { EXPECT_EQ(+B.port_baud[0], 44); EXPECT_EQ(+B.sensor_id[1], 255);
              EXPECT_EQ(+B.boat_height, static_cast<int16_t>(70000)); }},
        {"sensor port 17 is the 450 input, which keeps its queue and SFI",
         "[NmeaPort]\nsensor_port_3=17\nsensor_iec_port_3=60003\nsensor_iec_sfi_3=GP0001\n"
         "sensor_port_4=5\nsensor_iec_port_4=60004\nsensor_iec_sfi_4=GP0002\n"
         "sensor_port_5=19\nsensor_iec_port_5=60005\nsensor_iec_sfi_5=GP001\n"
         "sensor_port_6=19\nsensor_iec_sfi_6=GP00011\n",
         [] {
             EXPECT_EQ(+B.sensor_port[2], 19);
             EXPECT_EQ(G.sensor_iec_port[2], 60003);
             EXPECT_EQ(G.sensor_iec_sfi[2], "GP0001");
             EXPECT_EQ(+B.sensor_port[3], 5);
             EXPECT_EQ(G.sensor_iec_port[3], 0);
             EXPECT_EQ(G.sensor_iec_sfi[3], "");
             EXPECT_EQ(G.sensor_iec_port[4], 60005);
             EXPECT_EQ(G.sensor_iec_sfi[4], "");  // five characters
             EXPECT_EQ(G.sensor_iec_sfi[5], "");  // seven characters
         }},
        {"texts longer than their block field are cut",
         "[NmeaPort]\nsensor_txt_1=GPS main receiver on the mast\ntcp_adr_6=192.168.100.200:1\n"
         "[ShipData]\nname=MS Example Of A Long Name\n",
         [] {
             EXPECT_EQ(win::LoadFixedText(B.sensor_txt[0], 21), "GPS main receiver on");
             EXPECT_EQ(win::LoadFixedText(B.tcp_adr[5], 16), "192.168.100.200");
             EXPECT_EQ(win::LoadFixedText(B.name, 22), "MS Example Of A Long ");
         }},
        {"slot 8 kind 50 selects the TTD mode", "[NmeaPort]\nsensor_id_8=50\n",
         [] { EXPECT_TRUE(G.ttdMode); }},
        {"alarm_com_type missing follows alr_ack_alarm as loaded, not as read later",
         "[Setup]\nalr_ack_alarm=0\n", [] { EXPECT_EQ(+B.alarm_com_type, 1); EXPECT_EQ(+B.alr_ack_alarm, 0); },
         {}, [] { SettingsBlock.alr_ack_alarm = 1; }},
        {"ais_active outside the table is limited", "[ShipData]\nais_active=12\n",
         [] { EXPECT_EQ(+B.ais_active, 8); EXPECT_EQ(G.AisActivationRangeNm, 9999.0); }},
        {"ais_active picks the range", "[ShipData]\nais_active=4\n",
         [] { EXPECT_EQ(G.AisActivationRangeNm, 6.0); }},
        {"the block's decimetres are not converted again", "",
         [] { EXPECT_EQ(+B.boat_transducer, 35); EXPECT_EQ(+B.draught_max, 72); }, {},
         [] { SettingsBlock.boat_transducer = 35; SettingsBlock.draught_max = 72; }},
        {"an old transducer value in metres becomes decimetres",
         "[ShipData]\nboat_transducer=5\n", [] { EXPECT_EQ(+B.boat_transducer, 50); }},
        {"a converted file keeps its transducer value",
         "[ShipData]\nboat_transducer=5\nsounder_set_to_desi=1\n", [] { EXPECT_EQ(+B.boat_transducer, 5); }},
        {"menu_toolbar 2 on a wide screen gives the second tool bar", "",
         [] { EXPECT_EQ(+B.menu_toolbar, 2); EXPECT_TRUE(G.SecondToolBarActive); }, {1920, 1080}},
        {"menu_toolbar 2 on 1600 x 1200 gives the first", "",
         [] { EXPECT_FALSE(G.SecondToolBarActive); }, {1600, 1200}},
        {"flag strings", "[MenuSetup]\nshow_1=1\nshow_2=\nshow_3=0101\n",
         [] {
             EXPECT_EQ(+B.show_1[0], 1);
             for (int i = 1; i < 22; ++i) EXPECT_EQ(+B.show_1[i], 0);
             for (int i = 0; i < 22; ++i) EXPECT_EQ(+B.show_2[i], 0);
             EXPECT_EQ(+B.show_3[1], 1);
             EXPECT_EQ(+B.show_3[3], 1);
             EXPECT_EQ(+B.show_3[2], 0);
         }},
        {"switches that always start off",
         "[MenuSetup]\ncurved_vector=1\nais_alarm_cpa=1\nadp_panel=1\n",
         [] { EXPECT_EQ(+B.curved_vector, 0); EXPECT_EQ(+B.ais_alarm_cpa, 0); EXPECT_FALSE(G.adp_panel); }},
        {"safety_depth missing takes the safety value just read", "[MenuSetup]\nsafety=12\n",
         [] { EXPECT_EQ(+B.safety_depth, 12); }},
        {"symbol images above 49 become 40", "[Dialogs]\nsymb_imsge_1=50\nsymb_imsge_2=49\n",
         [] { EXPECT_EQ(+B.symb_imsge[0], 40); EXPECT_EQ(+B.symb_imsge[1], 49); }},
        {"NAVTEX selections are hexadecimal masks", "[MenuSetup]\nnt_sel_area=0000001F\n",
         [] { EXPECT_EQ(G.NavtexAreaMask, 0x1Fu); EXPECT_EQ(G.NavtexTypeMask, 0x0FFFFFFFu); }},
        {"a lower-case NAVTEX digit selects all letters of its group",
         "[MenuSetup]\nnt_sel_area=0000001a\nnt_sel_type=000000b0\n",
         [] { EXPECT_EQ(G.NavtexAreaMask, 0x1Fu); EXPECT_EQ(G.NavtexTypeMask, 0xF0u); }},
        {"a NAVTEX mask longer than eight digits is read from its last eight",
         "[MenuSetup]\nnt_sel_area=FF0000001F\n", [] { EXPECT_EQ(G.NavtexAreaMask, 0x1Fu); }},
        {"a bad NAVTEX character selects its group, the other digits still count",
         "[MenuSetup]\nnt_sel_area=0000G01F\nnt_sel_type=\n",
         [] { EXPECT_EQ(G.NavtexAreaMask, 0xF01Fu); EXPECT_EQ(G.NavtexTypeMask, 0x03FFFFFFu); }},
        {"old draughts in metres", "[Setup]\ndraught_min=5\ndraught_max=8\n",
         [] { EXPECT_EQ(+B.draught_min, 50); EXPECT_EQ(+B.draught_max, 80); EXPECT_EQ(+B.safe_depth, 8); }},
        {"track control limits",
         "[Setup]\ntc_crs_delta=2\ntc_lane_delta=-1\ntc_spd_std=200\ntc_warning=9\nwp_spd_std=1\n",
         [] {
             EXPECT_EQ(+B.tc_crs_delta, 5);
             EXPECT_EQ(+B.tc_lane_delta, 5);  // 255 in the byte lands at the upper bound
             EXPECT_EQ(+B.tc_spd_std, 60);
             EXPECT_EQ(+B.tc_warning, 4);
             EXPECT_EQ(+B.wp_spd_std, 5);
         }},
        {"autopilot type 3 switches track control off",
         "[NmeaPort]\nsensor_port_29=7\n[Setup]\ntc_ap_type=3\ntc_rot_max=20\n",
         [] {
             EXPECT_FALSE(G.TrackControlEnabled);
             EXPECT_EQ(+B.tc_rot_max, 8);
             FinishSettingsLoad();
             EXPECT_EQ(+B.sensor_port[28], 0);
         }},
        {"autopilot type 7 becomes 0", "[Setup]\ntc_ap_type=7\n", [] { EXPECT_EQ(+B.tc_ap_type, 0); }},
        {"autopilot type 4 marks the EMRI interface and drops the legacy alert modes",
         "[Setup]\ntc_ap_type=4\n",
         [] { EXPECT_TRUE(G.EmriInterfaceActive); EXPECT_FALSE(G.alarm_legacy_mode_2);
              EXPECT_TRUE(G.emri_send_pessd_sog); EXPECT_TRUE(G.off_course_alarm_enabled); }},
        {"the INS port falls back to slot 1's port", "[NmeaPort]\nsensor_port_1=4\n",
         [] { EXPECT_EQ(G.InsPortInUse, 4); EXPECT_EQ(+B.port_active[3], 1); }},
        {"off-course limit in tenths", "[Setup]\noff_course_alarm_limit=455\n",
         [] { EXPECT_FLOAT_EQ(G.off_course_alarm_limit, 45.5f); }},
        {"anchor guard", "[AnchorGuard]\nanchor_mode=3\nanchor_range=0\nanchor_N=54.5\nanchor_E=-3.25\n",
         [] {
             EXPECT_EQ(+B.anchor_mode, 2);
             EXPECT_EQ(+B.anchor_range, 1);
             EXPECT_EQ(+B.anchor_position.lat, ce::geo::deg2nrm(54.5));
             EXPECT_EQ(+B.anchor_position.lon, ce::geo::deg2nrm(-3.25));
         }},
        {"all three alarm sound places off means all on",
         "[Options]\nalarm_sound_pc=0\nalarm_sound_monitor=0\nalarm_sound_keyboard=0\n",
         [] { EXPECT_EQ(+B.alarm_sound_pc + B.alarm_sound_monitor + B.alarm_sound_keyboard, 3); }},
        {"the $PZRV port is kept 0-based and switched on", "[Options]\nserial_PZRV_port=3\n",
         [] { EXPECT_EQ(G.serial_PZRV_port, 2); EXPECT_EQ(+B.port_active[2], 1); }},
        {"harbour mode safety contour above 1000", "[Options]\nharbour_mode_safety_contour=5000\n",
         [] { EXPECT_EQ(G.harbour_mode_safety_contour, 1000); }},
        {"harbour mode safety contour below 0", "[Options]\nharbour_mode_safety_contour=-5\n",
         [] { EXPECT_EQ(G.harbour_mode_safety_contour, 0); }},
        {"the older harbour keys alone", "[Options]\nstandby_mode_max_time=30\nstandby_mode_max_speed=4\n",
         [] { EXPECT_EQ(G.harbour_mode_max_time, 30); EXPECT_EQ(G.harbour_mode_max_speed, 4.0); }},
        {"the newer harbour keys win",
         "[Options]\nstandby_mode_max_time=30\nstandby_mode_max_speed=4\n"
         "harbour_mode_max_time=45\nharbour_mode_max_speed=6\n",
         [] { EXPECT_EQ(G.harbour_mode_max_time, 45); EXPECT_EQ(G.harbour_mode_max_speed, 6.0); }},
        {"ecdis_id keeps its first character", "[Options]\necdis_id=AB\n",
         [] { EXPECT_EQ(G.ecdis_id, "A"); EXPECT_EQ(G.ncs_ecdis_id, "A"); }},
        {"ecdis_id 0 takes the ncs id", "[Options]\necdis_id=0\nncs_ecdis_id=5\n",
         [] { EXPECT_EQ(G.ecdis_id, "5"); }},
        {"red night read twice", "[Options]\nred_s52_night=1\nred_s52_reduce_blue=35\n",
         [] { EXPECT_TRUE(G.RedNightOption); EXPECT_TRUE(G.RedNightActive);
              EXPECT_FLOAT_EQ(G.red_s52_reduce_blue, 0.35f); }},
        {"keypad volume step from the alarm volume", "[Setup]\nalarm_volume=45000\n",
         [] { EXPECT_EQ(G.KeypadVolumeStep, 6); }},
    };
    for (const IniCase& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        if (c.before) c.before();
        home().write("Brisline.ini", c.ini);
        ASSERT_TRUE(LoadMainIni(home().path(), hooks, c.screen));
        c.check();
    }
}

TEST_F(MainIniRead, ADroppedAlarmOptionIsExplainedOnce)
{
    home().write("Brisline.ini", "[MenuSetup]\nalarm_caution=1\nalarm_resare=0\n");
    ASSERT_TRUE(LoadMainIni(home().path(), hooks, {}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "KORVAN");
    EXPECT_EQ(messages[0].text.rfind("PLEASE NOTE THE FOLLOWING ALARM7BEHAVIOUR CHANGE:\n\n", 0), 0u);
    EXPECT_EQ(+B.alarm_caution, 0);
}

TEST_F(MainIniRead, AnErrorStopsTheReadingWithTheOperatorMessage)
{
    home().write("Brisline.ini",
                 "[ShipData]\nboat_length=77\n[Setup]\nfuruno_net_own_ip=10.0.0.1\n"
                 "ttd_corr_is_target_num=0\n[AnchorGuard]\nanchor_mode=2\n");
    home().write("Color/Monitor.cfg", "[Monitor]\nBrightness=10\n");
    hooks.values["Setup/furuno_net_own_ip"] = {
        [] { return IniValue{std::string("0.0.0.0")}; },
        [](const IniValue&) { throw std::runtime_error("address control gone"); }};

    EXPECT_FALSE(LoadMainIni(home().path(), hooks, {}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Check Brisline.ini file !");
    EXPECT_EQ(messages[0].caption, ".ini file read Error !");
    EXPECT_EQ(messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(+B.boat_length, 77);              // read before the error
    EXPECT_TRUE(G.ttd_corr_is_target_num);     // after it: the start value
    EXPECT_EQ(+B.anchor_mode, 0);
    EXPECT_EQ(+B.Brightness, 0);                // the monitor configuration is not read
}

TEST_F(MainIniRead, WithoutAnInjectedBoxTheMessageBoxServiceShowsTheError)
{
    vcl::RecordingMessageBoxes recorder;
    vcl::ScopedService<vcl::MessageBoxes> use(recorder);
    CoreWindows windows;
    Connect(&windows);
    hooks.messageBox = nullptr;
    hooks.SetAfterMainIniStep("network settings", [] { throw std::runtime_error("network settings unreadable"); });
    EXPECT_FALSE(LoadMainIni(home().path(), hooks, {}));
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].caption, ".ini file read Error !");
    EXPECT_EQ(recorder.Calls()[0].flags, vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL);
    Connect(static_cast<WindowsForCore*>(nullptr));
}

TEST_F(MainIniRead, ExternalKeysAreReadOnlyWhenTheirOwnerExists)
{
    home().write("Brisline.ini", "[Options]\ntimezero_url=http://127.0.0.1:32000\nvideo_source_alt_protocol=2\n");
    ASSERT_TRUE(LoadMainIni(home().path(), hooks, {}));  // nobody registered: nothing happens

    std::string url = "none";
    int64_t ecdisSource = -7;
    hooks.values["Options/timezero_url"] = {[&] { return IniValue{url}; },
                                            [&](const IniValue& v) { url = std::get<std::string>(v); }};
    int64_t protocol = 0;
    hooks.values["Options/video_source_alt_protocol"] = {[&] { return IniValue{protocol}; },
                                                         [&](const IniValue& v) { protocol = std::get<int64_t>(v); }};
    hooks.values["Options/ecdis_video_source"] = {[&] { return IniValue{ecdisSource}; },
                                                  [&](const IniValue& v) { ecdisSource = std::get<int64_t>(v); }};
    ASSERT_TRUE(LoadMainIni(home().path(), hooks, {}));
    EXPECT_EQ(url, "http://127.0.0.1:32000");
    EXPECT_EQ(protocol, 2);
    EXPECT_EQ(ecdisSource, 0);  // protocol 2: default 0
}

TEST_F(MainIniRead, RouteControllerKindFourUsesBrunvollInsteadOfCebl)
{
    home().write("Brisline.ini", "[NmeaPort]\nsensor_id_25=55\n");
    std::vector<std::string> read;
    int startedKind = -1;
    hooks.startRouteController = [&](int kind) { startedKind = kind; };
    hooks.routeControllerIsBrunvoll = [&] { return startedKind == 4; };
    hooks.sections["Brunvoll"] = {[&](win::IniFile&) { read.push_back("Brunvoll"); }, {}};
    hooks.sections["CEBL"] = {[&](win::IniFile&) { read.push_back("CEBL"); }, {}};
    hooks.sections["RouteLib"] = {[&](win::IniFile&) { read.push_back("RouteLib"); }, {}};
    ASSERT_TRUE(LoadMainIni(home().path(), hooks, {}));
    EXPECT_EQ(startedKind, 4);
    EXPECT_EQ(read, (std::vector<std::string>{"Brunvoll", "RouteLib"}));
}

class MonitorConfig : public SettingsTest {};

TEST_F(MonitorConfig, AutoMonitorWinsAndItsValuesAreChecked)
{
    home().write("Color/Monitor.cfg", "[Monitor]\nBrightness=1\n");
    home().write("Color/Auto_Monitor.cfg",
                 "[Monitor]\nResFact=125\nScreenSize=23.6\nAspectX=16\nAspectY=9\nType=HD 27T22 MEC\n"
                 "[Sound]\nMinValue=50\nMaxValue=70000\n");
    ReadMonitorConfig(home().path(), {1024, 1280});  // portrait
    EXPECT_EQ(+B.Brightness, 128);  // Monitor.cfg is not read
    EXPECT_EQ(+B.BackNight, 85);
    EXPECT_EQ(+B.ResFact, 125);
    EXPECT_EQ(+B.ResFactMap, 125);
    EXPECT_FLOAT_EQ(+B.resolution_factor, 1.25f);
    EXPECT_EQ(+B.screen_size, 24);
    EXPECT_EQ(+B.MinValue, 10000);
    EXPECT_EQ(+B.MaxValue, 50000);
    EXPECT_FLOAT_EQ(+B.AspectX, 9.0f);  // the first field takes AspectY on a portrait screen
    EXPECT_FLOAT_EQ(+B.AspectY, 16.0f);
    EXPECT_EQ(G.BackMin, 2);
}

// Contrast and colour temperature default apart: 82 and 1 at start-up, 128 and 2 when the
// operator reloads the file; every other key alike.
TEST_F(MonitorConfig, TheReloadTakesItsOwnContrastAndColourTemperatureDefaults)
{
    home().write("Color/Monitor.cfg", "[Monitor]\nBrightness=100\n");
    ReadMonitorConfig(home().path(), {1280, 1024});
    EXPECT_EQ(+B.Contrast, 82);
    EXPECT_EQ(+B.Coltemp, 1);
    EXPECT_EQ(+B.Brightness, 100);
    ReloadMonitorConfig(home().path(), {1280, 1024});
    EXPECT_EQ(+B.Contrast, 128);
    EXPECT_EQ(+B.Coltemp, 2);
    EXPECT_EQ(+B.Brightness, 100);
    home().write("Color/Monitor.cfg", "[Monitor]\nContrast=90\nColtemp=3\n");
    ReloadMonitorConfig(home().path(), {1280, 1024});
    EXPECT_EQ(+B.Contrast, 90);  // the file wins
    EXPECT_EQ(+B.Coltemp, 3);
}

TEST_F(MonitorConfig, MinimumBacklightByModel)
{
    const std::pair<const char*, int> cases[] = {
        {"27T22", 1}, {"X-27T22-DEC", 2}, {"24T21", 15}, {"MEC 19T14", 27}, {"20T17", 52},
        {"21T30", 1}, {"27t22", 0}, {"", 0},
    };
    for (const auto& [type, expected] : cases) {
        SCOPED_TRACE(type);
        home().write("Color/Monitor.cfg", std::string("[Monitor]\nType=") + type + "\n");
        IniGlobals.BackMin = 0;
        ReadMonitorConfig(home().path(), {});
        EXPECT_EQ(G.BackMin, expected);
    }
}

TEST(ChartDbKey, TextUpToTheBracketTrimmed)
{
    EXPECT_EQ(ChartDbKey("Charts A [3 cells]"), "Charts A");
    EXPECT_EQ(ChartDbKey("[x]"), "[x]");
    EXPECT_EQ(ChartDbKey("  Baltic  "), "Baltic");
    EXPECT_EQ(ChartDbKey(""), "");
}

TEST_F(MainIniRead, Win95LookIsReadAlone)
{
    EXPECT_TRUE(ReadWin95LookEnabled(home().path(), true));  // no file: the current value
    home().write("brisline.ini", "[Options]\nwin95_look_enabled=1\n");
    EXPECT_TRUE(ReadWin95LookEnabled(home().path(), false));
}

}  // namespace
}  // namespace korvan::core
