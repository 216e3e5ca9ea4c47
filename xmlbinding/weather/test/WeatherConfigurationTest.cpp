/*
 * These tests take saved configurations, root lookup by element name, and trees built through the
 * factory from text to tree and back. Parse hands the root to the caller and the first error text
 * to a string, and Printed turns a tree into text again. Trees are not compared with each other
 * directly; a round trip passes when the text of the re-read tree equals the first print.
 */
#include "xmlbinding/weather/WeatherConfiguration.h"

#include <gtest/gtest.h>

#include "xmlbinding/weather/WeatherFileInfo.h"
#include "xmlbinding/weather/WeatherDataCenterRequest.h"
#include "xmlbinding/weather/test/WeatherTestSupport.h"

namespace korvan::xmlb::weather::test {
namespace {

constexpr auto kParse = &WeatherxmlAcceptor_::ParseSavedConfiguration;

// Holds the inputs the first test looks for: an attribute the tree does not keep (extra), an empty
// filter, an entity in a value, a field without a value attribute, and groups nested three deep.
const std::string kConfig = R"(<?xml version="1.0"?>
<Saved_Configuration xmlns:xsi="x">
  <field ID="Protocol" caption="Protocol" type="list" value="HTTP" extra="dropped">
    <item ID="1" caption="HTTP" value="HTTP"/><item ID="2" caption="Mail" value="SMTP"/><item ID="3" caption="Folder" value="FOLDER"/>
  </field>
  <group ID="HTTPGroup" caption="HTTP" filter="HTTP">
    <field ID="Server" caption="Server"/>
    <group ID="ProxyGroup" caption="Proxy" filter="">
      <field ID="ProxyHost" caption="Host" value="a&amp;b"/>
      <group ID="Deep" caption="d" filter="f"><field ID="x" caption="y"></field></group>
    </group>
  </group>
</Saved_Configuration>)";

TEST(WeatherConfiguration, ReadsNestedGroupsAndPrintsTheTreeBackWithAChangedValue)
{
    std::string error;
    auto cfg = Parse(kConfig, kParse, &error);
    ASSERT_TRUE(cfg) << error;
    // The counts are asserted rather than expected because index 0 of both lists is dereferenced
    // below.
    ASSERT_EQ(cfg->GetFieldCount(), 1);
    ASSERT_EQ(cfg->GetGroupCount(), 1);
    EXPECT_EQ(cfg->GetField(0)->GetItemCount(), 3);
    Weather_Cfg_Group* http = cfg->GetGroup(0);
    Weather_Cfg_Group* proxy = http->GetGroup(0);
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->GetField(0)->value, "a&b");
    ASSERT_TRUE(proxy->GetGroup(0));
    EXPECT_EQ(proxy->GetGroup(0)->ID, "Deep");
    // Server has no value attribute, so its value tests as unset until SetValue fills it.
    EXPECT_FALSE(http->GetField(0)->value);

    // A value that would break the document survives a save and a new read.
    http->GetField(0)->SetValue("pass\"word<&>");
    const std::string printed = Printed(*cfg);
    EXPECT_EQ(printed.find("extra"), std::string::npos);
    // The quote, both angle brackets and the ampersand come out as entities. A field without items
    // still gets a separate end tag, while an item is closed in its own tag.
    EXPECT_NE(printed.find(R"(<field ID="Server" caption="Server" value="pass&quot;word&lt;&amp;&gt;"></field>)"),
              std::string::npos) << printed;
    EXPECT_NE(printed.find(R"(<item ID="1" caption="HTTP" value="HTTP"/><item ID="2")"), std::string::npos);
    auto back = Parse(printed, kParse, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->GetGroup(0)->GetField(0)->value, "pass\"word<&>");
    // The comparison is with the first print and not with kConfig, whose indentation and extra
    // attribute do not come back.
    EXPECT_EQ(Printed(*back), printed);
}

