// Field checks of navigation, sensor, steering and target sentences, through the sentence check.

#include "sentences/validation/test/ValidationTestSupport.h"

#include <gtest/gtest.h>

namespace korvan::sentences {
namespace {

using test::Case;
using test::ExpectCases;

// A unit letter may stand without its value, as in DBT ",f", but a value without its unit is
// refused. Status fields decide whether a value may be empty: THS, ROT and RSA need the value
// under A, while V excuses it. THS also passes with both fields empty, whereas ROT with an empty
// status is refused even when the rate 1.0 is there.
TEST(NavigationChecks, DepthTemperatureHeading)
{
    // Rows are read by position: case name, sentence, expected acceptance. The sentences carry no
    // checksum part, so a changed field needs no recomputed value. The field count is a lower
    // limit for HDT: "123.4,T,extra" passes, while "123.4" alone does not. Headings run up to but
    // not including 360, hence the pair 359.9 and 360.0.
    const Case cases[] = {
        {"DBT", "$SDDBT,36.3,f,11.0,M,6.0,F", true},
        {"DBT unit without value", "$SDDBT,,f,,M,,F", true},
        {"DBT value without unit", "$SDDBT,36.3,,11.0,M,6.0,F", false},
        {"DBT wrong unit", "$SDDBT,36.3,f,11.0,F,6.0,F", false},
        {"DBT five fields", "$SDDBT,36.3,f,11.0,M,6.0", false},
        {"DPT", "$SDDPT,12.5,-0.5,100", true},
        {"DPT too short", "$SDDPT,12.5,-0.5", false},
        {"DPT letters", "$SDDPT,1a,,", false},
        {"HDT at 360", "$HEHDT,360.0,T", false},
        {"HDT just below", "$HEHDT,359.9,T", true},
        {"HDT empty", "$HEHDT,,T", true},
        {"HDT unit missing", "$HEHDT,123.4,", false},
        {"HDT negative", "$HEHDT,-1.0,T", false},
        {"HDT more fields than listed", "$HEHDT,123.4,T,extra", true},
        {"HDT one field", "$HEHDT,123.4", false},
        {"MTW", "$YXMTW,-1.5,C", true},
        {"MTW unit missing", "$YXMTW,15.5,", false},
        {"MWV", "$WIMWV,214.8,R,0.1,K,A", true},
        {"MWV invalid and empty", "$WIMWV,,,,,V", true},
        {"MWV bad reference", "$WIMWV,214.8,X,0.1,K,A", false},
        {"MWV status missing", "$WIMWV,214.8,R,0.1,K,", false},
        {"MWV negative speed", "$WIMWV,214.8,R,-0.1,K,A", false},
        {"THS", "$HCTHS,123.4,A", true},
        {"THS mode missing", "$HCTHS,123.4,", false},
        {"THS invalid without heading", "$HCTHS,,V", true},
        {"THS autonomous without heading", "$HCTHS,,A", false},
        {"THS both empty", "$HCTHS,,", true},
        {"ROT", "$HEROT,-0.05,A", true},
        {"ROT valid without rate", "$HEROT,,A", false},
        {"ROT invalid without rate", "$HEROT,,V", true},
        {"ROT status missing", "$HEROT,1.0,", false},
        {"RSA", "$IIRSA,10.5,A,,V", true},
        {"RSA valid starboard without angle", "$IIRSA,,A,,V", false},
        {"RSA valid port without angle", "$IIRSA,1.0,A,,A", false},
    };
    ExpectCases(cases);
}

// The datum code 999 makes the offsets and the altitude compulsory, while under W84 they may stay
// empty. An offset that is given needs its hemisphere whatever the datum, so 0.1 followed by an
// empty field is refused.
TEST(NavigationChecks, Datum)
{
    // Empty codes pass, so the all-empty row is accepted, but a code that is present must have its
    // full form: W8 and w84 both fail. The row without altitude keeps both offsets filled, so that
    // the altitude alone decides it. The last row ends after the altitude and lacks the eighth
    // field, the reference datum.
    const Case cases[] = {
        {"DTM", "$GPDTM,W84,,0.0,N,0.0,E,0.0,W84", true},
        {"DTM all empty", "$GPDTM,,,,,,,,", true},
        {"DTM user defined", "$GPDTM,999,A,0.1,N,0.2,W,-1.5,W84", true},
        {"DTM user defined without offsets", "$GPDTM,999,,,,,,,W84", false},
        {"DTM user defined without altitude", "$GPDTM,999,,0.1,N,0.2,W,,W84", false},
        {"DTM offset without hemisphere", "$GPDTM,W84,,0.1,,0.0,E,0.0,W84", false},
        {"DTM short datum", "$GPDTM,W8,,,,,,,W84", false},
        {"DTM lower-case datum", "$GPDTM,w84,,,,,,,W84", false},
        {"DTM short reference", "$GPDTM,W84,,,,,,,W8", false},
        {"DTM subdivision of two", "$GPDTM,W84,AB,,,,,,W84", false},
        {"DTM seven fields", "$GPDTM,W84,,,,,,", false},
    };
    ExpectCases(cases);
}

// Whether a position may be missing depends on the fix: GGA quality 0, GLL status V with mode N,
// and RMC status V with mode N accept empty coordinates, while a reported fix does not. Zero
// coordinates are real values, which the equator rows of GGA and WPL guard against being taken for
// empty ones.
TEST(NavigationChecks, Positions)
{
    // Coordinates are degrees followed by two digits of minutes: 4807.038 is 48 degrees and 7.038
    // minutes, so 4760.000 fails on its minutes and 9000.000 on its degrees. Width and value are
    // separate limits: 012 satellites and station 00001 are refused although 12 and 1 are in
    // range. Dates are checked by day and month apart, not against the calendar, so 310294 passes
    // while 320294 and 011394 fail.
    const Case cases[] = {
        {"GGA", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", true},
        {"GGA fix without latitude", "$GPGGA,123519,,,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", false},
        {"GGA no fix, no position", "$GPGGA,123519,,,,,0,00,,,,,,,", true},
        {"GGA differential age with quality 1", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,2.5,0031", false},
        {"GGA differential age with quality 2", "$GPGGA,123519,4807.038,N,01131.000,E,2,08,0.9,545.4,M,46.9,M,2.5,0031", true},
        {"GGA on the equator at the prime meridian", "$GPGGA,000000,0000.000,N,00000.000,E,1,08,0.9,0,M,0,M,,", true},
        {"GGA 13 satellites", "$GPGGA,123519,4807.038,N,01131.000,E,1,13,0.9,545.4,M,46.9,M,,", false},
        {"GGA satellites of three digits", "$GPGGA,123519,4807.038,N,01131.000,E,1,012,0.9,545.4,M,46.9,M,,", false},
        {"GGA station 1024", "$GPGGA,123519,4807.038,N,01131.000,E,2,08,0.9,545.4,M,46.9,M,1,1024", false},
        {"GGA latitude 90", "$GPGGA,123519,9000.000,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", false},
        {"GGA minutes 60", "$GPGGA,123519,4760.000,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", false},
        {"GGA short latitude", "$GPGGA,123519,480,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", false},
        {"GGA longitude 180", "$GPGGA,123519,4807.038,N,18000.000,E,1,08,0.9,545.4,M,46.9,M,,", false},
        {"GGA hemisphere missing", "$GPGGA,123519,4807.038,,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", false},
        {"GGA hour 24", "$GPGGA,243519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", false},
        {"GGA second 60", "$GPGGA,123560,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", false},
        {"GGA quality 9", "$GPGGA,123519,4807.038,N,01131.000,E,9,08,0.9,545.4,M,46.9,M,,", false},
        {"GGA no satellites", "$GPGGA,123519,4807.038,N,01131.000,E,1,0,0.9,545.4,M,46.9,M,,", true},
        {"GGA station 0", "$GPGGA,123519,4807.038,N,01131.000,E,2,08,0.9,545.4,M,46.9,M,1,0", true},
        {"GGA quality missing", "$GPGGA,123519,4807.038,N,01131.000,E,,08,0.9,545.4,M,46.9,M,,", false},
        {"GGA station of five characters", "$GPGGA,123519,4807.038,N,01131.000,E,2,08,0.9,545.4,M,46.9,M,1,00001", false},
        {"GGA 13 fields", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,", false},
        {"GLL", "$GPGLL,4916.45,N,12311.12,W,225444,A,A", true},
        {"GLL not valid without position", "$GPGLL,,,,,225444,V,N", true},
        {"GLL autonomous without position", "$GPGLL,,,,,225444,A,A", false},
        {"GLL six fields", "$GPGLL,4916.45,N,12311.12,W,225444,A", false},
        {"GLL bad status", "$GPGLL,4916.45,N,12311.12,W,225444,X,A", false},
        {"RMC", "$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E,A,S", true},
        {"RMC twelve fields", "$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E,A", false},
        {"RMC 31 February", "$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,310294,020.3,E,A,S", true},
        {"RMC day 32", "$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,320294,020.3,E,A,S", false},
        {"RMC month 13", "$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,011394,020.3,E,A,S", false},
        {"RMC not valid", "$GPRMC,225446,V,,,,,,,191194,,,N,V", true},
        {"RMC autonomous without position", "$GPRMC,225446,A,,,,,,,191194,,,A,S", false},
        {"RMC course 360", "$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,360.0,191194,020.3,E,A,S", false},
        {"RMC variation without side", "$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,,A,S", false},
        {"WPL", "$GPWPL,4917.16,N,12310.64,W,003", true},
        {"WPL on the equator", "$GPWPL,0000.00,N,00000.00,E,EQ", true},
        {"WPL without identifier", "$GPWPL,4917.16,N,12310.64,W,", false},
        {"WPL without latitude", "$GPWPL,,N,12310.64,W,003", false},
    };
    ExpectCases(cases);
}

// The talker changes what a GNS sentence must hold. Under GP a supplement with just the time and a
// satellite count is accepted, even with mode and navigational status empty; the same fields under
// GN are refused. A supplement still needs both its time and its count.
TEST(NavigationChecks, GnssSatelliteSystems)
{
    // The mode field has one letter per satellite system. NN means no fix and allows an empty
    // position, but in AN one system has a fix, so the position is required. With the same age 2.0
    // and station 0031, DA is accepted and DD refused. The count 15 is valid here although GGA
    // stops at 12; 015 fails for its three digits.
    const Case cases[] = {
        {"GNS combined", "$GNGNS,122310.2,3722.425671,N,12258.856215,W,AA,15,0.9,1005.543,6.5,,,V", true},
        {"GNS per-system supplement", "$GPGNS,122310.2,,,,,,07,,,,,,", true},
        {"GNS the same under GN", "$GNGNS,122310.2,,,,,,07,,,,,,", false},
        {"GNS supplement without time", "$GPGNS,,,,,,,07,,,,,,", false},
        {"GNS supplement without counts", "$GPGNS,122310.2,,,,,,,,,,,,", false},
        {"GNS differential with one D", "$GNGNS,122310.2,3722.4256,N,12258.8562,W,DA,15,0.9,1005.5,6.5,2.0,0031,S", true},
        {"GNS differential with two D", "$GNGNS,122310.2,3722.4256,N,12258.8562,W,DD,15,0.9,1005.5,6.5,2.0,0031,S", false},
        {"GNS no fix without position", "$GNGNS,122310.2,,,,,NN,00,,,,,,V", true},
        {"GNS fix without position", "$GNGNS,122310.2,,,,,AN,05,,,,,,V", false},
        {"GNS bad mode letter", "$GNGNS,122310.2,3722.425671,N,12258.856215,W,AX,15,0.9,1005.543,6.5,,,V", false},
        {"GNS without navigational status", "$GNGNS,122310.2,3722.425671,N,12258.856215,W,AA,15,0.9,1005.543,6.5,,,", false},
        {"GNS satellites of three digits", "$GNGNS,122310.2,3722.4256,N,12258.8562,W,AA,015,0.9,1005.5,6.5,,,V", false},
        {"GNS 100 satellites", "$GNGNS,122310.2,3722.425671,N,12258.856215,W,AA,100,0.9,1005.543,6.5,,,V", false},
    };
    ExpectCases(cases);
}

// As with the depth sentences, VHW accepts the letters T and M beside empty headings but refuses
// 45.0 without its T. The mode of VTG is a required ninth field, so the older layout of eight
// fields is refused.
TEST(NavigationChecks, SpeedAndCourse)
{
    // The OSD row without units leaves the drift empty too, so it is the vessel speed 10.2 that
    // calls for the unit. With all nine fields empty nothing calls for it, and the sentence
    // passes.
    const Case cases[] = {
        {"VBW", "$VMVBW,12.3,0.1,A,12.1,0.2,A,0.1,A,0.1,A", true},
        {"VBW status missing", "$VMVBW,12.3,0.1,,12.1,0.2,A,0.1,A,0.1,A", false},
        {"VDR", "$IIVDR,10.1,T,12.3,M,1.2,N", true},
        {"VDR wrong unit", "$IIVDR,10.1,M,12.3,M,1.2,N", false},
        {"VHW", "$VWVHW,,T,,M,12.0,N,22.2,K", true},
        {"VHW heading without unit", "$VWVHW,45.0,,,M,12.0,N,22.2,K", false},
        {"VTG", "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A", true},
        {"VTG without mode", "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K", false},
        {"VTG bad mode", "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,X", false},
        {"VTG negative speed", "$GPVTG,054.7,T,034.4,M,-005.5,N,010.2,K,A", false},
        {"OSD", "$RAOSD,35.1,A,36.0,P,10.2,P,15.3,0.1,N", true},
        {"OSD speed without units", "$RAOSD,35.1,A,36.0,P,10.2,P,15.3,,", false},
        {"OSD empty", "$RAOSD,,,,,,,,,", true},
        {"OSD bad course reference", "$RAOSD,35.1,A,36.0,X,10.2,P,15.3,0.1,N", false},
    };
    ExpectCases(cases);
}

// TRC needs eight fields and TRD six, so the same six values are refused under one formatter and
// accepted under the other. The mode letter after each value selects its range: P includes both
// limits, -100 and 100, while D excludes -360.
TEST(NavigationChecks, Thrusters)
{
    // Rotation and pitch are tested in separate rows, because 100.1 must be refused in either
    // place under its own mode. Mode V lifts the range check, so 500 and 999 pass, and the azimuth
    // may then be empty. An empty mode is not treated like V: it is refused.
    const Case cases[] = {
        {"TRC", "$IITRC,1,50.0,P,10.0,D,45.0,B,R", true},
        {"TRC six fields", "$IITRC,1,50.0,P,10.0,D,45.0", false},
        {"TRC bad location", "$IITRC,1,50.0,P,10.0,D,45.0,X,R", false},
        {"TRD six fields", "$IITRD,1,50.0,P,10.0,D,45.0", true},
        {"TRD percent at the limits", "$IITRD,1,-100,P,100,P,0.0", true},
        {"TRD percent above 100", "$IITRD,1,100.1,P,0,P,0.0", false},
        {"TRD pitch percent above 100", "$IITRD,1,0,P,100.1,P,0.0", false},
        {"TRD degrees at -360", "$IITRD,1,10,R,-360,D,0", false},
        {"TRD degrees just inside", "$IITRD,1,10,R,-359.9,D,0", true},
        {"TRD invalid mode takes any value", "$IITRD,1,500,V,999,V,", true},
        {"TRD mode missing", "$IITRD,1,50,,0,P,0", false},
        {"TRD thruster of two digits", "$IITRD,12,50,P,0,P,0", false},
    };
    ExpectCases(cases);
}

// XDR consists of groups of four fields: type, data, unit and name. The type chooses the permitted
// units, and a good first group does not cover a bad second one. Five fields leave an incomplete
// group and are refused.
TEST(NavigationChecks, Transducers)
{
    // The single space in the G and S rows is the unit itself, so it must survive any reformatting
    // of these strings. Without a type, a unit passes if it is a listed one: V does, X does not.
    // Unit letters depend on case, which the lower-case l of the flow rate pins down.
    const Case cases[] = {
        {"XDR temperature", "$IIXDR,C,21.5,C,AIR", true},
        {"XDR temperature in kelvin", "$IIXDR,C,21.5,K,AIR", false},
        {"XDR generic with a space unit", "$IIXDR,G,1.0, ,X", true},
        {"XDR generic with a unit", "$IIXDR,G,1.0,V,X", false},
        {"XDR five fields", "$IIXDR,C,21.5,C,AIR,P", false},
        {"XDR switch", "$IIXDR,S,1, ,VALVE", true},
        {"XDR switch of 2", "$IIXDR,S,2, ,VALVE", false},
        {"XDR without type, listed unit", "$IIXDR,,1.0,V,X", true},
        {"XDR without type, unlisted unit", "$IIXDR,,1.0,X,X", false},
        {"XDR two groups", "$IIXDR,C,21.5,C,AIR,P,1.013,P,BARO", true},
        {"XDR second group wrong unit", "$IIXDR,C,21.5,C,AIR,P,1.013,B,BARO", false},
        {"XDR flow rate in lower-case l", "$IIXDR,R,1.0,l,FLOW", true},
        {"XDR unknown type", "$IIXDR,Q,1.0,C,X", false},
        {"XDR data not a number", "$IIXDR,C,warm,C,AIR", false},
    };
    ExpectCases(cases);
}

// Day, month and year go together: all three may be empty, but a day and month without the year
// are refused. The time is required even when the date is complete.
TEST(NavigationChecks, DateAndTime)
{
    // The zone hours include both -13 and 13, and the minus sign does not count towards the two
    // digits, so -13 passes while 1 fails. Zone minutes stop below 60. The row for the first of
    // January holds the lowest day and month, 01 and 01.
    const Case cases[] = {
        {"ZDA", "$GPZDA,201530.00,04,07,2002,00,00", true},
        {"ZDA year missing", "$GPZDA,201530.00,04,07,,00,00", false},
        {"ZDA no date", "$GPZDA,201530.00,,,,00,00", true},
        {"ZDA no time", "$GPZDA,,04,07,2002,00,00", false},
        {"ZDA zone -13", "$GPZDA,201530.00,04,07,2002,-13,00", true},
        {"ZDA zone -14", "$GPZDA,201530.00,04,07,2002,-14,00", false},
        {"ZDA zone 14", "$GPZDA,201530.00,04,07,2002,14,00", false},
        {"ZDA zone 13", "$GPZDA,201530.00,04,07,2002,13,00", true},
        {"ZDA zone of one digit", "$GPZDA,201530.00,04,07,2002,1,00", false},
        {"ZDA zone minutes 60", "$GPZDA,201530.00,04,07,2002,01,60", false},
        {"ZDA day of one digit", "$GPZDA,201530.00,4,07,2002,00,00", false},
        {"ZDA first of January", "$GPZDA,201530.00,01,01,2002,00,00", true},
        {"ZDA five fields", "$GPZDA,201530.00,04,07,2002,00", false},
    };
    ExpectCases(cases);
}

// Range and bearing form pairs in RSD and TTM, and one without the other is refused. A range also
// needs the units field. TLB repeats pairs of target number and label, so three fields leave a
// number without its label.
TEST(NavigationChecks, RadarTargets)
{
    // Positions count in the long runs of commas: in RSD the cursor range and bearing are fields 9
    // and 10, the units 12 and the rotation 13. The TTM target number may have one digit or two,
    // but not four. A negative time such as -5.0 is valid, and the time of the data may be empty,
    // but the fifteenth field must be present.
    const Case cases[] = {
        {"RSD", "$RARSD,0.5,45.0,,,,,,,1.2,180.0,6.0,N,H", true},
        {"RSD range without bearing", "$RARSD,0.5,,,,,,,,1.2,180.0,6.0,N,H", false},
        {"RSD cursor bearing without range", "$RARSD,,,,,,,,,,180.0,6.0,N,H", false},
        {"RSD range without units", "$RARSD,0.5,45.0,,,,,,,,,,,H", false},
        {"RSD bad rotation", "$RARSD,,,,,,,,,,,,,X", false},
        {"TLB", "$RATLB,1,SHIP,2,BUOY", true},
        {"TLB three fields", "$RATLB,1,SHIP,2", false},
        {"TLB number not digits", "$RATLB,x,LABEL", false},
        {"TLB number missing", "$RATLB,,LABEL", false},
        {"TTM", "$RATTM,01,2.5,45.0,T,10.0,90.0,T,0.5,-5.0,N,TGT1,T,,123456.00,A", true},
        {"TTM number of four digits", "$RATTM,1234,2.5,45.0,T,10.0,90.0,T,0.5,-5.0,N,TGT1,T,,,A", false},
        {"TTM distance without bearing", "$RATTM,01,2.5,,T,10.0,90.0,T,0.5,-5.0,N,TGT1,T,,,A", false},
        {"TTM bad status", "$RATTM,01,2.5,45.0,T,10.0,90.0,T,0.5,-5.0,N,TGT1,X,,,A", false},
        {"TTM fourteen fields", "$RATTM,01,2.5,45.0,T,10.0,90.0,T,0.5,-5.0,N,TGT1,T,,", false},
        {"TTM units missing", "$RATTM,01,2.5,45.0,T,10.0,90.0,T,0.5,-5.0,,TGT1,T,,,A", false},
        {"TTM number of one digit", "$RATTM,1,2.5,45.0,T,10.0,90.0,T,0.5,-5.0,N,TGT1,T,,,A", true},
        {"TTM reference target", "$RATTM,01,2.5,45.0,T,10.0,90.0,T,0.5,-5.0,N,TGT1,T,R,,M", true},
    };
    ExpectCases(cases);
}

// The index is required, while the time and the data words may be empty. A data word that is
// present needs four characters, with letters in upper case.
TEST(NavigationChecks, GeneratorTexts)
{
    // The lower-case row has three good words before abcd, so it passes only if the check goes
    // beyond the first words. With an empty time and one empty word, "0001,," is the shortest
    // accepted form here; "0001" alone has too few fields.
    const Case cases[] = {
        {"GEN", "$IIGEN,0001,123456.00,ABCD,0F0F", true},
        {"GEN empty data words", "$IIGEN,0001,,", true},
        {"GEN index missing", "$IIGEN,,123456,ABCD", false},
        {"GEN short data word", "$IIGEN,0001,,ABC", false},
        {"GEN late data word in lower case", "$IIGEN,0001,,ABCD,ABCD,ABCD,abcd", false},
        {"GEN one field", "$IIGEN,0001", false},
    };
    ExpectCases(cases);
}

}  // namespace
}  // namespace korvan::sentences
