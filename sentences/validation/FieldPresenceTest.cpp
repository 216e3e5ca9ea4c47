// Which fields a sentence may leave empty, and how few fields it may have: for one good
// sentence of each checked formatter (with exactly the formatter's minimum number of fields),
// emptying field n must refuse it exactly when n is listed, and dropping the last field must
// refuse it.

#include "sentences/validation/test/ValidationTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace korvan::sentences {
namespace {

// One accepted sentence and the fields it cannot do without. Field numbers count from 1 after the
// address, so they equal the indexes that Split gives.
struct PresenceRow {
    const char* good;
    // The set belongs to this sentence, not to its formatter in general. The ABB row, sentence 1
    // of 1, may leave field 3 empty, while the ASM row, with a total of 2, lists field 3. Changing
    // a row's values can therefore change its set.
    std::set<int> needed;  // fields whose emptying refuses this sentence
};

// Keeps empty fields, also at the end, so that Join restores the sentence exactly: "A,,B" gives
// three parts and "A," gives two. A splitter that skipped empty fields would shift the field
// numbers.
std::vector<std::string> Split(const std::string& s)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = s.find(',', start);
        // At the last field comma is npos, and the length npos - start is still at least the rest
        // of the text, so substr simply takes everything up to the end.
        parts.push_back(s.substr(start, comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

std::string Join(const std::vector<std::string>& parts)
{
    std::string s;
    // The separator goes before every part but the first, so an empty last part still leaves its
    // trailing comma.
    for (std::size_t i = 0; i < parts.size(); ++i) s += (i == 0 ? "" : ",") + parts[i];
    return s;
}

// Each row is judged by changing one thing at a time in a sentence known to be good. Both
// directions count: a required field that may be emptied fails the test, and so does an optional
// field whose emptying is refused.
TEST(FieldPresence, RequiredFieldsAndMinimumCounts)
{
    const PresenceRow rows[] = {
        {"$SDDBT,36.3,f,11.0,M,6.0,F", {2, 4, 6}},
        {"$SDDPT,12.5,-0.5,100", {}},
        {"$GPDTM,999,A,0.1,N,0.2,W,-1.5,W84", {3, 4, 5, 6, 7}},
        {"$IIGEN,0001,123456.00,ABCD", {1}},
        {"$GPGGA,123519,4807.038,N,01131.000,E,2,08,0.9,545.4,M,46.9,M,2.5,0031", {2, 3, 4, 5, 6, 10, 12}},
        {"$GPGLL,4916.45,N,12311.12,W,225444,A,A", {1, 2, 3, 4, 6, 7}},
        {"$GNGNS,122310.2,3722.4256,N,12258.8562,W,DA,15,0.9,1005.5,6.5,2.0,0031,S", {2, 3, 4, 5, 6, 13}},
        {"$HEHDT,123.4,T", {2}},
        {"$YXMTW,-1.5,C", {2}},
        {"$WIMWV,214.8,R,0.1,K,A", {2, 4, 5}},
        {"$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E,A,S", {2, 3, 4, 5, 6, 11, 12, 13}},
        {"$HEROT,-0.05,A", {1, 2}},
        {"$IIRSA,10.5,A,2.0,A", {1, 2, 3, 4}},
        {"$HCTHS,123.4,A", {1, 2}},
        {"$IITRC,1,50.0,P,10.0,D,45.0,B,R", {3, 5, 7, 8}},
        {"$IITRD,1,50.0,P,10.0,D,45.0", {3, 5}},
        {"$VMVBW,12.3,0.1,A,12.1,0.2,A,0.1,A,0.1,A", {3, 6, 8, 10}},
        {"$IIVDR,10.1,T,12.3,M,1.2,N", {2, 4, 6}},
        {"$VWVHW,45.0,T,44.0,M,12.0,N,22.2,K", {2, 4, 6, 8}},
        {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A", {2, 4, 6, 8, 9}},
        {"$IIXDR,C,21.5,C,AIR", {}},
        {"$GPZDA,201530.00,04,07,2002,00,00", {1, 2, 3, 4}},
        {"$RAOSD,35.1,A,36.0,P,10.2,P,15.3,0.1,N", {2, 4, 6, 9}},
        {"$RARSD,0.5,45.0,,,,,,,1.2,180.0,6.0,N,H", {1, 2, 9, 10, 12}},
        {"$RATLB,1,SHIP", {1}},
        {"$RATTM,01,2.5,45.0,T,10.0,90.0,T,0.5,-5.0,N,TGT1,T,,123456.00,A", {1, 2, 3, 4, 7, 10, 12}},
        {"$GPWPL,4917.16,N,12310.64,W,003", {1, 2, 3, 4, 5}},
        {"!AIVDM,1,1,,A,15RTgt0PAso,0", {1, 2, 5, 6}},
        {"!AIVDO,2,1,3,A,55?M,0", {1, 2, 3, 5, 6}},
        {"!AIABM,1,1,0,123456789,1,6,D0C,2", {1, 2, 8}},
        {"!AIBBM,1,1,0,1,8,D0C,0", {1, 2, 7}},
        {"!AIMEB,1,1,0,1,123456789,,,,,,8,D0C,0", {1, 2, 13}},
        {"!AIABB,01,01,1,123456789,1,,0,D0C,0", {1, 2, 8, 9}},
        {"!AIASM,02,01,1,123456789,1,,0,D0C,0", {1, 2, 3, 8, 9}},
        {"!RATTD,01,01,1,ABC,0", {1, 2, 4, 5}},
        {"$AIABK,123456789,A,6,1,0", {1, 3, 4, 5}},
        {"$GPRTE,1,1,c,0,W1", {1, 2, 3, 5}},
        {"$GPTXT,01,01,02,ANTENNA OK", {1, 2}},
        {"$IITUT,EI,01,01,1,A,414243", {2, 3, 5}},
        {"$IIVER,1,1,AI,VEN,ID123,SN1,MODEL,1.0,2.0,", {1, 2}},
        {"$CRNRX,001,001,00,IE69,1,135600,27,06,2001,241,3,A,x", {1, 2, 3, 4, 5, 6, 7, 8, 9, 12}},
        {"$CRNRM,2,1,00001E1F,0000001F,R", {1, 2, 3, 4, 5}},
        {"$IIACK,001", {}},
        {"$IIALR,123456.00,001,A,V,TEXT", {3, 4}},
        {"$IIHBT,60,A,1", {}},
        {"$IIACN,,ABC,10001,1,A,C", {2, 3, 5, 6}},
        {"$IIARC,,,3008,1,A", {3, 5}},
        {"$IIALC,01,01,00,1,,3008,1,2", {1, 2, 3, 4, 6, 8}},
        {"$IIALF,1,1,0,123456.00,B,W,A,,3008,1,1,0,HIGH TEMP", {1, 2, 3, 5, 6, 7, 9, 11, 12, 13}},
        {"$IINSR,P,A,P,A,P,A,P,A,P,A,W,P,A", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"$IIRRT,M,ROUTE1,1.0,ID1,A,A", {1}},
    };
    for (const PresenceRow& row : rows) {
        SCOPED_TRACE(row.good);
        // A sentence refused from the start would make every check for a refusal below pass for
        // the wrong reason. ASSERT ends the test at such a row, and the rows after it are not run.
        ASSERT_TRUE(test::Check(row.good).accepted);
        const std::vector<std::string> parts = Split(row.good);
        // Starts at 1 because part 0 is the address, which is not a data field.
        for (std::size_t n = 1; n < parts.size(); ++n) {
            std::vector<std::string> emptied = parts;
            // The commas stay, so the number of fields is unchanged and only the missing value can
            // cause a refusal. In the VDM row field 3 is already empty; the sentence stays as it
            // was and must pass, so such a field can never be listed.
            emptied[n].clear();
            const bool needed = row.needed.count(static_cast<int>(n)) != 0;
            // In the DBT row, emptying field 1 gives "$SDDBT,,f,11.0,M,6.0,F", which must pass,
            // while emptying field 2 gives "$SDDBT,36.3,,11.0,M,6.0,F", which must be refused.
            EXPECT_EQ(test::Check(Join(emptied)).accepted, !needed) << "field " << n << " emptied";
        }
        std::vector<std::string> shorter = parts;
        // This removes the field with its comma, unlike the emptying above. The VER row ends in an
        // empty tenth field, so dropping it takes away only the final comma, and the sentence must
        // still be refused: empty fields count towards the minimum. A row with more fields than
        // the minimum would fail here.
        shorter.pop_back();
        EXPECT_FALSE(test::Check(Join(shorter)).accepted) << "last field dropped";
    }
}

// Letter fields: put every printable character in turn into field n of a good sentence; the
// sentence passes exactly for the listed letters.
TEST(FieldPresence, LetterFieldsTakeExactlyTheirLetters)
{
    struct LetterRow {
        const char* good;
        // Counted from 1 after the address, as in PresenceRow.
        int field;
        // The complete set, not a sample: a letter missing here is expected to be refused. Case
        // matters, so "cw" for RTE means that 'C' and 'W' must fail.
        std::string letters;
    } rows[] = {
        {"$VMVBW,12.3,0.1,A,12.1,0.2,A,0.1,A,0.1,A", 3, "AV"},
        {"$VMVBW,12.3,0.1,A,12.1,0.2,A,0.1,A,0.1,A", 6, "AV"},
        {"$VMVBW,12.3,0.1,A,12.1,0.2,A,0.1,A,0.1,A", 8, "AV"},
        {"$VMVBW,12.3,0.1,A,12.1,0.2,A,0.1,A,0.1,A", 10, "AV"},
        {"$GPDTM,W84,,0.1,N,0.0,E,0.0,W84", 4, "NS"},
        {"$GPDTM,W84,,0.1,N,0.2,E,0.0,W84", 6, "EW"},
        {"$GPDTM,W84,,0.1,N,0.2,E,0.0,W84", 2, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", 3, "NS"},
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", 5, "EW"},
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", 6, "012345678"},
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", 10, "M"},
        {"$GNGNS,122310.2,3722.4256,N,12258.8562,W,AA,15,0.9,1005.5,6.5,,,V", 3, "NS"},
        {"$GNGNS,122310.2,3722.4256,N,12258.8562,W,AA,15,0.9,1005.5,6.5,,,V", 6, "ADEFMNPRS"},
        {"$GNGNS,122310.2,3722.4256,N,12258.8562,W,AA,15,0.9,1005.5,6.5,,,V", 13, "SCUV"},
        {"$GPGLL,4916.45,N,12311.12,W,225444,A,A", 2, "NS"},
        {"$GPGLL,4916.45,N,12311.12,W,225444,A,A", 7, "ADEMSN"},
        {"$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E,A,S", 2, "AV"},
        {"$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E,A,S", 4, "NS"},
        {"$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E,A,S", 11, "EW"},
        {"$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E,A,S", 12, "ADEFMNPRS"},
        {"$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E,A,S", 13, "SCUV"},
        {"$IIRSA,10.5,A,2.0,A", 2, "AV"},
        {"$HCTHS,123.4,A", 2, "AEMSV"},
        {"$WIMWV,214.8,R,0.1,K,A", 4, "KMN"},
        {"$IITRC,1,50.0,P,10.0,D,45.0,B,R", 3, "PRV"},
        {"$IITRC,1,50.0,P,10.0,D,45.0,B,R", 5, "PDV"},
        {"$IITRC,1,50.0,P,10.0,D,45.0,B,R", 7, "BPSCEW"},
        {"$IITRC,1,50.0,P,10.0,D,45.0,B,R", 8, "RC"},
        {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A", 9, "ADEMPSN"},
        {"$IIXDR,,,,AIR", 1, "ABCDFGHILNPRSTUV"},
        {"$IIXDR,,21.5,C,AIR", 3, "CDKMHSNPlRVA"},
        {"$RAOSD,35.1,A,36.0,P,10.2,P,15.3,0.1,N", 2, "AV"},
        {"$RAOSD,35.1,A,36.0,P,10.2,P,15.3,0.1,N", 4, "BMWRP"},
        {"$RAOSD,35.1,A,36.0,P,10.2,P,15.3,0.1,N", 9, "KNS"},
        {"$RARSD,0.5,45.0,,,,,,,1.2,180.0,6.0,N,H", 12, "KNS"},
        {"$RARSD,0.5,45.0,,,,,,,1.2,180.0,6.0,N,H", 13, "CHN"},
        {"$RATTM,01,2.5,45.0,T,10.0,90.0,T,0.5,-5.0,N,TGT1,T,,123456.00,A", 4, "RT"},
        {"$RATTM,01,2.5,45.0,T,10.0,90.0,T,0.5,-5.0,N,TGT1,T,,123456.00,A", 10, "KNS"},
        {"$RATTM,01,2.5,45.0,T,10.0,90.0,T,0.5,-5.0,N,TGT1,T,,123456.00,A", 12, "LQT"},
        {"$RATTM,01,2.5,45.0,T,10.0,90.0,T,0.5,-5.0,N,TGT1,T,,123456.00,A", 13, "R"},
        {"$RATTM,01,2.5,45.0,T,10.0,90.0,T,0.5,-5.0,N,TGT1,T,,123456.00,A", 15, "AMR"},
        {"$GPWPL,4917.16,N,12310.64,W,003", 2, "NS"},
        {"$GPWPL,4917.16,N,12310.64,W,003", 4, "EW"},
        {"!AIVDM,1,1,,A,15RTgt0PAso,0", 4, "AB"},
        {"$AIABK,123456789,A,7,1,0", 2, "AB"},
        {"!AIVDM,1,1,,A,15RTgt0PAso,0", 6, "012345"},
        {"!AIABM,2,1,0,123456789,1,6,D0C,2", 3, "0123"},
        {"$GPRTE,1,1,c,0,W1", 3, "cw"},
        {"$CRNRX,001,001,00,IE69,1,135600,27,06,2001,241,3,A,x", 12, "AV"},
        {"$CRNRM,2,1,00001E1F,0000001F,R", 5, "RC"},
        {"$IIALR,123456.00,001,A,V,TEXT", 3, "AV"},
        {"$IIALR,123456.00,001,A,V,TEXT", 4, "AV"},
        {"$IIHBT,60,A,1", 2, "AV"},
        {"$IIACN,,ABC,10001,1,A,C", 5, "AQOS"},
        {"$IIALF,1,1,0,123456.00,B,W,A,,3008,1,1,0,HIGH TEMP", 5, "ABC"},
        {"$IIALF,1,1,0,123456.00,B,W,A,,3008,1,1,0,HIGH TEMP", 6, "EAWC"},
        {"$IIALF,1,1,0,123456.00,B,W,A,,3008,1,1,0,HIGH TEMP", 7, "VSAOUN"},
        {"$IINSR,P,A,P,A,P,A,P,A,P,A,W,P,A", 1, "PFDN"},
        {"$IINSR,P,A,P,A,P,A,P,A,P,A,W,P,A", 2, "AVN"},
        {"$IINSR,P,A,P,A,P,A,P,A,P,A,W,P,A", 11, "WEMN"},
        {"$IIRRT,M,ROUTE1,1.0,,A,A", 1, "MAQ"},
        {"$IIRRT,M,ROUTE1,1.0,,A,A", 5, "AE"},
        {"$IIRRT,M,ROUTE1,1.0,,A,A", 6, "AVPN"},
    };
    std::string printable;
    // Runs from the space to '}', since the end value 0x7E, '~', is left out. The space is tried
    // as well and appears in no row's letters, so a field holding just a space must be refused.
    for (char c = 0x20; c < 0x7E; ++c) {
        // These characters have a meaning of their own in sentence text. A comma, for instance,
        // would split the field in two and shift those after it, so the result would say nothing
        // about the letter. That leaves 88 characters for each row.
        if (c != ',' && c != '*' && c != '$' && c != '!' && c != '\\' && c != '^') printable += c;
    }
    for (const LetterRow& row : rows) {
        SCOPED_TRACE(std::string(row.good) + " field " + std::to_string(row.field));
        const std::vector<std::string> parts = Split(row.good);
        for (char c : printable) {
            // A fresh copy for each character keeps all other fields at their good values.
            std::vector<std::string> changed = parts;
            // The whole field is replaced, whatever its length, so only values of one character
            // are tried here. Longer values in a letter field are not covered by this test.
            changed[static_cast<std::size_t>(row.field)] = std::string(1, c);
            const bool listed = row.letters.find(c) != std::string::npos;
            // For field 2 of the RSA row, 'A' and 'V' must pass and the other 86 characters must
            // be refused. EXPECT carries on after a mismatch, so one run shows every wrong letter
            // of every row.
            EXPECT_EQ(test::Check(Join(changed)).accepted, listed) << "letter '" << c << "'";
        }
    }
}

}  // namespace
}  // namespace korvan::sentences
