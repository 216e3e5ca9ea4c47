// Verdalix: the junction-box sentence path and its queues, the "$PFEC" rewrite, the settings
// file, and the program itself fed from the distribution feed on loopback and from two
// junction boxes captured in a network namespace of its own.

#include <gtest/gtest.h>

#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/NetworkNamespace.h"
#include "apps/translators/common/PfecConversion.h"
#include "apps/translators/test/TranslatorNetTestSupport.h"
#include "apps/translators/verdalix/Configmanager.h"
#include "apps/translators/verdalix/Mainwinunit.h"
#include "apps/translators/verdalix/Nmeamanager.h"
#include "iec450/test/Iec450TestSupport.h"
#include "tests/TestSupport.h"

namespace korvan::verdalix {
namespace {

using iec450::test::Sentence;

// The first eight bytes of a junction box payload are a header that never reaches the output;
// sentence text starts at byte 8.
const std::string kHeader = "12345678";
const std::string kGga = Sentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const std::string kVtg = Sentence("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A");

// Size goes in as the room available and comes back as the number of bytes written, so the text is
// built from that length and not up to a zero byte. A refused drain gives an empty string. The
// buffer has one byte more than the manager is told of.
std::string Drain(nmea_manager& m, int output, int capacity = 4800) {
    std::vector<char> buffer(static_cast<size_t>(capacity) + 1);
    int size = capacity;
    if (!m.DrainQueue(output, buffer.data(), size)) return {};
    return std::string(buffer.data(), static_cast<size_t>(size));
}

void Datagram(nmea_manager& m, int box, const std::string& payload, bool checksumFailed = false) {
    // ProcessDatagram takes a writable pointer, so it works on a copy and the shared constants
    // stay as they are for the next test.
    std::string b = payload;
    m.ProcessDatagram(box, box, b.data(), static_cast<int>(b.size()), 0, checksumFailed);
}

// Box numbers are also output numbers here: what box 1 sends is drained from output 1, and output
// 0 stays empty.
TEST(VerdalixManager, JunctionBoxesFeedTheirOwnOutput) {
    nmea_manager m;
    Datagram(m, 1, kHeader + kGga + "\r\n" + kVtg + "\r\n");
    EXPECT_FALSE(m.HasQueuedData(0));
    EXPECT_EQ(Drain(m, 1), kGga + "\r\n" + kVtg + "\r\n");
    Datagram(m, 0, kHeader);                      // nothing but the header
    Datagram(m, 0, "1234567");                    // shorter than the header
    Datagram(m, 0, kHeader + kGga + "\r\n", true);  // a failed UDP checksum
    Datagram(m, 2, kHeader + kGga + "\r\n");      // no such box
    EXPECT_FALSE(m.HasQueuedData(0));
    // The empty line between the sentences is not queued and a lone line feed ends a sentence as
    // well, so the count is two and not three.
    Datagram(m, 0, kHeader + kGga + "\r\n\r\n" + kVtg + "\n");
    EXPECT_EQ(m.QueuedCount(0), 2);
    // The feed's text goes in without a length or a header. Output 1 was drained above, so
    // anything found there afterwards could only have come from this call.
    std::string feed = "junk\r\n" + kVtg;
    m.ProcessText(feed.data());
    EXPECT_FALSE(m.HasQueuedData(1));  // the feed never reaches the second output
}

// A newer sentence takes the place of a waiting one of the same kind, and a drain needs a minimum
// of room whatever the length of the waiting sentence.
TEST(VerdalixManager, ReplacementAndDrainCapacity) {
    nmea_manager m;
    const std::string gga2 = Sentence("GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    const std::string gn = Sentence("GNGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    const std::string ttm1 = Sentence("RATTM,01,1.5,090.0,T,10.0,180.0,T,0.5,10.0,N,TGT,T,,123519,A");
    const std::string ttm2 = Sentence("RATTM,02,1.5,090.0,T,10.0,180.0,T,0.5,10.0,N,TGT,T,,123519,A");
    const std::string ttm1b = Sentence("RATTM,01,1.6,091.0,T,10.0,180.0,T,0.5,10.0,N,TGT,T,,123520,A");
    // Six sentences go in and four come out. gga2 takes the place of kGga, and ttm1b that of ttm1,
    // because both carry target 01. The GN talker and target 02 keep entries of their own. A
    // replacement keeps the old position, so gga2 comes out first although it arrived fifth.
    Datagram(m, 0, kHeader + kGga + "\r\n" + gn + "\r\n" + ttm1 + "\r\n" + ttm2 + "\r\n" + gga2 + "\r\n" + ttm1b + "\r\n");
    EXPECT_EQ(Drain(m, 0), gga2 + "\r\n" + gn + "\r\n" + ttm1b + "\r\n" + ttm2 + "\r\n");
    Datagram(m, 0, kHeader + kGga + "\r\n");
    // With its line end the sentence is 67 bytes and would fit into 82, so the refusal depends on
    // the room offered and not on this sentence. It must stay queued, which the next line checks.
    EXPECT_EQ(Drain(m, 0, 82), "");  // below one sentence: nothing
    EXPECT_TRUE(m.HasQueuedData(0));
    // These sentences do not replace one another. With the GGA still waiting there would be 1101
    // entries, but the queue stops growing at 1023.
    for (int i = 0; i < 1100; ++i) Datagram(m, 0, kHeader + Sentence("GPTXT,01,01,01,n" + std::to_string(i)) + "\r\n");
    EXPECT_EQ(m.QueuedCount(0), 1023);
}

TEST(VerdalixManager, PfecRewriteWhenAsked) {
    nmea_manager m;
    const std::string pfec = Sentence("PFEC,A,VR,B");
    Datagram(m, 0, kHeader + pfec + "\r\n");
    EXPECT_EQ(Drain(m, 0), pfec + "\r\n");
    // The switch works on a manager already in use: the same sentence passed unchanged a moment
    // ago and now comes out with VR as 0 and a checksum to match.
    m.convert_pfec_to_old = true;
    Datagram(m, 0, kHeader + pfec + "\r\n");
    EXPECT_EQ(Drain(m, 0), Sentence("PFEC,A,0,B") + "\r\n");
}

TEST(PfecConversion, Cases) {
    struct Case {
        std::string in;
        bool converted;
        std::string out;
    };
    // Only the VR in the second field after the formatter becomes 0; in the third it stays, yet
    // the sentence still counts as converted. A missing line end is added, a wrong checksum such
    // as ff is replaced by the right one, and empty fields are kept. Another start character, a
    // longer formatter or a lone asterisk is refused.
    const Case cases[] = {
        {Sentence("PFEC,A,VR,B") + "\r\n", true, Sentence("PFEC,A,0,B") + "\r\n"},
        {Sentence("PFEC,A,B,VR") + "\r\n", true, Sentence("PFEC,A,B,VR") + "\r\n"},
        {Sentence("PFEC,A,VR,B"), true, Sentence("PFEC,A,0,B") + "\r\n"},
        {"$PFEC,A,VR,,B*ff\r\n", true, Sentence("PFEC,A,0,,B") + "\r\n"},
        {Sentence("PFEC,A,VR,B", '!') + "\r\n", false, ""},
        {Sentence("PFECX,A,VR,B") + "\r\n", false, ""},
        {"*", false, ""},
    };
    for (const Case& c : cases) {
        std::string source = c.in;
        // The known text shows that a refused sentence leaves the output buffer alone.
        char out[200] = "untouched";
        EXPECT_EQ(translators::ConvertPfecToOld(source.data(), out, sizeof out), c.converted) << c.in;
        EXPECT_EQ(source, c.in) << "the source is whole again";
        EXPECT_EQ(std::string(out), c.converted ? c.out : "untouched") << c.in;
    }
}

TEST(VerdalixSettings, FirstStartWritesTheDefaultsInOrderAndReadsThemBack) {
    korvan::test::TempProgramFolder home;
    nmea_manager m;
    config_manager c(home / "Verdalix.ini", m);
    ASSERT_TRUE(c.save_config());
    const std::string text = korvan::test::readFile(home / "Verdalix.ini");
    const char* keys[] = {"input_ip=0.0.0.0", "output_ip=0.0.0.0", "first_output_port=14001", "max_log_lines=1024",
                          "locked=0", "ignore_trc_trd_syntax=0", "ignore_xdr_syntax=0", "allow_double_length=0",
                          "convert_pfec_to_old=0", "skip_nmea_validation=0", "use_vdr_distro=0",
                          "vdr_distro_ip=0.0.0.0", "vdr_distro_port=2222", "[QVInput]", "input_0_port=10021",
                          "input_0_src_ip=172.31.24.10", "input_0_dest_ip=172.31.24.1", "input_1_port=10021",
                          "input_1_src_ip=172.31.24.11", "input_1_dest_ip=172.31.24.1"};
    // Each search starts where the previous key was found, so a key written out of order fails
    // even if it is present elsewhere in the file.
    size_t at = 0;
    for (const char* k : keys) {
        const size_t found = text.find(k, at);
        ASSERT_NE(found, std::string::npos) << k;
        at = found;
    }
    // Only the first output port is given. The second must follow from it as 12002, and the keys
    // left out must keep their defaults. A new config_manager is used, so nothing can be left over
    // from the first.
    home.write("Verdalix.ini", "[Verdalix]\r\nfirst_output_port=12001\r\n");
    config_manager d(home / "Verdalix.ini", m);
    ASSERT_TRUE(d.load_config());
    EXPECT_EQ(d.output_port[0], 12001);
    EXPECT_EQ(d.output_port[1], 12002);
    EXPECT_EQ(d.input_src_ip[1], "172.31.24.11");
    // c never loaded the short file and still holds the defaults. With -1 the filter covers both
    // boxes, joined by "or".
    EXPECT_EQ(JunctionBoxFilter(c, -1),
              "ip and udp and ( ( dst port 10021 and src host 172.31.24.10 and dst host 172.31.24.1 ) or "
              "( dst port 10021 and src host 172.31.24.11 and dst host 172.31.24.1 ) )");
}

// The program: the feed (a UDP listener) on loopback, then two junction boxes captured.
TEST(VerdalixEndToEnd, FeedAndJunctionBoxesReachTheirOutputs) {
    // The text repeats this test's suite and name, so a rename has to be made in both places.
    if (!korvan::test::InOwnNetworkNamespace("VerdalixEndToEnd.FeedAndJunctionBoxesReachTheirOutputs")) return;
    korvan::test::RunTool("ip", {"route", "add", "239.192.0.0/16", "dev", "lo"});  // the 450 groups
    // A true result means only that the process runs. Its ports may open later, which is why the
    // clients below connect with a long time limit.
    auto start = [](QProcess& p, const korvan::test::TempProgramFolder& home) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KORVAN_HOME", QString::fromStdString(home.path().string()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(VERDALIX_PROGRAM, {});
        return p.waitForStarted(5000);
    };
    auto udp = [](const char* from, int port, const std::string& text) {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in local{};
        // The port stays zero, so the system picks a free one; only the sender's address is fixed.
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        ::sendto(fd, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        ::close(fd);
    };
    // Datagrams sent before the program listens are lost, so the sending is repeated at every
    // fifth of 100 polls. Each round polls before it sends, so a line that has already arrived
    // ends the wait without another datagram.
    auto waitFor = [](translators::test::OutputClient& c, const std::string& line, auto send) {
        for (int i = 0; i < 100; ++i) {
            const auto& lines = c.Poll(100);
            if (std::find(lines.begin(), lines.end(), line) != lines.end()) return true;
            if (i % 5 == 0) send();
        }
        return false;
    };
    {
        korvan::test::TempProgramFolder home;
        home.write("Verdalix.ini",
                   "[Verdalix]\r\ninput_ip=127.0.0.1\r\noutput_ip=127.0.0.1\r\nfirst_output_port=14101\r\n"
                   "use_vdr_distro=1\r\nvdr_distro_ip=0.0.0.0\r\nvdr_distro_port=22222\r\n");
        // Declared after the folder and so destroyed before it: when an ASSERT leaves the block
        // early, QProcess kills the program before its folder goes.
        QProcess verdalix;
        ASSERT_TRUE(start(verdalix, home));
        translators::test::OutputClient one, two;
        ASSERT_TRUE(one.Connect(14101, 20000));
        ASSERT_TRUE(two.Connect(14102, 20000));
        // The two leading characters show that a sentence is found even when it does not start the
        // datagram.
        EXPECT_TRUE(waitFor(one, kGga, [&] { udp("127.0.0.1", 22222, "xx" + kGga + "\r\n"); }));
        two.Poll(300);
        EXPECT_EQ(two.Lines(), std::vector<std::string>{"Transvik"});  // the banner alone
        verdalix.terminate();  // the session ends: closes without asking
        // The log is read only after the program has ended, because its last line is written on
        // the way out.
        EXPECT_TRUE(verdalix.waitForFinished(10000));
        const std::string log = korvan::test::readFile(home / "Verdalix.log");
        EXPECT_NE(log.find("Sorna Translator starting...\r\n"), std::string::npos) << log;
        EXPECT_NE(log.find("Verdalix shutting down\r\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("Ready"), std::string::npos) << log;
    }
    {
        korvan::test::TempProgramFolder home;
        // The feed is not switched on here, so the sentences have to come from the captured boxes.
        // The input ports are left at their default of 10021, the port the senders use.
        home.write("Verdalix.ini",
                   "[Verdalix]\r\ninput_ip=127.0.0.1\r\noutput_ip=127.0.0.1\r\nfirst_output_port=14201\r\n"
                   "[QVInput]\r\ninput_0_src_ip=127.0.0.10\r\ninput_0_dest_ip=127.0.0.1\r\n"
                   "input_1_src_ip=127.0.0.11\r\ninput_1_dest_ip=127.0.0.1\r\n");
        QProcess verdalix;
        ASSERT_TRUE(start(verdalix, home));
        translators::test::OutputClient one, two;
        ASSERT_TRUE(one.Connect(14201, 20000));
        ASSERT_TRUE(two.Connect(14202, 20000));
        // A capture on loopback sees a normal socket's UDP checksum unfinished: the boxes send
        // with a checksum of their own.
        const translators::test::MulticastSender box1("127.0.0.10"), box2("127.0.0.11"), stranger("127.0.0.12");
        EXPECT_TRUE(waitFor(one, kGga, [&] { box1.Send("127.0.0.1", 10021, kHeader + kGga + "\r\n"); }));
        EXPECT_TRUE(waitFor(two, kVtg, [&] { box2.Send("127.0.0.1", 10021, kHeader + kVtg + "\r\n"); }));
        // Address and port are those of the real boxes and only the source differs. Output two
        // receives kVtg anyway, so its absence is checked on output one.
        stranger.Send("127.0.0.1", 10021, kHeader + kVtg + "\r\n");  // no junction box of ours
        // A datagram whose UDP checksum does not verify is dropped, however sound its sentence.
        const std::string wrong = Sentence("GPGGA,130000,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
        // This later sentence marks the end of the wait: once it has come out, the wrong one sent
        // before it from the same box would have been seen too. The poll ahead of the first send
        // gives the wrong one time to leave the queue before a GGA of the same talker could
        // replace it.
        const std::string later = Sentence("GPGGA,140000,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
        ASSERT_TRUE(box1.Send("127.0.0.1", 10021, kHeader + wrong + "\r\n", true));
        EXPECT_TRUE(waitFor(one, later, [&] { box1.Send("127.0.0.1", 10021, kHeader + later + "\r\n"); }));
        one.Poll(300);
        for (const std::string& l : one.Lines()) EXPECT_NE(l, kVtg);
        for (const std::string& l : one.Lines()) EXPECT_NE(l, wrong) << "forwarded although its UDP checksum is wrong";
        for (const std::string& l : two.Lines()) EXPECT_NE(l, kGga);
        verdalix.kill();
        verdalix.waitForFinished();
    }
}

}  // namespace
}  // namespace korvan::verdalix
