// Random bytes and mutated real sentences through the tokenizer and the sentence check: no
// crash, no read or write outside the buffers (run under the sanitizers), one count per
// refusal, and the work buffer always whole again.

#include "sentences/validation/StrTok.h"
#include "sentences/validation/test/ValidationTestSupport.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace korvan::sentences {
namespace {

// Sentences of every formatter with a field check, valid or nearly so.
const char* const kSeeds[] = {
    "$SDDBT,36.3,f,11.0,M,6.0,F", "$SDDPT,12.5,-0.5,100", "$GPDTM,999,A,0.1,N,0.2,W,-1.5,W84",
    "$IIGEN,0001,123456.00,ABCD,0F0F", "$GPGGA,123519,4807.038,N,01131.000,E,2,08,0.9,545.4,M,46.9,M,2.5,0031",
    "$GPGLL,4916.45,N,12311.12,W,225444,A,A", "$GNGNS,122310.2,3722.4256,N,12258.8562,W,DA,15,0.9,1005.5,6.5,2.0,0031,S",
    "$HEHDT,359.9,T", "$YXMTW,-1.5,C", "$WIMWV,214.8,R,0.1,K,A",
    "$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E,A,S", "$HEROT,-0.05,A",
    "$IIRSA,10.5,A,,V", "$HCTHS,123.4,A", "$IITRC,1,50.0,P,10.0,D,45.0,B,R", "$IITRD,1,-100,P,100,P,0.0",
    "$VMVBW,12.3,0.1,A,12.1,0.2,A,0.1,A,0.1,A", "$IIVDR,10.1,T,12.3,M,1.2,N", "$VWVHW,,T,,M,12.0,N,22.2,K",
    "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A", "$IIXDR,C,21.5,C,AIR,P,1.013,P,BARO",
    "$GPZDA,201530.00,04,07,2002,-13,00", "$RAOSD,35.1,A,36.0,P,10.2,P,15.3,0.1,N",
    "$RARSD,0.5,45.0,,,,,,,1.2,180.0,6.0,N,H", "$RATLB,1,SHIP,2,BUOY",
    "$RATTM,01,2.5,45.0,T,10.0,90.0,T,0.5,-5.0,N,TGT1,T,,123456.00,A", "$GPWPL,4917.16,N,12310.64,W,003",
    "!AIABM,1,1,0,123456789,1,6,D0C,2", "!AIBBM,1,1,9,1,8,D0C,0", "!AIMEB,1,1,0,1,123456789,,,,,,8,D0C,0",
    "!AIABB,01,01,1,123456789,1,,0,D0C,0", "!AIASM,01,01,,,,,,D0C,2", "!AIVDM,2,1,3,A,55?MbV02,0",
    "!AIVDO,1,1,,,B5NJ;PP005l4ot5Isbl03wsUkP06,0", "!RATTD,1A,0B,7,ABC,0", "$AIABK,123456789,A,6,1,0",
    "$GPRTE,2,1,c,0,PBRCPK,PBRTO,PTELGR", "$GPTXT,02,01,25,TEXT", "$IITUT,EI,01,01,1,PABC,41",
    "$IIVER,2,1,AI,VEN,ID123,SN1,MODEL,1.0,2.0,7", "$CRNRX,001,001,00,IE69,1,135600,27,06,2001,241,3,A,x",
    "$CRNRM,2,1,00001E1F,0000001F,R", "$IIACK,001", "$IIALR,123456.00,001,A,V,ALARM TEXT", "$IIHBT,60,A,1",
    "$IIACN,,ABC,10001,,A,C", "$IIARC,,,3008,1,A", "$IIALC,01,01,00,2,,3008,1,2,ABC,10001,,1",
    "$IIALF,1,1,0,123456.00,B,W,A,,3008,1,1,0,HIGH TEMP", "$IINSR,P,A,P,A,P,A,P,A,P,A,W,P,A",
    "$IIRRT,A,ROUTE1,1.0,,A,A", "$GPGSV,3,1,11,03,03,111,00,1", "$PZRVC,1,2", "$GPGGQ,GGA", "$N2SHDT,12.0,T",
};

// What a field-minded sender gets wrong: characters that matter to the checks.
constexpr char kInteresting[] = ",,,*$!^\\~-.0123456789ABCDEFNSEWPQXYZabcfghlw` \t\x7F\x80\xFF";

// Each test seeds its own engine with a fixed number, so a failing round comes back on the next
// run of the same build. An added or removed draw shifts every later one.
class Mutator {
public:
    explicit Mutator(unsigned seed) : rng_(seed) {}

    // Gives 0 to n - 1. `n` must be at least 1, because the distribution does not allow an upper
    // bound below its lower one.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    char AnyByte() { return static_cast<char>(Below(255) + 1); }  // no NUL inside a C text
    // The - 1 leaves out the literal's closing NUL. The comma stands in the list three times and
    // is drawn that much more often.
    char Interesting() { return kInteresting[Below(sizeof kInteresting - 1)]; }

    std::string Mutate(std::string s)
    {
        const int edits = 1 + Below(4);
        // Each edit works on the result of the one before. A cut or an erase can empty the text,
        // and the loop must then stop, as there is no position left to draw.
        for (int i = 0; i < edits && !s.empty(); ++i) {
            const auto at = static_cast<std::size_t>(Below(static_cast<int>(s.size())));
            switch (Below(6)) {
            case 0: s[at] = Interesting(); break;
            case 1: s[at] = AnyByte(); break;
            case 2: s.insert(at, 1, Interesting()); break;
            case 3: s.erase(at, 1); break;
            // One to four extra commas push the fields behind them to higher numbers.
            case 4: s.insert(at, std::string(static_cast<std::size_t>(Below(4) + 1), ',')); break;
            // Keeps only what lies before `at`; position 0 leaves an empty text.
            case 5: s.resize(at); break;
            }
        }
        return s;
    }

