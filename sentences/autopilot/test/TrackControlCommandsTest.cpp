/*
 * Runs track-control commands through planning, which turns a command number, letter and value
 * into an action, and through output, which hands that action to the installed delivery. Planning
 * is checked from tables with no delivery involved. The delivery is shared by the whole program,
 * so the test that installs one removes it at its end.
 */
#include "sentences/autopilot/TrackControlCommands.h"

#include <gtest/gtest.h>

#include <vector>

#include "sentences/autopilot/test/AutopilotFixture.h"

namespace korvan::sentences {
namespace {

using test::Nmea;

struct CommandCase {
    int type;
    int command;
    char letter;
    // Its meaning depends on the command. Command 5 does not send it at all; command 11 takes it
    // as a waypoint slot counted from 0 and drops the fraction, so 1.7 gives slot 1.
    float value;
    // The active waypoint, counted from 1: a 2 picks waypoints[1], whose own limit of 35 goes out
    // as 0.35.
    int current;
    std::string body;  // "" = nothing sent
};

TEST(TrackControlCommands, SentenceOfEachCommand) {
    const OutputRoute route = test::ThreeWaypointRoute();
    // For command 7 a value above zero gives R, while 0.0 still gives L. Command 6 leaves the code
    // out for type 0, although the context holds one, and includes it for type 2.
    const std::vector<CommandCase> cases = {
        {0, 1, 'T', 0, 1, "$PANZCRQ,T,,,"},
        {0, 1, 'C', 0, 1, "$PANZCRQ,C,,,"},
        {0, 2, 0, 5.0f, 1, "$IIHSC,005.0,T"},
        {0, 3, 0, -12.34f, 1, "$IIHTR,-12.3"},
        {0, 4, 0, 30.0f, 1, "$PANZPSR,0.0,V,30.0,A"},
        // the leg's own limit of 0 sends the route default; else the leg's own
        {0, 5, 0, 9.0f, 1, "$EIHTD,,,,,,,,,,,0.20,,,,,,"},
        {0, 5, 0, 0, 2, "$EIHTD,,,,,,,,,,,0.35,,,,,,"},
        {0, 6, ' ', 0, 1, "$PANZEST,A,,,"},
        {2, 6, ' ', 0, 1, "$PANZEST,A,0A1B2C3D,,"},
        {0, 7, 'A', -0.25f, 1, "$PANZXTD,A,0.250,L,N"},
        {0, 7, 'V', 0.0f, 1, "$PANZXTD,V,0.000,L,N"},
        {2, 7, 'A', 0.1f, 1, "$PANZXTD,A,0.100,R,N"},
        {0, 8, 0, 2.5f, 1, "$PANZSAR,2.5,N"},
        {0, 9, 0, 300.0f, 1, "$PANZSAE,000300.00,,N"},
        {0, 10, 0, 0, 1, "$INGGA,,3330.000,S,15115.000,E,2,,,,,,,,"},
        {2, 11, 'A', 0, 1, "$PANZWPT,5430.000,N,01015.000,E,S,A,L,0.50,N,S"},
        // 59°59.9997'S carries into 60°
        {2, 11, 'B', 1.7f, 1, "$PANZWPT,6000.000,S,00030.000,W,S,B,L,1.20,N,S"},
        // the last waypoint, and the letter D anywhere, give L
        {2, 11, 'C', 2, 1, "$PANZWPT,0100.000,N,17900.000,E,L,C,L,0.50,N,S"},
        {2, 11, 'D', 0, 1, "$PANZWPT,5430.000,N,01015.000,E,L,D,L,0.50,N,S"},
        // a slot the route does not hold, and unknown commands, send nothing
        {2, 11, 'D', 3, 1, ""},
        {2, 11, 'A', -1, 1, ""},
        {0, 0, 0, 0, 1, ""},
        {0, 12, 0, 0, 1, ""},
    };
    for (const auto& c : cases) {
        // Each case works on its own copy, since the active waypoint is changed in it; the context
        // points at this copy.
        OutputRoute r = route;
        r.current = c.current;
        TrackControlContext context;
        context.tcApType = c.type;
        context.autopilotPortUsable = true;
        context.certificationCode = "0A1B2C3D";
        context.ownPosition = {ce::geo::deg2nrm(151.25), ce::geo::deg2nrm(-33.5)};
        context.route = &r;
        SCOPED_TRACE(testing::Message() << "type " << c.type << " command " << c.command);
        const TrackControlAction action = PlanTrackControl(context, c.command, c.letter, c.value);
        // Nmea of an empty body would still give "*00" and CR LF, so the case of nothing sent is
        // kept apart.
        EXPECT_EQ(action.sentence, c.body.empty() ? "" : Nmea(c.body));
        // Type 2 is marked for the queue even when its sentence is empty.
        EXPECT_EQ(action.viaAutopilotQueue, c.type == 2);
        EXPECT_TRUE(action.prompt.empty());
    }
}

TEST(TrackControlCommands, CertificationCodeMustBeEightUpperHexDigits) {
    TrackControlContext context;
    context.tcApType = kAutopilotNP5500;
    // In turn: empty, lower case, seven digits, nine digits, a G, and a comma. A bad code drops
    // the NP5500's whole status sentence, not just the code field.
    for (const char* bad : {"", "0a1b2c3d", "0A1B2C3", "0A1B2C3D4", "0A1B2C3G", "0A1B,C3D"}) {
        context.certificationCode = bad;
        EXPECT_EQ(TrackControlSentence(context, 6, ' ', 0), "") << bad;
    }
}

TEST(TrackControlCommands, PromptsAndCountdownOfTheOtherTypes) {
    struct Case {
        int type;
        int command;
        char letter;
        std::string_view prompt;
        bool clears;
    };
    // On the letter C, type 1 clears the countdown and prompts, type 4 clears it without a prompt,
    // and type 3 does neither.
    const std::vector<Case> cases = {
        {1, 1, 'T', kPressGoToTrack, false},
        {1, 1, 'C', kPressHeadingControl, true},
        {1, 2, 'T', "", false},
        {1, 7, 'A', "", false},
        {4, 1, 'C', "", true},
        {4, 1, 'T', "", false},
        {3, 1, 'C', "", false},
    };
    const OutputRoute route = test::ThreeWaypointRoute();
    for (const auto& c : cases) {
        TrackControlContext context;
        context.tcApType = c.type;
        context.autopilotPortUsable = true;
        context.route = &route;
        const TrackControlAction action = PlanTrackControl(context, c.command, c.letter, 1.0f);
        SCOPED_TRACE(testing::Message() << "type " << c.type << " command " << c.command << c.letter);
        EXPECT_EQ(action.sentence, "");
        EXPECT_EQ(action.prompt, c.prompt);
        EXPECT_EQ(action.clearTrackModeCountdown, c.clears);
    }
}

TEST(TrackControlCommands, OutputDeliversOnlyWithAUsablePort) {
    std::vector<TrackControlAction> delivered;
    SetTrackControlDelivery([&](const TrackControlAction& a) { delivered.push_back(a); });
    TrackControlContext context;
    context.tcApType = kAutopilotEmri;
    context.autopilotPortUsable = false;
    // Without a usable port not even the countdown reset is passed on.
    TrackControlOutput(context, 1, 'C', 0);
    EXPECT_TRUE(delivered.empty());

    context.autopilotPortUsable = true;
    // The planned action is empty, and an empty action does not reach the delivery.
    TrackControlOutput(context, 2, 0, 90.0f);  // EMRI takes no heading order
    EXPECT_TRUE(delivered.empty());
    TrackControlOutput(context, 1, 'C', 0);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_TRUE(delivered[0].clearTrackModeCountdown);

    context.tcApType = kAutopilotNP2025;
    TrackControlOutput(context, 1, 'T', 0);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].sentence, Nmea("$PANZCRQ,T,,,"));
    EXPECT_FALSE(delivered[1].viaAutopilotQueue);
    // The installed delivery refers to the local vector, which ends with this test.
    SetTrackControlDelivery({});
}

}  // namespace
}  // namespace korvan::sentences
