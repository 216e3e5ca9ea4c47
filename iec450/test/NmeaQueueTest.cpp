/*
 * Checks how a sentence queue matches, replaces, refuses and drains. Msg builds a received
 * sentence from bare text, Put offers it to a queue and DrainAll returns what the queue holds as
 * one string, so the expected order and replacements read directly from that string.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "iec450/NmeaQueue.h"
#include "iec450/test/Iec450TestSupport.h"
#include "sentences/validation/SentenceTables.h"

namespace korvan::iec450 {
namespace {

// The text needs a comma with a talker and formatter before it: in "$GPGGA,1" the comma is at 6,
// so the formatter is the three characters from 3, "GGA", and the talker is "GP". The seven bytes
// copied to the source include its ending zero.
nmea_message Msg(const std::string& sentence, int32_t sequenceId = -1) {
    nmea_message m;
    const std::string text = sentence + "\r\n";
    std::strncpy(m.sentence, text.c_str(), sizeof m.sentence - 1);
    std::memcpy(m.tag.source, "GP0001", 7);
    m.port = 60001;
    const size_t comma = sentence.find(',');
    m.info.formatterCode = sentences::FormatterCodeOf(sentence.substr(comma - 3, 3));
    m.info.talkerCode = sentences::TalkerCodeOf(sentence.substr(1, 2));
    m.info.sequenceId = sequenceId;
    return m;
}

std::string DrainAll(NmeaQueue& q, int size = 4096) {
    std::string buffer(static_cast<size_t>(size), 'x');
    if (!q.QueueDrainAll(buffer.data(), size)) return {};
    return buffer.substr(0, static_cast<size_t>(size));
}

bool Put(NmeaQueue& q, const nmea_message& m) {
    bool full = false;
    return q.QueueAcceptSentence(m, full);
}

TEST(NmeaQueue, SentenceRangesEqualNeedsBothTextsPastTheRange) {
    QueueSlot slot;
    std::strcpy(slot.Text, "$RATTM,05,2.5");
    // The text must run past the end of the range: "$RATTM,05" has 9 characters and fails for 7 to
    // 9, while one more comma makes it pass. A reversed range is never equal.
    const struct {
        const char* text;
        int from, to;
        bool equal;
    } cases[] = {
        {"$RATTM,05,9.9", 7, 10, true},  {"$RATTM,06,2.5", 7, 10, false}, {"$RATTM,05", 7, 9, false},
        {"$RATTM,05,", 7, 9, true},      {"$RATTM,05,2.5", 7, 13, false}, {"$RATTM,05,2.5", 10, 7, false},
    };
    for (const auto& c : cases) EXPECT_EQ(SentenceRangesEqual(c.text, slot, c.from, c.to), c.equal) << c.text << " " << c.to;
}

TEST(NmeaQueue, ReplacementRules) {
    NmeaQueue q(60001, "GP0001");
    Put(q, Msg("$GPGGA,1"));
    Put(q, Msg("$GPHDT,1"));
    Put(q, Msg("$GPGGA,2"));   // replaces in place
    Put(q, Msg("$GNGGA,3"));   // another talker
    Put(q, Msg("$RATTM,01,a"));
    Put(q, Msg("$RATTM,02,b"));
    Put(q, Msg("$RATTM,01,c"));
    Put(q, Msg("!AIVDM,1,1,,A,13u?etPv2;0n,0"));
    Put(q, Msg("!AIVDM,1,1,,A,14eG;o@034o8,0"));
    Put(q, Msg("!AIVDM,1,1,,A,13u?etPv2;0n,9"));
    Put(q, Msg("$IIALF,1"));
    Put(q, Msg("$IIALF,1"));   // always appended
    EXPECT_EQ(DrainAll(q), "$GPGGA,2\r\n$GPHDT,1\r\n$GNGGA,3\r\n$RATTM,01,c\r\n$RATTM,02,b\r\n"
                           "!AIVDM,1,1,,A,13u?etPv2;0n,9\r\n!AIVDM,1,1,,A,14eG;o@034o8,0\r\n$IIALF,1\r\n$IIALF,1\r\n");
}

TEST(NmeaQueue, FullQueueStillReplaces) {
    NmeaQueue q(60001, "GP0001");
    // 1022 appended alerts and one GGA make 1023, the capacity. The second GGA needs no new slot,
    // so it is still accepted, while another alert is refused and sets the flag.
    for (int i = 0; i < 1022; ++i) ASSERT_TRUE(Put(q, Msg("$IIALF," + std::to_string(i))));
    ASSERT_TRUE(Put(q, Msg("$GPGGA,1")));
    EXPECT_EQ(q.Count(), 1023);
    EXPECT_TRUE(Put(q, Msg("$GPGGA,2")));
    bool full = false;
    EXPECT_FALSE(q.QueueAcceptSentence(Msg("$IIALF,x"), full));
    EXPECT_TRUE(full);
}

TEST(NmeaQueue, SourceMatchingAndDrainSizes) {
    // An identifier that is not six characters becomes "XXXXXX", which the source GP0001 does not
    // match, even on the right port.
    NmeaQueue odd(60001, "GP01");
    EXPECT_STREQ(odd.Sfi(), "XXXXXX");
    EXPECT_FALSE(Put(odd, Msg("$GPGGA,1")));
    nmea_message other = Msg("$GPGGA,1");
    other.port = 60002;
    NmeaQueue q(60001, "GP0001");
    EXPECT_FALSE(Put(q, other));
    const std::string forty = "$GPGGA," + std::string(31, 'A');  // 40 characters with CR LF
    Put(q, Msg(forty));
    Put(q, Msg("$GPHDT," + std::string(31, 'A')));
    // One byte short of the 83 that a drain needs, even though a 40-character sentence would fit.
    // The failed drain reports size 0 and leaves both sentences queued for the next one.
    char small[82];
    int size = sizeof small;
    EXPECT_FALSE(q.QueueDrainAll(small, size));
    EXPECT_EQ(size, 0);
    // 83 bytes: both 40-character sentences fit (80 < 83), leaving zeros behind.
    EXPECT_EQ(DrainAll(q, 83).size(), 80u);
    Put(q, Msg(forty));
    int32_t formatter = 0;
    char one[83];
    size = sizeof one;
    ASSERT_TRUE(q.QueueDrainOne(formatter, one, size));
    EXPECT_EQ(size, 40);
    EXPECT_EQ(formatter, static_cast<int32_t>(sentences::FormatterCodeOf("GGA")));
}

}  // namespace
}  // namespace korvan::iec450
