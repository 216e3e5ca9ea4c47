// Scrindel.ini: the default file, the checks of every key with their texts, and the network
// settings that follow the read.
#include <gtest/gtest.h>

#include <fstream>

#include "apps/scrindel/test/ScrindelTestSupport.h"
#include "tests/TestSupport.h"

namespace korvan::scrindel {
namespace {

// Writes settings files into a temporary program folder, has a MulticastManager read them and
// compares the outcome with the exact error texts. Most cases start from this one good file and
// change a single line, so a failure can only come from that line. The network settings come from
// a fake whose address and errors the tests set before a read. The last test leaves files aside
// and checks groups, local ports and date handling directly.
const char* const kGood =
    "[Scrindel]\r\nprotocol_version=1\r\nmulticast_port=60026\r\nlocal_ip=10.0.0.5\r\nbackup_local_ip=\r\n"
    "system_function_id=EI0001\r\ndestination_sfi=VR0001\r\nimage_device=1\r\nimage_channel=2\r\n"
    "screenshot_interval_sec=60\r\nblock_interval_ms=10\r\nmax_log_lines=1000\r\nimage_class=ECDIS\r\n"
    "image_identifier=1\r\nlocation=Bridge\r\nfuruno_vdr_mode=0\r\nlocked=0\r\nsync_start=8\r\n"
    "log_trunc_time=16:30\r\n";

// The members are initialised in the order written: the manager takes the two fakes and the path
// needs the folder, so those stand before them. WriteWith() rebuilds the file from the good text
// on each call, so changes do not add up.
struct Fixture : ::testing::Test {
    korvan::test::TempProgramFolder folder;
    test::FakeScreen screen;
    test::FakeNetworkSettings network;
    MulticastManager manager{screen, network};
    std::string path = (folder / "Scrindel.ini").string();