    std::string RandomBytes()
    {
        std::string s(static_cast<std::size_t>(Below(120)), '\0');
        for (char& c : s) c = Below(3) == 0 ? Interesting() : AnyByte();
        // Without this few random texts would get past the test of the start character.
        if (!s.empty() && Below(2) == 0) s[0] = Below(2) == 0 ? '$' : '!';
        return s;
    }

private:
    std::mt19937 rng_;
};

// Runs one line through the check with default switches and tests what must hold for any input.
// The ASSERT macros leave only this function, so callers have to ask HasFatalFailure to stop their
// own loop.
void CheckOne(const std::string& line)
{
    char work[kSentenceWorkSize + 8];
    // Filled with a letter so that the buffer holds no end mark until the check writes one.
    std::memset(work, 'Z', sizeof work);
    SentenceIdentity id;
    SentenceErrorCounts errors;
    const bool accepted = ValidateSentence(line.c_str(), work, sizeof work, id, errors);
    const int counts = errors.nmeaSyntaxErrors + errors.nmeaChecksumErrors;
    // An exception caught inside ValidateSentence before anything was counted fails here too: it
    // gives false with both counts at 0.
    ASSERT_EQ(counts, accepted ? 0 : 1) << line;
    // Lines under 8 or over 80 characters are refused before they are copied, so `work` would
    // still hold the filler.
    if (line.size() < kSentenceWorkSize && line.size() <= 80 && line.size() >= 8) {
        ASSERT_EQ(std::string(work), line);  // whole again, accepted or not
    }
    ASSERT_LT(std::strlen(id.talker), sizeof id.talker);
    ASSERT_LT(std::strlen(id.formatter), sizeof id.formatter);
}

TEST(ValidateFuzz, MutatedSentencesNeverBreakTheCheck)
{
    std::vector<std::string> seeds;
    for (const char* s : kSeeds) seeds.push_back(test::WithChecksum(s));
    // The recorded log is optional: with an empty path the test runs on the built-in seeds alone.
    if (const auto file = korvan::test::sharedDataFile("nmea-ais/gpsd/bundg_zeus_9.log"); !file.empty()) {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        // The limit is on lines read, not on lines kept; those without a leading '$' use it up as
        // well.
        for (int i = 0; i < 400 && std::getline(in, line); ++i) {
            // getline removes the LF only, and a CR left at the end would become part of the
            // sentence.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty() && line[0] == '$') seeds.push_back(line);
        }
    }

    Mutator m(20261216);
    int accepted = 0;
    for (int round = 0; round < 60000; ++round) {
        const std::string& seed = seeds[static_cast<std::size_t>(m.Below(static_cast<int>(seeds.size())))];
        std::string line = m.Mutate(seed);
        // half the time with a fresh checksum, so that the field checks see the mutation
        if (m.Below(2) == 0) {
            // The mutation may have added a '*', so the cut is made at the last one and an earlier
            // one stays in the body.
            const auto star = line.rfind('*');
            line = test::WithChecksum(star == std::string::npos ? line : line.substr(0, star));
        }
        CheckOne(line);
        if (HasFatalFailure()) return;
        // CheckOne does not report its verdict, so the line is checked a second time to count it.
        accepted += test::CheckLine(line).accepted ? 1 : 0;
    }
    EXPECT_GT(accepted, 100);  // the mutations reach the field checks, not only the frame
}

TEST(ValidateFuzz, RandomBytesNeverBreakTheCheck)
{
    Mutator m(7);
    for (int round = 0; round < 60000; ++round) {
        std::string line = m.RandomBytes();
        if (m.Below(2) == 0) line = test::WithChecksum(line);
        CheckOne(line);
        if (HasFatalFailure()) return;
    }
    // Far longer than the buffer, so it must be refused on its length before any copy is made.
    CheckOne(std::string(5000, ','));
    // 77 characters and a three-character checksum make 80, the longest line the default switches
    // let through.
    CheckOne(test::WithChecksum("$" + std::string(76, ',')));
}

TEST(ValidateFuzz, TokenizerRestoresAnyText)
{
    Mutator m(11);
    // The set is drawn anew for every call, so a token may end at a character that the next set
    // does not contain. The empty set takes the rest of the text as one token.
    const char* const sets[] = {",", "*", ",*", "\r\n", "\\", ""};
    for (int round = 0; round < 20000; ++round) {
        const std::string original = m.RandomBytes();
        std::string text = original;
        CStrTok tok;
        tok.keepEmpty = m.Below(2) == 0;
        std::size_t seen = 0;
        for (char* t = tok.FirstToken(text.data(), sets[m.Below(6)]); t != nullptr;
             t = tok.NextToken(sets[m.Below(6)])) {
            ASSERT_GE(t, text.data());
            // Equality is allowed: an empty last field points at the closing NUL.
            ASSERT_LE(t, text.data() + text.size());
            ASSERT_EQ(tok.TokenLength(), std::strlen(t));  // the scans find the same end as a walk
            // In keep-empty mode n delimiters give n + 1 tokens, so more than size + 1 would mean
            // that the tokenizer no longer moves forward.
            ASSERT_LE(++seen, original.size() + 1);
        }
        ASSERT_EQ(text, original);
    }
}

}  // namespace
}  // namespace korvan::sentences
