// Sentences to own-ship values: the position, heading, course, speed, depth, wind and
// environment families.

#include <cmath>
#include <cstdint>
#include <functional>

#include "outside/chartengine/geo/Units.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/decoder/test/DecoderFixture.h"
#include "sentences/ins/InsSentences.h"

namespace korvan::sentences::test {
namespace {

// S and P return references to the live globals, so a check that runs after the feed sees what the
// decoder has just written. P counts from 0 while Configure counts slots from 1: position slot 1
// fills P(0) and slot 2 fills P(1).
const OwnShipSensorState& S() { return OwnShipSensors; }
const PositionSensor& P(int n) { return PositionSensors[n]; }
// Positions are not stored in degrees, so the checks convert them first. South and west come out
// negative, as the cases with S and W show.
double LatOf(int n) { return ce::geo::nrm2deg(P(n).position.lat); }
double LonOf(int n) { return ce::geo::nrm2deg(P(n).position.lon); }

// One row of a table test. The rows are brace-initialised, so the members are filled in this
// order, and moving one breaks every table below. An empty setup is allowed, but check is called
// without a test, and an empty std::function there would throw.
struct Case {
    const char* name;
    std::function<void()> setup;
    // Fed one after the other without a reset in between, so a later sentence meets the state an
    // earlier one left. The VBW case that stores a 0.00 after a 0.10 depends on this.
    std::vector<std::string> sentences;  // without "*hh", fed on channel 0
    std::function<void()> check;
};

// Runs the rows in one test body, where SetUp has run just once. The reset therefore has to come
// before each row, and before its setup, or it would wipe the slots that the setup configures.
void RunCases(const std::vector<Case>& cases, std::function<void()> reset) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        if (c.setup) c.setup();
        // Queue -1 is also what Configure stores by default. Channel 0 is fixed here, so a row
        // that wants its sentence ignored by channel configures the slot on another one, as the
        // MWV row does with channel 3.
        for (const std::string& s : c.sentences) DecodeSentences(0, -1, WithNmeaChecksum(s));
        c.check();
    }
}

class OwnShipSentences : public DecoderFixture {};

