/*
 * Checks that the tag block parser strips the blocks from a line, reads their parameters and
 * counts a fault in the right slot. Parse runs each line through the zero-terminated form and
 * then, by way of ExpectSameInPlace, through the form with a known length, so every case here also
 * compares the two. The last test covers the lookup tables by port and formatter, which do not
 * depend on the parser.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "iec450/Tagparser.h"
#include "iec450/TransmissionGroups.h"
#include "iec450/test/Iec450TestSupport.h"
#include "sentences/validation/SentenceTables.h"

namespace korvan::iec450 {
namespace {

using test::kGga;
using test::Tag;

// The outcome of one parse. The counters start from zero each time, so any count in them belongs
// to that line alone.
struct ParseResult {
    bool ok;
    ErrorCounters errors;
    tag_data tag;
    std::string out;
};

// The parse of a line whose length is known, in place, as the sentence translators call it:
// must give what the parse of the NUL-terminated line gives, and the bare sentence's length.
void ExpectSameInPlace(const std::string& line, bool keep, const ParseResult& copied) {
    // The parse overwrites its buffer, so it needs a fresh copy of the line.
    std::string buffer = line;
    ParseResult r{};
    size_t length = 0;
    r.ok = ParseTagBlocksInPlace(buffer.data(), buffer.size(), r.tag, r.errors, "EI9999", keep, length);
    EXPECT_EQ(r.ok, copied.ok);
    for (int slot = 0; slot < ErrorCounters::kSlots; ++slot) EXPECT_EQ(r.errors.Slot(slot), copied.errors.Slot(slot));
    EXPECT_STREQ(r.tag.source, copied.tag.source);
    EXPECT_STREQ(r.tag.destination, copied.tag.destination);
    EXPECT_EQ(r.tag.for_us, copied.tag.for_us);
    EXPECT_EQ(r.tag.for_other, copied.tag.for_other);
    EXPECT_EQ(r.tag.line_count, copied.tag.line_count);
    EXPECT_EQ(r.tag.group_line, copied.tag.group_line);
    EXPECT_EQ(r.tag.group_total, copied.tag.group_total);
    EXPECT_EQ(r.tag.group_id, copied.tag.group_id);
    EXPECT_EQ(r.tag.text, copied.tag.text);
    EXPECT_EQ(r.tag.valid, copied.tag.valid);
    // Compares up to the first zero, also after a failed parse: both forms must leave the same
    // text behind, and the form with a known length must still end it with a zero.
    EXPECT_EQ(buffer.c_str(), copied.out);
    // The length is compared only after success, as only then is there a bare sentence to measure.
    if (r.ok) {
        EXPECT_EQ(length, copied.out.size());
    }
}

// Parses a copy of the line, and checks the in-place parse against it.
ParseResult Parse(const std::string& line, bool keep = false) {
    std::string buffer = line;
    ParseResult r{};
    // Input and output are the same buffer, so the parser must not overwrite characters that it
    // has yet to read. "EI9999" is the receiver's own identifier in all these tests.
    r.ok = ParseTagBlocks(buffer.c_str(), buffer.data(), r.tag, r.errors, "EI9999", keep);
    r.out = buffer.c_str();
    ExpectSameInPlace(line, keep, r);
    return r;
}

TEST(Tagparser, ValidBlockLeavesTheBareSentenceAndItsParameters) {
    const ParseResult r = Parse(Tag("s:EI0001,n:3") + kGga);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.out, kGga);
    EXPECT_STREQ(r.tag.source, "EI0001");
    EXPECT_TRUE(r.tag.has_source);
    EXPECT_EQ(r.tag.line_count, 3);
    // Without a g: parameter the group line stays at -1, which no valid group line can equal.
    EXPECT_EQ(r.tag.group_line, -1);
    EXPECT_FALSE(r.tag.for_us || r.tag.for_other);
    EXPECT_FALSE(r.errors.AnyLineError());
}

// Each faulty line counts exactly one fault in the slot named.
TEST(Tagparser, FaultsCountInTheirSlot) {
    struct Case {
        std::string line;
        uint32_t ErrorCounters::*slot;
    };
    // Many cases sit just outside a limit that AcceptedForms tests from the inside: n: stops at
    // 999, a group number at 99 and the text of t: at 73 characters. The checksum of "s:EI0001" is
    // the XOR of its characters, 44 in hex, so "*00" is well formed but wrong.
    const Case cases[] = {
        {kGga, &ErrorCounters::tag_framing},                                // no tag block
        {"\\\\" + kGga, &ErrorCounters::tag_syntax},                        // empty tag block
        {"\\s:EI0001*00" + kGga, &ErrorCounters::tag_framing},              // unclosed
        {Tag("s:EI0001") + "\\" + kGga, &ErrorCounters::tag_framing},  // three before the sentence
        {Tag("s:EI001") + kGga, &ErrorCounters::tag_syntax},
        {Tag("s:EIA001") + kGga, &ErrorCounters::tag_syntax},
        {Tag("n:0") + kGga, &ErrorCounters::tag_syntax},
        {Tag("n:1000") + kGga, &ErrorCounters::tag_syntax},
        {Tag("n:99999999999") + kGga, &ErrorCounters::tag_syntax},  // past the 32-bit range
        {Tag("g:00000001-1-1") + kGga, &ErrorCounters::tag_syntax},  // a part of 8 characters
        {Tag("g:2-1-5") + kGga, &ErrorCounters::tag_syntax},
        {Tag("g:1-2-100") + kGga, &ErrorCounters::tag_syntax},
        {Tag("g:1-2") + kGga, &ErrorCounters::tag_syntax},
        {Tag("s:EI0001,,n:1") + kGga, &ErrorCounters::tag_syntax},
        {Tag("t:" + std::string(74, 'A')) + kGga, &ErrorCounters::tag_syntax},
        {Tag("x:" + std::string(80, 'A')) + kGga, &ErrorCounters::tag_syntax},  // block over 78
        {"\\s:EI0001*aa\\" + kGga, &ErrorCounters::tag_checksum},
        {"\\s:EI0001*00\\" + kGga, &ErrorCounters::tag_checksum},
        {"\\s:EI0001\\" + kGga, &ErrorCounters::tag_checksum},
        {Tag("s") + kGga, &ErrorCounters::tag_formatting},
        {Tag("s:EI0001") + "!AB", &ErrorCounters::tag_formatting},  // a short "!" piece is a block
        {Tag("x:^4G") + kGga, &ErrorCounters::tag_syntax},          // an escape without two hex digits
        {"\\s:E$I0001*00\\" + kGga, &ErrorCounters::tag_framing},   // one backslash before the first '$'
        {"x" + Tag("s:EI0001") + kGga, &ErrorCounters::tag_framing},
        {Tag("s:EI0001") + "x" + kGga, &ErrorCounters::tag_formatting},
        {Tag("s:EI0001") + kGga + "$", &ErrorCounters::nmea_syntax},
        {Tag("s:EI0001") + kGga + "\x01", &ErrorCounters::nmea_syntax},
    };
    for (const Case& c : cases) {
        const ParseResult r = Parse(c.line);
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_EQ(r.errors.*c.slot, 1u) << c.line;
        uint32_t total = 0;
        for (int i = 0; i < ErrorCounters::kSlots; ++i) total += r.errors.Slot(i);
        // The sum over all slots shows that a line with a fault is not counted a second time
        // elsewhere.
        EXPECT_EQ(total, 1u) << c.line;
    }
}

TEST(Tagparser, AcceptedForms) {
    // Leading zeros are allowed in n:, so "00000999" is 999, while a part of g: with the same
    // eight characters is refused. The second character of a source may be a digit.
    for (const std::string& params : std::vector<std::string>{"s:E10001", "n:1", "n:999", "n:00000999", "g:1-1-99", "c:1683881316755", "t:" + std::string(73, 'A')}) {
        const ParseResult r = Parse(Tag(params) + kGga);
        EXPECT_TRUE(r.ok) << params;
    }
    // A block without s: is valid by itself; whether the source is required is left to the caller.
    EXPECT_FALSE(Parse(Tag("c:1683881316755") + kGga).tag.has_source);
    const ParseResult g = Parse(Tag("s:EI0001,g:2-3-17,n:5") + kGga);
    EXPECT_EQ(g.tag.group_line, 2);
    EXPECT_EQ(g.tag.group_total, 3);
    EXPECT_EQ(g.tag.group_id, 17);
}

TEST(Tagparser, DestinationAndBlocksInTurn) {
    EXPECT_TRUE(Parse(Tag("d:EI9999,s:EI0001") + kGga).tag.for_us);
    EXPECT_TRUE(Parse(Tag("d:XXXXXX,s:EI0001") + kGga).tag.for_us) << "addressed to every station";
    EXPECT_TRUE(Parse(Tag("d:EI0002,s:EI0001") + kGga).tag.for_other);
    // Two blocks: without keeping, only the last block's parameters remain.
    const std::string two = "\\s:EI0001*" + test::Hex2(test::Xor("s:EI0001")) + "\\\\n:5*" +
                            test::Hex2(test::Xor("n:5")) + "\\" + kGga;
    // The second block clears what the first one set, so the source is gone and only n:5 remains.
    const ParseResult last = Parse(two);
    ASSERT_TRUE(last.ok);
    EXPECT_FALSE(last.tag.has_source);
    EXPECT_EQ(last.tag.line_count, 5);
    // With keeping, the parameters of both blocks add up.
    const ParseResult kept = Parse(two, true);
    EXPECT_TRUE(kept.tag.has_source);
    EXPECT_EQ(kept.tag.line_count, 5);
    // Where the line is addressed is never forgotten: a d: of any block counts.
    const ParseResult addressed = Parse(Tag("d:HE0002") + Tag("s:HE0001,n:1") + kGga);
    ASSERT_TRUE(addressed.ok);
    EXPECT_TRUE(addressed.tag.for_other);
    EXPECT_FALSE(addressed.tag.for_us);
    EXPECT_STREQ(addressed.tag.destination, "HE0002");
    EXPECT_TRUE(Parse(Tag("d:EI9999") + Tag("s:HE0001,n:1") + kGga).tag.for_us);
}

// Mutated lines (short "!..." blocks, cut blocks, stray backslashes, bad checksums): the
// in-place parse of known length agrees with the parse of the NUL-terminated line throughout.
TEST(Tagparser, InPlaceParseAgreesOnMutatedLines) {
    const std::string seeds[] = {
        Tag("s:EI0001,n:3") + kGga,
        Tag("s:AI0001,n:2,g:1-2-7") + test::Sentence("AIVDM,2,1,3,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0", '!'),
        Tag("d:EI9999,s:GP0001,t:text^2Chere") + Tag("c:1700000000") + test::Sentence("GPHDT,123.4,T"),
        Tag("s:EI0001") + "!AB",
    };
    // No zero byte here: one inside the line would end the first form early but not the one with a
    // known length, and the two could not be compared.
    const char alphabet[] = "\\$!*,:^-0123456789ABCDEFsndgtcGP\x01\x7F";
    std::mt19937 rng(28);
    for (int round = 0; round < 20000; ++round) {
        std::string line = seeds[static_cast<size_t>(round) % std::size(seeds)];
        // One to four edits. The loop stops when the line is empty, as there is then no position
        // left to choose.
        for (int e = 1 + static_cast<int>(rng() % 4); e > 0 && !line.empty(); --e) {
            const size_t at = rng() % line.size();
            switch (rng() % 4) {
            case 0: line[at] = alphabet[rng() % (sizeof alphabet - 1)]; break;
            case 1: line.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]); break;
            case 2: line.erase(at, 1); break;
            // Cuts the line off at the chosen position, possibly to nothing, which leaves blocks
            // unclosed.
            default: line.resize(at); break;
            }
        }
        SCOPED_TRACE(line);
        // Three and the four seeds have no common factor, so within twelve rounds each seed is
        // parsed both with and without keeping.
        Parse(line, round % 3 == 0);
        // The checks in the helper do not stop the test, so it ends at the first line that fails
        // and the trace shows just that one.
        if (HasFailure()) return;
    }
}

TEST(TransmissionGroups, TablesByPortAndFormatter) {
    EXPECT_EQ(GroupNameOfPort(60001), "MISC");
    EXPECT_EQ(GroupNameOfPort(60016), "USR8");
    EXPECT_EQ(GroupNameOfPort(60000), "");
    EXPECT_EQ(GroupNameOfPort(60017), "");
    // A port outside the table gives "00000" here, and 999 gives "99999".
    EXPECT_EQ(GroupPortText(60017), "00000");
    EXPECT_EQ(GroupPortText(999), "99999");
    // The last part of the address is the port less 60000, so 60010 gives 10.
    EXPECT_EQ(GroupAddressOfPort(60010), "239.192.0.10");
    using sentences::FormatterCodeOf;
    // 888 and 777 are plain numbers, not codes made from three letters: 888 has a class of its
    // own, and 777 falls to class 0.
    EXPECT_EQ(SentenceDataClassOf(888), 8);
    EXPECT_FALSE(IsDataSentence(888u));
    EXPECT_FALSE(IsMsmFormatter(888));
    EXPECT_EQ(SentenceDataClassOf(777), 0);
    EXPECT_EQ(SentenceDataClassOf(FormatterCodeOf("GSV")), 1);
    // Having a class does not make a formatter a data sentence: GSV is in class 1 and is still not
    // one.
    EXPECT_FALSE(IsDataSentence(FormatterCodeOf("GSV")));
    EXPECT_TRUE(IsDataSentence(FormatterCodeOf("GGA")));
    EXPECT_EQ(SentenceDataClassOf(FormatterCodeOf("VDO")), 4);
    EXPECT_FALSE(IsMsmFormatter(FormatterCodeOf("VDO")));
    EXPECT_TRUE(IsMsmFormatter(FormatterCodeOf("VDM")));
    EXPECT_EQ(SentenceDataClassOf(FormatterCodeOf("RRT")), 9);
}

}  // namespace
}  // namespace korvan::iec450