TEST(WeatherConfiguration, RefusesMissingGroupsFieldsAndMandatoryAttributes)
{
    // The first case has no group, and in the second the group has no field. The last shows that
    // an unknown element is not reported by name: it stands where the first group is due, so the
    // repetition is found empty. The item case can stop without its root end tag, since parsing
    // fails before that point.
    const std::pair<std::string, const char*> cases[] = {
        {R"(<Saved_Configuration><field ID="a" caption="b"/></Saved_Configuration>)",
         "At least one element expected in repetition"},
        {R"(<Saved_Configuration><field ID="a" caption="b"/><group ID="g" caption="c" filter="f"></group></Saved_Configuration>)",
         "At least one element expected in repetition"},
        {R"(<Saved_Configuration><field ID="a" caption="b"/><group ID="g" caption="c"><field ID="a" caption="b"/></group></Saved_Configuration>)",
         "Mandatory attribute missing: filter in group"},
        {R"(<Saved_Configuration><field ID="a" caption="b"><item ID="1" caption="c"/></field>)",
         "Mandatory attribute missing: value in item"},
        {R"(<Saved_Configuration><field ID="a" caption="b"/><unknown/></Saved_Configuration>)",
         "At least one element expected in repetition"},
    };
    for (const auto& [document, message] : cases) {
        std::string error;
        EXPECT_FALSE(Parse(document, kParse, &error)) << document;
        EXPECT_TRUE(Begins(error, message)) << error;
    }
}

TEST(WeatherAcceptor, ParseAnyDocumentFindsTheRootByItsName)
{
    struct Case {
        std::string document;
        int32_t typeCode;  // 0: none, with `message`
        const char* message;
    };
    // The number in parentheses tells apart the places where the name stops matching: <Sx/> fails
    // after the S with 156, while <Saved_X/> gets through Saved_ and fails with 155. After a W one
    // root remains possible, so the rest of its name is expected as a single string and Infx
    // breaks it.
    const Case cases[] = {
        {kConfig, kWeather_Cfg_Main, ""},
        {R"(<DataCenter_Requests><SentRequest Type="W" SendTime="s" id="i"/></DataCenter_Requests>)", kWeather_Req_Main_New, ""},
        {"<Subscription/>", kWeather_Sub_Req_Main, ""},
        {"<Sx/>", 0, "Other character expected (156)"},
        {"<Saved_X/>", 0, "Other character expected (155)"},
        {"<Dx/>", 0, "Other character expected (160)"},
        {"<route/>", 0, "Other character expected (161)"},
        {"<!-- c --> text", 0, "Other character expected (162)"},
        {"<Weather_File_Infx", 0, "String expected: eather_File_Info\n"},
    };
    for (const Case& c : cases) {
        Ctx context(c.document);
        auto root = WeatherxmlAcceptor().ParseAnyDocument(context);
        if (c.typeCode) {
            ASSERT_TRUE(root) << context.ErrorText();
            EXPECT_EQ(root->TypeCode(), c.typeCode);
        } else {
            EXPECT_FALSE(root) << c.document;
            EXPECT_TRUE(Begins(context.ErrorText(), c.message)) << context.ErrorText();
        }
    }
}

TEST(WeatherAcceptor, BuildsDocumentsThroughTheFactoryAndCopiesThemWhole)
{
    WeatherxmlFactory* factory = WeatherxmlAcceptor().Factory();
    std::unique_ptr<Weather_Req_Main_New> main(factory->CreateWeather_Req_Main_New(nullptr));
    main->SetProlog("<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\n");
    main->hasAdmin = 1;
    // SetAdmin takes over the new block and returns it, which lets the system id be set in the
    // same statement.
    main->SetAdmin(std::unique_ptr<Weather_Req_Admin>(factory->CreateWeather_Req_Admin(nullptr)))->SetSystemId("S1");
    std::unique_ptr<Weather_Req_SentRequest_New> request(factory->CreateWeather_Req_SentRequest_New(nullptr));
    request->SetType("Weather");
    request->SetSendTime("2010-03-01T06:30:00Z");
    request->SetId("ID");
    std::unique_ptr<Weather_Req_Product> product(factory->CreateWeather_Req_Product(nullptr));
    // The coverage and the object keep their default values, and the printed text must still be
    // accepted by the parser.
    product->SetCoverage(std::make_unique<Weather_Req_Coverage>());
    product->AddObject(std::make_unique<Weather_Req_Object>());
    request->AddProduct(std::move(product));
    main->AddSentRequest(std::move(request));
    EXPECT_EQ(main->GetSentRequest(0)->Parent(), main.get());

    const std::string printed = Printed(*main);
    auto back = Parse(printed, &WeatherxmlAcceptor_::ParseDataCenterRequests);
    ASSERT_TRUE(back) << printed;
    EXPECT_EQ(Printed(*back), printed);
    std::unique_ptr<xmlBBase> copy(main->DeepClone());
    // The original is destroyed before the copy is printed, so a copy that still pointed into the
    // old tree could not pass.
    main.reset();
    EXPECT_EQ(Printed(*copy), printed);
    EXPECT_EQ(static_cast<Weather_Req_Main_New&>(*copy).GetAdmin()->SystemId, "S1");
}

}  // namespace
}  // namespace korvan::xmlb::weather::test