// Position sentences are fed to slots 1 and 2, course and speed to slot 3. Refusals are mostly
// proved by values left at their start: quality 0 and a time-out of -1. A new refusal row needs a
// setup that would accept the sentence but for the one fault under test.
TEST_F(OwnShipSentences, PositionFamily) {
    const std::vector<Case> cases = {
        {"GGA stores position, quality, satellites and hdop; sets the time-out", [] { Configure(1, 0, kKindGGA); },
         {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"},
         [] {
             // 4807.038 is degrees and minutes run together: 48 degrees and 7.038 minutes, and
             // 7.038 / 60 = 0.1173. In the same way 01131.000 is 11 degrees 31 minutes, or
             // 11.516667.
             EXPECT_NEAR(LatOf(0), 48.1173, 1e-4);
             EXPECT_NEAR(LonOf(0), 11.516667, 1e-4);
             EXPECT_EQ(P(0).quality, 1);
             EXPECT_EQ(P(0).satellites, 8);
             EXPECT_DOUBLE_EQ(P(0).hdop, 0.9);
             EXPECT_EQ(P(0).talker, kTalkerGP);
             // ResetAll sets every time-out to -1, so a 10 here can only come from the accepted
             // fix.
             EXPECT_EQ(core::SensorTimeouts[kTimeoutPosition1], 10);
             // The time of the fix is kept as a fraction of a day: 12:35:19 is 12.58861 hours, and
             // divided by 24 that gives about 0.524525.
             EXPECT_NEAR(S().lastFixTime, (12 + 35 / 60.0 + 19 / 3600.0) / 24.0, 1e-9);
             // The text is the latitude and longitude fields as they were sent, with commas and
             // leading zeros, and not a reformatted position.
             EXPECT_EQ(primaryPositionText, "4807.038,N,01131.000,E");
         }},
        {"a GGA of position 1 on the interference monitor's port stays position 1's fix",
         [] { Configure(1, 0, kKindGGA); Configure(kSlotGnssMonitor, 0, kKindGnssMonitor); },
         {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"},
         [] { EXPECT_NEAR(LatOf(0), 48.1173, 1e-4); EXPECT_EQ(primaryPositionText, "4807.038,N,01131.000,E"); }},
        {"GGA quality 4 is kept", [] { Configure(1, 0, kKindGGA); },
         {"$GPGGA,000000,0100.000,S,00100.000,W,4,08,0.9,,,,,,"},
         [] { EXPECT_EQ(P(0).quality, 4); EXPECT_LT(LatOf(0), 0); EXPECT_LT(LonOf(0), 0); }},
        {"GGA quality 0 and 6 are ignored", [] { Configure(1, 0, kKindGGA); },
         {"$GPGGA,000000,0100.000,N,00100.000,E,0,08,0.9,,,,,,", "$GPGGA,000000,0100.000,N,00100.000,E,6,08,0.9,,,,,,"},
         [] { EXPECT_EQ(P(0).quality, 0); EXPECT_EQ(core::SensorTimeouts[kTimeoutPosition1], -1); }},
        {"a fix on the equator and the prime meridian at whole minutes is valid",
         [] { Configure(1, 0, kKindGGA); },
         {"$GPGGA,000000,0000.000,N,00000.000,E,1,08,0.9,,,,,,"},
         [] { EXPECT_EQ(P(0).quality, 1); EXPECT_EQ(core::SensorTimeouts[kTimeoutPosition1], 10); }},
        {"missing latitude is refused", [] { Configure(1, 0, kKindGGA); },
         {"$GPGGA,000000,,N,00100.000,E,1,08,0.9,,,,,,"},
         [] { EXPECT_EQ(P(0).quality, 0); EXPECT_EQ(core::SensorTimeouts[kTimeoutPosition1], -1); }},
        {"bad hemisphere letter is refused", [] { Configure(1, 0, kKindGGA); },
         {"$GPGGA,000000,0100.000,X,00100.000,E,1,08,0.9,,,,,,"}, [] { EXPECT_EQ(P(0).quality, 0); }},
        {"86 degrees north is refused, 85 accepted", [] { Configure(1, 0, kKindGLL); },
         {"$GPGLL,8600.000,N,00100.000,E,000000,A,A"},
         [] { EXPECT_EQ(P(0).quality, 0); }},
        {"85 degrees accepted", [] { Configure(1, 0, kKindGLL); },
         {"$GPGLL,8500.000,N,00100.000,E,000000,A,A"}, [] { EXPECT_EQ(P(0).quality, 1); }},
        {"minutes of 60 are malformed", [] { Configure(1, 0, kKindGLL); },
         {"$GPGLL,4860.000,N,00100.000,E,000000,A,A"}, [] { EXPECT_EQ(P(0).quality, 0); }},
        {"beyond 180 degrees east is refused", [] { Configure(1, 0, kKindGLL); },
         {"$GPGLL,4800.000,N,18030.000,E,000000,A,A"}, [] { EXPECT_EQ(P(0).quality, 0); }},
        {"GLL without a mode field and status A gives quality 1; mode D gives 2",
         [] { Configure(1, 0, kKindGLL); Configure(2, 0, kKindGLL); },
         {"$ECGLL,5119.881,N,00125.169,E,164326,A"},
         [] { EXPECT_EQ(P(0).quality, 1); EXPECT_EQ(P(1).quality, 1); }},
        {"GLL with mode E is ignored", [] { Configure(1, 0, kKindGLL); },
         {"$ECGLL,5119.881,N,00125.169,E,164326,A,E"}, [] { EXPECT_EQ(P(0).quality, 0); }},
        {"GNS mode letters", [] { Configure(1, 0, kKindGNS); },
         {"$GNGNS,000000,0100.000,N,00100.000,E,ND,10,0.8,,,,,S"},
         [] { EXPECT_EQ(P(0).quality, 2); EXPECT_EQ(P(0).modeLetter, 'S'); EXPECT_EQ(P(0).satellites, 10); }},
        {"GNS NN gives quality 0 without a time-out", [] { Configure(1, 0, kKindGNS); },
         {"$GNGNS,000000,0100.000,N,00100.000,E,NN,10,0.8,,,,,"},
         [] { EXPECT_EQ(P(0).quality, 0); EXPECT_EQ(core::SensorTimeouts[kTimeoutPosition1], -1); }},
        {"GNS AN gives 1", [] { Configure(1, 0, kKindGNS); },
         {"$GNGNS,000000,0100.000,N,00100.000,E,AN,10,0.8,,,,,"}, [] { EXPECT_EQ(P(0).quality, 1); }},
        {"sensor 1 saying no fix is ignored while sensor 2 is supervised",
         [] { Configure(1, 0, kKindGGA); core::SensorTimeouts[kTimeoutPosition2] = 5; PositionSensors[0].quality = 1; },
         {"$GPGGA,000000,0100.000,N,00100.000,E,0,08,0.9,,,,,,"}, [] { EXPECT_EQ(P(0).quality, 1); }},
        {"RMC gives position, date, course and speed",
         [] { Configure(1, 0, kKindRMC); Configure(3, 0, kKindCogRMC); },
         {"$GPRMC,132820.60,A,4134.49821229,N,09345.03351845,W,3.252,92.308,180320,11.5985,E,D"},
         [] {
             // The quality comes from the last field, mode D, which gives 2; the same letter gives
             // 2 in a GNS sentence.
             EXPECT_EQ(P(0).quality, 2);
             EXPECT_NEAR(LatOf(0), 41.574970, 1e-5);
             // 45.03351845 / 60 = 0.750559, and the W turns 93.750559 negative.
             EXPECT_NEAR(LonOf(0), -93.750559, 1e-5);
             // Course and speed land in the same sensor entry as the position, but under slot 3
             // and a time-out of their own. That is why the setup configures two slots for one
             // sentence.
             EXPECT_FLOAT_EQ(P(0).courseOverGround, 92.308f);
             EXPECT_FLOAT_EQ(P(0).speedOverGround, 3.252f);
             EXPECT_EQ(P(0).courseReference, 'P');
             EXPECT_EQ(S().utcDay, 18);
             EXPECT_EQ(S().utcMonth, 3);
             // The date field 180320 is day, month and two-digit year; 20 is stored as 2020.
             EXPECT_EQ(S().utcYear, 2020);
             EXPECT_EQ(core::SensorTimeouts[kTimeoutCogSog1], 10);
         }},
        {"RMC with status V is ignored but its date is written", [] { Configure(1, 0, kKindRMC); },
         {"$GPRMC,132820,V,4134.498,N,09345.033,W,3.2,92.3,180320,,,A"},
         [] { EXPECT_EQ(P(0).quality, 0); EXPECT_EQ(S().utcDay, 18); }},
        {"RMC with an empty course keeps the old course and stores the speed",
         [] { Configure(1, 0, kKindRMC); Configure(3, 0, kKindCogRMC); PositionSensors[0].courseOverGround = 45.0f; },
         {"$GPRMC,132820,A,4134.498,N,09345.033,W,0.0,,180320,,,A"},
         [] { EXPECT_FLOAT_EQ(P(0).courseOverGround, 45.0f); EXPECT_FLOAT_EQ(P(0).speedOverGround, 0.0f); }},
        {"time fields are clamped", [] { Configure(1, 0, kKindGGA); },
         {"$GPGGA,246060.5,0100.000,N,00100.000,E,1,08,0.9,,,,,,"},
         [] { EXPECT_EQ(S().utcHour, 23); EXPECT_EQ(S().utcMinute, 59); EXPECT_EQ(S().utcSecond, 59); }},
        {"ZDA sets the UTC time and its time-out", [] { Configure(1, 0, kKindGGA); },
         {"$GPZDA,201530.00,04,07,2026,00,00"},
         [] {
             // ZDA brings no position, yet it is taken from the port of a position sensor. That is
             // why the setup configures slot 1 as if for GGA.
             EXPECT_EQ(S().utcHour, 20);
             EXPECT_EQ(S().utcMinute, 15);
             EXPECT_EQ(S().utcSecond, 30);
             EXPECT_EQ(S().utcDay, 4);
             EXPECT_EQ(S().utcYear, 2026);
             // The time has a time-out of its own, apart from that of the position sensor which
             // delivered it.
             EXPECT_EQ(core::SensorTimeouts[kTimeoutTime], 10);
         }},
        {"ZDA from position 2 only while position 1 is lost",
         [] { Configure(2, 0, kKindGGA); core::SensorTimeouts[kTimeoutPosition1] = 3; },
         {"$GPZDA,201530.00,04,07,2026,00,00"}, [] { EXPECT_EQ(S().utcHour, 0); }},
    };
    // ResetAll is a static member, so it converts to the std::function parameter without an
    // object.
    RunCases(cases, ResetAll);
}

// The alert follows the change of datum and not each sentence: the first EUR raises it, the second
// adds nothing, and W84 rectifies it.
TEST_F(OwnShipSentences, DatumAlertFollowsDtm) {
    std::vector<std::pair<char, int>> alerts;  // ('R' raise / 'C' rectify, type)
    // The hooks hold references to the local vector, so sentences may be fed only while this test
    // body runs. TearDown puts fresh hooks in place afterwards.
    auto hook = [&] {
        TestHooks().raiseAlert = [&](int, int type, const std::string&) { alerts.push_back({'R', type}); };
        TestHooks().rectifyAlert = [&](int, int type) { alerts.push_back({'C', type}); };
    };
    hook();
    Configure(2, 0, kKindGGA);
    // Marks position 2 as alive by hand, because no fix is fed that would start its time-out.
    // Position 1 stays at -1.
    core::SensorTimeouts[kTimeoutPosition2] = 5;
    Feed("$GPDTM,EUR,,0.0,N,0.0,E,0.0,W84");
    Feed("$GPDTM,EUR,,0.0,N,0.0,E,0.0,W84");
    Feed("$GPDTM,W84,,0.0,N,0.0,E,0.0,W84");
    // Comparing the whole sequence also catches a repeated raise, a rectify too many or the wrong
    // order, which a check of the last alert would miss.
    EXPECT_EQ(alerts, (std::vector<std::pair<char, int>>{{'R', 266}, {'C', 266}}));
}

// The clock is read and set through hooks, so the test never touches the machine's own clock. The
// read hook returns the local pc by reference capture, and changing pc.second below moves the
// clock that the decoder sees.
TEST_F(OwnShipSentences, TheClockIsSetOnlyWhenItIsMoreThanFiveSecondsOff) {
    std::vector<UtcClockTime> set;
    UtcClockTime pc{2026, 7, 4, 12, 0, 3, 0};
    TestHooks().readUtcClock = [&] { return pc; };
    TestHooks().setUtcClock = [&](const UtcClockTime& t) { set.push_back(t); };
    TestHooks().positionSensorInUse = [] { return 0; };
    Configure(1, 0, kKindGGA);
    // The sentence says 12:00:00 and the clock 12:00:03. The difference of 3 s is within the five
    // seconds allowed.
    Feed("$GPGGA,120000,0100.000,N,00100.000,E,1,08,0.9,,,,,,");
    EXPECT_TRUE(set.empty()) << "3 s off at a full hour: left alone";
    pc.second = 6;
    // The clock now stands at 12:00:06 against 13:00:00 in the sentence, a difference of 3594 s,
    // so it is set.
    Feed("$GPGGA,130000,0100.000,N,00100.000,E,1,08,0.9,,,,,,");
    // ASSERT rather than EXPECT: with an empty vector the test must stop here, since set[0] below
    // would read past its end.
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].hour, 13);
    EXPECT_EQ(set[0].second, 0);
}

