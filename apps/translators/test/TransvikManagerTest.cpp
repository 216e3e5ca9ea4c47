// Transvik's sentence path: datagram checks and their categories, tag-block groups, forwarding
// rules, the output queues and their replacement rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/translators/transvik/Nmeamanager.h"
#include "iec450/test/Iec450TestSupport.h"
#include "sentences/validation/SentenceTables.h"

namespace korvan::transvik {
namespace {

using iec450::test::Datagram;
using iec450::test::kGga;
using iec450::test::Sentence;
using iec450::test::Tag;

// The port that the rule text calls NAVD, as the FormatRule test below shows.
constexpr int32_t kNavd = 60004;

// The output index counts from zero, while the text form of a rule counts from one. Without a
// group the rule takes sentences from any port.
nmea_rule RuleTo(int output, int32_t group = kAnyGroup) {
    nmea_rule r;
    r.output = output;
    r.group_port = group;
    return r;
}

// Every test gets a fresh manager, so counters start at zero, but within a test they add up over
// all Feed calls.
struct ManagerFixture : ::testing::Test {
    nmea_manager m;
    // The default slot 3 is the one the tests ask GetStatistics for. The bytes are copied because
    // ProcessDatagram takes a writable buffer.
    void Feed(const std::string& bytes, int slot = 3, int32_t port = kNavd, bool checksumBad = false) {
        std::string buffer = bytes;
        m.ProcessDatagram(slot, port, buffer.data(), static_cast<int>(buffer.size()), 0, checksumBad);
    }
    std::string Drain(int output, int capacity = 4800) {
        // One byte more than the capacity that DrainQueue is told.
        std::vector<char> buffer(static_cast<size_t>(capacity) + 1);
        int size = capacity;
        if (!m.DrainQueue(output, buffer.data(), size)) return {};
        return std::string(buffer.data(), static_cast<size_t>(size));
    }
    static std::string Line(const std::string& tag, const std::string& sentence) { return Tag(tag) + sentence + "\r\n"; }
};

TEST_F(ManagerFixture, UdpLevelFaultsAreCountedAndRecordedWhole) {
    m.StartRejectedLog();
    Feed(std::string("UdPbCX") + Line("s:GP0001", kGga));
    // Five bytes are too few for the header with its closing NUL, so this counts as the same fault
    // as the wrong sixth byte above.
    Feed("UdPbC");
    Feed(Datagram(Line("s:GP0001", kGga)), 3, kNavd, true);
    const Statistics s = m.GetStatistics(3);
    EXPECT_EQ(s.udp_header, 2u);
    EXPECT_EQ(s.udp_checksum, 1u);
    // Faults at UDP level have counters of their own and are not added to the ignored datagrams,
    // unlike the tag checksum fault tested further down.
    EXPECT_EQ(s.ignored + s.forwarded, 0u);
    nmea_rejected r;
    ASSERT_TRUE(m.PopRejected(r));
    EXPECT_EQ(r.category, 3);
    EXPECT_EQ(r.text.substr(0, 6), "UdPbCX");
    // The second record, of the short datagram, is passed over; the third is the one with the
    // checksum fault.
    ASSERT_TRUE(m.PopRejected(r));
    ASSERT_TRUE(m.PopRejected(r));
    EXPECT_EQ(r.category, 4);
    EXPECT_EQ(r.text.size(), Datagram(Line("s:GP0001", kGga)).size());  // the NUL and all after it
    EXPECT_EQ(nmea_manager::CategoryText(r.category), "UDP checksum error");
}

TEST_F(ManagerFixture, ForwardedIsCountedOncePerDatagramAndRulesChooseOutputs) {
    // Two rules name the same output, and the third asks for port 60001 while the data comes from
    // 60004.
    m.rules = {RuleTo(1), RuleTo(1), RuleTo(4, 60001)};
    Feed(Datagram(Line("s:GP0001", kGga) + Line("s:GP0001", Sentence("GPHDT,123.4,T"))));
    const Statistics s = m.GetStatistics(-1);
    // Two sentences were forwarded, but they came in one datagram.
    EXPECT_EQ(s.forwarded, 1u);
    EXPECT_EQ(s.ignored, 0u);
    EXPECT_EQ(Drain(1), kGga + "\r\n" + Sentence("GPHDT,123.4,T") + "\r\n");  // queued once
    EXPECT_FALSE(m.HasQueuedData(4));  // another group
}

TEST_F(ManagerFixture, BadTagChecksumIsRejectedWithItsLine) {
    m.StartRejectedLog();
    // The checksum that fits s:GP0001 is 5F, so 00 is refused.
    const std::string line = "\\s:GP0001*00\\" + kGga;
    Feed(Datagram(line + "\r\n"));
    const Statistics s = m.GetStatistics(3);
    EXPECT_EQ(s.tag_checksum, 1u);
    EXPECT_EQ(s.ignored, 1u);
    nmea_rejected r;
    ASSERT_TRUE(m.PopRejected(r));
    EXPECT_EQ(r.category, 5);
    // The record holds the line alone, without the datagram header and the line end.
    EXPECT_EQ(r.text, line);
    EXPECT_EQ(r.group_port, kNavd);
}

TEST_F(ManagerFixture, TagContentRules) {
    m.rules = {RuleTo(0)};
    const std::string vdm = Sentence("AIVDM,1,1,,A,15M67FC000G?ufbE`FepT@3n00Sa,0", '!');
    m.allow_missing_g_tags = false;
    Feed(Datagram(Line("s:AI0001", vdm)));
    // A VDM without a group tag is refused as long as missing ones are not allowed, even when it
    // is a single-part message.
    EXPECT_EQ(m.GetStatistics(3).tag_content, 1u);
    m.allow_missing_g_tags = true;
    Feed(Datagram(Line("s:AI0001", vdm)));
    EXPECT_EQ(Drain(0), vdm + "\r\n");
    Feed(Datagram(Line("n:1", kGga)));  // no source
    EXPECT_EQ(m.GetStatistics(3).tag_content, 2u);
    // A destination of another station: ignored without a count, unless allowed.
    Feed(Datagram(Line("s:GP0001,d:EI0002", kGga)));
    EXPECT_FALSE(m.HasQueuedData(0));
    EXPECT_EQ(m.GetStatistics(3).tag_content, 2u);
    Feed(Datagram(Line("s:GP0001,d:EI9999", kGga)));  // to the own SFI
    EXPECT_TRUE(m.HasQueuedData(0));
    // Empties the queue, so that the last check can only be met by the sentence fed after the
    // switch is set.
    Drain(0);
    m.allow_other_d_tags = true;
    Feed(Datagram(Line("s:GP0001,d:EI0002", kGga)));
    EXPECT_TRUE(m.HasQueuedData(0));
}

TEST_F(ManagerFixture, GroupsCompleteInOrderAndIncompleteOnesAreDropped) {
    m.rules = {RuleTo(2)};
    m.StartRejectedLog();
    const std::string a = Sentence("GPTXT,01,01,01,one");
    const std::string b = Sentence("GPTXT,01,01,01,two");
    const std::string c = Sentence("GPTXT,01,01,01,three");
    Feed(Datagram(Line("s:GP0001,g:1-3-7", a)));
    Feed(Datagram(Line("s:GP0001,g:3-3-7", c)));
    Feed(Datagram(Line("s:GP0001,g:3-3-7", c)));  // a repeat: still waiting for 2
    EXPECT_FALSE(m.HasQueuedData(2));
    Feed(Datagram(Line("s:GP0001,g:2-3-7", b)));
    // The lines leave in the order of their numbers, not of their arrival, and the repeated third
    // line appears once.
    EXPECT_EQ(Drain(2), a + "\r\n" + b + "\r\n" + c + "\r\n");
    EXPECT_EQ(m.PendingGroupCount(), 0u);

    Feed(Datagram(Line("s:GP0001,g:1-2-7", a)));
    Feed(Datagram(Line("s:GP0001,g:1-2-8", b)));  // another id supersedes the first group
    EXPECT_EQ(m.GetStatistics(3).tag_content, 1u);
    nmea_rejected r;
    ASSERT_TRUE(m.PopRejected(r));
    EXPECT_EQ(r.category, kCategoryIncompleteGroup);
    EXPECT_EQ(nmea_manager::CategoryText(r.category), "Incompl.tag msg grp");
    // The one still pending is group 8; group 7 was given up and recorded.
    EXPECT_EQ(m.PendingGroupCount(), 1u);
}

TEST_F(ManagerFixture, QueueReplacementAndOverflow) {
    m.rules = {RuleTo(0)};
    const std::string gga2 = Sentence("GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    Feed(Datagram(Line("s:GP0001", kGga)));
    Feed(Datagram(Line("s:GP0001", Sentence("GPHDT,1.0,T"))));
    Feed(Datagram(Line("s:GP0001", gga2)));
    // The queue held GGA, HDT when the second GGA came. It takes over the first place, so only the
    // newest position is sent and the HDT keeps its turn.
    EXPECT_EQ(Drain(0), gga2 + "\r\n" + Sentence("GPHDT,1.0,T") + "\r\n");  // in the older one's place

    // Text sentences do not replace each other, so each needs a place of its own. The queue takes
    // 1023 of the 1024, and the one left over is counted as overflow.
    for (int i = 0; i < 1024; ++i) Feed(Datagram(Line("s:GP0001", Sentence("GPTXT,01,01,01,n" + std::to_string(i)))));
    EXPECT_EQ(m.QueuedCount(0), 1023);
    EXPECT_EQ(m.GetStatistics(3).output_overflow, 1u);
}

TEST_F(ManagerFixture, DrainTakesWholeSentencesBelowCapacity) {
    m.rules = {RuleTo(0)};
    // 100 sentences of 80 characters.
    for (int i = 0; i < 100; ++i) {
        // Numbers from 1000 keep the same width. The body is filled up to 76 characters; the
        // dollar sign and the checksum make it 80, the line end 82.
        std::string body = "GPTXT,01,01,01," + std::to_string(1000 + i);
        body += std::string(76 - body.size(), 'x');
        Feed(Datagram(Line("s:GP0001", Sentence(body))));
    }
    const std::string block = Drain(0);
    // 58 sentences take 4756 bytes; a 59th would need 4838, more than the 4800 available. It stays
    // queued whole, with 41 others.
    EXPECT_EQ(block.size(), 58u * 82u);
    EXPECT_EQ(m.QueuedCount(0), 42);
}

TEST_F(ManagerFixture, ScanTableKeepsTheNewestOfEachKindWithoutAnyRule) {
    // The scan has to be started, but needs no rule: the sentence is listed with an empty set of
    // outputs and nothing is queued.
    m.StartScan();
    Feed(Datagram(Line("s:GP0001", kGga)));
    std::vector<nmea_message_out> scan;
    m.CopyScan(scan);
    ASSERT_EQ(scan.size(), 1u);
    EXPECT_EQ(std::string(scan[0].message.sentence), kGga);
    EXPECT_TRUE(scan[0].outputs.empty());
    EXPECT_FALSE(m.HasQueuedData(0));
}

TEST(RuleRecord, FormatAndParse) {
    nmea_rule r;
    r.group_port = kNavd;
    r.talker = sentences::TalkerCodeOf("GP");
    r.formatter = static_cast<int32_t>(sentences::FormatterCodeOf("GGA"));
    r.output = 2;
    const std::string text = FormatRule(r);
    // The last three characters are the checksum. Output index 2 is written as 3.
    EXPECT_EQ(text.substr(0, text.size() - 3), "$PZRVNRL,NAVD,,,GP,GGA,3");
    nmea_rule back;
    ASSERT_TRUE(ParseRule(text, back));
    EXPECT_EQ(FormatRule(back), text);

    auto withSum = [](const std::string& body) { return body + ChecksumSuffix(body); };
    nmea_rule p;
    // Empty fields accept anything. The talker P stands for proprietary sentences, for which the
    // formatter XYZ is not looked up but taken as any sentence. Output 8 is accepted here, while 9
    // is refused below.
    ASSERT_TRUE(ParseRule(withSum("$PZRVNRL,,EI0001,EI0002,P,XYZ,8"), p));
    EXPECT_EQ(p.talker, sentences::kProprietaryTalkerCode);
    EXPECT_EQ(p.formatter, kAnySentence);
    EXPECT_TRUE(p.has_source && p.has_destination);
    // Each text breaks one thing, in this order: output number, group name, trailing character,
    // lower-case source, missing field, record name, talker, formatter and checksum.
    const std::string refused[] = {
        withSum("$PZRVNRL,NAVD,,,GP,GGA,9"),   withSum("$PZRVNRL,ABCD,,,GP,GGA,1"),
        withSum("$PZRVNRL,NAVD,,,GP,GGA,1x"),  withSum("$PZRVNRL,NAVD,ei0001,,GP,GGA,1"),
        withSum("$PZRVNRL,NAVD,,,GP,GGA"),     withSum("$PZRVNRX,NAVD,,,GP,GGA,1"),
        withSum("$PZRVNRL,NAVD,,,QQ,GGA,1"),   withSum("$PZRVNRL,NAVD,,,GP,QQQ,1"),
        "$PZRVNRL,NAVD,,,GP,GGA,1*00",
    };
    for (const std::string& t : refused) {
        nmea_rule untouched;
        // A value set beforehand shows that a refused text leaves the caller's rule unchanged.
        untouched.output = 5;
        EXPECT_FALSE(ParseRule(t, untouched)) << t;
        EXPECT_EQ(untouched.output, 5) << t;
    }
    std::string lower = withSum("$PZRVNRL,,,,,,1");
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    lower.replace(0, 9, "$PZRVNRL,");
    const std::string hex = ChecksumSuffix("$PZRVNRL,MISC,,,,,1");
    // Digits have no lower case, so the check makes sense only if the checksum contains a letter.
    if (hex.find_first_of("ABCDEF") != std::string::npos) {
        std::string l = "$PZRVNRL,MISC,,,,,1" + hex;
        for (size_t i = l.size() - 2; i < l.size(); ++i) l[i] = static_cast<char>(std::tolower(l[i]));
        EXPECT_FALSE(ParseRule(l, p));
    }
}

TEST(RuleRecord, MatchingBySourceAndDestination) {
    nmea_rule r;
    r.output = 0;
    // Seven bytes, the six characters and their NUL.
    std::memcpy(r.source, "EI0001", 7);
    std::memcpy(r.destination, "EI0002", 7);
    r.has_source = r.has_destination = true;
    iec450::nmea_message m;
    std::memcpy(m.tag.source, "EI0001", 7);
    // The source fits but the message has no destination yet; a rule with both set needs both to
    // match.
    EXPECT_FALSE(r.Matches(m));
    std::memcpy(m.tag.destination, "EI0002", 7);
    EXPECT_TRUE(r.Matches(m));
}

TEST(RuleList, MoveAndDelete) {
    nmea_manager m;
    for (int i = 0; i < 5; ++i) m.rules.push_back(RuleTo(i));
    auto outputs = [&] {
        std::string s;
        for (const nmea_rule& r : m.rules) s += std::to_string(r.output);
        return s;
    };
    // The arguments are first rule, count and the position to insert before, counted in the list
    // as it is before the move. Here 5 is the end of the list.
    m.MoveRules(0, 2, 5);
    EXPECT_EQ(outputs(), "23401");
    m.MoveRules(3, 2, 0);
    EXPECT_EQ(outputs(), "01234");
    m.MoveRules(1, 2, 2);  // inside the block: nothing
    EXPECT_EQ(outputs(), "01234");
    // Rules 3 to 5 are asked for but the last is 4. The call is refused as a whole, not cut down
    // to the two that exist.
    m.DeleteRules(3, 3);  // past the end: nothing
    EXPECT_EQ(outputs(), "01234");
    m.DeleteRules(1, 2);
    EXPECT_EQ(outputs(), "034");
}

}  // namespace
}  // namespace korvan::transvik
