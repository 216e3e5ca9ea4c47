// The requests of the remote view server as one client read holds them.

#include "sentences/station/RemoteViewRequest.h"

#include <gtest/gtest.h>

namespace korvan::sentences {
namespace {

TEST(RemoteViewRequestTest, OnlyAReadThatBeginsWithTheTagIsARequest)
{
    // The tag has to stand at the very first byte: two stray characters ahead of it, or an empty
    // read, give no request at all.
    EXPECT_FALSE(ParseRemoteViewRead("xx$PZRVQ,1\r\n"));
    EXPECT_FALSE(ParseRemoteViewRead(""));
    ASSERT_TRUE(ParseRemoteViewRead("$PZRVQ,1\r\n"));
    EXPECT_EQ(ParseRemoteViewRead("$PZRVQ,1\r\n")->command, RemoteViewCommand::ScreenPicture);
    EXPECT_EQ(ParseRemoteViewRead("$PZRVX,1")->command, RemoteViewCommand::Other);
    // The bare tag still counts as a request; with no letter to choose by, its command is Other.
    EXPECT_EQ(ParseRemoteViewRead("$PZRV")->command, RemoteViewCommand::Other);
}

TEST(RemoteViewRequestTest, CentrePositionsInEitherSpelling)
{
    // Degrees and minutes come either as two fields or run together: 59,30.0 and 5930.0 both mean
    // 59 + 30.0 / 60 = 59.5, and S or W makes the value negative.
    const struct {
        const char* read;
        int mode;
        double lat, lon;
    } cases[] = {
        {"$PZRVQ,2,2,59,30.0,S,10,30.0,W", 2, -59.5, -10.5},
        {"$PZRVQ,2,2,5930.0,N,01030.0,E\r\n", 2, 59.5, 10.5},
        {"$PZRVQ,2,0,12,0.0,N,5,0.0,E", 0, 12.0, 5.0},
        {"$PZRVQ,2,1,bad", 1, 0.0, 0.0},  // what does not read stays 0
    };
    for (const auto& c : cases) {
        const auto r = ParseRemoteViewRead(c.read);
        // Ends the test on an empty result, since the lines below dereference it.
        ASSERT_TRUE(r) << c.read;
        EXPECT_EQ(r->command, RemoteViewCommand::Centre);
        EXPECT_EQ(r->centre.mode, c.mode) << c.read;
        EXPECT_NEAR(r->centre.latitudeDeg, c.lat, 1e-9) << c.read;
        EXPECT_NEAR(r->centre.longitudeDeg, c.lon, 1e-9) << c.read;
    }
}

TEST(RemoteViewRequestTest, PictureSetupAndPixelCentre)
{
    const auto z1 = ParseRemoteViewRead("$PZRVZ,1,1,2,7,800,600,25000,45");
    ASSERT_TRUE(z1);
    EXPECT_TRUE(z1->picture.s52);
    EXPECT_EQ(z1->picture.colourScheme, 2);
    EXPECT_EQ(z1->picture.widthPx, 800);
    EXPECT_EQ(z1->picture.heightPx, 600);
    EXPECT_EQ(z1->picture.scale, 25000);
    EXPECT_EQ(z1->picture.rotationDeg, 45);

    // Form 3 carries x, y, the scale flag and the scale, in that order.
    const auto z3 = ParseRemoteViewRead("$PZRVZ,3,100,200,0,5000");
    ASSERT_TRUE(z3);
    EXPECT_EQ(z3->pixel.x, 100);
    EXPECT_EQ(z3->pixel.y, 200);
    EXPECT_FALSE(z3->pixel.setScale);  // flag 0: the scale stays
    // Blanks separate the fields as well as commas do, and flag 1 takes the scale along.
    EXPECT_TRUE(ParseRemoteViewRead("$PZRVZ,3 1 2 1 5000")->pixel.setScale);
}

TEST(RemoteViewRequestTest, EveryRouteAcknowledgementOfTheReadIsTaken)
{
    // Two sentences in one read make one request, whose route ids keep the order of arrival.
    const auto r = ParseRemoteViewRead("$PZRVZ,8,17\r\n$PZRVZ,8,4711\r\n");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->command, RemoteViewCommand::RouteAck);
    EXPECT_EQ(r->routeIds, (std::vector<int32_t>{17, 4711}));
}

}  // namespace
}  // namespace korvan::sentences