// The alert manager hears of a set clock only when the system set it.
TEST_F(OwnShipSentences, AClockTheSystemRefusesToSetIsNotReportedAsSet) {
    int told = 0;
    // This clock stands still at 14:00:30 for the whole test. It is 30 s off the first sentence
    // and 3570 s off the second, so both ask for a set and the refusal flag alone decides whether
    // it is reported.
    UtcClockTime pc{2026, 7, 4, 14, 0, 30, 0};
    TestHooks().readUtcClock = [&] { return pc; };
    TestHooks().clockWasSet = [&] { ++told; };
    TestHooks().positionSensorInUse = [] { return 0; };
    Configure(1, 0, kKindGGA);
    TestHooks().clockSetRefused = true;
    Feed("$GPGGA,140000,0100.000,N,00100.000,E,1,08,0.9,,,,,,");
    EXPECT_EQ(told, 0);
    // The second sentence carries a later hour, and the count of 1 shows that the earlier refusal
    // does not keep a later set from being made and reported.
    TestHooks().clockSetRefused = false;
    Feed("$GPGGA,150000,0100.000,N,00100.000,E,1,08,0.9,,,,,,");
    EXPECT_EQ(told, 1);
}

// Slots 5 and 6 take headings, slot 7 the log, slot 3 course and speed, and slot 29 is the
// autopilot. Several rows plant a time-out by hand to make heading 1 look alive (5) or lost (-1),
// because that decides whether heading 2 or a rate of turn from elsewhere is used.
TEST_F(OwnShipSentences, HeadingFamily) {
    const std::vector<Case> cases = {
        {"HDT from heading 1", [] { Configure(5, 0, kKindHDT); }, {"$HEHDT,123.4,T"},
         [] {
             EXPECT_FLOAT_EQ(S().heading, 123.4f);
             // One sentence writes both headings. The second is the one that a relative bearing is
             // added to in the BRG case of the environment test.
             EXPECT_FLOAT_EQ(S().headingForCalculations, 123.4f);
             EXPECT_EQ(S().headingAge, 10);
             EXPECT_EQ(core::SensorTimeouts[kTimeoutHeading1], 10);
         }},
        {"HDT from talker HC is never used", [] { Configure(5, 0, kKindHDT); }, {"$HCHDT,123.4,T"},
         [] { EXPECT_EQ(S().headingAge, 0); }},
        {"with track control on only talkers ending in E are used",
         [] { Configure(5, 0, kKindHDT); TrackControl(0); }, {"$GPHDT,123.4,T", "$HEHDT,20.0,T"},
         [] { EXPECT_FLOAT_EQ(S().heading, 20.0f); }},
        {"HDT with an empty heading or letter M refreshes nothing", [] { Configure(5, 0, kKindHDT); },
         {"$HEHDT,,T", "$HEHDT,359.9,M"}, [] { EXPECT_EQ(core::SensorTimeouts[kTimeoutHeading1], -1); }},
        {"backward adds 180", [] { Configure(5, 0, kKindHDT); core::SettingsBlock.backward = 1; }, {"$HEHDT,190.0,T"},
         [] { EXPECT_FLOAT_EQ(S().heading, 10.0f); }},
        {"backward 170 gives 350", [] { Configure(5, 0, kKindHDT); core::SettingsBlock.backward = 1; }, {"$HEHDT,170.0,T"},
         [] { EXPECT_FLOAT_EQ(S().heading, 350.0f); }},
        {"heading 2 while heading 1 lives", [] { Configure(6, 0, kKindHDT); core::SensorTimeouts[kTimeoutHeading1] = 5; },
         {"$HEHDT,45.0,T"},
         [] { EXPECT_FLOAT_EQ(S().heading2, 45.0f); EXPECT_EQ(S().headingAge, 0); }},
        {"heading 2 becomes the main heading while heading 1 is lost",
         [] { Configure(6, 0, kKindHDT); core::SensorTimeouts[kTimeoutHeading1] = -1; }, {"$HEHDT,45.0,T"},
         [] { EXPECT_FLOAT_EQ(S().heading, 45.0f); EXPECT_EQ(core::SensorTimeouts[kTimeoutHeading2], 10); }},
        {"VHW heading 2 is kept also while it stands for the lost heading 1",
         [] { Configure(6, 0, kKindHdgVHW); core::SensorTimeouts[kTimeoutHeading1] = -1; }, {"$SDVHW,231.3,T,229.9,M,,N,,K"},
         [] { EXPECT_FLOAT_EQ(S().heading, 231.3f); EXPECT_FLOAT_EQ(S().heading2, 231.3f); }},
        {"THS needs mode A", [] { Configure(5, 0, kKindTHS); }, {"$HETHS,12.5,V", "$HETHS,13.5,A"},
         [] { EXPECT_FLOAT_EQ(S().heading, 13.5f); }},
        {"VHW heading and water speed",
         [] { Configure(5, 0, kKindHdgVHW); Configure(7, 0, kKindLogVHW); }, {"$SDVHW,231.3,T,229.9,M,6.6,N,12.3,K"},
         [] {
             // The sentence carries each quantity twice. The true heading 231.3 is taken and not
             // the magnetic 229.9, and the speed is the 6.6 before N, not the 12.3 before K.
             // Heading goes through slot 5 and speed through slot 7.
             EXPECT_FLOAT_EQ(S().heading, 231.3f);
             EXPECT_FLOAT_EQ(S().speedThroughWater, 6.6f);
             EXPECT_EQ(S().speedThroughWaterAge, 10);
             EXPECT_EQ(core::SensorTimeouts[kTimeoutSpeedLog], 10);
         }},
        {"VHW heading out of range drops the speed too",
         [] { Configure(5, 0, kKindHdgVHW); Configure(7, 0, kKindLogVHW); }, {"$SDVHW,400.0,T,,M,6.6,N,,K"},
         [] { EXPECT_EQ(S().speedThroughWaterAge, -1); }},
        {"VTG gives course and speed to a sensor with a fix",
         [] { Configure(3, 0, kKindVTG); PositionSensors[0].quality = 1; }, {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A"},
         [] { EXPECT_FLOAT_EQ(P(0).courseOverGround, 54.7f); EXPECT_FLOAT_EQ(P(0).speedOverGround, 5.5f); }},
        {"VTG for a sensor without a fix refreshes nothing", [] { Configure(3, 0, kKindVTG); },
         {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A"},
         [] { EXPECT_EQ(core::SensorTimeouts[kTimeoutCogSog1], -1); EXPECT_FLOAT_EQ(P(0).speedOverGround, 0.0f); }},
        {"VTG with mode N, unit K or course 400 is ignored",
         [] { Configure(3, 0, kKindVTG); PositionSensors[0].quality = 1; },
         {"$GPVTG,054.7,T,,M,005.5,N,,K,N", "$GPVTG,054.7,T,,M,005.5,K,,K,A", "$GPVTG,400,T,,M,005.5,N,,K,A"},
         [] { EXPECT_EQ(core::SensorTimeouts[kTimeoutCogSog1], -1); }},
        {"OSD with course 361 is ignored entirely",
         [] { Configure(5, 0, kKindHdgOSD); Configure(7, 0, kKindLogOSD); }, {"$RAOSD,35.1,A,361.0,P,12.0,W,,,N"},
         [] { EXPECT_EQ(S().headingAge, 0); EXPECT_EQ(S().speedThroughWaterAge, -1); }},
        {"OSD heading and water speed",
         [] { Configure(5, 0, kKindHdgOSD); Configure(7, 0, kKindLogOSD); }, {"$RAOSD,35.1,A,36.0,P,12.0,W,,,N"},
         [] { EXPECT_FLOAT_EQ(S().heading, 35.1f); EXPECT_FLOAT_EQ(S().speedThroughWater, 12.0f); }},
        {"ROT 0 from a heading sensor is stored", [] { Configure(5, 0, kKindHDT); }, {"$HEROT,0.0,A"},
         [] { EXPECT_EQ(S().rateOfTurnAge, 20); }},
        {"ROT 0 from the autopilot port is ignored",
         [] { Configure(29, 0); TrackControl(0); }, {"$HEROT,0.0,A"}, [] { EXPECT_EQ(S().rateOfTurnAge, 0); }},
        {"ROT from another input while a heading sensor lives is ignored",
         [] { Configure(5, 4, kKindHDT); core::SensorTimeouts[kTimeoutHeading1] = 5; }, {"$HEROT,3.5,A"},
         [] { EXPECT_EQ(S().rateOfTurnAge, 0); }},
        {"VBW zeros are ignored until the first non-zero value", [] { Configure(7, 0, kKindLogVBW); },
         {"$VDVBW,1.0,0.1,A,0.00,0.00,A,,V,,V"},
         [] {
             // An age still at -1 shows that the zero ground speed was not stored; the value alone
             // could not show it. The water speed of the same sentence is taken all the same.
             EXPECT_EQ(S().longitudinalGroundSpeedAge, -1);
             EXPECT_FLOAT_EQ(S().speedThroughWater, 1.0f);
         }},
        {"VBW after a 0.1 the next 0.00 is stored", [] { Configure(7, 0, kKindLogVBW); },
         {"$VDVBW,1.0,0.1,A,0.10,0.00,A,,V,,V", "$VDVBW,1.0,0.1,A,0.00,0.00,A,,V,,V"},
         [] {
             // The first sentence stored 0.1, so a 0.0 here proves that the second one overwrote
             // it.
             EXPECT_FLOAT_EQ(S().longitudinalGroundSpeed, 0.0f);
             EXPECT_EQ(S().longitudinalGroundSpeedAge, 10);
             // The gate is kept for each component by itself. The transverse speed was 0.00 in
             // both sentences, so the longitudinal 0.10 does not open it.
             EXPECT_EQ(S().transverseGroundSpeedAge, -1);
         }},
    };
    // ResetAll replaces the whole settings block, so anything set for all rows, such as backward
    // here, has to follow it.
    RunCases(cases, [] {
        ResetAll();
        core::SettingsBlock.backward = 0;
    });
}

// The result tells what this one call changed. The second sentence is refused for its letter M,
// and although heading 10.0 is still stored from the first, the bit stays clear.
TEST_F(OwnShipSentences, AHeadingUpdateSetsResultBit4) {
    Configure(5, 0, kKindHDT);
    EXPECT_EQ(Feed("$HEHDT,10.0,T") & kResultHeading, kResultHeading);
    EXPECT_EQ(Feed("$HEHDT,10.0,M") & kResultHeading, 0);
}

TEST_F(OwnShipSentences, TheAutopilotsHeadingShowsInItsWindowAlsoWhenNoHeadingSensorListens) {
    std::vector<float> shown;
    TestHooks().showAutopilotHeading = [&](float degrees) { shown.push_back(degrees); };
    // Configures the autopilot's slot alone. With TrackControl(0) the heading sentence arriving
    // there is shown through the hook but must not become the ship's heading.
    Configure(29, 0);
    TrackControl(0);
    Feed("$HEHDT,123.4,T");
    // Stops the test if nothing was shown, because shown[0] is read next.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0], 123.4f);
    EXPECT_EQ(core::SensorTimeouts[kTimeoutHeading1], -1) << "no heading sensor takes it";
    EXPECT_EQ(S().headingAge, 0);
}

TEST_F(OwnShipSentences, VlwTripDistanceIsNeverNegative) {
    // Starts at a value that a trip distance cannot take, so the 0.0 expected below proves that
    // the hook was called.
    double trip = -1.0;
    TestHooks().setTripDistance = [&](double nm) { trip = nm; };
    // VLW is accepted here although the kind of the slot is the one for VHW; the distance does not
    // need a kind of its own.
    Configure(7, 0, kKindLogVHW);
    core::IniGlobals.dist_from_vlw = true;
    core::IniGlobals.last_dist_reset_val = 600.0;
    Feed("$SDVLW,,N,545.6,N,1109.4,N,393.6,N");
    // Of the four distances in the sentence the second, 545.6, is used. It is stored as received,
    // even when the trip computed from it is cut to zero.
    EXPECT_DOUBLE_EQ(core::IniGlobals.curr_dist_val, 545.6);
    // 545.6 - 600.0 would be -54.4, which is held at 0. With the reset value moved to 500.0 below,
    // the same sentence gives 45.6.
    EXPECT_DOUBLE_EQ(trip, 0.0);
    core::IniGlobals.last_dist_reset_val = 500.0;
    Feed("$SDVLW,,N,545.6,N,1109.4,N,393.6,N");
    EXPECT_NEAR(trip, 45.6, 1e-9);
}

// Depth needs slot 13 and wind slot 14, while the MTW, VDR, RSA and BRG rows configure no slot and
// are still decoded. In the first row 12.3 becomes 15.3: the 3.0 added matches draught 50 less
// transducer 20, both in tenths of a metre, and the 1.5 sent by the sounder is left out.
TEST_F(OwnShipSentences, EnvironmentFamily) {
    const std::vector<Case> cases = {
        {"DPT with a positive offset uses the transducer setting",
         [] { Configure(13, 0, kKindDPT); core::SettingsBlock.boat_transducer = 20; core::SettingsBlock.draught = 50; },
         {"$SDDPT,12.3,1.5"},
         [] { EXPECT_NEAR(S().depth, 15.3, 1e-5); EXPECT_EQ(S().depthAge, 30); EXPECT_EQ(core::SensorTimeouts[kTimeoutDepth], 30); }},
        // A sounder that lost the bottom sends its sentence without a depth: the echo sounder
        // is there, but no depth is made up from the corrections alone.
        {"DPT without a depth refreshes the time-out and keeps the depth",
         [] {
             Configure(13, 0, kKindDPT);
             core::SettingsBlock.boat_transducer = 20;
             // Both corrections are non-zero on purpose. A depth made from them alone would be
             // some other number than the 42.0 planted below, and the check would catch it.
             core::SettingsBlock.draught = 50;
             OwnShipSensors.depth = 42.0f;
             // An accepted depth sets the age to 30, so an age still at 5 shows that the old depth
             // was not passed off as new, while the time-out does go to 30.
             OwnShipSensors.depthAge = 5;
         },
         {"$SDDPT,,1.5"},
         [] { EXPECT_FLOAT_EQ(S().depth, 42.0f); EXPECT_EQ(S().depthAge, 5); EXPECT_EQ(core::SensorTimeouts[kTimeoutDepth], 30); }},
        {"DBT without a depth refreshes the time-out and keeps the depth",
         [] {
             Configure(13, 0, kKindDBT);
             // As in the DPT case, a non-zero draught makes a depth built from the correction
             // alone differ from 42.0.
             core::SettingsBlock.draught = 50;
             OwnShipSensors.depth = 42.0f;
             OwnShipSensors.depthAge = 5;
         },
         {"$SDDBT,,f,,M,,F"},
         [] { EXPECT_FLOAT_EQ(S().depth, 42.0f); EXPECT_EQ(S().depthAge, 5); EXPECT_EQ(core::SensorTimeouts[kTimeoutDepth], 30); }},
        {"DBT with only feet", [] { Configure(13, 0, kKindDBT); }, {"$SDDBT,33.0,f,,M,,F"},
         [] { EXPECT_NEAR(S().depth, 10.0584, 1e-4); }},
        {"DBT prefers metres", [] { Configure(13, 0, kKindDBT); }, {"$SDDBT,7.7,f,2.3,M,1.3,F"},
         [] { EXPECT_NEAR(S().depth, 2.3, 1e-5); }},
        {"DBT passes over metres of 0 to the feet", [] { Configure(13, 0, kKindDBT); }, {"$SDDBT,33.0,f,0.0,M,,F"},
         [] { EXPECT_NEAR(S().depth, 10.0584, 1e-4); }},
        {"MTW with an empty value keeps the temperature", [] { OwnShipSensors.waterTemperature = 12.0f; },
         {"$SDMTW,,C"}, [] { EXPECT_FLOAT_EQ(S().waterTemperature, 12.0f); }},
        {"MTW", {}, {"$SDMTW,17.5,C"}, [] { EXPECT_FLOAT_EQ(S().waterTemperature, 17.5f); }},
        {"relative wind while stopped, heading 0", [] { Configure(14, 0); }, {"$WIMWV,45.0,R,10.0,N,A"},
         [] {
             EXPECT_NEAR(S().relativeWindAngle, 45.0, 1e-4);
             // Wind speed is kept in metres per second: 10.0 knots x 0.5144 = 5.144. The ship is
             // stopped and heads 0, so the true wind below equals the relative one in angle and
             // speed.
             EXPECT_NEAR(S().relativeWindSpeed, 5.144, 1e-4);
             EXPECT_NEAR(S().trueWindDirection, 45.0, 1e-3);
             EXPECT_NEAR(S().trueWindSpeed, 5.144, 1e-4);
             EXPECT_TRUE(S().windIsRelative);
             EXPECT_EQ(core::SensorTimeouts[kTimeoutWind], 30);
         }},
        {"MWV with status V keeps only the angle", [] { Configure(14, 0); }, {"$WIMWV,57.5,R,13.0,N,V"},
         [] { EXPECT_FLOAT_EQ(S().measuredWindAngle, 57.5f); EXPECT_FLOAT_EQ(S().trueWindSpeed, -1.0f); }},
        {"MWV from another channel is ignored", [] { Configure(14, 3); }, {"$WIMWV,57.5,R,13.0,N,A"},
         [] { EXPECT_FLOAT_EQ(S().measuredWindAngle, 0.0f); }},
        {"true wind while making way gives the relative wind",
         [] {
             Configure(14, 0);
             // The sensor keeps its speed in knots, hence the division: 10 / 0.5144 is about 19.44
             // knots.
             PositionSensors[0].speedOverGround = 10.0f / 0.5144f;  // 10 m/s
             // Index 0 is the sensor whose speed was set just above, so the wind calculation finds
             // the ship under way.
             TestHooks().positionSensorInUse = [] { return 0; };
         },
         {"$WIMWV,0.0,T,10.0,M,A"},  // 10 m/s from ahead while making 10 m/s
         [] {
             EXPECT_FALSE(S().windIsRelative);
             // Wind from dead ahead adds to the ship's own speed: 10 + 10 = 20 m/s, with the angle
             // still 0.
             EXPECT_NEAR(S().relativeWindSpeed, 20.0, 1e-3);
             EXPECT_NEAR(S().relativeWindAngle, 0.0, 1e-3);
         }},
        {"VDR set and drift", {}, {"$IIVDR,10.1,T,12.3,M,1.2,N"},
         [] {
             // The direction before T is taken, not the 12.3 before M.
             EXPECT_DOUBLE_EQ(S().setTrue, 10.1);
             EXPECT_DOUBLE_EQ(S().driftSpeed, 1.2);
             EXPECT_EQ(core::SensorTimeouts[kTimeoutCurrent], 10);
         }},
        {"RSA", {}, {"$AGRSA,-5.0,A,3.0,A"},
         [] { EXPECT_FLOAT_EQ(S().rudderStarboard, -5.0f); EXPECT_FLOAT_EQ(S().rudderPort, 3.0f); EXPECT_EQ(S().rudderAge, 10); }},
        {"relative BRG 90 with heading 300 gives 30", [] { OwnShipSensors.headingForCalculations = 300.0f; },
         {"$XXBRG,1,2,3,90,R"}, [] { EXPECT_EQ(S().receivedBearing, 30); EXPECT_EQ(S().receivedBearingAge, 10); }},
    };
    RunCases(cases, ResetAll);
}

// Numbers that no sensor sends: far too long, far too negative, not numbers at all, or empty.
// Whole-number values taken from them stay in their ranges, and nothing converts out of range
// (the sanitizer build traps that).
TEST_F(OwnShipSentences, HostileNumberFieldsKeepWholeNumbersInRange) {
    // Both have more than twenty digits, too many for a 64-bit integer, so a conversion without a
    // range check would be undefined behaviour.
    const std::string huge = "777777777777777777770717", negative = "-77777777777777777777777";
    struct Field {
        std::string text;
        int second;   // UTC second after "1337<text>" as a time field, -1: not a time
        int bearing;  // received true bearing after BRG with the field, -1: not a number
    };
    // The two uses differ for the same text. A long run of digits is clamped to 59 as seconds and
    // to INT16_MAX as a bearing, but a minus sign makes the time field invalid, while the bearing
    // goes to INT16_MIN. Text that is no finite number leaves both targets untouched.
    const Field fields[] = {
        {huge, 59, INT16_MAX}, {negative, -1, INT16_MIN}, {"nan", -1, -1}, {"1e999", -1, -1},
        {".", -1, -1},         {"-", -1, -1},             {"", -1, -1},    {"30.5", 30, 30},
    };
    for (const Field& field : fields) {
        SCOPED_TRACE("field \"" + field.text + "\"");
        // Time is checked through two kinds of sentence, ZDA and GGA. The %s is a plain marker
        // swapped by string replace, so the field text is never read as a format.
        for (const char* time : {"$GPZDA,1337%s,01,06,2026", "$GPGGA,1337%s,0100.000,N,00100.000,E,1,08,0.9,,,,,,"}) {
            ResetAll();
            Configure(1, 0, kKindGGA);
            // A second of -1 cannot come from a valid time, so it tells a field left alone from
            // one written with 0.
            OwnShipSensors.utcSecond = -1;
            std::string sentence = time;
            sentence.replace(sentence.find("%s"), 2, field.text);
            Feed(sentence);
            EXPECT_EQ(S().utcSecond, field.second) << sentence;
            if (field.second >= 0) {
                // Hour and minute come from the fixed 1337, so an oversized seconds part must not
                // spill into the 37.
                EXPECT_EQ(S().utcMinute, 37) << sentence;
            }
        }
        // Clears what the time sentences left behind, so the bearing is judged from a fresh state.
        ResetAll();
        OwnShipSensors.receivedBearing = -1;
        // The letter T stores the bearing as it is; with R the heading would be added and the
        // numbers in the table would not hold.
        Feed("$XXBRG,1,2,3," + field.text + ",T");
        EXPECT_EQ(S().receivedBearing, field.bearing);
    }
}

// With a negative offset the sounder's own value is used: 12.3 - 1.0 = 11.3. The transducer
// setting of 20 does not enter the depth, and the disagreement is reported as an alert.
TEST_F(OwnShipSentences, DptWithANegativeOffsetRaisesTheSounderMismatch) {
    std::vector<int> raised;
    TestHooks().raiseAlert = [&](int key, int, const std::string& text) {
        raised.push_back(key);
        EXPECT_EQ(text, "Sounder position mismatch in Setup/Sounder");
    };
    Configure(13, 0, kKindDPT);
    core::SettingsBlock.boat_transducer = 20;
    core::SettingsBlock.draught = 0;
    Feed("$SDDPT,12.3,-1.0");
    EXPECT_NEAR(OwnShipSensors.depth, 11.3, 1e-5);
    // The vector must hold exactly one key, so an alert raised twice for one sentence fails as
    // well.
    EXPECT_EQ(raised, std::vector<int>{1552});
}

TEST_F(OwnShipSentences, ASentenceFromThe450InputNeedsItsQueue) {
    // The last argument ties the slot to queue 2. Channel and kind match in both calls below, so
    // the queue alone decides.
    Configure(5, kIec450Channel, kKindHDT, 2);
    DecodeSentences(kIec450Channel, 1, WithNmeaChecksum("$HEHDT,10.0,T"));
    EXPECT_EQ(OwnShipSensors.headingAge, 0);
    DecodeSentences(kIec450Channel, 2, WithNmeaChecksum("$HEHDT,10.0,T"));
    EXPECT_EQ(OwnShipSensors.headingAge, 10);
}

TEST_F(OwnShipSentences, TheInsVetoesItsQuantitiesOnTheInsPort) {
    TrackControl(2);
    // Ports count from 1 in the settings, so 1 is the channel that Feed uses by default.
    core::IniGlobals.ins_port = 1;  // channel 0
    InsIntegrity.integrityCountdown = 70;  // current integrity information: heading failed, the rest passed
    // The fill has to come before the single F, or it would overwrite it.
    InsIntegrity.letters.fill('P');
    InsIntegrity.letters[kInsHeadingIntegrity] = 'F';
    Configure(5, 0, kKindHDT);
    Configure(1, 0, kKindGGA);
    // Until the 100 ms timer has taken its copy of the letters, the heading passes.
    Feed("$HEHDT,10.0,T");
    EXPECT_EQ(OwnShipSensors.headingAge, 10);
    // Cleared by hand, because the 10 from the accepted sentence would otherwise look like a
    // heading that got past the veto.
    OwnShipSensors.headingAge = 0;
    // The decoder judges by the copy made here and not by the live letters. A change to the
    // letters has no effect on sentences until the next copy.
    TakeInsIntegritySnapshot();
    Feed("$HEHDT,10.0,T");
    Feed("$GPGGA,000000,0100.000,N,00100.000,E,1,08,0.9,,,,,,");
    EXPECT_EQ(OwnShipSensors.headingAge, 0);
    // The position still passes on the same port, so the veto acts on the failed quantity and not
    // on the whole input.
    EXPECT_EQ(PositionSensors[0].quality, 1);
}

}  // namespace
}  // namespace korvan::sentences::test
