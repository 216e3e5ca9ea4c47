// Transvik as a program, in a network namespace of its own: IEC 61162-450 multicast traffic
// from the shared captures in, the sentences that its forwarding rules select out on its TCP
// ports, each exactly once.

#include <gtest/gtest.h>

#include <QProcess>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/NetworkNamespace.h"
#include "apps/translators/test/TranslatorNetTestSupport.h"
#include "apps/translators/transvik/Nmeamanager.h"
#include "tests/TestSupport.h"
#include "tests/UsageRun.h"

namespace korvan::translators::test {
namespace {

const char* const kCaptures[] = {
    "iec450/iec-61162-450-nmea.pcap",          "iec450/iec-61162-450-nmea-multitag.pcap",
    "iec450/iec-61162-450-nmea-wrong-tag-chcksm.pcap", "iec450/iec-61162-450-nmea-tag-too-long.pcap",
    "iec450/iec-61162-450-nmea-sentence-too-long.pcap", "iec450/nmea-0183.pcap",
    "iec450/iec-61162-450-binary-type1.pcap",
};
// Sent to port 60004, the NAVD group, while the captures above go to 60001. The rule for output 1
// depends on that difference.
constexpr char kNavdCapture[] = "iec450/iec-61162-450-nmea-multisentence.pcap";
// The rules section has to stay last, because the test appends the rule lines to this text. Its
// rule_count must equal the number of entries in kRules, and the first output port plus the output
// index gives the ports the clients connect to.
constexpr char kIni[] =
    "[Transvik]\r\ninput_ip=127.0.0.1\r\noutput_ip=127.0.0.1\r\nfirst_output_port=12001\r\n"
    "[QVInput]\r\n60001=1\r\n60004=1\r\n"
    "[QVOutput]\r\noutput_1_hi_speed=1\r\noutput_2_hi_speed=1\r\noutput_3_hi_speed=1\r\n"
    "[Rules]\r\nrule_count=3\r\n";
// NAVD from IN0001 to output 1; ROT of any group to output 2; the readiness probe to output 3.
const char* const kRules[] = {"$PZRVNRL,NAVD,IN0001,,,,1", "$PZRVNRL,,,,,ROT,2", "$PZRVNRL,MISC,ZZ0001,,,ZDA,3"};

// Builds a complete datagram with a ZDA sentence that only the third rule selects. The time makes
// each probe recognisable in what comes out.
std::string Probe(const std::string& time = "120000.00") {
    const std::string body = "ZZZDA," + time + ",01,01,2026,00,00";
    unsigned x = 0;
    for (char c : body) x ^= static_cast<unsigned char>(c);
    char sum[4];
    std::snprintf(sum, sizeof sum, "%02X", x);
    const std::string tag = "s:ZZ0001";
    unsigned t = 0;
    // The checksum is the XOR of the characters. For s:ZZ0001 the pairs of equal characters cancel
    // out, leaving 73^3A^30^31 = 48 in hex.
    for (char c : tag) t ^= static_cast<unsigned char>(c);
    char tsum[4];
    std::snprintf(tsum, sizeof tsum, "%02X", t);
    // The explicit length of 6 keeps the NUL that belongs to the header; a plain C string would
    // end before it.
    return std::string("UdPbC\0", 6) + "\\" + tag + "*" + tsum + "\\$" + body + "*" + sum + "\r\n";
}

// What the rules select from the given payloads, worked out by the sentence manager itself.
std::vector<std::multiset<std::string>> Expected(const std::vector<std::pair<int32_t, std::string>>& sent) {
    transvik::nmea_manager m;
    // Only the first two rules are needed, since output 3 carries nothing but probes.
    for (int i = 0; i < 2; ++i) {
        transvik::nmea_rule r;
        EXPECT_TRUE(transvik::ParseRule(std::string(kRules[i]) + transvik::ChecksumSuffix(kRules[i]), r));
        m.rules.push_back(r);
    }
    // The pair is taken by value, which gives ProcessDatagram a writable buffer and leaves the
    // caller's payloads as they were sent.
    for (auto [port, payload] : sent) m.ProcessDatagram(0, port, payload.data(), static_cast<int>(payload.size()), 0, false);
    std::vector<std::multiset<std::string>> out(2);
    for (int o = 0; o < 2; ++o) {
        char buffer[4801];
        int size = 4800;
        // A single drain gives at most one block, so all sentences expected on an output have to
        // fit into 4800 bytes. Keep this in mind when adding captures.
        if (!m.DrainQueue(o, buffer, size)) continue;
        std::string block(buffer, static_cast<size_t>(size));
        for (size_t end; (end = block.find("\r\n")) != std::string::npos; block.erase(0, end + 2))
            out[static_cast<size_t>(o)].insert(block.substr(0, end));
    }
    return out;
}

// Starts the real program with its own settings, waits until a probe passes through it, then
// replays the captures and compares the outputs with what the manager class selects from the same
// payloads.
TEST(TransvikEndToEnd, ForwardsCapturedMulticastTrafficByItsRules) {
    KORVAN_SHARED_DATA_OR_SKIP(navd, kNavdCapture);
    // The name handed over repeats the full name of this test, so the two must be renamed
    // together.
    if (!korvan::test::InOwnNetworkNamespace("TransvikEndToEnd.ForwardsCapturedMulticastTrafficByItsRules")) return;
    korvan::test::RunTool("ip", {"route", "add", "239.192.0.0/16", "dev", "lo"});  // the 450 groups

    korvan::test::TempProgramFolder home;
    std::string ini = kIni;
    // Each rule is written with its checksum, which ParseRule requires.
    for (int i = 0; i < 3; ++i)
        ini += "rule_" + std::to_string(i) + "=" + kRules[i] + transvik::ChecksumSuffix(kRules[i]) + "\r\n";
    home.write("Transvik.ini", ini);
    QProcess transvik;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Leads the program to the temporary folder with the settings just written, so it must be in
    // the environment before the start.
    env.insert("KORVAN_HOME", QString::fromStdString(home.path().string()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    transvik.setProcessEnvironment(env);
    transvik.setProcessChannelMode(QProcess::ForwardedChannels);
    transvik.start(TRANSVIK_PROGRAM, {});
    ASSERT_TRUE(transvik.waitForStarted(5000));

    std::vector<OutputClient> clients(3);
    // Connect keeps trying, as the program opens its ports some time after the process has
    // started.
    for (int o = 0; o < 3; ++o) ASSERT_TRUE(clients[static_cast<size_t>(o)].Connect(12001 + o, 20000)) << o;
    for (OutputClient& c : clients) {
        for (int i = 0; i < 20 && c.Lines().empty(); ++i) c.Poll(100);
        ASSERT_FALSE(c.Lines().empty());
        EXPECT_EQ(c.Lines().front(), "Transvik");  // the banner
    }
    // Ready once the probe comes through.
    MulticastSender sender;
    // Multicast sent before the program listens is lost, so the probe is repeated until a second
    // line follows the banner.
    for (int i = 0; i < 100 && clients[2].Lines().size() < 2; ++i) {
        sender.Send("239.192.0.1", 60001, Probe());
        clients[2].Poll(200);
    }
    ASSERT_GE(clients[2].Lines().size(), 2u) << "no probe came through";

    // A datagram whose UDP checksum does not verify is not forwarded; the same sentence with a
    // sound checksum, sent later, is.
    const auto seen = [&](const std::string& time) {
        const auto& lines = clients[2].Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(time) != std::string::npos; });
    };
    // The bad probe goes first and gets a second to come out. Once the later good one has arrived,
    // the absence of the first is a result and not just a delay.
    ASSERT_TRUE(sender.Send("239.192.0.1", 60001, Probe("130000.00"), true));
    clients[2].Poll(1000);
    ASSERT_TRUE(sender.Send("239.192.0.1", 60001, Probe("140000.00")));
    for (int i = 0; i < 50 && !seen("140000.00"); ++i) clients[2].Poll(100);
    EXPECT_TRUE(seen("140000.00"));
    EXPECT_FALSE(seen("130000.00")) << "forwarded although its UDP checksum is wrong";

    // Keeps port and payload together in sending order, so the expectation is worked out from
    // exactly what went onto the network.
    std::vector<std::pair<int32_t, std::string>> sent;
    for (const char* capture : kCaptures)
        for (const std::string& p : CapturePayloads(korvan::test::sharedDataFile(capture))) sent.emplace_back(60001, p);
    for (const std::string& p : CapturePayloads(navd)) sent.emplace_back(60004, p);
    for (const auto& [port, payload] : sent)
        ASSERT_TRUE(sender.Send(port == 60001 ? "239.192.0.1" : "239.192.0.4", port, payload));

    const auto expected = Expected(sent);
    ASSERT_FALSE(expected[0].empty());
    ASSERT_FALSE(expected[1].empty());
    // Multisets compare without regard to order but do count repeats, so a sentence forwarded
    // twice makes the comparison fail.
    std::vector<std::multiset<std::string>> got(2);
    for (int round = 0; round < 50; ++round) {
        for (int o = 0; o < 2; ++o) {
            // Poll returns all lines since the connection, so the set is built anew in each round
            // instead of being added to. The first line is the banner, which was checked above and
            // is left out.
            const auto& lines = clients[static_cast<size_t>(o)].Poll(50);
            got[static_cast<size_t>(o)] = std::multiset<std::string>(lines.begin() + 1, lines.end());
        }
        if (got == expected) break;
    }
    EXPECT_EQ(got[0], expected[0]);
    EXPECT_EQ(got[1], expected[1]);
    // Spot checks of what the rules mean.
    EXPECT_EQ(got[1].count("$INROT,-0.00,A*3C"), 1u);
    // This sentence meets both rules, as NAVD traffic from IN0001 and as a ROT, and so comes out
    // once on each output.
    EXPECT_EQ(got[0].count("$INROT,-0.00,A*3C"), 1u);
    // Characters 1 and 2 are the talker, after the dollar sign.
    for (const std::string& line : got[0]) EXPECT_EQ(line.substr(1, 2), "IN") << line;
    transvik.kill();
    transvik.waitForFinished(5000);
}

// "--help" prints the usage and ends, without a window and without a file.
TEST(ProgramUsage, TransvikPrintsItsUsageAndEnds) { korvan::test::ExpectUsageAndEnd(TRANSVIK_PROGRAM, "Transvik"); }
TEST(ProgramUsage, VerdalixPrintsItsUsageAndEnds) { korvan::test::ExpectUsageAndEnd(VERDALIX_PROGRAM, "Verdalix"); }

}  // namespace
}  // namespace korvan::translators::test
