// The file information, the two request formats and the subscription request.
#include <gtest/gtest.h>

#include "xmlbinding/weather/WeatherDataCenterRequest.h"
#include "xmlbinding/weather/WeatherDcamRequest.h"
#include "xmlbinding/weather/WeatherFileInfo.h"
#include "xmlbinding/weather/WeatherSubscriptionRequest.h"
#include "xmlbinding/weather/test/WeatherTestSupport.h"

namespace korvan::xmlb::weather::test {
namespace {

// The order differs on purpose from the written one, which starts with FileName. The element is
// left without its Coverage so that the refusal cases can add a wrong one or none.
const std::string kInfoAttributes =
    R"(Name="GFS" Period="5" TimeStep="6" FileName="a.grb" SendTime="45000.5" StartDate="45000" Description="R &amp; D")";

TEST(WeatherFileInfo, ReadsAttributesInAnyOrderAndWritesThemInDeclarationOrder)
{
    std::string error;
    auto info = Parse("<Weather_File_Info " + kInfoAttributes +
                          R"( Foo="x"><Coverage East="10" North="60" South="50" West="0"></Coverage></Weather_File_Info>)",
                      &WeatherxmlAcceptor_::ParseWeatherFileInfo, &error);
    ASSERT_TRUE(info) << error;
    // Objects may be absent here, unlike the Coverage, whose absence is refused in the next test.
    EXPECT_EQ(info->GetObjectCount(), 0);
    EXPECT_EQ(info->Description, "R & D");
    // Floating-point values get at least one decimal, so 45000 becomes 45000.0 and 45000.5 stays
    // as it is, while Period and TimeStep remain whole numbers. West is written even though it is
    // 0.
    EXPECT_EQ(Printed(*info),
              R"(<Weather_File_Info FileName="a.grb" SendTime="45000.5" StartDate="45000.0" Description="R &amp; D" )"
              R"(Name="GFS" Period="5" TimeStep="6"><Coverage East="10.0" North="60.0" South="50.0" West="0.0"/>)"
              "</Weather_File_Info>");
}

TEST(WeatherFileInfo, RefusesDocumentsWithoutWhatTheFileNeeds)
{
    // The first case lacks both FileName and Period, and the error names FileName, which comes
    // first in the written order. A root closed in its own tag is refused because the Coverage has
    // to follow inside it. CoverageX matches as far as Coverage, so the complaint is about the
    // missing white space and not about a different tag.
    const std::pair<std::string, const char*> cases[] = {
        {R"(<Weather_File_Info SendTime="1" StartDate="1" Description="d" Name="n" TimeStep="1"><Coverage/></Weather_File_Info>)",
         "Mandatory attribute missing: FileName in Weather_File_Info"},
        {"<Weather_File_Info " + kInfoAttributes + "/>", "Char expected: >\n"},
        {"<Weather_File_Info " + kInfoAttributes + "></Weather_File_Info>", "String expected: <Coverage\n"},
        {"<Weather_File_Info " + kInfoAttributes + "><CoverageX/></Weather_File_Info>", "White space expected after TAG"},
        {"<Weather_File_Info " + kInfoAttributes + R"(><Coverage East="1" North="1" South="1"/></Weather_File_Info>)",
         "Mandatory attribute missing: West in Req_Coverage"},
    };
    for (const auto& [document, message] : cases) {
        std::string error;
        EXPECT_FALSE(Parse(document, &WeatherxmlAcceptor_::ParseWeatherFileInfo, &error)) << document;
        EXPECT_TRUE(Begins(error, message)) << error;
    }
}

// Status is not kept by the tree, Percentage is present with the value 0, and DCAM_State is
// absent, so the flags can be checked both ways.
const std::string kDcam =
    R"(<DCAM_Requests><SentRequest Status="busy" id="ABC" SendTime="45000.5" Percentage="0">)"
    R"(<SentProduct Period="5" TimeStep="6" id="7"><Coverage East="1" North="2" South="3" West="4"/>)"
    R"(<Object id="1"/><Object id="2"></Object></SentProduct></SentRequest></DCAM_Requests>)";

TEST(WeatherDcamRequest, FlaggedNumbersAreWrittenExactlyWhenTheirFlagIsSet)
{
    std::string error;
    auto main = Parse(kDcam, &WeatherxmlAcceptor_::ParseDcamRequests, &error);
    ASSERT_TRUE(main) << error;
    Weather_Req_SentRequest* request = main->GetSentRequest();
    // The flag records that the attribute was there; the value 0 alone could not tell that from a
    // missing one.
    EXPECT_EQ(request->hasPercentage, 1);
    EXPECT_EQ(request->hasDCAM_State, 0);
    EXPECT_EQ(request->GetSentProduct(0)->GetObjectCount(), 2);
    request->DCAM_State = 9;  // without its flag: not written
    const std::string printed = Printed(*main);
    // The searched text runs from the tag name to the closing bracket, so a match leaves no room
    // for Status or DCAM_State.
    EXPECT_NE(printed.find(R"(<SentRequest Percentage="0" SendTime="45000.5" id="ABC">)"), std::string::npos) << printed;

    // The last two documents break off right after the element that has to fail, since the parser
    // stops at the first error. In the second, an Object stands where the Coverage must come
    // first.
    const std::pair<std::string, const char*> cases[] = {
        {R"(<DCAM_Requests><SentRequest SendTime="1" id="a"></SentRequest></DCAM_Requests>)",
         "At least one element expected in repetition"},
        {R"(<DCAM_Requests><SentRequest SendTime="1" id="a"><SentProduct Period="1" TimeStep="1" id="1"><Object id="1"/>)",
         "String expected: <Coverage\n"},
        {R"(<DCAM_Requests><SentRequest SendTime="1" id="a"><SentProduct Period="1" TimeStep="1" id="1"><Coverage East="1" North="1" South="1" West="1"/><Object/>)",
         "Mandatory attribute missing: id in Req_Object"},
    };
    for (const auto& [document, message] : cases) {
        EXPECT_FALSE(Parse(document, &WeatherxmlAcceptor_::ParseDcamRequests, &error));
        EXPECT_TRUE(Begins(error, message)) << error;
    }
    // A second request under the root fails on the root's end tag.
    std::string twice = kDcam;
    // Both positions are taken before the insertion. The span from the first <SentRequest up to
    // the root's end tag is the whole request, and its copy goes in just before that end tag.
    const size_t end = twice.find("</DCAM_Requests>");
    const size_t start = twice.find("<SentRequest");
    twice.insert(end, twice.substr(start, end - start));
    EXPECT_FALSE(Parse(twice, &WeatherxmlAcceptor_::ParseDcamRequests, &error));
    EXPECT_TRUE(Begins(error, "String expected: </DCAM_Requests>\n")) << error;
}

// Covers three kinds of content: text with outer spaces and an entity, an empty element, and a
// number surrounded by spaces.
const std::string kAdmin =
    "<Admin><SystemId> a&lt;b </SystemId><OSName/><OSVersion>6.1</OSVersion><SWName>K</SWName>"
    "<SWVersion>5</SWVersion><Protocol>HTTP</Protocol><AttachmentMaxSize> 512 </AttachmentMaxSize></Admin>";

TEST(WeatherDataCenterRequest, ReadsTheAdminBlockAndRequestsAndWritesThemBack)
{
    std::string error;
    auto main = Parse(R"(<?xml version="1.0" encoding="UTF-16"?>)" "\n<DataCenter_Requests>" + kAdmin +
                          R"(<SentRequest Type="Weather" SendTime="2010-03-01T06:30:00Z" id="G" State="2" StartDate="s" DCAM_State="5"/>)"
                          "</DataCenter_Requests>",
                      &WeatherxmlAcceptor_::ParseDataCenterRequests, &error);
    ASSERT_TRUE(main) << error;
    ASSERT_EQ(main->hasAdmin, 1);
    Weather_Req_Admin* admin = main->GetAdmin();
    // Outer spaces belong to a text and are kept, whereas around a number they are skipped, so "
    // 512 " reads as 512 and is written back without them.
    EXPECT_EQ(admin->SystemId, " a<b ");
    // An empty element reads as an unset value, yet it is still written, as a start and an end
    // tag, because its place in the block is mandatory.
    EXPECT_FALSE(admin->OSName);
    EXPECT_EQ(admin->AttachmentMaxSize, 512);
    Weather_Req_SentRequest_New* request = main->GetSentRequest(0);
    EXPECT_EQ(request->hasState, 1);
    EXPECT_EQ(request->State, 2);
    EXPECT_EQ(request->GetProductCount(), 0);
    // The flag decides whether the attribute is written, not its content: Format appears although
    // it is empty, and ScheduledTime stays out although it has a text.
    request->hasFormat = 1;
    request->SetFormat("");
    request->SetScheduledTime("not flagged");
    EXPECT_EQ(Printed(*main),
              R"(<?xml version="1.0" encoding="UTF-16"?>)" "\n<DataCenter_Requests><Admin><SystemId> a&lt;b </SystemId>"
              "<OSName></OSName><OSVersion>6.1</OSVersion><SWName>K</SWName><SWVersion>5</SWVersion><Protocol>HTTP</Protocol>"
              "<AttachmentMaxSize>512</AttachmentMaxSize></Admin>"
              R"(<SentRequest Type="Weather" SendTime="2010-03-01T06:30:00Z" id="G" State="2" StartDate="s" Format="">)"
              "</SentRequest></DataCenter_Requests>");

    // Order matters as well as presence: an Admin after the first request is met where the root's
    // end tag is due, and an OSVersion directly after SystemId fails because OSName comes between
    // them.
    const std::pair<std::string, const char*> cases[] = {
        {"<DataCenter_Requests>" R"(<SentRequest Type="W" SendTime="s" id="i"/>)" + kAdmin + "</DataCenter_Requests>",
         "String expected: </DataCenter_Requests>\n"},
        {"<DataCenter_Requests>" + kAdmin + "</DataCenter_Requests>", "At least one element expected in repetition"},
        {"<DataCenter_Requests><Admin><SystemId/><OSVersion/>", "String expected: <OSName\n"},
        {R"(<DataCenter_Requests><SentRequest SendTime="s" id="i"/></DataCenter_Requests>)",
         "Mandatory attribute missing: Type in SentRequest_New"},
    };
    for (const auto& [document, message] : cases) {
        EXPECT_FALSE(Parse(document, &WeatherxmlAcceptor_::ParseDataCenterRequests, &error));
        EXPECT_TRUE(Begins(error, message)) << error;
    }
}

TEST(WeatherSubscriptionRequest, WritesBothNumbersByTheirFlagsInDeclarationOrder)
{
    std::string error;
    // The input mixes single and double quotes, an unknown attribute, a space before the bracket
    // and blank content. None of that shows in the print, but the comment before the root returns
    // with its line break unchanged.
    auto sub = Parse("<!-- state -->\r\n<Subscription Percentage=\"50\" Error='&amp;' DCAM_State=\"3\" x=\"y\" >  </Subscription>",
                     &WeatherxmlAcceptor_::ParseSubscription, &error);
    ASSERT_TRUE(sub) << error;
    EXPECT_EQ(sub->DCAM_State, 3);
    EXPECT_EQ(sub->Error, "&");
    EXPECT_EQ(Printed(*sub), "<!-- state -->\r\n<Subscription DCAM_State=\"3\" Percentage=\"50\" Error=\"&amp;\"/>");

    // Percentage still holds 50 but disappears with its flag, while DCAM_State keeps its flag from
    // parsing and is therefore written as 0.
    sub->hasPercentage = 0;
    sub->DCAM_State = 0;
    EXPECT_EQ(Printed(*sub), "<!-- state -->\r\n<Subscription DCAM_State=\"0\" Error=\"&amp;\"/>");

    EXPECT_FALSE(Parse(R"(<Subscription Error="a" Error="b"/>)", &WeatherxmlAcceptor_::ParseSubscription, &error));
    EXPECT_TRUE(Begins(error, "Duplicate attribute: Error")) << error;
    EXPECT_FALSE(Parse("<Subscription/x", &WeatherxmlAcceptor_::ParseSubscription, &error));
    EXPECT_TRUE(Begins(error, "Char expected: >\n")) << error;
}

TEST(WeatherSubscriptionRequest, TextsWithQuotesAndLineBreaksSurviveTheRoundTrip)
{
    Weather_Sub_Req_Main sub;
    sub.SetError("Server \"A\" <down> & 'out'\r\nretry\tlater");
    const std::string printed = Printed(sub);
    auto back = Parse(printed, &WeatherxmlAcceptor_::ParseSubscription);
    ASSERT_TRUE(back) << printed;
    EXPECT_EQ(back->Error, sub.Error);
    // A raw line break in an attribute value is turned into a space by a conforming XML reader, so
    // it has to be written in escaped form to survive.
    EXPECT_EQ(printed.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace korvan::xmlb::weather::test