    // The good file with one key replaced ("" removes it).
    void WriteWith(const std::string& key, const std::string& line) {
        std::string text = kGood;
        // Matching the line break before the key and the "=" after it finds whole keys only:
        // "local_ip" does not match inside "backup_local_ip". The key must be present in the good
        // file, or replace() throws.
        const std::size_t at = text.find("\r\n" + key + "=");
        // The search starts past the leading break, so the span covers that break and the line. A
        // replacement brings its own break, and a removed key leaves no blank line.
        const std::size_t end = text.find("\r\n", at + 2);
        text.replace(at, end - at, line.empty() ? "" : "\r\n" + line);
        folder.write("Scrindel.ini", text);
    }
};

TEST_F(Fixture, TheDefaultFileFailsAtTheMissingLocalAddress) {
    multicast_config config;
    manager.GetConfig(config);
    // The defaults are written as they are, with an empty local_ip. A fresh file therefore cannot
    // be read back until someone enters an address.
    ASSERT_TRUE(manager.WriteConfig(path, config));
    // New files get the ini layer's line ends.
    EXPECT_EQ(korvan::test::readFile(path),
              "[Scrindel]\nprotocol_version=0\nmulticast_port=60026\nlocal_ip=\nbackup_local_ip=\n"
              "system_function_id=EI9999\ndestination_sfi=XXXXXX\nimage_device=1\nimage_channel=1\n"
              "screenshot_interval_sec=60\nblock_interval_ms=10\nmax_log_lines=1000\nimage_class=ECDIS\n"
              "image_identifier=1\nlocation=1\nfuruno_vdr_mode=0\nlocked=0\nsync_start=8\n"
              "log_trunc_time=16:30\n");
    EXPECT_FALSE(manager.ReadConfig(path));
    EXPECT_EQ(manager.TakeLastError(), "Error MCE-227: Missing local_ip value");
    // Taking the error also clears it, so a caller has one chance to read the text.
    EXPECT_EQ(manager.TakeLastError(), "");
}

TEST_F(Fixture, AGoodFileIsTakenOver) {
    folder.write("Scrindel.ini", kGood);
    ASSERT_TRUE(manager.ReadConfig(path)) << manager.TakeLastError();
    EXPECT_EQ(manager.GetLocalIp(), "10.0.0.5");
    EXPECT_TRUE(manager.IsImageGroup());
    EXPECT_TRUE(manager.protocol_2016_or_later);
    EXPECT_EQ(manager.image_channel, 2);
    EXPECT_EQ(manager.location, "Bridge");
}

TEST_F(Fixture, EachBadKeyFailsWithItsText) {
    // Key to replace, the line put in its place (empty removes it) and the full text expected. The
    // two bad times fail at different stages: "1630" has the wrong form, while "25:00" has the
    // right form and is refused when the time is encoded.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"multicast_port", "multicast_port=60031", "Error MCE-206: Illegal multicast_port value '60031'"},
        {"multicast_port", "", "Error MCE-205: Missing multicast_port value"},
        {"protocol_version", "protocol_version=3", "Error MCE-234: Illegal protocol_version value '3'"},
        {"system_function_id", "system_function_id=EI12", "Error MCE-208: Illegal system_function_id value 'EI12'"},
        {"destination_sfi", "destination_sfi=xxxxxx", "Error MCE-210: Illegal destination_sfi value 'xxxxxx'"},
        {"image_device", "image_device=256", "Error MCE-212: image_device '256' outside 1-255 range"},
        {"block_interval_ms", "block_interval_ms=abc", "Error MCE-216: block_interval_ms 'abc' outside 1-1000 range"},
        {"screenshot_interval_sec", "screenshot_interval_sec=9",
         "Error MCE-218: screenshot_interval_sec '9' outside 10-3600 range"},
        {"log_trunc_time", "log_trunc_time=1630",
         "Error MCE-222: Illegal log_trunc_time value '1630' (correct format hh:mm)"},
        {"log_trunc_time", "log_trunc_time=25:00", "Error MCE-202: Invalid argument to time encode"},
        {"image_class", "image_class=ecdis", "Error MCE-223: Illegal image class value 'ecdis'"},
        {"image_identifier", "image_identifier=-2", "Error MCE-224: Illegal image_identifier value '-2'"},
        {"location", "location=" + std::string(33, 'L'), "Error MCE-226: Location cannot be longer than 32 chars."},
        {"local_ip", "local_ip=10.0.0", "Error MCE-230: local_ip '10.0.0' is not a valid IP address"},
        {"backup_local_ip", "backup_local_ip=1.2.3.256",
         "Error MCE-231: backup_local_ip '1.2.3.256' is not a valid IP address"},
        {"furuno_vdr_mode", "furuno_vdr_mode=2", "Error MCE-229: furuno_vdr_mode '2' not 1 or 0"},
        {"locked", "locked=2", "Error MCE-230: locked '2' not 1 or 0"},
        {"sync_start", "sync_start=15", "Error MCE-232: sync_start '15' not between 0.0 and 14.0"},
        {"sync_start", "sync_start=abc", "Error MCE-233: sync_start 'abc' not a valid value."},
    };
    // One manager serves all cases, so a failed read must not leave anything behind that spoils
    // the next one.
    for (const auto& [key, line, error] : cases) {
        WriteWith(key, line);
        EXPECT_FALSE(manager.ReadConfig(path)) << line;
        EXPECT_EQ(manager.TakeLastError(), error);
    }
    // A 33-character location is kept although it fails.
    WriteWith("location", "location=" + std::string(33, 'L'));
    manager.ReadConfig(path);
    EXPECT_EQ(manager.location.size(), 33u);
}

TEST_F(Fixture, LenientValuesPass) {
    // "16x30" passes because the character between hours and minutes is not compared; "1630" among
    // the bad values has none at all.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"multicast_port", "multicast_port=60021"},     // unacknowledged group
        {"destination_sfi", "destination_sfi=123456"},  // only characters 3 to 6 are looked at
        {"log_trunc_time", "log_trunc_time=16x30"},
        {"sync_start", "sync_start="},  // empty keeps the value in effect
        {"locked", "locked="},
    };
    for (const auto& [key, line] : cases) {
        WriteWith(key, line);
        EXPECT_TRUE(manager.ReadConfig(path)) << line << ": " << manager.TakeLastError();
    }
    // The loop left the file of its last case behind, with port 60026 in it, so the port is
    // written again before the group is checked.
    WriteWith("multicast_port", "multicast_port=60021");
    ASSERT_TRUE(manager.ReadConfig(path));
    EXPECT_FALSE(manager.IsImageGroup());
}

