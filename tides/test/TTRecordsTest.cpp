/*
 * Checks the station, prediction and chart records and their texts without a manager or a server.
 * Small XML documents are parsed into a tree, a station of that tree is passed to a record's Init,
 * and the resulting fields and texts are compared. The texts also depend on TideTimeBase(), shared
 * state holding the time mode and the chart's reference time, so tests set it before they ask for
 * a text. Other tests fill the records by hand where no document is needed.
 */
#include <gtest/gtest.h>

#include "tides/TTFormat.h"
#include "tides/TTMapData.h"
#include "tides/TTPrediction.h"
#include "tides/TTStation.h"
#include "tides/TTTimeBase.h"
#include "tides/TTDocuments.h"
#include "tides/xml/TotalTideXMLPredictions.h"
#include "tides/xml/TotalTideXMLStations.h"
#include "platform/win/Com.h"

namespace korvan::tides {
namespace {

using TotalTideXML::TotalTideXMLAcceptor_;

class TTRecordsTest : public ::testing::Test {
protected:
    // TideTimeBase() hands out shared state that outlives a test. It is reset before and after, so
    // a mode or reference time set in one test cannot change the texts of the next.
    void SetUp() override { TideTimeBase() = {}; }
    void TearDown() override { TideTimeBase() = {}; }

