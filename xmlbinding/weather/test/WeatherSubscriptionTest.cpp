/*
 * Tests of the saved download subscription, from text to tree, print and copy. Document wraps a
 * product body and a set of product attributes in the fixed outer elements, so a test can vary
 * just the part it checks. The good body must come back as one exact line after its prolog, and
 * damaged variants must give no tree and an error text with a known beginning.
 */
#include "xmlbinding/weather/WeatherSubscription.h"

#include <gtest/gtest.h>

#include "xmlbinding/weather/test/WeatherTestSupport.h"

namespace korvan::xmlb::weather::test {
namespace {

constexpr auto kParse = &WeatherxmlAcceptor_::ParseSavedWeatherDownloadSubscription;

const std::string kProlog = "<?xml version=\"1.0\"?>\n<!-- saved by the download -->\n";

// The attributes follow <Product directly, so the argument has to begin with a space. Both
// arguments go in as they are, without escaping, which lets a case pass malformed markup.
std::string Document(std::string_view productBody, std::string_view productAttributes =
                         R"( Description="Wind and waves" Name="NAtl" Scheduled="1" Valid="45000.25" id="7")")
{
    return kProlog + "<Saved_Weather_Download_Subscription xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                     " <Weather_Subscription>\n  <Product" +
           std::string(productAttributes) + ">\n" + std::string(productBody) +
           "  </Product>\n </Weather_Subscription>\n</Saved_Weather_Download_Subscription>";
}

// The sequence of Coverage, objects, time steps and periods is fixed; a case below that moves the
// objects behind the time steps is refused.
const std::string kBody =
    R"(   <Coverage Area="3" Name="North Atlantic" North="65" South="30" West="-60" East="0"/>
   <Object Description="Wind" HeaderWeight="120" Name="WIND" Weight="2.5" id="1"/>
   <TimeStep Value="6"></TimeStep>
   <Period Value="5"/>
)";

TEST(WeatherSubscription, ParsesTheTreeAndPrintsItBackOnOneLineAfterItsProlog)
{
    std::string error;
    auto root = Parse(Document(kBody), kParse, &error);
    ASSERT_TRUE(root) << error;
    // The literal pins the number itself, so a renumbered type code shows up here.
    EXPECT_EQ(root->TypeCode(), 7807);
    Weather_Sub* sub = root->GetWeatherSubscription();
    ASSERT_TRUE(sub);
    ASSERT_EQ(sub->GetProductCount(), 1);
    Weather_Sub_Product* product = sub->GetProduct(0);
    EXPECT_EQ(product->GetObjectCount(), 1);
    EXPECT_EQ(product->GetTimeStepCount(), 1);
    EXPECT_EQ(product->GetPeriodCount(), 1);
    EXPECT_EQ(product->Name, "NAtl");
    EXPECT_DOUBLE_EQ(product->Valid, 45000.25);
    EXPECT_EQ(product->GetCoverage()->North, 65);
    EXPECT_EQ(product->GetObject(0)->Weight, 2.5);
    EXPECT_EQ(product->GetTimeStep(0)->Value, 6);
    // There is one object, so index 1 is past the end and gives null.
    EXPECT_EQ(product->GetObject(1), nullptr);

    // East 0 and history_days 0 count as absent; Area 3 prints as 3.0.
    EXPECT_EQ(Printed(*root),
              kProlog +
                  "<Saved_Weather_Download_Subscription xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                  "<Weather_Subscription><Product Description=\"Wind and waves\" Name=\"NAtl\" Scheduled=\"1\" "
                  "Valid=\"45000.25\" id=\"7\"><Coverage Area=\"3.0\" Name=\"North Atlantic\" North=\"65.0\" "
                  "South=\"30.0\" West=\"-60.0\"/><Object Description=\"Wind\" HeaderWeight=\"120.0\" Name=\"WIND\" "
                  "Weight=\"2.5\" id=\"1\"/><TimeStep Value=\"6\"/><Period Value=\"5\"/></Product>"
                  "</Weather_Subscription></Saved_Weather_Download_Subscription>");

    // The copy is independent of the original and prints the same.
    std::unique_ptr<xmlBBase> copy(root->DeepClone());
    // Taken while the original still exists, because after the reset there is nothing left to
    // compare the copy with.
    const std::string before = Printed(*root);
    root.reset();
    EXPECT_EQ(Printed(*copy), before);
}

TEST(WeatherSubscription, MalformedDocumentsYieldNoTreeAndTheFirstError)
{
    struct Case {
        const char* what;
        std::string document;
        const char* message;
    };
    const std::string objectLine = R"(<Object Description="W" HeaderWeight="1" Name="W" Weight="1" id="1"/>)";
    // Repetitions are read in order, so objects behind the time steps leave the object list empty
    // at its place, and <Products/> does not count as a Product. For id="12x" the number ends
    // after 12 and the closing quote is expected where the x stands. Repeating Description is
    // reported as a duplicate although Name is missing too, so that check comes before the one for
    // mandatory attributes.
    const Case cases[] = {
        {"no period", Document(R"(<Coverage Area="1" Name="A"/>)" + objectLine + R"(<TimeStep Value="6"/>)"),
         "At least one element expected in repetition"},
        {"objects after time steps",
         Document(R"(<Coverage Area="1" Name="A"/><TimeStep Value="6"/>)" + objectLine + R"(<Period Value="1"/>)"),
         "At least one element expected in repetition"},
        {"unknown element after the periods",
         Document(R"(<Coverage Area="1" Name="A"/>)" + objectLine + R"(<TimeStep Value="6"/><Period Value="1"/><Foo/>)"),
         "String expected: </Product>\n"},
        {"only Description of the mandatory ones", Document(kBody, R"( Description="x")"),
         "Mandatory attribute missing: Name in Product"},
        {"Scheduled 0", Document(kBody, R"( Description="x" Name="n" Scheduled="0" Valid="1" id="1")"),
         "Char expected: 1\n"},
        {"bad number", Document(kBody, R"( Description="x" Name="n" Scheduled="1" Valid="1" id="12x")"),
         "Char expected: \"\n"},
        {"number beyond the double range", Document(kBody, R"( Description="x" Name="n" Scheduled="1" Valid="1e999" id="1")"),
         "Number out of range"},
        {"duplicate attribute", Document(kBody, R"( Description="x" Description="y")"), "Duplicate attribute: Description"},
        {"no product", kProlog + "<Saved_Weather_Download_Subscription><Weather_Subscription><Products/>"
                                 "</Weather_Subscription></Saved_Weather_Download_Subscription>",
         "At least one element expected in repetition"},
        {"root name goes on", "<Saved_Weather_Download_SubscriptionX>", "White space expected after TAG"},
        {"another document", "<Weather_File_Info FileName=\"a\">",
         "String expected: <Saved_Weather_Download_Subscription\n"},
        {"truncated in an attribute value", "<Saved_Weather_Download_Subscription xmlns:xsi=\"abc",
         "Unexpected end of file"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.document, kParse, &error)) << c.what;
        EXPECT_TRUE(Begins(error, c.message)) << c.what << ": " << error;
    }