TEST_F(Fixture, MissingSyncStartFollowsTheStationKind) {
    // A missing key is not the same as an empty one: empty keeps the value in effect, missing
    // picks a value by the station's own address, 12 for the backup chart station and 8 for
    // others. The second read of the same file goes from 12 back to 8, so the choice is made anew
    // each time.
    WriteWith("sync_start", "");
    network.korvanIp = kBackupChartStationIp;
    ASSERT_TRUE(manager.ReadConfig(path));
    EXPECT_FLOAT_EQ(manager.GetSyncStart(), 12.0f);
    network.korvanIp = "10.0.0.9";
    ASSERT_TRUE(manager.ReadConfig(path));
    EXPECT_FLOAT_EQ(manager.GetSyncStart(), 8.0f);
}

// The file itself is good here. The read still fails as a whole, and the network settings' own
// text is passed on unchanged.
TEST_F(Fixture, NetworkSettingsAreReadAfterTheFile) {
    folder.write("Scrindel.ini", kGood);
    network.exists = true;
    network.readOk = false;
    network.error = "Error NCF-613: Invalid system_function_id in network config, please reconfigure";
    EXPECT_FALSE(manager.ReadConfig(path));
    EXPECT_EQ(manager.TakeLastError(), network.error);
}

TEST_F(Fixture, AMissingFileAndAFailedWriteAreReported) {
    EXPECT_FALSE(manager.ReadConfig(path));
    EXPECT_EQ(manager.TakeLastError(), "Error MCE-203: File '" + path + "' missing");
    EXPECT_FALSE(manager.WriteConfig("", multicast_config{}));
    EXPECT_EQ(manager.TakeLastError(), "Error MCE-602: No filename specified");
    EXPECT_FALSE(manager.WriteConfig((folder / "no/such/folder/Scrindel.ini").string(), multicast_config{}));
    // Only the start of the text is compared, since what follows the number is left open here.
    // rfind with position 0 matches at the beginning alone.
    EXPECT_EQ(manager.TakeLastError().rfind("Error MCE-600: ", 0), 0u);
}

TEST_F(Fixture, GroupsPortsAndTimes) {
    manager.multicast_port = 60030;
    std::string group;
    ASSERT_TRUE(manager.GetMulticastGroup(group));
    // The last part of the group address is the port less 60000: 60030 gives .30. Port 60031 is
    // refused, and the caller's string is emptied so that it does not keep the earlier group.
    EXPECT_EQ(group, "239.192.0.30");
    manager.multicast_port = 60031;
    EXPECT_FALSE(manager.GetMulticastGroup(group));
    EXPECT_EQ(group, "");
    EXPECT_EQ(manager.TakeLastError(), "Error MCE-107: Illegal port number '60031'");
    // The port is drawn at random, so one call proves little. The barred 60001 to 60064 are 64 of
    // the 16384 ports from 49152 to 65535, one in 256; an even draw without the exclusion would
    // hit them about eight times in 2000.
    for (int i = 0; i < 2000; ++i) {
        int port = 0;
        ASSERT_TRUE(manager.PickLocalPort(port));
        ASSERT_TRUE(port >= 49152 && port <= 65535 && !(port >= 60001 && port <= 60064)) << port;
    }
    DateTime t = 0;
    // The time is held as a fraction of a day. These checks show that 59.250 seconds is not
    // rounded up to the next second and that the 250 ms come back exactly. The weekday is worked
    // out from the date.
    ASSERT_TRUE(TryEncodeDateTime(2022, 2, 4, 7, 33, 59, 250, t));
    EXPECT_EQ(FormatRfcDate(t), "Fri, 04 Feb 2022 07:33:59");
    EXPECT_EQ(MillisecondsOf(t), 250);
    EXPECT_EQ(FormatRfcDate(0), "Sat, 30 Dec 1899 00:00:00");
    // An impossible month is reported by the result, not by an exception.
    EXPECT_FALSE(TryEncodeDateTime(2022, 13, 1, 0, 0, 0, 0, t));
}

}  // namespace
}  // namespace korvan::scrindel
