// What the remote view server makes of its requests: the third view's display record and class
// filter, and who may use the server.

#include "sentences/station/RemoteViewRequest.h"

#include "chartview/DisplayParameters.h"
#include "mainwindow/remote/RemoteChartDisplay.h"
#include "mainwindow/remote/RemoteViewPeers.h"

#include <gtest/gtest.h>

namespace korvan::mainwindow::remote {
namespace {

// Reads two request sentences, lays each over the default display parameters with
// RemoteDisplayRecord, and checks the resulting record and class filter: first with every value
// readable, then with one that is not.
TEST(RemoteViewServingTest, DisplayParametersKeepTheDefaultsOfWhatDidNotRead)
{
    // After the leading 2 come eighteen values. Apart from the first (1.5) and the fifteenth (0),
    // each equals its own position, so a value landing in the wrong property shows up as a wrong
    // number.
    const auto full = sentences::ParseRemoteViewRead("$PZRVZ,2,1.5,2,3,4,5,6,7,8,9,10,11,12,13,14,0,16,17,18");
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
        // Writing the wanted value into a copy must change nothing. Comparing whole records this
        // way needs no knowledge of which slot or number type a property uses: property 7 already
        // holds 4, so setting it to 4 leaves the words equal.
        chartview::TMapDisplayParameters expected = record;
        chartview::SetDisplayParameter(expected, w.property, w.value);
        EXPECT_EQ(expected.words, record.words) << "property " << w.property;
    }
    EXPECT_EQ(record.int4(chartview::kSlotViewSwitch), 0);
    const auto hidden = RemoteClassFilter(full->display);
    EXPECT_EQ(viewinggroups::TMapObjectClassFilter::Get(hidden, 22), viewinggroups::kClassFilterHide);
    EXPECT_EQ(viewinggroups::TMapObjectClassFilter::Get(hidden, 308), viewinggroups::kClassFilterHide);

    // A value that does not read ends the message: it and all after it keep the defaults.
    const auto cut = sentences::ParseRemoteViewRead("$PZRVZ,2,1.5,2,x,4,5,6,7,8,9,10,11,12,13,14,1,16,17,18");
    // 1.5 and 2 are read, then "x" stops the count at two, although the values behind it are well
    // formed.
    EXPECT_EQ(cut->display.valuesRead, 2);
    const chartview::TMapDisplayParameters partial = RemoteDisplayRecord(defaults, cut->display);
    chartview::TMapDisplayParameters expected = partial;
    chartview::SetDisplayParameter(expected, 2, defaults.real4(2));
    // Property and slot numbers differ here: property 10 takes its default from slot 12. The full
    // message set it to 5.
    chartview::SetDisplayParameter(expected, 10, defaults.int4(12));
    EXPECT_EQ(expected.words, partial.words);
    // Class 22 stays hidden even though the message broke off at its third value.
    EXPECT_EQ(viewinggroups::TMapObjectClassFilter::Get(RemoteClassFilter(cut->display), 22), viewinggroups::kClassFilterHide);
}

TEST(RemoteViewServingTest, OnlyTheConfiguredAddressesAreServed)
{
    // The blank entry and the trailing space are deliberate: the next checks need the space
    // ignored and the blank to match nobody.
    const std::vector<std::string> allowed = {"192.168.1.20", "", "10.0.0.5 "};
    EXPECT_TRUE(RemoteViewPeerAllowed("192.168.1.20", allowed));
    EXPECT_TRUE(RemoteViewPeerAllowed("10.0.0.5", allowed));
    // This is the first entry without its last digit, so a prefix match would wrongly admit it.
    EXPECT_FALSE(RemoteViewPeerAllowed("192.168.1.2", allowed));
    EXPECT_FALSE(RemoteViewPeerAllowed("", allowed));  // an empty station address admits nobody
    // Splitting at the commas gives four pieces; surrounding spaces are trimmed and the empty
    // piece is dropped, which leaves three in their original order.
    EXPECT_EQ(AddressList(" 10.0.0.7, 10.0.0.8 ,,10.0.0.9"), (std::vector<std::string>{"10.0.0.7", "10.0.0.8", "10.0.0.9"}));
}

}  // namespace
}  // namespace korvan::mainwindow::remote