    // Wraps the stations in their root element and parses them. A function that returns a value
    // cannot use ASSERT, so a failed parse is reported here and the null root still goes back to
    // the caller, who keeps the root while reading stations from it.
    static std::unique_ptr<TotalTideXML::TideDetailsType> Details(const std::string& stations)
    {
        std::string reason;
        auto root = ParseTideDocument("<Stations>" + stations + "</Stations>", &TotalTideXMLAcceptor_::ParseStations, reason);
        EXPECT_TRUE(root) << reason;
        return root;
    }
    // The same for predictions, which have their own root element and their own parse function.
    static std::unique_ptr<TotalTideXML::TidePredictionsType> Predictions(const std::string& stations)
    {
        std::string reason;
        auto root = ParseTideDocument("<Predictions>" + stations + "</Predictions>", &TotalTideXMLAcceptor_::ParsePredictions,
                                      reason);
        EXPECT_TRUE(root) << reason;
        return root;
    }
};

// Builds one station element. An empty scale leaves the whole element out, which is how a missing
// scale is tested; kindData goes in before it, so a note or a filled port can replace the empty
// one.
std::string Station(const std::string& type, const std::string& position, const std::string& scale,
                    const std::string& kindData = "<Port/>")
{
    return "<Station><StationNumber>0001</StationNumber><Name>Dover</Name><Position>" + position + "</Position><Type>" +
           type + "</Type><Country>UK</Country><TimeZone>-1</TimeZone>" + kindData +
           (scale.empty() ? "" : "<MinimumDisplayScale>" + scale + "</MinimumDisplayScale>") + "</Station>";
}

double At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return *win::EncodeOleDate({y, mo, d, h, mi, s, 0}); }

TEST_F(TTRecordsTest, StationKindScaleAndPositionDecideWhetherAStationIsUsable)
{
    struct Case {
        std::string type, position, scale;
        int32_t kind, displayScale;
        bool usable;
        std::string name;
    };
    // The scale is capped by kind: 5000000 becomes 1000000 for a harmonic secondary port, 2000000
    // becomes 500000 for a non-harmonic one and 10000000 becomes 3000000 for a harmonic stream,
    // while smaller values such as 1 stay. An unknown type, a missing scale, half a position and
    // the position 0,0 each make a station unusable.
    const Case cases[] = {
        {"Standard port", "50.5,-1.25", "250000", kKindStandardPort, 250000, true, "Dover"},
        {"Secondary port (harmonic)", "50.5,-1.25", "5000000", kKindSecondaryHarmonic, 1000000, true, "Dover"},
        {"Secondary port (non-harmonic)", "50.5,-1.25", "2000000", kKindSecondaryNonHarmonic, 500000, true, "Dover"},
        {"Stream (harmonic)", "50.5,-1.25", "10000000", kKindStreamHarmonic, 3000000, true, ""},
        {"Stream (non-harmonic)", "50.5,-1.25", "1", kKindStreamNonHarmonic, 1, true, ""},
        {"Harbour", "50.5,-1.25", "250000", kKindInvalid, 250000, false, "Dover"},
        {"Standard port", "50.5,-1.25", "", kKindStandardPort, 0, false, "Dover"},
        {"Standard port", "50.5", "250000", kKindStandardPort, 250000, false, "Dover"},
        {"Standard port", "50.5,", "250000", kKindStandardPort, 250000, false, "Dover"},
        {"Standard port", "0,0", "250000", kKindStandardPort, 250000, false, "Dover"},
    };
    for (const Case& c : cases) {
        const auto details = Details(Station(c.type, c.position, c.scale));
        TTStation station;
        EXPECT_EQ(station.Init(details->GetStation(0)), c.usable) << c.type << " " << c.position << " " << c.scale;
        // Kind, scale and name are checked for unusable stations as well: Init fills in what it
        // could read even when it returns false.
        EXPECT_EQ(station.Kind, c.kind) << c.type;
        EXPECT_EQ(station.MinDisplayScale, c.displayScale) << c.scale;
        // For streams the common part leaves the name empty; TTStationStream fills it in, as
        // checked further down.
        EXPECT_EQ(station.Name, c.name) << c.type;
        EXPECT_EQ(station.Country, "");  // the common part takes no country
    }
    const auto details = Details(Station("Stream (harmonic)", "50.5,-1.25", "1"));
    TTStation plain;
    plain.Init(details->GetStation(0));
    // The position text has the latitude first, then the longitude.
    EXPECT_EQ(plain.Latitude, 50.5);
    EXPECT_EQ(plain.Longitude, -1.25);
    EXPECT_EQ(plain.TimeZone, -1.0);
    TTStationStream stream;
    ASSERT_TRUE(stream.Init(details->GetStation(0)));
    EXPECT_EQ(stream.Name, "Dover");
    EXPECT_EQ(stream.Country, "UK");
}

TEST_F(TTRecordsTest, TideStationTakesItsPortLevels)
{
    const auto details = Details(Station("Standard port", "50.5,-1.25", "250000",
                                         "<Note>see <b>this</b></Note><Port><HighestAstronomicalTide>7.1</HighestAstronomicalTide>"
                                         "<MeanSeaLevel> 3.7 </MeanSeaLevel><HeightAvailable>true</HeightAvailable>"
                                         "<DaysToSpringTide>2.5</DaysToSpringTide></Port>"));
    TTStationTide tide;
    ASSERT_TRUE(tide.Init(details->GetStation(0)));
    EXPECT_EQ(tide.HighestAstronomicalTide, 7.1);
    // The blanks around 3.7 in the document do not disturb the number.
    EXPECT_EQ(tide.MeanSeaLevel, 3.7);
    // The document has no such element, so the level holds the marker for an absent value instead
    // of a zero that could pass for a real height.
    EXPECT_EQ(tide.LowestAstronomicalTide, kAbsentLevel);
    EXPECT_TRUE(tide.HeightAvailable);
    EXPECT_EQ(tide.DaysToSpringTide, 2.5);
    // Markup inside the note is kept as text, tags included.
    EXPECT_EQ(tide.Note, "see <b>this</b>");
    EXPECT_EQ(tide.Country, "UK");
}

TEST_F(TTRecordsTest, DateTimesAreReadByPosition)
{
    EXPECT_DOUBLE_EQ(ParseXmlDateTime("2011-03-27T01:30:00Z"), At(2011, 3, 27, 1, 30));
    // Digits are taken from fixed places and the separators are not looked at, so slashes, a blank
    // and full stops read like the standard form.
    EXPECT_DOUBLE_EQ(ParseXmlDateTime("2011/03/27 01.30.15"), At(2011, 3, 27, 1, 30, 15));
    // This is day zero of OLE dates, so a valid time gives 0.0 here, the same value as the text
    // below that is too short. Code that takes 0.0 as no time cannot tell them apart.
    EXPECT_EQ(ParseXmlDateTime("1899-12-30T00:00:00"), 0.0);
    EXPECT_EQ(ParseXmlDateTime("2011-03-27"), 0.0);
    // A text of full length with a month or hour out of range throws instead of giving 0.0, so
    // callers have to handle both outcomes.
    EXPECT_THROW(ParseXmlDateTime("2011-13-27T01:30:00"), std::invalid_argument);
    EXPECT_THROW(ParseXmlDateTime("2011-03-27T24:30:00"), std::invalid_argument);
}

TEST_F(TTRecordsTest, TextsFollowTheTimeMode)
{
    TTStation minusOne, fiveAndHalf, fiveAndThreeQuarters, ten;
    minusOne.TimeZone = -1;
    fiveAndHalf.TimeZone = 5.5;
    fiveAndThreeQuarters.TimeZone = 5.75;
    ten.TimeZone = 10;
    // The text shows the offset from UTC, so its sign is the reverse of TimeZone. The fraction
    // turns into minutes: 5.75 is 5 hours and 45 minutes, hence -0545.
    EXPECT_EQ(minusOne.GetOwnZoneText(), "+0100");  // an hour ahead of UTC
    EXPECT_EQ(fiveAndHalf.GetOwnZoneText(), "-0530");
    EXPECT_EQ(fiveAndThreeQuarters.GetOwnZoneText(), "-0545");
    EXPECT_EQ(ten.GetOwnZoneText(), "-1000");
    TTStation utc;
    EXPECT_EQ(utc.GetOwnZoneText(), "+0000");
    EXPECT_EQ(FormatZoneText(nullptr, true), "+????");

    const double noon = At(2024, 6, 1, 12, 0, 29);
    struct Case {
        int32_t mode;
        std::string zone, time;
    };
    // With a zone of -1, noon UTC reads 13:00 in station mode. Ship mode has no zone text, but the
    // blank before it remains, so the last text ends in a blank.
    const Case cases[] = {
        {kTimeModeUtc, "UTC", "12:00 UTC"},
        {kTimeModeStation, "+0100", "13:00* +0100"},
        {kTimeModeShip, "", "14:00* "},  // ship time 10 x -12 minutes: UTC + 2 h
    };
    for (const Case& c : cases) {
        TideTimeBase().TimeMode = c.mode;
        EXPECT_EQ(minusOne.GetZoneText(), c.zone) << c.mode;
        // The third argument adds the asterisk and the fourth the zone text; the asterisk is asked
        // for in the two modes other than UTC.
        EXPECT_EQ(FormatTimeText(noon, &minusOne, c.mode != kTimeModeUtc, true), c.time) << c.mode;
    }
    // A time of 0.0 counts as no time and gives no text at all, not midnight.
    EXPECT_EQ(FormatTimeText(0.0, &minusOne, false, true), "");
    TideTimeBase().TimeMode = kTimeModeStation;
    EXPECT_EQ(FormatTimeText(noon, nullptr, false, true), "12:00");  // station time without a station: UTC
    EXPECT_EQ(FormatHeightText(4.5, false), "4.5m");
    // 0.25 is exact in binary and lies halfway between 0.2 and 0.3; the tie goes to the even
    // digit, so 0.2 is shown.
    EXPECT_EQ(FormatHeightText(0.25, true), "0.2m*");
    // A height or rate that rounds to zero has no sign; one that rounds below zero keeps it.
    for (const auto& [value, text] : {std::pair{-0.04, "0.0m"}, {-0.0, "0.0m"}, {0.04, "0.0m"}, {-0.06, "-0.1m"}})
        EXPECT_EQ(FormatHeightText(value, false), text) << value;
    EXPECT_EQ(FormatRateText(-0.01), "0.0 kn");
    EXPECT_EQ(FormatDirectionText(-0.4), "0\u00B0");
    EXPECT_EQ(FormatRateText(1.0 * kKnotsPerMetrePerSecond), "1.9 kn");
    // Directions are rounded to whole degrees, not cut off: 270.6 gives 271.
    EXPECT_EQ(FormatDirectionText(270.6), "271\u00B0");
}

TEST_F(TTRecordsTest, PredictionsFillAndAppendTheirLists)
{
    const auto doc = Predictions(
        "<Station><StationNumber>1</StationNumber><Heights>"
        "<TideHeight><Time>2024-06-01T00:00:00</Time><Height>1.5</Height></TideHeight>"
        "<TideHeight><Time>2024-06-01T00:05:00</Time><Height>x</Height></TideHeight>"
        "<TideHeight><Time>2024-06-01T00:10:00</Time><Height>1.7</Height></TideHeight>"
        "<TideHeight><Time>2024-06-01T99:99:00</Time><Height>1.7</Height></TideHeight></Heights>"
        "<Events><Event><Type>High Water</Type><Time>2024-06-01T14:20:00</Time><Height>4.5</Height>"
        "<HeightValidity>2</HeightValidity><TimeValidity>1</TimeValidity></Event>"
        "<Event><Type>Low Water</Type><Time>2024-13-01T20:00:00</Time><Height>0.5</Height>"
        "<HeightValidity>1</HeightValidity><TimeValidity>1</TimeValidity></Event></Events></Station>"
        "<Station><StationNumber>2</StationNumber>"
        "<Rates><Rate><Time>2024-06-01T00:00:00</Time><Rate>1.0</Rate><Direction>90</Direction></Rate></Rates>"
        "<MaxEbbFloods><Event><Time>2024-06-01T03:00:00</Time><Rate>0.5</Rate><Direction>270</Direction></Event>"
        "</MaxEbbFloods><SlackWaterTimes><Event><Time>2024-06-01T01:00:00</Time></Event>"
        "<Event><Time>never</Time></Event></SlackWaterTimes></Station>");
    TTStation station;
    TTPredictionTide tide(&station);
    // The first two flags choose heights and events; the third empties the lists before they are
    // filled.
    ASSERT_TRUE(tide.Init(doc->GetStation(0), true, true, true));
    // The height that is not a number reads as 0 at its time; the time out of range drops out.
    ASSERT_EQ(tide.Heights.size(), 3u);
    // Three of the four heights remain. The second is the one with x as its height, so a bad
    // number keeps its place in the series, whereas a bad time removes the entry.
    EXPECT_EQ(tide.Heights[1].Height, 0.0);
    ASSERT_EQ(tide.Events.size(), 2u);
    EXPECT_EQ(tide.Events[0].Station, &station);
    EXPECT_EQ(tide.Events[0].EventType, kHighWaterEvent);
    // The height validity of 2 in the document puts the asterisk behind the height; a validity of
    // 1 shows it plain.
    EXPECT_EQ(tide.Events[0].GetHeightText(), "4.5m*");
    EXPECT_EQ(tide.Events[1].EventType, kNoEvent);  // its date does not exist: zeroed, still kept
    // Events only, appended.
    ASSERT_TRUE(tide.Init(doc->GetStation(0), false, true, false));
    EXPECT_EQ(tide.Heights.size(), 3u);
    // The same two events are added to the two already there, and the heights stay at three
    // because they were not asked for.
    EXPECT_EQ(tide.Events.size(), 4u);
    // Without a station Init fails, but the lists are emptied first, so no old values are left to
    // be taken for new ones.
    EXPECT_FALSE(tide.Init(nullptr, true, true, true));
    EXPECT_TRUE(tide.Heights.empty() && tide.Events.empty());

    TTPredictionStream stream(&station);
    ASSERT_TRUE(stream.Init(doc->GetStation(1), true, true, true));
    ASSERT_EQ(stream.Rates.size(), 1u);
    // The document gives 1.0 in metres per second; the record holds knots, about 1.94.
    EXPECT_DOUBLE_EQ(stream.Rates[0].Rate, kKnotsPerMetrePerSecond);
    EXPECT_EQ(stream.MaxEbbFloods.at(0).Direction, 270.0);
    // One of the two slack times remains: the text never is too short for a time and drops out.
    EXPECT_EQ(stream.SlackWaterTimes, std::vector<double>{At(2024, 6, 1, 1)});
}

TEST_F(TTRecordsTest, HourlySelectionTakesTheFirstSampleOfEachHourWithinTenMinutesAfterIt)
{
    TTPredictionTide tide;
    const double base = At(2024, 6, 1);
    // The height repeats the minutes, so the kept values name the samples. 0 serves the first
    // hour, and 5 comes after it in the same hour. 55 is too late for that hour, 65 is 5 minutes
    // into the second, 71 is 11 minutes in and too late, 125 serves the third hour and 180 falls
    // on the hour itself.
    for (const double minutes : {0.0, 5.0, 55.0, 65.0, 71.0, 119.0, 125.0, 180.0})
        tide.Heights.push_back({base + minutes / 1440.0, minutes});
    std::vector<double> kept;
    for (const TTHeightData& h : tide.GetHourlyHeights()) kept.push_back(h.Height);
    EXPECT_EQ(kept, (std::vector<double>{0.0, 65.0, 125.0, 180.0}));
}

TEST_F(TTRecordsTest, EventAndChartTextsReadTheReferenceTime)
{
    TideTimeBase().TimeMode = kTimeModeStation;
    TTStation station;
    station.TimeZone = -1;
    TTTideEvent high(&station);
    high.EventType = kHighWaterEvent;
    high.Time = At(2024, 6, 1, 13, 20);
    high.Height = 4.5;
    high.HeightValidity = high.TimeValidity = 1;
    // Sixteen minutes before high water the text still says Rising; at fourteen minutes, below,
    // the word is gone, so the limit lies between them. The event at 13:20 UTC shows as 14:20 in
    // the station's zone.
    TideTimeBase().MapTime = high.Time - 16.0 / 1440.0;
    EXPECT_EQ(high.GetText(), "Rising, HW 4.5m 14:20 +0100");
    TideTimeBase().MapTime = high.Time - 14.0 / 1440.0;
    EXPECT_EQ(high.GetText(), "HW 4.5m 14:20 +0100");
    TTTideEvent low = high;
    low.EventType = kLowWaterEvent;
    // With both validities at 0 neither height nor time is shown and just the tendency remains.
    // The reference time of 0.0 lies long before the event, so the word is not left out.
    low.HeightValidity = low.TimeValidity = 0;
    TideTimeBase().MapTime = 0.0;
    EXPECT_EQ(low.GetText(), "Falling");
    // An event without a type has no text, whatever its other fields hold.
    EXPECT_EQ(TTTideEvent().GetText(), "");

    TTMapTideData map(&station);
    EXPECT_EQ(map.GetText(), "");  // no height sample yet
    const auto doc = Predictions("<Station><StationNumber>1</StationNumber><Heights><TideHeight><Time>2024-06-01T12:00:00"
                                 "</Time><Height>2.25</Height></TideHeight></Heights><Events><Event><Type>Low Water</Type>"
                                 "<Time>2024-06-01T18:00:00</Time><Height>0.5</Height><HeightValidity>2</HeightValidity>"
                                 "<TimeValidity>1</TimeValidity></Event></Events></Station>");
    ASSERT_TRUE(map.Init(doc->GetStation(0)));
    // 2.25 is another exact tie and shows as 2.2. The height sample has no validity of its own;
    // the asterisk goes with the next event's height validity of 2.
    EXPECT_EQ(map.GetText(), "2.2m*, 13:00 +0100");
    EXPECT_EQ(map.NextEvent.EventType, kLowWaterEvent);
    TTMapStreamData stream(&station);
    // No values have been set yet, so there is no text; it appears once rate, direction and time
    // are filled in.
    EXPECT_EQ(stream.GetText(), "");
    stream.Rate = 1.94;
    stream.Direction = 45;
    stream.Time = At(2024, 6, 1, 12);
    EXPECT_EQ(stream.GetText(), "1.9 kn, 45\u00B0, 13:00 +0100");
}

}  // namespace
}  // namespace korvan::tides
