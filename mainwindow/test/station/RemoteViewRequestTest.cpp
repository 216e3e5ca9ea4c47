#include "mainwindow/remote/RemoteViewRequest.h"

#include "chartview/DisplayParameters.h"
#include "mainwindow/remote/RemoteChartDisplay.h"
#include "mainwindow/remote/RemoteViewPeers.h"

#include <gtest/gtest.h>

namespace korvan::mainwindow::remote {
namespace {

TEST(RemoteViewRequestTest, OnlyAReadThatBeginsWithTheTagIsARequest)
{
    EXPECT_FALSE(ParseRemoteViewRead("xx$PZRVQ,1\r\n"));
    EXPECT_FALSE(ParseRemoteViewRead(""));
    ASSERT_TRUE(ParseRemoteViewRead("$PZRVQ,1\r\n"));
    EXPECT_EQ(ParseRemoteViewRead("$PZRVQ,1\r\n")->command, RemoteViewCommand::ScreenPicture);
    EXPECT_EQ(ParseRemoteViewRead("$PZRVX,1")->command, RemoteViewCommand::Other);
    EXPECT_EQ(ParseRemoteViewRead("$PZRV")->command, RemoteViewCommand::Other);
}

TEST(RemoteViewRequestTest, CentrePositionsInEitherSpelling)
{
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

    const auto z3 = ParseRemoteViewRead("$PZRVZ,3,100,200,0,5000");
    ASSERT_TRUE(z3);
    EXPECT_EQ(z3->pixel.x, 100);
    EXPECT_EQ(z3->pixel.y, 200);
    EXPECT_FALSE(z3->pixel.setScale);  // flag 0: the scale stays
    EXPECT_TRUE(ParseRemoteViewRead("$PZRVZ,3 1 2 1 5000")->pixel.setScale);
}

TEST(RemoteViewRequestTest, DisplayParametersKeepTheDefaultsOfWhatDidNotRead)
{
    const auto full = ParseRemoteViewRead("$PZRVZ,2,1.5,2,3,4,5,6,7,8,9,10,11,12,13,14,0,16,17,18");
    ASSERT_TRUE(full);
    chartview::TMapDisplayParameters defaults;
    chartview::GetDefaultDisplayParameters(defaults);
    const chartview::TMapDisplayParameters record = RemoteDisplayRecord(defaults, full->display);
    const struct {
        int32_t property;
        double value;
    } wanted[] = {{0, 1.5}, {7, 4}, {10, 5}, {22, 7}, {9, 8}, {8, 9}, {64, 10}, {62, 11}, {17, 12},
                  {19, 13}, {14, 14}, {74, 16}, {11, 17}, {60, 18}, {5, 1}, {34, 0}, {55, 0}, {51, 0}};
    for (const auto& w : wanted) {
        chartview::TMapDisplayParameters expected = record;
        chartview::SetDisplayParameter(expected, w.property, w.value);
        EXPECT_EQ(expected.words, record.words) << "property " << w.property;
    }
    EXPECT_EQ(record.int4(chartview::kSlotViewSwitch), 0);
    const auto hidden = RemoteClassFilter(full->display);
    EXPECT_EQ(viewinggroups::TMapObjectClassFilter::Get(hidden, 22), viewinggroups::kClassFilterHide);
    EXPECT_EQ(viewinggroups::TMapObjectClassFilter::Get(hidden, 308), viewinggroups::kClassFilterHide);

    // A value that does not read ends the message: it and all after it keep the defaults.
    const auto cut = ParseRemoteViewRead("$PZRVZ,2,1.5,2,x,4,5,6,7,8,9,10,11,12,13,14,1,16,17,18");
    EXPECT_EQ(cut->display.valuesRead, 2);
    const chartview::TMapDisplayParameters partial = RemoteDisplayRecord(defaults, cut->display);
    chartview::TMapDisplayParameters expected = partial;
    chartview::SetDisplayParameter(expected, 2, defaults.real4(2));
    chartview::SetDisplayParameter(expected, 10, defaults.int4(12));
    EXPECT_EQ(expected.words, partial.words);
    EXPECT_EQ(viewinggroups::TMapObjectClassFilter::Get(RemoteClassFilter(cut->display), 22), viewinggroups::kClassFilterHide);
}

TEST(RemoteViewRequestTest, OnlyTheConfiguredAddressesAreServed)
{
    const std::vector<std::string> allowed = {"192.168.1.20", "", "10.0.0.5 "};
    EXPECT_TRUE(RemoteViewPeerAllowed("192.168.1.20", allowed));
    EXPECT_TRUE(RemoteViewPeerAllowed("10.0.0.5", allowed));
    EXPECT_FALSE(RemoteViewPeerAllowed("192.168.1.2", allowed));
    EXPECT_FALSE(RemoteViewPeerAllowed("", allowed));  // an empty station address admits nobody
    EXPECT_EQ(AddressList(" 10.0.0.7, 10.0.0.8 ,,10.0.0.9"), (std::vector<std::string>{"10.0.0.7", "10.0.0.8", "10.0.0.9"}));
}

TEST(RemoteViewRequestTest, EveryRouteAcknowledgementOfTheReadIsTaken)
{
    const auto r = ParseRemoteViewRead("$PZRVZ,8,17\r\n$PZRVZ,8,4711\r\n");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->command, RemoteViewCommand::RouteAck);
    EXPECT_EQ(r->routeIds, (std::vector<int32_t>{17, 4711}));
}

}  // namespace
}  // namespace korvan::mainwindow::remote
