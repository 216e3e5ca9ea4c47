/*
 * Feeds RTZ text through RTZAcceptor, inspects the resulting trees and messages, and compares what
 * Print writes with exact strings. Parse and Print wrap a string context and a string buffer, and
 * Doc puts the content under test behind a fixed prolog and routeInfo. Some tests go from text to
 * tree and back to text, while others build elements by hand through their setters. The expected
 * strings pin down line layout, attribute order, default spelling and error wording, so a change
 * to one of these in the reader or writer shows up here. The tests share constant strings but no
 * changing state.
 */
#include "routefiles/RtzAcceptor.h"

#include <gtest/gtest.h>

#include "xmlbinding/xmlBContext.h"

namespace korvan::routefiles::RTZ {
namespace {

struct Parsed {
    std::unique_ptr<route> root;
    std::string error;
};

// The error text goes into the result because the context ends with this function. A test can
// therefore print it when its tree is unexpectedly null.
Parsed Parse(std::string_view text)
{
    xmlb::xmlBStringContext context;
    context.Append(text);
    Parsed out;
    out.root = RTZAcceptor().ParseRoute(context);
    out.error = context.ErrorText();
    // Checked on every call: a null tree and a recorded error go together. A reader that handed
    // back a half-filled tree along with an error would fail here, whichever test called it.
    EXPECT_EQ(out.root == nullptr, context.HasError());
    return out;
}

// Takes the base class, so a test can print a single waypoint or leg, or the result of DeepClone,
// and not just a whole route.
std::string Print(const xmlb::xmlBBase& element)
{
    xmlb::xmlBStringBuffer buffer;
    element.Print(buffer);
    return buffer.Text();
}

// The smallest document, as the writer lays it out.
const std::string kMinimal =
    "<route\n version=\"1.0\"\n>\n<routeInfo\n routeName=\"A\"\n>\n</routeInfo>\n"
    "<waypoints>\n<waypoint\n id=\"1\"\n>\n<position\n lat=\"1\"\n lon=\"2\"\n/>\n</waypoint>\n"
    "</waypoints>\n</route>";

// A document with the given route content after a fixed routeInfo.
std::string Doc(std::string_view waypointsAndMore, std::string_view routeAttributes = "version=\"1.0\"")
{
    // The prolog is 22 characters long with its line break, and AnyRootAndRootByType cuts it off
    // by that number. The attributes are inserted as given, which lets a test pass a malformed
    // start tag.
    return "<?xml version=\"1.0\"?>\n<route " + std::string(routeAttributes) +
           "><routeInfo routeName=\"R\"/>" + std::string(waypointsAndMore) + "</route>";
}

// Other tests depend on the exact characters: one searches for the second position element and
// replaces its 27 characters, and another cuts the document at a fixed length.
constexpr std::string_view kTwoWaypoints =
    "<waypoints><waypoint id=\"1\"><position lat=\"1\" lon=\"2\"/></waypoint>"
    "<waypoint id=\"2\"><position lat=\"3\" lon=\"4\"/></waypoint></waypoints>";

TEST(RtzBinding, MinimalTreeIsWrittenLineByLineAndReadsBack)
{
    route root;
    root.SetVersion("1.0");
    auto info = std::make_unique<RouteInfoType>();
    info->SetRouteName("A");
    root.SetRouteInfo(std::move(info));
    auto waypoints = std::make_unique<WaypointsType>();
    auto wp = std::make_unique<WaypointType>();
    wp->SetId("1");
    auto position = std::make_unique<GM_PointType>();
    position->SetLat("1");
    position->SetLon("2");
    wp->SetPosition(std::move(position));
    waypoints->AddWaypoint(std::move(wp));
    root.SetWaypoints(std::move(waypoints));

    // The layout depends on the class: position closes with "/>" while the equally childless
    // routeInfo gets a separate end tag. The root's text ends at "</route>" without a line break.
    EXPECT_EQ(Print(root), kMinimal);
    Parsed again = Parse(kMinimal);
    ASSERT_TRUE(again.root) << again.error;
    EXPECT_EQ(Print(*again.root), kMinimal);
}

TEST(RtzBinding, ReadErrorsKeepTheFirstMessageAndLeaveNoTree)
{
    struct Case {
        std::string text;
        std::string message;
    };
    // Each message follows from where reading stops. The misspelt "versio" is dropped as a foreign
    // attribute, so version is reported missing; "<waypoints/>" fails at the slash because that
    // element has no short form; a child out of order is reported as the tag or end tag expected
    // at that point. "Loxodromes" is read as Loxodrome, and the left-over "s" then stands where
    // the closing quote should be. The cut at 120 characters falls just behind the opening quote
    // of the first lon value.
    const Case cases[] = {
        {Doc(kTwoWaypoints, "versio=\"1.0\""), "Mandatory attribute missing: version in route"},
        {Doc(kTwoWaypoints, "version=1.0"), "Quote expected"},
        {Doc(kTwoWaypoints, "version \"1.0\""), "Char expected: =\n"},
        {Doc(kTwoWaypoints, "version=\"1.0\" version=\"1.1\""), "Duplicate attribute: version"},
        {Doc("<waypoints><defaultWaypoint/></waypoints>"), "At least one element expected in repetition"},
        {Doc("<waypoints/>"), "Char expected: >\n"},
        {Doc("<waypoints><waypoint id=\"1\"><leg/><position lat=\"1\" lon=\"2\"/></waypoint></waypoints>"),
         "String expected: <position\n"},
        {Doc("<schedules/>" + std::string(kTwoWaypoints)), "String expected: <waypoints\n"},
        {"<route version=\"1.0\"><routeInfo routeName=\"R\"><foreign/></routeInfo>" +
             std::string(kTwoWaypoints) + "</route>",
         "String expected: </routeInfo>\n"},
        {Doc("<waypoints><waypoint id=\"1\"><position lat=\"1\"/></waypoint></waypoints>"),
         "Mandatory attribute missing: lon in GM_PointType"},
        {Doc("<waypoints><waypoint id=\"1\"><position lat=\"1\" lon=\"2\"/><leg geometryType=\"orthodrome\"/>"
             "</waypoint></waypoints>"),
         "Char expected: \"\n"},
        {Doc("<waypoints><waypoint id=\"1\"><position lat=\"1\" lon=\"2\"/><leg geometryType='GreatCircle'/>"
             "</waypoint></waypoints>"),
         "Char expected: '\n"},
        {Doc("<waypoints><waypoint id=\"1\"><position lat=\"1\" lon=\"2\"/><leg geometryType=\"Loxodromes\"/>"
             "</waypoint></waypoints>"),
         "Char expected: \"\n"},
        {"<Route version=\"1.0\"/>", "String expected: <route\n"},
        {"<routeX version=\"1.0\"/>", "White space expected after TAG"},
        {Doc(kTwoWaypoints).substr(0, 120), "Unexpected end of file"},
        {Doc("<waypoints><waypoint id=\"1\"><position lat=\"1\" lon=\"2\"/><extensions><x/>"),
         "Unexpected end of file"},
    };
    for (const Case& c : cases) {
        Parsed parsed = Parse(c.text);
        EXPECT_FALSE(parsed.root) << c.text;
        // Only the beginning is compared, because the message goes on with an excerpt of the text
        // around the point of failure.
        EXPECT_EQ(parsed.error.substr(0, c.message.size()), c.message) << c.text;
        // The point is marked, except at the end of the text.
        if (c.message != "Unexpected end of file") {
            EXPECT_NE(parsed.error.find('^'), std::string::npos) << parsed.error;
        }
    }
}

TEST(RtzBinding, EveryTruncationFailsWithoutATree)
{
    // Holds schedules and extensions besides waypoints, so that the cuts also fall inside repeated
    // elements, end tags and raw extension text.
    const std::string full = Doc(std::string(kTwoWaypoints) +
                                 "<schedules><schedule id=\"1\"><manual><sheduleElement waypointId=\"1\"/></manual>"
                                 "<extensions><x a='1'/></extensions></schedule></schedules>");
    ASSERT_TRUE(Parse(full).root);
    // The cuts grow one character at a time from the empty text and stop short of the closing
    // "</route>". The uncut text was read successfully above, so a failure here comes from the cut
    // alone.
    for (size_t n = 0; n < full.size() - std::string("</route>").size(); ++n) {
        Parsed parsed = Parse(full.substr(0, n));
        EXPECT_FALSE(parsed.root) << n;
        EXPECT_FALSE(parsed.error.empty()) << n;
    }
}

TEST(RtzBinding, AttributesInAnyOrderAreWrittenInTheFixedOrder)
{
    // No white space is needed between a closing quote and the next name, and it is allowed around
    // "=". The repeated foreign attribute passes because duplicates are tracked for known
    // attributes only.
    Parsed parsed = Parse(Doc(
        "<waypoints><waypoint name='N &amp; M'radius=\"\"id = '7' foreign=\"x\" foreign=\"y\">"
        "<position lon=\"2\"lat=\"1\"/><leg geometryType=\"Orthodrome\" starboardXTD=\"0.1\"/></waypoint>"
        "<waypoint id=\"8\"><position lat=\"3\" lon=\"4\"/><leg geometryType=\"\"/></waypoint></waypoints>"));
    ASSERT_TRUE(parsed.root) << parsed.error;
    const WaypointsType* waypoints = parsed.root->GetWaypoints();
    ASSERT_EQ(waypoints->GetWaypointCount(), 2);
    const WaypointType* first = waypoints->GetWaypoint(0);
    EXPECT_EQ(first->GetName(), "N &amp; M");
    // A value that is present but empty differs from one that is not set: radius="" is kept and
    // written back, while the missing revision stays without a value and is not written.
    EXPECT_EQ(first->GetRadius(), "");
    EXPECT_FALSE(first->GetRevision());
    EXPECT_EQ(first->GetLeg()->geometryType, LegType::Orthodrome);
    EXPECT_EQ(waypoints->GetWaypoint(1)->GetLeg()->geometryType, LegType::NotSet);
    EXPECT_EQ(Print(*first),
              "<waypoint\n id=\"7\"\n name=\"N &amp; M\"\n radius=\"\"\n>\n<position\n lat=\"1\"\n lon=\"2\"\n/>\n"
              "<leg\n starboardXTD=\"0.1\"\n geometryType=\"Orthodrome\"\n/>\n</waypoint>\n");
    // An empty geometryType reads as NotSet, which the writer leaves out altogether, so this
    // attribute does not come back as an empty one.
    EXPECT_EQ(Print(*waypoints->GetWaypoint(1)->GetLeg()), "<leg\n/>\n");
}

TEST(RtzBinding, PrologExtensionsAndEmptyForms)
{
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- c -->\n<route version=\"1.0\">"
        "<routeInfo routeName=\"R\"/><!-- between -->" + std::string(kTwoWaypoints) +
        "<schedules/><extensions>\n  <e a=\"1\"><f/></e>\n</extensions></route> trailing text never read <";
    Parsed parsed = Parse(text);
    ASSERT_TRUE(parsed.root) << parsed.error;
    EXPECT_EQ(parsed.root->GetProlog(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- c -->\n");
    // White space after "<extensions>" is dropped, but the line break before the end tag belongs
    // to the text. That is why it is printed again below.
    EXPECT_EQ(parsed.root->GetExtensions()->GetText(), "<e a=\"1\"><f/></e>\n");
    const std::string printed = Print(*parsed.root);
    // Searching with rfind from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(printed.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- c -->\n<route\n", 0), 0u);
    // The short form of schedules is accepted on input but written as a start and an end tag. The
    // comment between two elements is not part of the tree and gets lost, unlike the one in the
    // prolog.
    EXPECT_NE(printed.find("<schedules>\n</schedules>\n"), std::string::npos);
    EXPECT_NE(printed.find("<extensions><e a=\"1\"><f/></e>\n</extensions>\n</route>"), std::string::npos);
    EXPECT_EQ(printed.find("between"), std::string::npos);
}

TEST(RtzBinding, LaterRtzSpellingsAreReadAndKept)
{
    // The replaced text is 27 characters long, the full length of the second position element, so
    // the leg follows a complete position as the child order demands.
    Parsed parsed = Parse(Doc(std::string(kTwoWaypoints).replace(
                                  std::string(kTwoWaypoints).find("<position lat=\"3\" lon=\"4\"/>"),
                                  27,
                                  "<position lat=\"3\" lon=\"4\"/><leg><extensions><x/></extensions></leg>") +
                              "<schedules><schedule id=\"1\"><manual><scheduleElement waypointId=\"2\" "
                              "absFuelSave=\"5\"/></manual><calculated/></schedule></schedules>",
                              "version=\"1.2\""));
    ASSERT_TRUE(parsed.root) << parsed.error;
    const ScheduleElementType* element =
        parsed.root->GetSchedules()->GetSchedule(0)->GetManual()->GetScheduleElement(0);
    ASSERT_TRUE(element);
    EXPECT_TRUE(element->laterSpelling);
    // The later attribute name lands in the same field as the older one; the laterSpelling flag
    // decides which name is written.
    EXPECT_EQ(element->GetAbsFuelSace(), "5");
    const std::string printed = Print(*parsed.root);
    EXPECT_NE(printed.find("<scheduleElement\n waypointId=\"2\"\n absFuelSave=\"5\"\n>\n</scheduleElement>"),
              std::string::npos);
    EXPECT_NE(printed.find("<leg\n>\n<extensions><x/></extensions>\n</leg>"), std::string::npos);
    // Printed text must read back to the same text, which shows that the end tag was written in
    // the spelling its start tag uses.
    EXPECT_EQ(Print(*Parse(printed).root), printed);
}

TEST(RtzBinding, DeepCloneWritesTheSameText)
{
    Parsed parsed = Parse(Doc(std::string(kTwoWaypoints) +
                              "<schedules><schedule id=\"1\" name=\"s\"><calculated><sheduleElement waypointId=\"1\" "
                              "speed=\"8\"/></calculated></schedule></schedules>"));
    ASSERT_TRUE(parsed.root) << parsed.error;
    std::unique_ptr<xmlb::xmlBBase> clone(parsed.root->DeepClone());
    ASSERT_TRUE(clone);
    // The type code is compared as well, because equal text alone would not prove that the clone
    // has the class of the original.
    EXPECT_EQ(clone->TypeCode(), kRoute);
    EXPECT_EQ(Print(*clone), Print(*parsed.root));
}

TEST(RtzBinding, RepeatedAndSingleChildAccessors)
{
    WaypointsType waypoints;
    EXPECT_EQ(waypoints.GetWaypointCount(), 0);
    EXPECT_EQ(waypoints.GetWaypoint(0), nullptr);
    WaypointType* added[3];
    // The raw pointers stay valid after the move, since the list takes over the objects
    // themselves. They serve below to check order and identity.
    for (auto*& a : added) {
        auto wp = std::make_unique<WaypointType>();
        a = wp.get();
        waypoints.AddWaypoint(std::move(wp));
    }
    // Adding null is ignored, so the count stays at 3.
    waypoints.AddWaypoint(nullptr);
    ASSERT_EQ(waypoints.GetWaypointCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(waypoints.GetWaypoint(i), added[i]);

    WaypointType wp;
    wp.SetId("1");
    wp.SetName("n");
    wp.SetLeg(std::make_unique<LegType>());
    wp.SetLeg(std::make_unique<LegType>());  // the first leg is destroyed
    wp.SetName(std::nullopt);
    // The waypoint has no position, yet it prints: required children are demanded when reading,
    // not when writing. Clearing the name with nullopt removes its line.
    EXPECT_EQ(Print(wp), "<waypoint\n id=\"1\"\n>\n<leg\n/>\n</waypoint>\n");
}

TEST(RtzBinding, AnyRootAndRootByType)
{
    xmlb::xmlBStringContext upper;
    upper.Append("  <Route version=\"1.0\"><routeInfo routeName=\"R\"/>" + std::string(kTwoWaypoints) + "</Route>");
    auto routeType = RTZAcceptor().ParseAnyDocument(upper);
    ASSERT_TRUE(routeType) << upper.ErrorText();
    EXPECT_EQ(routeType->TypeCode(), kRouteType);
    // The blanks in front of "<Route" are accepted but not kept as a prolog.
    EXPECT_FALSE(routeType->GetProlog());
    EXPECT_EQ(Print(*routeType).rfind("<Route\n", 0), 0u);

    xmlb::xmlBStringContext lower;
    // Doc's own 22-character prolog is cut off and an equal one put in front, so the expected
    // prolog stands in this test in full.
    lower.Append("<?xml version=\"1.0\"?>\n" + Doc(kTwoWaypoints).substr(22));
    auto plain = RTZAcceptor().ParseAnyDocument(lower);
    ASSERT_TRUE(plain) << lower.ErrorText();
    EXPECT_EQ(plain->GetProlog(), "<?xml version=\"1.0\"?>\n");

    xmlb::xmlBStringContext typed;
    typed.Append(" xsi:type=\"other\" version=\"1.0\">");
    EXPECT_FALSE(RTZAcceptor().AcceptRouteByType(typed));
    // 3 lies one past Orthodrome, the last geometry value, and yields an empty name.
    EXPECT_EQ(RTZAcceptor_::GeometryTypeName(3), "");
}

}  // namespace
}  // namespace korvan::routefiles::RTZ
