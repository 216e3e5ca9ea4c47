// Value types and the particular rules of single classes: boolean words, enumeration words,
// texts with entities, presence rules in printing, the request's prolog and the nil mark.

#include <gtest/gtest.h>

#include "routingformats/SWRoutingRequest.h"
#include "routingformats/SWRoutingResponse.h"
#include "routingformats/test/SWRoutingFixtures.h"
#include "routingformats/test/SWRoutingTestSupport.h"

namespace korvan::routingformats::SWRouting::test {
namespace {

// Words go straight to Readboolean_element, without a whole document around them, so the error
// codes come from that reader alone. The last check reads and prints a Response whose members are
// all empty: short forms such as <status/> come back as start and end tag.
TEST(SWRoutingValues, BooleanWords)
{
    // In rows with an error text the value is not compared, so the 1 beside "Tru" has no effect.
    struct Case {
        const char* word;
        int32_t value;
        const char* error;  // start of the first error, "" for none
    };
    // The case of the first letters fixes the rest of the word: after "Tr" the reader wants "ue",
    // after "FA" it wants "LSE". "OF" and "Of" fail on different letters for the same reason. "YE"
    // without the S is accepted as 1.
    const Case cases[] = {
        {"yes", 1, ""}, {"YE", 1, ""},  {"On", 1, ""},   {"1", 1, ""},     {"TRUE", 1, ""}, {"true", 1, ""},
        {"no", 0, ""},  {"OFF", 0, ""}, {"0", 0, ""},    {"False", 0, ""}, {"off", 0, ""},
        {"maybe", 0, "Other character expected (170)"},  {"Ox", 0, "Other character expected (161)"},
        {"Fx", 0, "Other character expected (167)"},     {"Tx", 0, "Other character expected (155)"},
        {"ox", 0, "Other character expected (146)"},     {"FAL", 0, "String expected: LSE\n"},
        {"Tru", 1, "String expected: ue\n"},             {"tr", 1, "String expected: rue\n"},
        {"fals", 0, "String expected: alse\n"},          {"OF", 0, "Char expected: F\n"}, {"Of", 0, "Char expected: f\n"},
    };
    for (const Case& c : cases) {
        // The reader takes over behind the tag name, so the text starts with the ">" that closes
        // the start tag and ends with the end tag.
        Ctx context(std::string(">") + c.word + "</boolean>");
        std::unique_ptr<boolean_element> read(SWRoutingAcceptor().Readboolean_element(context));
        if (*c.error) {
            EXPECT_FALSE(read) << c.word;
            // rfind with position 0 is a prefix test, because an excerpt of the document follows
            // the message. The "\n" in some expected texts pins the end of the message, so "String
            // expected: LSE" cannot match a longer word.
            EXPECT_EQ(context.ErrorText().rfind(c.error, 0), 0u) << c.word << ": " << context.ErrorText();
        } else {
            // ASSERT leaves the test here, since the next line dereferences the pointer.
            ASSERT_TRUE(read) << c.word << ": " << context.ErrorText();
            EXPECT_EQ(read->value, c.value) << c.word;
        }
    }
    // The plain boolean prints in capitals, the three-state one as read.
    EXPECT_EQ(Printed(*ReadAny(
                  "<Response><responseID/><requestID/><requestType/><status/><ticketID/></Response>")),
              "<Response><responseID></responseID><requestID></requestID><requestType></requestType><status>"
              "</status><ticketID></ticketID></Response>");
}

// The code an enumeration document holds.
int32_t CodeOf(const SWRoutingElement& element)
{
    // The reader hands back the base class, so the concrete enumeration is found by trying one
    // cast after the other; a failed pointer cast gives null and falls through.
    if (auto* e = dynamic_cast<const LegTypeEnum*>(&element)) return e->value;
    if (auto* e = dynamic_cast<const WaypointTypeEnum*>(&element)) return e->value;
    if (auto* e = dynamic_cast<const CalculationStatusEnum*>(&element)) return e->value;
    if (auto* e = dynamic_cast<const OptimizerAccuracyEnum*>(&element)) return e->value;
    if (auto* e = dynamic_cast<const OptimizerGeographicSpreadEnum*>(&element)) return e->value;
    if (auto* e = dynamic_cast<const OptimizerPriorityEnum*>(&element)) return e->value;
    if (auto* e = dynamic_cast<const RequestTypeEnum*>(&element)) return e->value;
    // -1 differs from the 0 of an empty enumeration, so an element of another class cannot pass
    // for an empty one.
    return -1;
}

// Runs whole documents through ReadAny, then checks the code and that the printed form can be read
// again.
TEST(SWRoutingValues, EnumerationWords)
{
    struct Case {
        std::string document;
        int32_t code;
        const char* error;
    };
    // An empty element and the short form both give code 0 without an error, and blanks around a
    // word are skipped. Words are case-sensitive: "transit" matches no word, so the reader already
    // expects the end tag. A word broken off behind a distinctive start reports its missing rest,
    // as "CompletedWithErr" does with "rror".
    const Case cases[] = {
        {"<LegTypeEnum>Transit</LegTypeEnum>", kLegTransit, ""},
        {"<LegTypeEnum></LegTypeEnum>", 0, ""},
        {"<LegTypeEnum/>", 0, ""},
        {"<LegTypeEnum>transit</LegTypeEnum>", 0, "String expected: </LegTypeEnum>\n"},
        {"<CalculationStatusEnum> Running </CalculationStatusEnum>", kStatusRunning, ""},
        {"<CalculationStatusEnum>CompletedWithErr</CalculationStatusEnum>", 0, "String expected: rror\n"},
        {"<OptimizerGeographicSpreadEnum>Nx</OptimizerGeographicSpreadEnum>", 0, "Other character expected (121)"},
        {"<OptimizerGeographicSpreadEnum>Narrow</OptimizerGeographicSpreadEnum>", kSpreadNarrow, ""},
        {"<OptimizerPriorityEnum>LowestX</OptimizerPriorityEnum>", 0, "Other character expected (126)"},
        {"<OptimizerPriorityEnum>LowestTotalCost</OptimizerPriorityEnum>", kPriorityLowestTotalCost, ""},
        {"<RequestTypeEnum>EvaluateRouteWithDynamics</RequestTypeEnum>", kEvaluateRouteWithDynamics, ""},
        {"<RequestTypeEnum>EvaluateRouteWith</RequestTypeEnum>", 0, "String expected: </RequestTypeEnum>\n"},
        {"<RequestTypeEnum>Evaluate</RequestTypeEnum>", 0, "String expected: </RequestTypeEnum>\n"},
        {"<WaypointTypeEnum>Perf</WaypointTypeEnum>", kWaypointPerf, ""},
        {"<OptimizerAccuracyEnum>Normal</OptimizerAccuracyEnum>", kAccuracyNormal, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto read = ReadAny(c.document, &error);
        if (*c.error) {
            EXPECT_FALSE(read) << c.document;
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.document << ": " << error;
            continue;
        }
        ASSERT_TRUE(read) << c.document << ": " << error;
        EXPECT_EQ(CodeOf(*read), c.code) << c.document;
        const std::string printed = Printed(*read);
        // Only readability is checked, not equal text, because input such as " Running " or
        // <LegTypeEnum/> need not be printed as it came.
        EXPECT_EQ(FirstError(printed), "(read)");
    }
    // Codes outside the tables must not fail: an unknown priority gives an empty name, and a
    // boolean other than 0 or 1, here 2, counts as true.
    EXPECT_EQ(SWRoutingAcceptor_::OptimizerPriorityEnumName(9), "");
    EXPECT_EQ(SWRoutingAcceptor_::BooleanName(2), "true");
}

TEST(SWRoutingValues, TextsNumbersAndPresence)
{
    // Mixes named entities, &nbsp; and a CDATA section in one text. The CDATA content is taken
    // literally, so its "&" starts no entity, and &nbsp; arrives as a blank.
    const auto read = ReadAny("<Ticket><Id>&lt;a&gt; &amp;&nbsp;<![CDATA[<&>]]>&quot;&apos;</Id></Ticket>");
    ASSERT_TRUE(read);
    EXPECT_EQ(static_cast<Ticket*>(read.get())->Id, "<a> & <&>\"'");
    // Printing escapes the value afresh: the CDATA section comes back as entities and the former
    // &nbsp; as a plain blank. The value survives, the spelling does not.
    EXPECT_EQ(Printed(*read), "<Ticket><Id>&lt;a&gt; &amp; &lt;&amp;&gt;&quot;&apos;</Id></Ticket>");
    EXPECT_EQ(Printed(*ReadAny("<Ticket><Id></Id></Ticket>")), "<Ticket></Ticket>");

    sw_double number;
    // Whole numbers keep one decimal and 1000 is written without an exponent, although the reader
    // below accepts "1e3".
    for (auto [value, text] : {std::pair{1000.0, "1000.0"}, {2.0, "2.0"}, {-0.25, "-0.25"}}) {
        number.value = value;
        EXPECT_EQ(Printed(number), std::string("<double>") + text + "</double>");
    }
    Ctx thousand(">1e3</double>");
    std::unique_ptr<sw_double> read1000(SWRoutingAcceptor().Readsw_double(thousand));
    ASSERT_TRUE(read1000);
    EXPECT_EQ(read1000->value, 1000.0);

    // The mandatory numbers are written also at 0 (an even keel), the optional one on its flag and value.
    BasicLoadingCondition loading;
    // The flag alone does not bring the element out while its value is 0; it appears once the
    // value is 12.
    loading.HasNoOfContainersInStack = 1;
    // The expected text is split here because NoOfContainersInStack is printed between MeanDraught
    // and TPI.
    const std::string zeros = "<Displacement>0.0</Displacement><Lcg>0.0</Lcg><MeanDraught>0.0</MeanDraught>";
    const std::string zeroTrim = "<TPI>0.0</TPI><Trim>0.0</Trim>";
    EXPECT_EQ(Printed(loading), "<basicLoadingCondition>" + zeros + zeroTrim + "</basicLoadingCondition>");
    loading.NoOfContainersInStack = 12;
    EXPECT_EQ(Printed(loading), "<basicLoadingCondition>" + zeros + "<NoOfContainersInStack>12.0</NoOfContainersInStack>" +
                                    zeroTrim + "</basicLoadingCondition>");
    // WaveLength is printed for its value alone, with no flag set, and the untouched members leave
    // no element.
    DynStabCriteria criteria;
    criteria.WaveLength = 0.5;
    EXPECT_EQ(Printed(criteria), "<DynStabCriteria><WaveLength>0.5</WaveLength></DynStabCriteria>");

    Weather weather;
    weather.WindSpeed = 12;
    const std::string printedWeather = Printed(weather);
    // Searches for a part of the output, so other elements of Weather do not matter here. WindDir
    // must appear at 0 although the test never sets it.
    EXPECT_NE(printedWeather.find("<WindDir>0.0</WindDir><WindSpeed>12.0</WindSpeed>"), std::string::npos) << printedWeather;
    EvaluatedRoute route;
    // Here the flag is enough: TotalDistance is printed at 0.0, unlike NoOfContainersInStack
    // above.
    route.HasTotalDistance = 1;
    EXPECT_EQ(Printed(route), "<evaluatedRoute><TotalDistance>0.0</TotalDistance></evaluatedRoute>");
}

TEST(SWRoutingValues, RequestKeepsItsPrologAndRouteItsWrapperRules)
{
    // The comparison of the printed request with this text also relies on MinimalRequest() being
    // spelled exactly as the printer writes it, since no normalising takes place.
    const std::string text = "<!-- a -->\n<?xml version=\"1.0\"?>\n" + MinimalRequest();
    Ctx context(text);
    std::unique_ptr<Request> request(SWRoutingAcceptor().AcceptRequest(context));
    ASSERT_TRUE(request) << context.ErrorText();
    EXPECT_EQ(request->prolog, "<!-- a -->\n<?xml version=\"1.0\"?>\n");
    EXPECT_EQ(Printed(*request), text);
    // Without anything before the root the prolog stays unset, which the test sees as false.
    EXPECT_FALSE(static_cast<Request*>(ReadAny(MinimalRequest()).get())->prolog);

    // Waypoints in the full or the empty form without items: no list, no wrapper written.
    for (const char* wrapper : {"<Waypoints></Waypoints>", "<Waypoints/>"}) {
        std::string document = MinimalRequest();
        // MinimalRequest() must contain "</route>"; otherwise find gives npos and insert throws.
        document.insert(document.find("</route>"), wrapper);
        const auto read = ReadAny(document);
        ASSERT_TRUE(read);
        EXPECT_EQ(static_cast<Request*>(read.get())->GetRoute()->WaypointCount(), 0);
        EXPECT_EQ(Printed(*read), MinimalRequest());
    }
}

TEST(SWRoutingValues, WaypointMembersInAnyOrderAndTheNilMark)
{
    // The members stand in the exact reverse of the printed order, so a reader that relied on the
    // order would fail.
    const std::string reversed =
        "<Waypoint><WaypointType>User</WaypointType><Time xsi:nil='1'/><StoppageDuration>2.0</StoppageDuration>"
        "<Name>A</Name><Lon>4.0</Lon><LegType>GC</LegType><LegSpeedSetting>9.0</LegSpeedSetting>"
        "<LegIsTrackOptimizable>false</LegIsTrackOptimizable><LegIsSpeedOptimizable>true</LegIsSpeedOptimizable>"
        "<LegDistance>3.0</LegDistance><LegCourse>2.0</LegCourse><Lat>1.0</Lat></Waypoint>";
    Ctx context(reversed);
    std::unique_ptr<Waypoint> waypoint(SWRoutingAcceptor().ReadWaypoint(context));
    // The reader is called behind the start-tag text.
    ASSERT_FALSE(waypoint);
    // Nine characters, "<Waypoint", are cut off, which leaves the closing ">" of the start tag as
    // the first one.
    Ctx behind(reversed.substr(9));
    waypoint.reset(SWRoutingAcceptor().ReadWaypoint(behind));
    ASSERT_TRUE(waypoint) << behind.ErrorText();
    EXPECT_EQ(waypoint->LegIsSpeedOptimizable, kTriTrue);
    EXPECT_EQ(waypoint->LegIsTrackOptimizable, kTriFalse);
    ASSERT_TRUE(waypoint->GetTime());
    EXPECT_EQ(waypoint->GetTime()->nil, 1);
    // The printer restores its own order, and the nil mark read as '1' in a short element is
    // written as "true" with start and end tag.
    EXPECT_EQ(Printed(*waypoint),
              "<Waypoint><Lat>1.0</Lat><LegCourse>2.0</LegCourse><LegDistance>3.0</LegDistance>"
              "<LegIsSpeedOptimizable>true</LegIsSpeedOptimizable><LegIsTrackOptimizable>false"
              "</LegIsTrackOptimizable><LegSpeedSetting>9.0</LegSpeedSetting><LegType>GC</LegType><Lon>4.0</Lon>"
              "<Name>A</Name><StoppageDuration>2.0</StoppageDuration><Time xsi:nil=\"true\"></Time>"
              "<WaypointType>User</WaypointType></Waypoint>");
    // A blank before "=" makes it another attribute; behind it the quote is missing.
    Ctx blankBefore("<Time xsi:nil ='true'>x</Time>");
    // Position 5 is behind "<Time", so the reader starts at the blank in front of the attribute.
    blankBefore.SetPos(5);
    std::unique_ptr<Nillable_Value> value(SWRoutingAcceptor().ReadNillable_Value(blankBefore, "</Time>"));
    ASSERT_TRUE(value);
    // The unrecognised attribute is passed over without an error: the mark stays 0 and the content
    // is still read.
    EXPECT_EQ(value->nil, 0);
    EXPECT_EQ(value->value, "x");
    Ctx blankAfter("<Time xsi:nil= 'true'>x</Time>");
    blankAfter.SetPos(5);
    EXPECT_FALSE(std::unique_ptr<Nillable_Value>(SWRoutingAcceptor().ReadNillable_Value(blankAfter, "</Time>")));
    EXPECT_EQ(blankAfter.ErrorText().rfind("Quote expected", 0), 0u);
}

}  // namespace
}  // namespace korvan::routingformats::SWRouting::test
