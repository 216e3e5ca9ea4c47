// $POLOP: observed bearings to the calculation window or the bearing list, AIS identification
// requests, rejected sentences and the wrap of the observation time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sentences/autopilotinput/ObservedBearing.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/decoder/test/DecoderFixture.h"
#include "sentences/output/OutputRequests.h"

namespace korvan::sentences::test {
namespace {

class ObservedBearing : public DecoderFixture {
protected:
    std::vector<std::string> calls;
    bool lopPage = false;

    void SetUp() override {
        DecoderFixture::SetUp();
        ResetOutputRequests();
        observedBearing = 0.0f;
        observationNumber = 0;
        TestProgram& h = TestHooks();
        h.lopPageShowing = [this] { return lopPage; };
        // The bearing is cut to whole degrees, so expected entries compare as plain text: 45.0 is
        // recorded as 45.
        h.addRadarLop = [this](int n, const std::string& name, double, float b) {
            calls.push_back("lop " + std::to_string(n) + " " + name + " " + std::to_string(int(b)));
        };
        h.addBearing = [this](int source, double) { calls.push_back("brg " + std::to_string(source)); };
        RegisterObservedBearingHandler();
    }
    // The hooks capture this fixture and outlive it, so they are replaced here; left in place, a
    // later sentence would write into a destroyed calls list.
    void TearDown() override {
        RegisterSentenceHandler(kPOLOP, nullptr);
        TestHooks() = TestProgram{};
        ResetOutputRequests();
        DecoderFixture::TearDown();
    }
    // Only letter, bearing, reference and status vary; observation number 12 and the name BUOY are
    // fixed and come back in the expectations.
    static std::string Polop(const std::string& letter, const std::string& bearing, const std::string& ref,
                             const std::string& status) {
        return "$POLOP,12,x," + letter + ",BUOY,1,2,3,x," + bearing + "," + ref + ",0,120000," + status;
    }
};

TEST_F(ObservedBearing, BearingsGoToTheWindowOrTheList) {
    OwnShipSensors.headingForCalculations = 300.0f;
    // A relative bearing is added to the heading and wrapped: 100.5 + 300 = 400.5, hence 40.5.
    // With the window closed, it goes to the list as "brg 3".
    Feed(Polop("A", "100.5", "R", "L"), 3);
    EXPECT_FLOAT_EQ(observedBearing, 40.5f);
    EXPECT_EQ(observationNumber, 12);
    lopPage = true;
    Feed(Polop("A", "45", "T", "U"), 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"brg 3", "lop 12 BUOY 45"}));

    calls.clear();
    // One wrong field each: the status, the reference, a bearing that is no number, and one beyond
    // the circle. The earlier 45 must survive all four.
    for (const auto& bad : {Polop("A", "45", "T", "V"), Polop("A", "45", "M", "U"), Polop("A", "x", "T", "U"),
                            Polop("A", "400", "T", "U")}) {
        Feed(bad, 3);
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(observedBearing, 45.0f);
}

TEST_F(ObservedBearing, IdentificationRequestOnlyAsksTheOutput) {
    // The letter ? diverts the bearing: neither window nor list hears of it, and the pending
    // request carries channel, bearing and number.
    Feed(Polop("?", "45", "T", "U"), 3);
    EXPECT_TRUE(calls.empty());
    const AisIdentificationRequest r = TakeAisIdentificationRequest();
    EXPECT_EQ(r.aisIdRequestChannel, 3);
    EXPECT_DOUBLE_EQ(r.bearingDeg, 45.0);
    EXPECT_EQ(r.number, 12);
}

TEST_F(ObservedBearing, ObservationTimeWrapsIntoOneDay) {
    const double eastTwoHours = 7200;
    // 86399 s + 7200 s = 93599 s, less one day leaves 7199 s. The next case goes below zero: 3600
    // - 7200 + 86400 = 82800 s, or 23/24. With the flag false, the offset is ignored.
    EXPECT_NEAR(ObservationDayFraction(23, 59, 59, true, eastTwoHours), 2.0 / 24 - 1.0 / 86400, 1e-9);
    EXPECT_NEAR(ObservationDayFraction(1, 0, 0, true, -7200), 23.0 / 24, 1e-9);
    EXPECT_NEAR(ObservationDayFraction(12, 0, 0, false, 7200), 0.5, 1e-9);
}

}  // namespace
}  // namespace korvan::sentences::test
