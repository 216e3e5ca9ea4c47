// Loading and saving the Setup program's settings: the block file and its check value, the
// ini over the block, the conversions of old settings, the values derived at save, and bad
// files that are not taken as read.

#include <filesystem>

#include "apps/setup/settings/SetupTables.h"
#include "apps/setup/test/SetupTestSupport.h"
#include "core/settings/Crc32.h"
#include "platform/win/IniFile.h"
#include "platform/win/TextCodec.h"

namespace korvan::setup {
namespace {

namespace fs = std::filesystem;
using test::SetupFolder;

// The settings live in one global block that Load fills and Save writes out, and the tests read
// and change it directly through this name. A test that has to prove a value came from the files
// calls ResetSetupState before it loads again; otherwise the value could be left over from the
// load before.
core::SettingsBlock_typ& B = core::SettingsBlock;

// Captions of the message boxes that tell the load's outcomes apart. A refused file gives the
// second and then the first; a missing file gives only the first; ini values that were dropped or
// cut give the third.
constexpr const char* kValidity = "Data file validation error!";
constexpr const char* kRefused = "Data file refused!";
constexpr const char* kNotUsed = "Settings not used!";

std::string Address(const char* field) { return win::LoadFixedText(field, 16); }
// The slot counts from 1, like the number in the ini key: SensorText(5) reads sensor_txt[4], which
// sensor_txt_5 fills.
std::string SensorText(int slot) { return win::LoadFixedText(B.sensor_txt[slot - 1], 21); }

// A block file counts as loaded only with the right length and the right check value. From a
// refused one the settings stay at zero, but the first other station's address is still picked up
// if the file reaches far enough to hold it.
TEST_F(SetupFolder, BlockFilesThatFailAreNeverUsedAsRead)
{
    const std::string good = test::BlockFile([](core::SettingsBlock_typ& b) {
        b.boat_length = 120;
        std::strcpy(b.tcp_adr[5], "10.0.0.7");  // the first other station's address
    });
    std::string wrongCrc = good;
    // One flipped bit with the length unchanged, so only the check value can catch it. Byte 100
    // lies in the own-track ring at the start of the block, so neither the length nor the address
    // compared below is touched.
    wrongCrc[100] ^= 1;
    // The address field starts at byte 12438 and is 16 bytes long. The file cut to 20000 bytes
    // therefore still holds it, while the one cut to 12000 ends before it and gives an empty
    // address. A whole file has 20032 bytes.
    const struct {
        const char* name;
        std::string bytes;
        BlockRead result;
        int16_t length;
        std::string address;
    } cases[] = {
        {"right", good, BlockRead::Loaded, 120, "10.0.0.7"},
        {"wrong check value", wrongCrc, BlockRead::Rejected, 0, "10.0.0.7"},
        {"short", good.substr(0, 20000), BlockRead::Rejected, 0, "10.0.0.7"},
        {"cut before the address", good.substr(0, 12000), BlockRead::Rejected, 0, ""},
        {"long", good + "x", BlockRead::Rejected, 0, "10.0.0.7"},
        {"empty", "", BlockRead::Rejected, 0, ""},
    };
    // The cases share the global block, the box log and the folder, so each starts by clearing
    // them. A leftover dta4.res.bad from the previous case could otherwise pass for this one's.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ResetSetupState();
        boxes.Clear();
        fs::remove(home / "dta4.res.bad");
        home.write("dta4.res", c.bytes);
        WriteIni("[ShipData]\nmmsi=257000000\n");
        const SettingsLoadReport r = Load();
        EXPECT_EQ(r.block.result, c.result);
        // The unary plus hands EXPECT_EQ a copy of the value instead of a reference into the
        // block, and it makes one-byte fields print as numbers rather than characters.
        EXPECT_EQ(+B.boat_length, c.length);
        EXPECT_EQ(Address(B.tcp_adr[5]), c.address);
        EXPECT_EQ(+B.mmsi, 257000000);  // the ini's values all the same
        if (c.result == BlockRead::Rejected) {
            // Told, and the file kept for inspection; then the validity message (no save mark).
            ASSERT_EQ(Captions(), (std::vector<std::string>{kRefused, kValidity}));
            // The refused file ends up under the new name byte for byte and is gone from the old
            // one, so the next load does not meet it again.
            EXPECT_EQ(korvan::test::readFile(home / "dta4.res.bad"), c.bytes);
            EXPECT_FALSE(fs::exists(home / "dta4.res"));
        } else {
            EXPECT_TRUE(boxes.Calls().empty());
        }
    }
}

TEST_F(SetupFolder, ARefusedBlockKeepsOnlyATerminatedAddress)
{
    std::string bytes = test::BlockFile();
    // Overwrites the whole field of tcp_adr[5], including the place of its terminator. The check
    // value in the file is not recomputed, so the block is refused and the address goes through
    // the rescue path.
    std::memset(bytes.data() + 12438, 'A', 16);  // no terminator in the field
    bytes[0] ^= 1;
    home.write("dta4.res", bytes);
    Load();
    EXPECT_EQ(Address(B.tcp_adr[5]), std::string(15, 'A'));
    // Of the 16 letters 15 are kept and the last byte becomes zero, so later reads of the field as
    // a string stop inside it.
    EXPECT_EQ(+B.tcp_adr[5][15], 0);
}

TEST_F(SetupFolder, NoBlockFileGivesZerosAndTheValidityMessage)
{
    WriteIni("[ShipData]\nboat_length=80\n");
    Load();
    EXPECT_EQ(+B.boat_length, 80);
    EXPECT_EQ(+B.boat_width, 0);
    // Without a file there is nothing to refuse or set aside, so only the validity message comes,
    // and the ini's values are still laid over the zeros.
    ASSERT_EQ(Captions(), std::vector<std::string>{kValidity});
    EXPECT_EQ(boxes.Calls()[0].flags, vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL);
}

TEST_F(SetupFolder, TheIniWinsAndMissingKeysKeepTheBlock)
{
    WriteBlock([](core::SettingsBlock_typ& b) {
        b.boat_length = 120;
        b.boat_width = 20;
        b.sensor_port[0] = 3;
        b.sensor_id[0] = kind::GGA;
    });
    // The release_ver key marks settings that Setup has saved before, and the two set_to_desi keys
    // mark depths already in decimetres. With all three present no conversion runs, and what is
    // left to see is the plain merge of ini over block.
    WriteIni("[Setup]\nrelease_ver=0\ndraught_set_to_desi=1\n[ShipData]\nboat_length=95\nsounder_set_to_desi=1\n"
             "[NmeaPort]\nsensor_id_1=2\nsensor_txt_1=Bridge GPS\n");
    Load();
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(+B.boat_length, 95);
    EXPECT_EQ(+B.boat_width, 20);
    EXPECT_EQ(+B.sensor_port[0], 3);
    EXPECT_EQ(+B.sensor_id[0], kind::GLL);
    EXPECT_EQ(SensorText(1), "Bridge GPS");
}

TEST_F(SetupFolder, FirstRunConvertsOldSettingsUntilTheFirstSave)
{
    WriteBlock([](core::SettingsBlock_typ& b) {
        b.port_xmit[2] = 0x80;  // COM 3 handed its input to an option
        // Ports 1, 2 and 5 were active and slot 1 holds port 1. That leaves 2 and 5 without a
        // sensor, and the conversion gives them to the first two option slots; the third gets
        // none.
        for (int n : {1, 2, 5}) b.port_active[n - 1] = 1;
        b.sensor_port[0] = 1;
        b.sensor_port[25] = 4;  // NAVTEX
        // port_alarm counts from 0 and the slots' ports count from 1, so 2 here becomes port 3 in
        // the alarm control slot.
        b.port_alarm = 2;
    });
    // The missing release_ver is what makes Load convert. The two decimetre marks are given so
    // that only the conversion of ports and kinds takes part.
    WriteIni("[ShipData]\nsounder_set_to_desi=1\n[Setup]\ndraught_set_to_desi=1\n");
    Load();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Select OPTION using data from input port 3!");
    EXPECT_EQ(boxes.Calls()[0].caption, "New Setup modification!");
    auto port = [](Slot s) { return int{B.sensor_port[SlotIndex(s)]}; };
    auto kindOf = [](Slot s) { return int{B.sensor_id[SlotIndex(s)]}; };
    EXPECT_EQ(port(Slot::Options1), 2);
    EXPECT_EQ(port(Slot::Options2), 5);
    EXPECT_EQ(port(Slot::Options3), 0);
    EXPECT_EQ(port(Slot::VoyageData), 0);
    EXPECT_EQ(port(Slot::AlarmControl), 3);
    EXPECT_EQ(port(Slot::Navtex), 0);
    EXPECT_EQ(kindOf(Slot::RadarTargets2), kind::TTM);
    EXPECT_EQ(kindOf(Slot::Ais), kind::AIS);
    EXPECT_EQ(kindOf(Slot::Options1), kind::None);
    EXPECT_EQ(kindOf(Slot::ControlUnit), kind::Rcu18);
    EXPECT_EQ(kindOf(Slot::MonitorControl), kind::Hatte);

    // The alarm port 255: no port and the digital kind.
    boxes.Clear();
    WriteBlock([](core::SettingsBlock_typ& b) { b.port_alarm = core::kNoAlarmPort; });
    Load();
    EXPECT_EQ(port(Slot::AlarmControl), 0);
    EXPECT_EQ(kindOf(Slot::AlarmControl), kind::Digi);

    // The first save writes release_ver into the ini, which ends the conversions. The AIS kind is
    // then cleared and saved: had the next load converted again, it would have set the kind back
    // to AIS.
    Save();
    EXPECT_NE(Ini().find("release_ver=0"), std::string::npos);
    B.sensor_id[SlotIndex(Slot::Ais)] = kind::None;
    Save();
    Load();
    EXPECT_EQ(kindOf(Slot::Ais), kind::None);  // not converted again
}

TEST_F(SetupFolder, MetresBecomeDecimetresOnce)
{
    WriteBlock();
    // Neither decimetre mark is present, so these are metres and are multiplied by ten: 3 becomes
    // 30, 5 becomes 50 and 7 becomes 70.
    WriteIni("[Setup]\nrelease_ver=0\ndraught_min=5\ndraught_max=7\n[ShipData]\nboat_transducer=3\n");
    Load();
    EXPECT_EQ(+B.boat_transducer, 30);
    EXPECT_EQ(+B.draught_min, 50);
    EXPECT_EQ(+B.draught_max, 70);
    EXPECT_EQ(+B.safe_depth, 5);
    Save();
    win::IniFile ini(home / "Brisline.ini");
    // The two marks sit in different sections, the sounder's in ShipData and the draught's in
    // Setup. They have to be saved together with the converted values.
    EXPECT_TRUE(ini.ReadBool("ShipData", "sounder_set_to_desi", false));
    EXPECT_TRUE(ini.ReadBool("Setup", "draught_set_to_desi", false));
    EXPECT_EQ(ini.ReadInteger("ShipData", "boat_transducer", 0), 30);
    // Starts from the saved files alone. The ini now says 30, and without its mark this load would
    // turn that into 300.
    test::ResetSetupState();
    Load();
    EXPECT_EQ(+B.boat_transducer, 30);
    EXPECT_EQ(+B.draught_min, 50);
}

TEST_F(SetupFolder, ABlockInDecimetresIsNotConvertedAgain)
{
    // The main program keeps decimetres in the block; an ini without the keys must not grow them.
    WriteBlock([](core::SettingsBlock_typ& b) {
        b.boat_transducer = 25;
        b.draught_min = 48;
        b.safe_depth = 6;
    });
    WriteIni("[Setup]\nrelease_ver=0\n");
    Load();
    // Only values that the ini itself supplies are converted. These come from the block and stay
    // as they are, although the ini has no decimetre marks.
    EXPECT_EQ(+B.boat_transducer, 25);
    EXPECT_EQ(+B.draught_min, 48);
    EXPECT_EQ(+B.safe_depth, 6);
    Save();
    // The mark is set even though nothing was multiplied. The save puts the block's 25 into the
    // ini, and an unmarked 25 would be read as metres next time and become 250.
    EXPECT_TRUE(win::IniFile(home / "Brisline.ini").ReadBool("ShipData", "sounder_set_to_desi", false));
}

TEST_F(SetupFolder, KeysWithRulesOfTheirOwn)
{
    WriteBlock([](core::SettingsBlock_typ& b) {
        // Port 17 is the SF input. Slot 1 sits on it and keeps its sensor_iec keys, while slot 2
        // is on port 3 and has its own dropped.
        b.sensor_port[0] = 17;
        b.sensor_port[1] = 3;
        b.tc_ap_type = 7;
        b.alr_ack_alarm = 1;
    });
    WriteIni("[Setup]\nrelease_ver=0\noff_course_alarm_limit=455\nsounder_set_to_desi=1\ndraught_set_to_desi=1\n"
             "vdr_port=3\n[NmeaPort]\nsensor_iec_port_1=60002\nsensor_iec_sfi_1=GP0001\n"
             "sensor_iec_port_2=60003\nsensor_iec_sfi_2=GP0002\nsensor_iec_sfi_3=GPS\n"
             "[Options]\nvideo_source_alt_protocol=2\nother_video_source=8\nncs_ecdis_id=4\n");
    Load();
    EXPECT_EQ(core::IniGlobals.sensor_iec_port[0], 60002);
    EXPECT_EQ(core::IniGlobals.sensor_iec_sfi[0], "GP0001");
    EXPECT_EQ(core::IniGlobals.sensor_iec_port[1], 0);  // not on the SF input
    EXPECT_EQ(core::IniGlobals.sensor_iec_sfi[1], "");
    EXPECT_EQ(core::IniGlobals.sensor_iec_sfi[2], "");  // three characters are not taken
    // The ini holds tenths and Setup works in whole units: 455 is divided to 45 with the remainder
    // lost, and the save below writes 45 times ten, 450.
    EXPECT_EQ(Values.off_course_alarm_limit, 45);
    // The unknown type 7 falls back to 0, and the kind of the track control slot follows the type.
    EXPECT_EQ(+B.tc_ap_type, 0);
    EXPECT_EQ(+B.sensor_id[SlotIndex(Slot::TrackControl)], kind::NP2025);
    EXPECT_EQ(+B.alarm_com_type, 1);  // missing: from alr_ack_alarm
    EXPECT_EQ(+B.sensor_id[SlotIndex(Slot::AlarmControl)], kind::ALR);
    EXPECT_EQ(Values.other_video_source, -1);  // the protocol's list has seven sources
    // The ini has only ncs_ecdis_id, and its value is taken for ecdis_id. The save then writes the
    // number under both keys, so a reader of either finds it.
    EXPECT_EQ(Values.ecdis_id, 4);
    EXPECT_EQ(Values.vdr_port, 3);
    Save();
    win::IniFile ini(home / "Brisline.ini");
    EXPECT_EQ(ini.ReadInteger("Setup", "off_course_alarm_limit", 0), 450);
    EXPECT_EQ(ini.ReadInteger("Options", "ecdis_id", 0), 4);
    EXPECT_EQ(ini.ReadInteger("Options", "ncs_ecdis_id", 0), 4);
    EXPECT_EQ(ini.ReadString("Setup", "use_navtor_sdk", ""), "0");
    EXPECT_EQ(ini.ReadString("Info", "Setup", ""), kVersionLabel);
    EXPECT_FALSE(ini.ValueExists("Setup", "furuno_net_own_ip"));  // read only
}

TEST_F(SetupFolder, SaveDerivesThePortSettings)
{
    WriteBlock([](core::SettingsBlock_typ& b) {
        // Puts a sensor of the given kind on a port by setting both halves of a slot; Save derives
        // the port's own settings from the two.
        auto put = [&b](Slot s, int port, uint8_t kind) {
            b.sensor_port[SlotIndex(s)] = static_cast<uint8_t>(port);
            b.sensor_id[SlotIndex(s)] = kind;
        };
        put(Slot::MonitorControl, 4, kind::Hatte);
        b.port_baud[3] = kRate4800;
        b.port_xmit[3] = 0x0F;
        put(Slot::TrackControl, 5, kind::AP80);
        b.tc_ap_type = kApAP80;
        put(Slot::Camera, 6, kind::Flir);
        b.port_baud[5] = kRate38400;
        put(Slot::ControlUnit, 7, kind::Rcu18);
        put(Slot::AlarmControl, 8, kind::ALF);
        b.port_xmit[7] = 0x03;
        // No slot uses COM 10, so its transmit bits alone must make it active.
        b.port_xmit[9] = 0x04;  // COM 10 only sends
        put(Slot::Depth, 14, kind::DPT);
        b.tcp_port[1] = 5000;
        std::strcpy(b.tcp_adr[2], "0.0.0.0");
        b.tcp_port[2] = 2222;
        b.port_active[11] = 1;  // stale
    });
    WriteIni("[ShipData]\nalarm_com_type=2\n[Setup]\nrelease_ver=0\nsounder_set_to_desi=1\ndraught_set_to_desi=1\n");
    Load();
    Save();
    // The rate follows from the kind of device on the port, whatever the block held: 4800 becomes
    // 9600 for the monitor control, and the camera's 38400 becomes 4800.
    EXPECT_EQ(+B.port_baud[3], kRate9600);
    EXPECT_EQ(+B.port_xmit[3], 0);
    EXPECT_EQ(+B.port_baud[4], kRate38400);
    EXPECT_EQ(+B.port_baud[5], kRate4800);
    EXPECT_EQ(+B.port_baud[6], kRate19200);
    // The reverse of the conversion at load: the alarm slot's port 8 is stored counting from 0, as
    // 7.
    EXPECT_EQ(+B.port_alarm, 7);
    EXPECT_EQ(+B.port_xmit[7], 0);
    EXPECT_EQ(+B.alarm_com_type, 2);
    EXPECT_EQ(+B.alr_ack_alarm, 0);
    EXPECT_EQ(+B.tcp_port[2], 0);  // an unused UDP input
    // Ports 4 to 8 and 14 come from the slots and 10 from its transmit bits. Port 12 was marked
    // active in the block but nothing uses it, so the flags must be worked out afresh and not
    // added to the old ones.
    const std::vector<int> active = {4, 5, 6, 7, 8, 10, 14};
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(+B.port_active[n - 1] != 0, std::count(active.begin(), active.end(), n) > 0) << "port " << n;
}

TEST_F(SetupFolder, TheSavedFilesAreWhatTheyRead)
{
    WriteBlock([](core::SettingsBlock_typ& b) {
        b.mmsi = 257123000;
        b.sensor_port[0] = 1;
        b.port_baud[0] = kRate4800;
        b.port_alarm = core::kNoAlarmPort;
        std::memset(b.OwnTrackRing, 0x5A, sizeof b.OwnTrackRing);  // the core's fields are kept
    });
    WriteIni("; the bridge PC\n[NmeaPort]\nsensor_txt_1=Bridge GPS\n[Setup]\nrelease_ver=0\n"
             "sounder_set_to_desi=1\ndraught_set_to_desi=1\n[Other]\nkept=yes\n");
    Load();
    Save();
    const std::string block = korvan::test::readFile(home / "dta4.res");
    ASSERT_EQ(block.size(), 20032u);
    // The check value covers the 20028 bytes before it and fills the last four, in the machine's
    // own byte order. The start value 3145 has to match the one used for writing, or each saved
    // block would be refused at the next load.
    const uint32_t crc = core::Crc32Run(std::as_bytes(std::span(block.data(), 20028)), 3145);
    EXPECT_EQ(block.substr(20028), std::string(reinterpret_cast<const char*>(&crc), 4));
    EXPECT_EQ(block.substr(0, 11520), std::string(11520, '\x5A'));
    const std::string ini = Ini();
    EXPECT_NE(ini.find("; the bridge PC"), std::string::npos);
    EXPECT_NE(ini.find("kept=yes"), std::string::npos);

    // A second load and save must reproduce both files byte for byte, so nothing in them may
    // depend on how often they were saved.
    test::ResetSetupState();
    Load();
    Save();
    EXPECT_EQ(korvan::test::readFile(home / "dta4.res"), block);
    EXPECT_EQ(Ini(), ini);
}

TEST_F(SetupFolder, BadIniValuesAreNamedAndNotTaken)
{
    WriteBlock([](core::SettingsBlock_typ& b) {
        b.sensor_port[2] = 5;
        b.port_baud[1] = kRate9600;
        b.port_alarm = 1;
        b.boat_length = 90;
    });
    // Each bad number has a good one in the block to fall back on, or zero. The second NmeaPort
    // section offers a valid sensor_port_3=2, which must not be used either, since only the first
    // section is read.
    WriteIni("[NmeaPort]\nsensor_port_3=25\nsensor_id_4=99\nport_baud_2=9\nport_alarm=20\ntcp_port_1=70000\n"
             "sensor_txt_5=A description far beyond its field\ntcp_adr_1=192.168.100.100:10110\n"
             "garbage line without equals\n[ShipData]\nboat_length=lots\nscreen_size=40000\n"
             "[Setup]\nrelease_ver=0\nsounder_set_to_desi=1\ndraught_set_to_desi=1\nvdr_port=13\n"
             "[NmeaPort]\nsensor_port_3=2\n");
    const SettingsLoadReport r = Load();
    EXPECT_EQ(+B.sensor_port[2], 5);
    EXPECT_EQ(+B.sensor_id[3], 0);
    EXPECT_EQ(+B.port_baud[1], kRate9600);
    EXPECT_EQ(+B.port_alarm, 1);
    EXPECT_EQ(+B.tcp_port[0], 0);
    EXPECT_EQ(+B.boat_length, 90);
    EXPECT_EQ(+B.screen_size, 0);
    EXPECT_EQ(Values.vdr_port, 0);
    // Texts that are too long are cut and used, unlike bad numbers, which are dropped. Twenty
    // characters fit beside the terminator here, and fifteen in the address, which loses its
    // ":10110". Both are still reported.
    EXPECT_EQ(SensorText(5), "A description far be");
    EXPECT_EQ(Address(B.tcp_adr[0]), "192.168.100.100");
    // One note for the repeated section and one for each of the ten keys listed below. The line
    // without an equals sign adds none.
    ASSERT_EQ(r.notes.size(), 11u);
    EXPECT_EQ(r.notes[0], "[NmeaPort] is given more than once: only the first is read");
    ASSERT_FALSE(boxes.Calls().empty());
    const auto& note = boxes.Calls().back();
    EXPECT_EQ(note.caption, kNotUsed);
    for (const char* key : {"sensor_port_3=25", "sensor_id_4=99", "port_baud_2=9", "port_alarm=20", "tcp_port_1=70000",
                            "sensor_txt_5=", "tcp_adr_1=", "boat_length=lots", "screen_size=40000", "vdr_port=13"})
        EXPECT_NE(note.text.find(key), std::string::npos) << key;

    // What is written back is what the main program reads.
    Save();
    win::IniFile ini(home / "Brisline.ini");
    EXPECT_EQ(ini.ReadInteger("NmeaPort", "sensor_port_3", -1), 5);
    EXPECT_EQ(ini.ReadInteger("NmeaPort", "port_alarm", -1), 255);  // slot 21 has no port
    EXPECT_EQ(ini.ReadInteger("ShipData", "boat_length", -1), 90);
    EXPECT_EQ(ini.ReadInteger("Setup", "vdr_port", -1), 0);
}

TEST_F(SetupFolder, WritesGoAsAWholeOrNotAtAll)
{
    WriteBlock();
    WriteIni("[ShipData]\nmmsi=1\n");
    Load();
    // Directories stand where the temporary files would be created, so both writes fail before the
    // real files are touched. This does not depend on file permissions, which would not stop a
    // test run as root.
    fs::create_directory(home / "Brisline.ini.tmp");  // the atomic write cannot make its file
    fs::create_directory(home / "dta4.res.tmp");
    const std::string before = Ini();
    const SettingsSaveResult r = Save();
    EXPECT_FALSE(r.iniWritten);
    EXPECT_FALSE(r.blockWritten);
    EXPECT_EQ(Ini(), before);
    ASSERT_FALSE(boxes.Calls().empty());
    EXPECT_EQ(boxes.Calls().back().caption, ".ini file write Error !");
    EXPECT_EQ(boxes.Calls().back().text,
              "Restart Setup and reset values (change up/down) and try again!\r\nIf message persist call Support!");
}

TEST_F(SetupFolder, InfoAndSecrets)
{
    WriteBlock();
    WriteIni("[Setup]\nais_password=secret1\n[Transfer]\nuser=station\npassword=transfer1\n");
    // The file's presence is enough: it is empty, and replication_active is still saved as true.
    home.write("SetRtReplicateActive.txt", "");
    Load();
    Values.caption = "KORVAN / Brisline ECS Setup,     local Ip: [10.0.0.2]";
    Save();
    win::IniFile ini(home / "Brisline.ini");
    // Square brackets are turned into round ones before the caption goes into the ini, where
    // square brackets mark section names.
    EXPECT_EQ(ini.ReadString("Info", "Caption", ""), "KORVAN / Brisline ECS Setup,     local Ip: (10.0.0.2)");
    EXPECT_TRUE(ini.ReadBool("Info", "replication_active", false));
    EXPECT_FALSE(ini.ValueExists("Setup", "ais_password"));
    // A password keeps its section and key when it moves to the secrets file, and it is removed
    // from the ini in the same save.
    EXPECT_EQ(win::IniFile(home / "Brisline.secrets").ReadString("Setup", "ais_password", ""), "secret1");
    // The station transfer's password, which Setup does not edit, moves as well; its user stays.
    EXPECT_FALSE(ini.ValueExists("Transfer", "password"));
    EXPECT_EQ(ini.ReadString("Transfer", "user", ""), "station");
    EXPECT_EQ(win::IniFile(home / "Brisline.secrets").ReadString("Transfer", "password", ""), "transfer1");
    // The mask leaves just the nine read, write and execute bits, which must come to 0600: the
    // owner may read and write, and nobody else has access.
    EXPECT_EQ(fs::status(home / "Brisline.secrets").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(SetupSettingsText, ReleaseVersionAndCaption)
{
    // Only the last part of the label matters in these two: 9 gives 0, while 12 comes back as 12.
    EXPECT_EQ(ReleaseVersionOfLabel("ver. 2.8.3.9"), 0);
    EXPECT_EQ(ReleaseVersionOfLabel("ver. 2.8.3.12"), 12);
    EXPECT_EQ(CaptionForIni("[a] [b]"), "(a) (b)");
}

}  // namespace
}  // namespace korvan::setup
