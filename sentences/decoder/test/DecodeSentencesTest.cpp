// The assembly frame: from '$' or '!' to CR, the "*hh" check, identification and the drops.

#include <string>
#include <tuple>
#include <vector>

#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceFields.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/decoder/test/DecoderFixture.h"

namespace korvan::sentences::test {
namespace {

struct Seen {
    int channel;
    int queue;
    int code;
    int talker;
    char secondLetter;
    std::string line;
    std::string raw;
    std::vector<std::string> fields;
};
std::vector<Seen> seen;

void Capture(DecodeContext& ctx, const SentenceFields& f) {
    Seen s{ctx.channel, ctx.queue, ctx.sentenceCode, ctx.talkerCode, ctx.talkerSecondLetter,
           std::string(ctx.line), std::string(ctx.raw), {}};
    for (int i = 0; i < f.Count(); ++i) s.fields.emplace_back(f.Text(i));
    seen.push_back(s);
}

// Every handler of the codes under test replaced by the capture, and put back afterwards.
class FrameTest : public DecoderFixture {
protected:
    void SetUp() override {
        DecoderFixture::SetUp();
        seen.clear();
        for (int code = 1; code < kSentenceCodeCount; ++code) saved_[code] = RegisterSentenceHandler(code, Capture);
    }
    void TearDown() override {
        for (int code = 1; code < kSentenceCodeCount; ++code) RegisterSentenceHandler(code, saved_[code]);
        DecoderFixture::TearDown();
    }
    SentenceHandler saved_[kSentenceCodeCount] = {};
};

const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";

TEST_F(FrameTest, TheTextbookGgaReachesItsHandlerConverted) {
    DecodeSentences(0, -1, kGga);
    ASSERT_EQ(seen.size(), 1u);
    const Seen& s = seen[0];
    EXPECT_EQ(s.code, kGGA);
    EXPECT_EQ(s.talker, kTalkerGP);
    EXPECT_EQ(s.secondLetter, 'P');
    EXPECT_EQ(s.line, "$GPGGA 123519 4807.038 N 01131.000 E 1 08 0.9 545.4 M 46.9 M 0 ");
    EXPECT_EQ(s.raw, "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    ASSERT_EQ(s.fields.size(), 15u);
    EXPECT_EQ(s.fields[2], "4807.038");
    EXPECT_EQ(s.fields[13], "");  // empty stays empty: presence is kept apart from value
    EXPECT_EQ(DecoderCountersOf(0).sentences, 1u);
}

TEST_F(FrameTest, ChunksSplitAnywhereDecodeOnce) {
    for (size_t cut = 1; cut < kGga.size(); ++cut) {
        seen.clear();
        ResetDecoder();
        DecodeSentences(3, -1, kGga.substr(0, cut));
        DecodeSentences(3, -1, kGga.substr(cut));
        ASSERT_EQ(seen.size(), 1u) << "cut at " << cut;
        EXPECT_EQ(seen[0].raw, seen.empty() ? "" : kGga.substr(0, kGga.find('*'))) << cut;
    }
}

TEST_F(FrameTest, ChannelsAssembleApart) {
    DecodeSentences(1, -1, kGga.substr(0, 20));
    DecodeSentences(2, -1, kGga.substr(0, 30));
    DecodeSentences(1, -1, kGga.substr(20));
    DecodeSentences(2, -1, kGga.substr(30));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].channel, 1);
    EXPECT_EQ(seen[1].channel, 2);
}

TEST_F(FrameTest, AChunkStartingASentenceAbandonsTheUnfinishedOne) {
    DecodeSentences(0, -1, kGga.substr(0, 40));
    DecodeSentences(0, -1, WithNmeaChecksum("$HEHDT,123.4,T"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].code, kHDT);
    EXPECT_EQ(DecoderCountersOf(0).abandoned, 1u);
}

TEST_F(FrameTest, ChecksumCases) {
    const struct {
        const char* name;
        std::string bytes;
        bool decoded;
    } cases[] = {
        {"upper case", "$HEHDT,10.0,T*1E\r\n", true},
        {"lower case", "$GPZDA,120000,01,01,2026,,*4d\r\n", true},
        {"wrong", "$HEHDT,10.0,T*1F\r\n", false},
        {"not hexadecimal", "$HEHDT,10.0,T*ZZ\r\n", false},
        {"nothing after the star", "$HEHDT,10.0,T*\r\n", false},
    };
    for (const auto& c : cases) {
        seen.clear();
        ResetDecoder();
        DecodeSentences(0, -1, c.bytes);
        EXPECT_EQ(seen.size(), c.decoded ? 1u : 0u) << c.name;
        if (!c.decoded) {
            EXPECT_EQ(DecoderCountersOf(0).badChecksum, 1u) << c.name;
        }
    }
}

TEST_F(FrameTest, WithoutChecksumOnlyTheListedSourcesPassWhileTrackControlIsOn) {
    const struct {
        int autopilotType;
        bool onAutopilotPort;
        std::string sentence;
        bool decoded;
    } cases[] = {
        {3, false, "$HEHDT,10.0,T\r\n", true},  // track control off
        {0, false, "$HEHDT,10.0,T\r\n", false},
        {0, false, "$PRTNS,1\r\n", true},
        {0, false, "$DNCN,1\r\n", true},
        {1, false, "$DNPS,1\r\n", true},
        {0, true, "$IICTS,1\r\n", true},
        {0, true, "$PADRT,1\r\n", true},
        {2, true, "$PADRT,1\r\n", false},
    };
    for (const auto& c : cases) {
        seen.clear();
        ResetAll();
        TrackControl(c.autopilotType);
        Configure(29, c.onAutopilotPort ? 0 : 5);
        DecodeSentences(0, -1, c.sentence);
        EXPECT_EQ(seen.size(), c.decoded ? 1u : 0u) << c.sentence << " type " << c.autopilotType;
        // Its raw text is the whole sentence: none of its last characters is a checksum.
        if (c.decoded && !seen.empty()) EXPECT_EQ(seen[0].raw, c.sentence.substr(0, c.sentence.size() - 2));
    }
}

TEST_F(FrameTest, LineLengthLimit) {
    auto sentenceOfLength = [](size_t length) {  // characters before the CR, "*hh" included
        std::string body = "$GPTXT,";
        body += std::string(length - body.size() - 3, 'x');
        return WithNmeaChecksum(body.replace(1, 5, "GPZDA"));
    };
    DecodeSentences(0, -1, sentenceOfLength(159));
    EXPECT_EQ(seen.size(), 1u);
    DecodeSentences(0, -1, sentenceOfLength(160));
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(DecoderCountersOf(0).overLong, 1u);
    DecodeSentences(0, -1, kGga);  // the channel recovers at the next start
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(FrameTest, UnknownAddressesAndJunkAreDropped) {
    DecodeSentences(0, -1, WithNmeaChecksum("$GPXYZ,1,2,3"));
    DecodeSentences(0, -1, WithNmeaChecksum("$PABCD,1,2,3"));
    DecodeSentences(0, -1, "garbage\x01\xff bytes\r\n");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(DecoderCountersOf(0).unidentified, 2u);
    EXPECT_GT(DecoderCountersOf(0).ignoredBytes, 10u);
    DecodeSentences(0, -1, "junk" + kGga + "more junk" + kGga);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(FrameTest, ADollarInsideASentenceDoesNotRestartIt) {
    DecodeSentences(0, -1, "$GPGGA,1234$HEHDT,10.0,T*1E\r\n");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(DecoderCountersOf(0).badChecksum, 1u);
}

TEST_F(FrameTest, EmptyFieldsReadAsZeroInTheLineAndAsAbsentInTheFields) {
    DecodeSentences(0, -1, WithNmeaChecksum("$GPZDA,,,2026"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].line, "$GPZDA 0 0 2026");
    EXPECT_EQ(seen[0].fields, (std::vector<std::string>{"$GPZDA", "", "", "2026"}));
}

// Whole numbers: one digit or several after an optional '-', at most nine characters; anything
// else is refused and leaves the value as it was.
TEST(SentenceFieldsTest, WholeNumbers) {
    struct Row {
        const char* legend;
        const char* field;
        bool read;
        int value;
    };
    const Row rows[] = {
        {"one digit", "7", true, 7},          {"zero", "0", true, 0},
        {"colon after the digits", ":", false, 0}, {"slash before them", "/", false, 0},
        {"letter", "A", false, 0},            {"lone minus", "-", false, 0},
        {"blank", " ", false, 0},             {"empty", "", false, 0},
        {"two digits", "12", true, 12},       {"negative", "-5", true, -5},
        {"nine digits", "999999999", true, 999999999}, {"ten digits", "1234567890", false, 0},
        {"decimal part", "1.0", false, 0},    {"digit and letter", "1A", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        const std::string sentence = std::string("$GPXXX,") + row.field + ",9";
        const SentenceFields fields(sentence);
        int value = -77;
        EXPECT_EQ(fields.Integer(1, value), row.read);
        EXPECT_EQ(value, row.read ? row.value : -77);
    }
    const SentenceFields fields("$GPXXX,4");
    int value = -77;
    EXPECT_FALSE(fields.Integer(2, value));  // past the last field
    EXPECT_FALSE(fields.Integer(-1, value));
    EXPECT_EQ(value, -77);
}

TEST_F(FrameTest, BlanksBecomeUnderscoresExceptInRot) {
    DecodeSentences(0, -1, WithNmeaChecksum("$GPZDA,a b"));
    DecodeSentences(0, -1, WithNmeaChecksum("$HEROT, 1.5,A"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].line, "$GPZDA a_b");
    EXPECT_EQ(seen[1].line, "$HEROT  1.5 A");
}

TEST_F(FrameTest, ChannelsOutsideTheRangeTouchNothing) {
    DecodeSentences(0, -1, kGga.substr(0, 30));
    EXPECT_EQ(DecodeSentences(19, -1, kGga), 0);
    EXPECT_EQ(DecodeSentences(-1, -1, kGga), 0);
    DecodeSentences(0, -1, kGga.substr(30));
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(FrameTest, EncapsulatedSentencesAndTheQueueTravelWithTheSentence) {
    DecodeSentences(18, 4, WithNmeaChecksum("!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0,0"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].code, kVDM);
    EXPECT_EQ(seen[0].talker, 10);
    EXPECT_EQ(seen[0].queue, 4);
}

// Encapsulated sentences one after another, each with the address it carries: a repeated
// address and a changed talker, formatter or unknown address in between.
TEST_F(FrameTest, EachEncapsulatedSentenceKeepsItsOwnAddress) {
    const std::string body = ",1,1,,A,13HOI:0P0000VOHLCnHQKwvL05Ip,0";
    std::string text;
    for (const char* address : {"!AIVDM", "!AIVDM", "!BSVDM", "!AIVDO", "!AIXYZ", "!AIVDM", "!AITTD", "!BSVDM"})
        text += WithNmeaChecksum(address + body);
    DecodeSentences(0, -1, text);
    const std::vector<std::tuple<int, int, char>> expected = {
        {kVDM, 10, 'I'}, {kVDM, 10, 'I'}, {kVDM, kUnknownTalker, 'S'}, {kVDO, 10, 'I'},
        {kVDM, 10, 'I'}, {kTTD, 10, 'I'}, {kVDM, kUnknownTalker, 'S'}};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t k = 0; k < seen.size(); ++k)
        EXPECT_EQ(std::make_tuple(seen[k].code, seen[k].talker, seen[k].secondLetter), expected[k]) << k;
    EXPECT_EQ(DecoderCountersOf(0).unidentified, 1u);  // !AIXYZ
}

TEST_F(FrameTest, ProprietaryAddressesFollowTheirSources) {
    const struct {
        const char* name;
        std::string sentence;
        int autopilotType;
        int slot;  // the source slot configured on channel 0 (0: none)
        int kind;
        int code;
    } cases[] = {
        {"bearing receiver anywhere", "$PRHO,1", 3, 0, 0, kPRHO},
        {"station route", "$PZRVP,1", 3, 0, 0, kPZRVRoute},
        {"station route S", "$PZRVS,1", 3, 0, 0, kPZRVRoute},
        {"autopilot type 0", "$PANZS,RR", 0, 29, 0, kPANZS},
        {"PANZR only from the autopilot", "$PANZR,1", 0, 29, 0, kPANZR},
        {"autopilot type 1", "$PESSD,1", 1, 29, 0, kPESSD},
        {"PESSA needs type 4", "$PESSA,1", 1, 29, 0, kNoSentence},
        {"PESSA with type 4", "$PESSA,1", 4, 29, 0, kPESSA},
        {"second track control, kind 46", "$IICTS,1", 3, 24, 46, kIICTS},
        {"second track control, kind 45", "$PESSD,1", 3, 24, 45, kPESSD},
        {"kind 45 refuses others", "$PRTNS,1", 3, 24, 45, kNoSentence},
        {"secure sync disabled", "$PGIST,1", 3, 0, 0, kNoSentence},
    };
    for (const auto& c : cases) {
        seen.clear();
        ResetAll();
        TrackControl(c.autopilotType);
        if (c.slot) Configure(c.slot, 0, c.kind);
        DecodeSentences(0, -1, WithNmeaChecksum(c.sentence));
        if (c.code == kNoSentence) {
            EXPECT_TRUE(seen.empty()) << c.name;
        } else {
            ASSERT_EQ(seen.size(), 1u) << c.name;
            EXPECT_EQ(seen[0].code, c.code) << c.name;
        }
    }
}

TEST_F(FrameTest, ReplayDropsLiveSentences) {
    TestHooks().replayActive = [] { return true; };
    DecodeSentences(0, -1, kGga);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(DecoderCountersOf(0).replay, 1u);
}

TEST_F(FrameTest, EveryByteOnTheDisplayMonitorChannelKeepsItsLinkAlive) {
    Configure(30, 12);
    DecodeSentences(12, -1, "\x02\x01");
    EXPECT_EQ(core::SensorTimeouts[kTimeoutDisplayMonitor], 30);
}

// A sentence that ends within its chunk is taken in one pass; the same text cut after its start
// character goes byte by byte. Both must hand over the same sentences and count the same drops,
// whatever the sentence's form.
TEST_F(FrameTest, ASentenceWithinOneChunkDecodesAsByteByByte) {
    auto padded = [](std::string body, size_t length) {  // the line of `length` characters, "*hh" included
        body += std::string(length - body.size() - 3, 'x');
        return WithNmeaChecksum(body);
    };
    const std::string cases[] = {
        kGga,
        "!AIVDM,1,1,,A,13HOI:0P0000VOHLCnHQKwvL05Ip,0*23\r\n",
        "!AIVDM,1,1,,A,13HOI:0P0000VOHLCnHQKwvL05Ip,0*2a\r\n",  // wrong checksum, lower-case digit
        "!AIVDM,1,1,,A,13HOI:0P0000VOHLCnHQKwvL05Ip,0*23",      // the chunk ends before the CR
        "!AIVDM,1,1,,A,13HOI:0P0000VOHLCnHQKwvL05Ip,0*2",       // ... and inside the checksum
        WithNmeaChecksum("$GPGGA,,,,,,,,,,,,,,,"),               // empty fields after empty fields
        WithNmeaChecksum("$GPGGA,1,,2,,,3,,,,4,,,,,5,,,,,,6,,,,,,,7,,,,,,,,"),
        WithNmeaChecksum("$GPZDA," + std::string(56, 'y') + ",,,1"),   // an empty field at the 64th character
        WithNmeaChecksum("$GPZDA," + std::string(120, 'y') + ",,1"),   // ... and at the 128th
        WithNmeaChecksum("$GPGGA,12 34,N"),                     // a blank in the body
        WithNmeaChecksum("$GPGGA,1$GPGGA,2"),                   // a start character inside
        WithNmeaChecksum("$GP,GA,1,2"),                         // a comma in the address
        WithNmeaChecksum("$GPGGA"),                              // nothing after the address
        "$GPGGA,1,2\r\n",                                        // no checksum
        "$GPGGA,1,2*\r\n",                                       // no checksum digits
        "$GPGGA,1,2*4G\r\n",                                     // not a hex digit
        "$GPGGA,1,2*47*11\r\n",                                  // a second '*'
        "$GPGGA,1,2*47X,more\r\n",                               // text after the checksum
        "$GPGGA,1,2\n$GPGGA,3,4\r\n",                            // a line without its CR
        "$PRTNS,1,2\r\n$PZRVC,3*00\r\n$PESSD,1\r\n",              // proprietary addresses
        padded("$GPZDA,", 159), padded("$GPZDA,", 160),          // the line's limit
        padded("$GPZDA,,,", 159), padded("$GPZDA,,,", 160),      // ... reached through empty fields
        "$GPZDA," + std::string(152, 'y') + "\r\n",              // 159 characters without checksum
        "$GPZDA," + std::string(153, 'y') + "\r\n",
        "$GPZDA," + std::string(300, ',') + "\r\n",
    };
    struct Result {
        std::vector<Seen> seen;
        DecoderCounters counters;
    };
    auto run = [](const std::string& text, size_t cut) {
        seen.clear();
        ResetDecoder();
        DecodeSentences(0, -1, text.substr(0, cut));
        DecodeSentences(0, -1, text.substr(cut));
        return Result{seen, DecoderCountersOf(0)};
    };
    // Plain, and with the second track control on the channel as a source whose own
    // addresses are the only proprietary ones: any other ends at its sixth character.
    for (const bool pess : {false, true}) {
    if (pess) Configure(kSlotTrackControl2, 0, kKindPessFamilyA);
    for (const std::string& text : cases) {
        const Result whole = run(text, 0), bytewise = run(text, 1);
        ASSERT_EQ(whole.seen.size(), bytewise.seen.size()) << text;
        for (size_t k = 0; k < whole.seen.size(); ++k) {
            const Seen &a = whole.seen[k], &b = bytewise.seen[k];
            EXPECT_EQ(a.code, b.code) << text;
            EXPECT_EQ(a.talker, b.talker) << text;
            EXPECT_EQ(a.secondLetter, b.secondLetter) << text;
            EXPECT_EQ(a.line, b.line) << text;
            EXPECT_EQ(a.raw, b.raw) << text;
            EXPECT_EQ(a.fields, b.fields) << text;
        }
        const DecoderCounters &a = whole.counters, &b = bytewise.counters;
        EXPECT_EQ(std::tie(a.sentences, a.badChecksum, a.noChecksum, a.unidentified, a.overLong, a.ignoredBytes),
                  std::tie(b.sentences, b.badChecksum, b.noChecksum, b.unidentified, b.overLong, b.ignoredBytes))
            << text;
    }
    }
    // The common forms do reach their handlers.
    EXPECT_EQ(run(cases[0], 0).seen.size(), 1u);
    EXPECT_EQ(run(cases[1], 0).seen.size(), 1u);
}

// Sentences that end in the last bytes of a 1,024-byte piece of a longer input, or run past it,
// decode as when the same bytes arrive one by one, at every place around the piece's end.
TEST_F(FrameTest, SentencesAtAPiecesEndDecodeAsByteByByte) {
    const std::string sentences[] = {
        "!AIVDM,1,1,,A,13HOI:0P0000VOHLCnHQKwvL05Ip,0*23\r\n",
        "!AIVDM,1,1,,A,13HOI:0P0000VOHLCnHQKwvL05Ip,0*2A\r\n",  // wrong checksum
        WithNmeaChecksum("$GPGGA,1,,,,2,,3"),                      // empty fields
        "$GPGGA,1,,2\r\n",                                        // no checksum
    };
    auto seenOf = [](const std::string& text, bool oneByOne) {
        seen.clear();
        ResetDecoder();
        if (oneByOne)
            for (const char c : text) DecodeSentences(0, -1, std::string(1, c));
        else
            DecodeSentences(0, -1, text);
        std::vector<std::string> lines;
        for (const Seen& s : seen) lines.push_back(s.line + "|" + s.raw);
        const DecoderCounters& c = DecoderCountersOf(0);
        lines.push_back(std::to_string(c.sentences) + " " + std::to_string(c.badChecksum) + " " +
                        std::to_string(c.ignoredBytes));
        return lines;
    };
    for (const std::string& sentence : sentences)
        for (size_t before = kChunkCapacity - sentence.size() - 20; before < kChunkCapacity + 4; ++before) {
            const std::string text = std::string(before, '\n') + sentence + sentence;
            EXPECT_EQ(seenOf(text, false), seenOf(text, true)) << before << " " << sentence;
        }
    // The input's last sentence without its line end: nothing is read past the input.
    const std::string last = std::string(1000, '\n') + "!AIVDM,1,1,,A,13HOI:0P0000VOHLCnHQKwvL05Ip,0*23";
    for (size_t end = 1000; end <= last.size(); ++end)
        EXPECT_EQ(seenOf(last.substr(0, end), false), seenOf(last.substr(0, end), true)) << end;
}

}  // namespace
}  // namespace korvan::sentences::test