    // The message is followed by the document around the error point, marked "^".
    std::string error;
    // The result is ignored here, as the case above already checks that this document gives no
    // tree.
    Parse(Document(kBody, R"( Description="x" Name="n" Scheduled="1" Valid="1" id="12x")"), kParse, &error);
    EXPECT_NE(error.find(R"(Valid="1" id="12^x">)"), std::string::npos) << error;
}

TEST(WeatherSubscription, SkipsAttributesItDoesNotKnowAndKeepsTheDocumentAfterTheRootUnread)
{
    std::string doc = Document(kBody, R"( Foo="bar" Description="d" Name="n" Scheduled='1' Valid="2" id="3" history_days="4")");
    // 22 is the length of the searched tag with its brackets. The leading bracket keeps the search
    // from matching inside the root's longer name.
    doc.replace(doc.find("<Weather_Subscription>"), 22, "<Weather_Subscription any=\"thing\">");
    std::string error;
    // The text after the root ends in an open bracket, which would be an error if the parser read
    // on past the root's end tag.
    auto root = Parse(doc + "trailing text <", kParse, &error);
    ASSERT_TRUE(root) << error;
    Weather_Sub_Product* product = root->GetWeatherSubscription()->GetProduct(0);
    EXPECT_EQ(product->history_days, 4);
    EXPECT_EQ(Printed(*product).find("Foo"), std::string::npos);
    // Unlike the 0 in the first test, a history_days of 4 is written.
    EXPECT_NE(Printed(*product).find(" history_days=\"4\""), std::string::npos);
}

}  // namespace
}  // namespace korvan::xmlb::weather::test
