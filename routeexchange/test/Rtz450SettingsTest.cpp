// The route transfer settings of Network.ini as the sender and the receiver check them: the
// first bad key ends the load with its numbered text, absent keys take their defaults, and the
// values read before a bad one are kept.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "routeexchange/rtz450/Rtz450Settings.h"
#include "tests/TestSupport.h"

namespace korvan::routeexchange {
namespace {

constexpr auto S = TransferSide::Sender;
constexpr auto R = TransferSide::Receiver;

// A valid Network.ini with one key changed: a value, or nullopt for an absent key.
std::string Ini(const std::string& key, const std::optional<std::string>& value) {
    // std::map hands the keys out in alphabetical order, so the written lines do not follow the
    // order here: backup_iec_ip comes first under [Network]. A key is changed only if one of the
    // two maps holds it; with a name found in neither, the result is the unchanged valid file.
    const std::map<std::string, std::string> network = {
        {"system_function_id", "EI0001"}, {"iec_ip", "10.0.0.1"}, {"backup_iec_ip", ""}};
    const std::map<std::string, std::string> rtz = {
        {"protocol_version", "1"}, {"multicast_port", "60022"}, {"rrt_multicast_port", "60005"},
        {"destination_sfi", "EI0002"}, {"image_device", "3"}, {"image_channel", "4"},
        {"block_interval_ms", "20"}, {"max_log_lines", "500"}, {"log_trunc_time", "03:15"}};
    std::string text = "[Network]\n";
    auto add = [&](const std::map<std::string, std::string>& keys) {
        for (const auto& [k, v] : keys) {
            // An untouched key keeps its valid value, the chosen key gets the given one, and
            // nullopt writes no line. An empty string is not the same as nullopt: it leaves
            // "iec_ip=" in the file, which the receiver refuses although it accepts the absent
            // key.
            if (k != key) text += k + "=" + v + "\n";
            else if (value) text += k + "=" + *value + "\n";
        }
    };
    add(network);
    text += "[RTZ]\n";
    add(rtz);
    return text;
}

// Runs one load per row with a single key changed, so that key alone can cause the expected text.
// Sender texts carry MCET and receiver texts MCER, and the two sides do not check alike:
// rrt_multicast_port 60017 and an empty block_interval_ms both pass on one side and fail on the
// other.
TEST(Rtz450Settings, EachKeyIsCheckedWithItsOwnText) {
    test::TempProgramFolder home;
    // An empty error means that the load must succeed. Some rows mark where a check draws its
    // line: 0xEA75 is 60021, a port that the defaults test loads in decimal, yet the hex spelling
    // is refused; 25:00 has the hh:mm form, so it fails with the text of the time conversion and
    // not with the format text.
    struct Row {
        TransferSide side;
        const char* key;
        std::optional<std::string> value;
        std::string error;
    } rows[] = {
        {S, "destination_sfi", "XXXXXX", ""},
        {S, "destination_sfi", "EIABCD", "Error MCET-210: Illegal destination_sfi value 'EIABCD'"},
        {S, "destination_sfi", "", "Error MCET-209: Missing destination_sfi value"},
        {S, "system_function_id", "EI001", "Error MCET-208: Illegal system_function_id value 'EI001'"},
        {S, "system_function_id", "EI0x1F", "Error MCET-208: Illegal system_function_id value 'EI0x1F'"},
        {S, "multicast_port", "0xEA75", "Error MCET-206: Illegal multicast_port value '0xEA75'"},
        {R, "max_log_lines", "$64", "Error MCER-220: max_log_lines '$64' outside 20-10000 range"},
        {R, "system_function_id", std::nullopt, "Error MCER-207: Missing system_function_id value"},
        {S, "iec_ip", std::nullopt, "Error MCET-227: Please configure IEC 61162-450 network settings"},
        {S, "iec_ip", "10.0.0", "Error MCET-230: local_ip '10.0.0' is not a valid IP address"},
        {S, "iec_ip", "10.0.0.0010", ""},
        {R, "iec_ip", std::nullopt, ""},
        {R, "iec_ip", "", "Error MCER-227: Missing local_ip value"},
        {R, "iec_ip", "10..0.1", "Error MCER-227b: Invalid local_ip value"},
        {S, "backup_iec_ip", "10.0.0.256", "Error MCET-231: backup_iec_ip '10.0.0.256' is not a valid IP address"},
        {S, "protocol_version", "", "Error MCET-224: Illegal protocol_version value ''"},
        {S, "protocol_version", "3", "Error MCET-224: Illegal protocol_version value '3'"},
        {S, "multicast_port", "60026", "Error MCET-206: Illegal multicast_port value '60026'"},
        {R, "multicast_port", std::nullopt, "Error MCER-205: Missing multicast_port value"},
        {R, "rrt_multicast_port", "", "Error MCER-205: Missing rrt_multicast_port value"},
        {R, "rrt_multicast_port", "60017", "Error MCER-206b: Illegal rrt_multicast_port value '60017'"},
        {S, "rrt_multicast_port", "60017", ""},
        {S, "image_device", "0", "Error MCET-212: image_device '0' outside 1-255 range"},
        {R, "image_channel", "256", "Error MCER-214: image_channel '256' outside 1-255 range"},
        {S, "block_interval_ms", "", "Error MCET-215: Missing block_interval_ms value"},
        {S, "block_interval_ms", "1001", "Error MCET-216: block_interval_ms '1001' outside 1-1000 range"},
        {R, "block_interval_ms", "", ""},
        {S, "max_log_lines", "19", "Error MCET-220: max_log_lines '19' outside 20-10000 range"},
        {S, "log_trunc_time", "", "Error MCET-221: Missing log_trunc_time value"},
        {S, "log_trunc_time", "3:15", "Error MCET-222: Illegal log_trunc_time value '3:15' (correct format hh:mm)"},
        {S, "log_trunc_time", "ab:15", "Error MCET-222: Illegal log_trunc_time value 'ab:15' (correct format hh:mm)"},
        {S, "log_trunc_time", "25:00", "Error MCET-202: Invalid argument to time encode"},
        {R, "log_trunc_time", "25:00", "Error MCER-202: std::invalid_argument"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.key) + "=" + r.value.value_or("(absent)"));
        home.write("Network.ini", Ini(r.key, r.value));
        // New for each row, because a failed load keeps the values it had already read and would
        // leave them for the next row.
        Rtz450Settings settings;
        std::string error;
        // The return value and the text are tied together: true goes with an empty text, false
        // with the exact text of the row.
        EXPECT_EQ(LoadRtz450Settings(home / "Network.ini", r.side, settings, error), r.error.empty());
        EXPECT_EQ(error, r.error);
    }
    // Without a file there is no key to check, and the text names the full path that was asked
    // for.
    Rtz450Settings settings;
    std::string error;
    EXPECT_FALSE(LoadRtz450Settings(home / "Nothing.ini", S, settings, error));
    EXPECT_EQ(error, "Error MCET-203: File '" + (home / "Nothing.ini").string() + "' missing");
}

TEST(Rtz450Settings, AnAddressWithLeadingZerosIsHandedOnInDecimal) {
    // The sockets would read "010" as octal 8, not the 10 the check took.
    test::TempProgramFolder home;
    home.write("Network.ini", Ini("iec_ip", "10.0.0.010"));
    Rtz450Settings s;
    std::string error;
    ASSERT_TRUE(LoadRtz450Settings(home / "Network.ini", S, s, error)) << error;
    // Acceptance alone is not enough: the text itself must come back rewritten, with the leading
    // zero gone and the other three parts unchanged.
    EXPECT_EQ(s.interfaceAddress, "10.0.0.10");
}

TEST(Rtz450Settings, DefaultsOfAbsentKeysAndValuesKeptBeforeAFailure) {
    test::TempProgramFolder home;
    // Leaves out protocol_version, rrt_multicast_port, block_interval_ms, max_log_lines and
    // log_trunc_time, so the values checked below can come only from defaults.
    home.write("Network.ini", "[Network]\nsystem_function_id=EI0001\niec_ip=10.0.0.1\n[RTZ]\nmulticast_port=60021\n"
                              "destination_sfi=EI0002\nimage_device=1\nimage_channel=1\n");
    for (TransferSide side : {S, R}) {
        Rtz450Settings s;
        std::string error;
        ASSERT_TRUE(LoadRtz450Settings(home / "Network.ini", side, s, error)) << error;
        EXPECT_EQ(s.protocolVersion, 1);
        EXPECT_EQ(s.blockIntervalMs, 10);
        EXPECT_EQ(s.maxLogLines, 1000);
        EXPECT_EQ(s.reportPort, 60004);
        // The one default checked here that depends on the side: 16:45 for the sender, 16:50 for
        // the receiver.
        EXPECT_EQ(s.logTruncTime, (TimeOfDayMinute{16, side == S ? 45 : 50}));
    }
    // 5 lies below the lower limit of 20, so the load stops at this key. The other values from
    // Ini() differ from the defaults (20 against 10 ms, for example), which lets the checks below
    // tell a value that was read from a default.
    home.write("Network.ini", Ini("max_log_lines", "5"));
    Rtz450Settings s;
    std::string error;
    EXPECT_FALSE(LoadRtz450Settings(home / "Network.ini", S, s, error));
    EXPECT_EQ(s.filePort, 60022) << "read before the bad value";
    EXPECT_EQ(s.blockIntervalMs, 20);
    EXPECT_EQ(s.maxLogLines, 1000) << "the bad value is not taken";
    // The file holds a valid 03:15, so an empty time proves that the load ended before this key.
    // It also shows that the 16:45 default is set during the load and is not present in a new
    // Rtz450Settings.
    EXPECT_FALSE(s.logTruncTime) << "not read";
}

}  // namespace
}  // namespace korvan::routeexchange
