/*
 * Writes weather requests and subscription requests as XML text or stored files, reads them back,
 * and checks both the exact text and the fields that return. Except for the date cases, the tests
 * start from the request made by WorldRequest and compare it with a second object or with expected
 * text. The engine version is ambient state: an EngineVersion object selects format, writer and
 * reader while it is in scope, so it must exist before Clear, a save or a load. Where a written
 * send time is compared, a StoppedClock holds the current time still.
 */
#include <gtest/gtest.h>

#include <regex>

#include "weatherdownload/WeatherRequest.h"
#include "weatherdownload/test/DownloadTestSupport.h"
#include "xmlbinding/xmlTextFile.h"

namespace korvan::weatherdownload::test {
namespace {

// Has no line end, because that differs: the documents with a request continue with CR LF, the
// empty generation 1 subscription with a bare LF.
const char* kProlog = R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?>)";

// The numbers are, in order, period 3, time step 6, product id 1, north 80, south -80, west -180
// and east 180, then the object ids. Id and send time are left for the save to fill in.
WeatherRequest WorldRequest()
{
    WeatherRequest r;
    r.Products.push_back({3, 6, 1, 80, -80, -180, 180, {1, 2}});
    return r;
}

TEST(WeatherRequest, ClearChoosesTheFormatOfTheEngineAndEmptiesEverything)
{
    // 499 and 500 are the two sides of the format change.
    for (const auto& [version, format] : {std::pair{402, "grib"}, {499, "grib"}, {500, "cm93v3"}}) {
        EngineVersion engine(version);
        WeatherRequest r = WorldRequest();
        r.Loaded = true;
        r.SendTime = r.StartDate = r.ScheduledTime = r.HistoricalDate = 45000;
        r.Id = "{X}";
        // Taken before Clear, so that products shared between the two objects would show up as an
        // empty list in the copy.
        WeatherRequest copy = r;
        r.Clear();
        EXPECT_EQ(r.Format, format);
        EXPECT_TRUE(r.Products.empty());
        EXPECT_FALSE(r.Loaded);
        // A cleared time is -1, so the four add up to exactly -4.
        EXPECT_EQ(r.SendTime + r.StartDate + r.ScheduledTime + r.HistoricalDate, -4.0);
        EXPECT_EQ(r.Id, "");
        EXPECT_EQ(copy.Products.size(), 1u);  // copies are independent
        EXPECT_EQ(copy.Products[0].Objects, (std::vector<int>{1, 2}));
    }
}

TEST(WeatherRequest, GenerationOneDocumentsAreWrittenAsThePartPrintsThem)
{
    TempProgramFolder home;
    EngineVersion engine(402);
    StoppedClock clock(Date(2024, 3, 5, 7, 8, 9));
    WeatherRequest r = WorldRequest();
    std::string text;
    // Saving also changes the request: it gives it an Id in braces and the current time as
    // SendTime, which the next checks read.
    ASSERT_TRUE(r.SaveToText(text));
    ASSERT_TRUE(std::regex_match(r.Id, std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})")));
    EXPECT_DOUBLE_EQ(r.SendTime, LocalNow());
    const std::string written = text;
    EXPECT_EQ(written.substr(0, std::string(kProlog).size() + 2), std::string(kProlog) + "\r\n");
    // This search ends at the opening quote of SendTime and the next one starts at its closing
    // quote, so the text of the time itself is not checked here.
    EXPECT_NE(written.find(R"(<DCAM_Requests xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="Request.xsd">)"
                           "\r\n<SentRequest SendTime=\""),
              std::string::npos) << written;
    EXPECT_NE(written.find("\" id=\"" + r.Id + "\">\r\n<SentProduct Period=\"3\" TimeStep=\"6\" id=\"1\">\r\n"
                           "<Coverage East=\"180.0\" North=\"80.0\" South=\"-80.0\" West=\"-180.0\"/>\r\n<Object id=\"1\"/>\r\n"
                           "<Object id=\"2\"/>\r\n</SentProduct>\r\n</SentRequest>\r\n</DCAM_Requests>\r\n"),
              std::string::npos) << written;
    // The request now has its id and time, and a second save must keep them instead of making new
    // ones.
    std::string again;
    ASSERT_TRUE(r.SaveToText(again));
    EXPECT_EQ(again, text);  // same id and send time

    // A subscription request without content becomes a single closed root element, and saving it
    // assigns no Id.
    WeatherSubRequest empty;
    ASSERT_TRUE(empty.SaveToText(text));
    EXPECT_EQ(text, std::string(kProlog) + "\n<Subscription xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                           "xsi:noNamespaceSchemaLocation=\"SubscriptionRequest.xsd\"/>");
    EXPECT_EQ(empty.Id, "");
}

TEST(WeatherRequest, GenerationTwoDocumentsCarryTheirFieldsAsTextUnderTheOldRootName)
{
    TempProgramFolder home;
    StoppedClock clock(Date(2024, 3, 5, 7, 8, 9));
    // Three versions of the generation 2 writer, with 499 and 500 on either side of the format
    // change.
    for (int32_t version : {405, 499, 500}) {
        EngineVersion engine(version);
        WeatherRequest r = WorldRequest();
        // Holds characters that must be escaped in an attribute; the expected text has them as
        // &gt; and &quot;.
        r.Error = "a>b \"c\"";
        std::string text;
        ASSERT_TRUE(r.SaveToText(text));
        // Comparing the start of the text also fixes the order of the attributes and shows that
        // this root carries no schema attributes, unlike generation 1.
        EXPECT_TRUE(text.starts_with(std::string(kProlog) + "\r\n<DCAM_Requests>\r\n<SentRequest Type=\"Weather\" "
                                     "SendTime=\"2024-03-05T07:08:09Z\" id=\"" + r.Id + "\" Error=\"a&gt;b &quot;c&quot;\" Format=\"" +
                                     RequestFormat() + "\">\r\n<Product Period=\"3\""))
            << text;
        // The new root name is accepted when reading but not written.
        EXPECT_EQ(text.find("DataCenter_Requests"), std::string::npos);
        WeatherRequest back;
        ASSERT_TRUE(back.LoadFromText(text));
        EXPECT_EQ(back.Error, r.Error);
        EXPECT_EQ(back.Id, r.Id);
        EXPECT_EQ(back.Products, r.Products);

        WeatherSubRequest sub;
        sub.ScheduledTime = Date(2024, 3, 6, 12);
        ASSERT_TRUE(sub.SaveToText(text));
        // A subscription request names the cm93v3 format from version 500 on; for 405 and 499 the
        // search must find nothing.
        EXPECT_EQ(text.find("Format=\"cm93v3\"") != std::string::npos, version >= 500) << text;
        WeatherSubRequest subBack;
        ASSERT_TRUE(subBack.LoadFromText(text));
        EXPECT_DOUBLE_EQ(subBack.ScheduledTime, sub.ScheduledTime);
        EXPECT_EQ(subBack.Id, sub.Id);
    }
}

TEST(WeatherRequest, ReadersOfBothGenerations)
{
    TempProgramFolder home;
    WeatherRequest r = WorldRequest();
    std::string text;
    {
        // The block ends this engine version before the next one is set up.
        EngineVersion engine(402);
        ASSERT_TRUE(r.SaveToText(text));
        WeatherRequest twice;
        ASSERT_TRUE(twice.LoadFromText(text));
        ASSERT_TRUE(twice.LoadFromText(text));
        EXPECT_EQ(twice.Products.size(), 2u);  // generation 1 appends
        EXPECT_TRUE(twice.Loaded);
    }
    EngineVersion engine(510);
    ASSERT_TRUE(r.SaveToText(text));
    WeatherRequest twice;
    ASSERT_TRUE(twice.LoadFromText(text));
    // Replaces the name in the opening and the closing tag, so the document stays well formed.
    std::string newRoot = std::regex_replace(text, std::regex("DCAM_Requests"), "DataCenter_Requests");
    ASSERT_TRUE(twice.LoadFromText(newRoot));
    // One product after two loads: this reader empties the list first, where generation 1 would
    // now hold two.
    EXPECT_EQ(twice.Products.size(), 1u);
    // The root is never closed. The object still holds a product from the load before, which shows
    // that a failed read empties it.
    std::string broken = "<DCAM_Requests><SentRequest/>";
    EXPECT_FALSE(twice.LoadFromText(broken));
    EXPECT_FALSE(twice.Loaded);
    EXPECT_TRUE(twice.Products.empty());
}

TEST(WeatherRequest, GenerationTwoTimes)
{
    // The final Z is optional. A text without seconds or a day the month doesn't have gives -1,
    // but letters in place of digits are not refused: "xx" reads as 58 seconds and "yyyy" as the
    // year 1899.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"2024-03-05T07:08:09Z", Date(2024, 3, 5, 7, 8, 9)},
        {"2024-03-05T07:08:09", Date(2024, 3, 5, 7, 8, 9)},
        {"2024-03-05T07:08", -1.0},
        {"2024-02-30T00:00:00Z", -1.0},
        {"2024-03-05T07:08:xxZ", Date(2024, 3, 5, 7, 8, 58)},
        {"yyyy-03-05T07:08:09Z", Date(1899, 3, 5, 7, 8, 9)},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseRequestDateTime(c.text), c.expected) << c.text;
}

TEST(StoredRequests, APendingRequestSurvivesItsFileInTheGenerationThatWroteIt)
{
    TempProgramFolder home;
    const fs::path file = home / "Stored_Req.xml";
    {
        EngineVersion engine(510);
        WeatherRequest r = WorldRequest();
        // Every field gets a value of its own, so that one lost in the file shows up in the
        // comparison.
        r.Percentage = 40, r.RequestID = 7, r.State = 1, r.Error = "slow";
        r.StartDate = Date(2024, 3, 5, 6), r.ScheduledTime = Date(2024, 3, 5, 9), r.HistoricalDate = Date(2024, 3, 1);
        r.SendTime = Date(2024, 3, 5, 7, 8, 9.0);
        ASSERT_TRUE(r.SaveToFile(file));
        // The byte order mark of little-endian UTF-16, in agreement with the encoding named in the
        // prolog.
        EXPECT_EQ(readFile(file).substr(0, 2), "\xFF\xFE");
        WeatherRequest back;
        ASSERT_TRUE(back.LoadFromFile(file));
        EXPECT_TRUE(back.Loaded);
        EXPECT_EQ(std::tie(back.Percentage, back.RequestID, back.State, back.Error, back.Id, back.Format),
                  std::tie(r.Percentage, r.RequestID, r.State, r.Error, r.Id, r.Format));
        EXPECT_EQ(back.Products, r.Products);
        // Compared exactly and not within a tolerance: stored times must come back without any
        // rounding.
        EXPECT_EQ(std::tie(back.SendTime, back.StartDate, back.ScheduledTime, back.HistoricalDate),
                  std::tie(r.SendTime, r.StartDate, r.ScheduledTime, r.HistoricalDate));
        WeatherRequest again;
        ASSERT_TRUE(again.LoadFromFile(file));
        ASSERT_TRUE(again.LoadFromFile(file));
        EXPECT_EQ(again.Products.size(), 1u);
    }
    {
        EngineVersion engine(402);
        WeatherRequest r = WorldRequest();
        // Overwrites the file of the block above in the generation 1 form; version 500 is given
        // this file further down.
        ASSERT_TRUE(r.SaveToFile(file));
        WeatherRequest doubled;
        ASSERT_TRUE(doubled.LoadFromFile(file));
        ASSERT_TRUE(doubled.LoadFromFile(file));
        EXPECT_EQ(doubled.Products.size(), 2u);
        WeatherSubRequest sub;
        ASSERT_TRUE(sub.SaveToFile(home / "Stored_SubReq.xml"));
        WeatherSubRequest subBack;
        // The stored subscription request has no id, and loading it must leave the one already in
        // the object.
        subBack.Id = "kept";
        ASSERT_TRUE(subBack.LoadFromFile(home / "Stored_SubReq.xml"));
        EXPECT_EQ(subBack.Id, "kept");
        EXPECT_TRUE(subBack.Loaded);
    }
    EngineVersion engine(500);
    WeatherRequest other;
    // Set beforehand to tell two failures apart: a file that can't be understood resets Loaded,
    // while a missing file leaves it as it was.
    other.Loaded = true;
    EXPECT_FALSE(other.LoadFromFile(file));  // written by generation 1
    EXPECT_FALSE(other.Loaded);
    WeatherRequest missing;
    missing.Loaded = true;
    EXPECT_FALSE(missing.LoadFromFile(home / "none.xml"));
    EXPECT_TRUE(missing.Loaded);
}

}  // namespace
}  // namespace korvan::weatherdownload::test
