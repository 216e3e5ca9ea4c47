// The routing binding as a whole: every fixture document read, printed, read again and cloned;
// every element of the full documents left out in turn; the first errors of broken documents.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "routingformats/SWRoutingRequest.h"
#include "routingformats/SWRoutingResponse.h"
#include "routingformats/test/SWRoutingFixtures.h"
#include "routingformats/test/SWRoutingTestSupport.h"

namespace korvan::routingformats::SWRouting::test {
namespace {

// These documents are the shared input of the round-trip test below. Seven of them are bare
// enumeration roots, one for each enumeration class of the schema, and they cover words that the
// full documents do not hold, such as Stop or Wide. The blanks around Running are deliberate: a
// blank before or after an enumeration word must not stop it from being read.
std::vector<std::string> AllDocuments()
{
    return {FullRequest(),
            MinimalRequest(),
            FullResponse(),
            MinimalResponse(),
            EvaluatedRequest(),
            EvaluatedResponse(),
            TicketDocument(),
            "<LegTypeEnum>GC</LegTypeEnum>",
            "<WaypointTypeEnum>Stop</WaypointTypeEnum>",
            "<CalculationStatusEnum> Running </CalculationStatusEnum>",
            "<OptimizerAccuracyEnum>Low</OptimizerAccuracyEnum>",
            "<OptimizerGeographicSpreadEnum>Wide</OptimizerGeographicSpreadEnum>",
            "<OptimizerPriorityEnum>ShortestSailingTime</OptimizerPriorityEnum>",
            "<RequestTypeEnum>OptimizeRouteWithDynamics</RequestTypeEnum>"};
}

// The comparison is between two printed texts, not between the input and the printed text. The
// input may spell a value differently, for instance 6 where the writer puts 6.0, so only the
// printed form can be expected to stay the same when it is read and printed again.
TEST(SWRoutingBinding, EveryDocumentPrintsReadsBackAndClonesTheSame)
{
    for (const std::string& document : AllDocuments()) {
        SCOPED_TRACE(document.substr(0, 80));
        std::string error;
        // ASSERT_TRUE leaves the whole test, so the first document that cannot be read also ends
        // the loop. The guard is needed because the pointer is dereferenced next.
        const auto first = ReadAny(document, &error);
        ASSERT_TRUE(first) << error;
        const std::string printed = Printed(*first);
        const auto second = ReadAny(printed, &error);
        ASSERT_TRUE(second) << error;
        EXPECT_EQ(Printed(*second), printed);
        // The text between elements is gone, except the request's prolog.
        const size_t root = printed.find('<', printed.find("?>\n<!--") == std::string::npos ? 0 : printed.find("<Req"));
        // For text with a declaration followed by a comment, the search starts at the Request tag,
        // so the line breaks of that prolog are not counted. For other text it starts at the first
        // '<', and a line break anywhere after it fails the test.
        EXPECT_EQ(printed.find('\n', root), std::string::npos);

        // DeepClone hands over a new object that the caller must delete, so it goes straight into
        // a unique_ptr. The cast is not checked at run time, which is why the type code is
        // compared before the printed text.
        std::unique_ptr<SWRoutingElement> copy(static_cast<SWRoutingElement*>(first->DeepClone()));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->TypeCode(), first->TypeCode());
        EXPECT_EQ(Printed(*copy), printed);
    }
}

// The text with its first `from` replaced by `to`.
std::string With(std::string text, std::string_view from, std::string_view to)
{
    // A missing search text is reported as a failure here, since the case would otherwise run on
    // the unchanged document. The second test for npos is still needed: EXPECT_NE does not return,
    // and replace would throw at that position.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// A mandatory number or boolean whose value is 0 or false is written, so the document reads back:
// a waypoint on the Greenwich meridian or the equator, a leg without boil-off or with a north wind.
TEST(SWRoutingBinding, MandatoryZeroValuesAreWrittenAndReadBack)
{
    // The element column holds the printed form, which can differ from the form put into the
    // document: a WindDir of 0 goes in and 0.0 is expected back. Only the first match is replaced,
    // so in FullResponse the first waypoint gets the zero while the other three keep 45.
    const struct {
        std::string document;
        std::string_view element;
    } cases[] = {
        {With(FullRequest(), "<Lon>1.0</Lon>", "<Lon>0.0</Lon>"), "<Lon>0.0</Lon>"},
        {With(FullRequest(), "<Lat>10.0</Lat>", "<Lat>0.0</Lat>"), "<Lat>0.0</Lat>"},
        {With(FullRequest(), "<StoppageDuration>1.5</StoppageDuration>", "<StoppageDuration>0.0</StoppageDuration>"),
         "<StoppageDuration>0.0</StoppageDuration>"},
        {With(FullResponse(), "<NBogRate>6</NBogRate>", "<NBogRate>0</NBogRate>"), "<NBogRate>0.0</NBogRate>"},
        {With(FullResponse(), "<WindDir>45</WindDir>", "<WindDir>0</WindDir>"), "<WindDir>0.0</WindDir>"},
        {With(FullResponse(), "<LegIsSpeedOptimizable>TRUE", "<LegIsSpeedOptimizable>FALSE"),
         "<LegIsSpeedOptimizable>FALSE</LegIsSpeedOptimizable>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        std::string error;
        const auto first = ReadAny(c.document, &error);
        ASSERT_TRUE(first) << error;
        const std::string printed = Printed(*first);
        // The element is looked for before the second read, so a zero that was left out shows up
        // as such and not merely as a read error. The other waypoints hold non-zero values, so a
        // match can come only from the changed one.
        EXPECT_NE(printed.find(c.element), std::string::npos);
        const auto second = ReadAny(printed, &error);
        ASSERT_TRUE(second) << error;
        EXPECT_EQ(Printed(*second), printed);
    }
}

// The printed text is taken while the source is alive, and the clone is printed after the source
// has been destroyed. A clone that shared a child object or a string buffer with its source would
// then be using freed memory.
TEST(SWRoutingBinding, CloneOutlivesItsSource)
{
    auto source = ReadAny(FullResponse());
    ASSERT_TRUE(source);
    const std::string printed = Printed(*source);
    std::unique_ptr<SWRoutingElement> copy(static_cast<SWRoutingElement*>(source->DeepClone()));
    source.reset();
    EXPECT_EQ(Printed(*copy), printed);
    // The cast relies on the root of FullResponse being a Response. The checks of the route and of
    // the waypoint count stop the test before the chained calls could go through a null route or a
    // missing waypoint.
    auto* response = static_cast<Response*>(copy.get());
    ASSERT_TRUE(response->GetEvaluatedRoute());
    ASSERT_EQ(response->GetEvaluatedRoute()->WaypointCount(), 4);
    // The fixture gives dynamics to the first waypoint alone, with one Acceleration in it, so
    // waypoint 0 is the one to ask.
    EXPECT_EQ(response->GetEvaluatedRoute()->WaypointAt(0)->GetLegDynamics()->AccelerationCount(), 1);
}

// The expected codes are fixed numbers, so adding or moving a class in a way that shifts them
// fails here. Between Response (7832) and sw_double (7841) lie eight codes, as many as the value
// classes that SWRoutingValues.h declares ahead of sw_double.
TEST(SWRoutingBinding, TypeCodesFollowTheClassOrder)
{
    EXPECT_EQ(Route().TypeCode(), 7801);
    EXPECT_EQ(PerformanceWaypoint().TypeCode(), 7815);
    EXPECT_EQ(Weather().TypeCode(), 7830);
    EXPECT_EQ(Request().TypeCode(), 7831);
    EXPECT_EQ(Response().TypeCode(), 7832);
    EXPECT_EQ(sw_double().TypeCode(), 7841);
}

// The elements of a printed document with what their parent says of them.
struct ElementSpan {
    // The range is half open, so cutting the element out is substr(0, begin) + substr(end). The
    // end stays 0 until the end tag has been met.
    size_t begin = 0, end = 0;  // [begin, end) of the whole element
    std::string name;
    bool mandatory = false;
    // Selects the error to expect when a mandatory element is missing, since a permutation and a
    // fixed sequence report this with different texts.
    bool permutationParent = false;
};

// One entry for each element that is open at the current position. It tells how the names of the
// children are to be looked up.
struct Frame {
    const ElementDescription* description = nullptr;  // null: a value or a wrapper
    const MemberDescription* wrapper = nullptr;       // a list wrapper: its member
    // An index into the list of spans, not a pointer, because the vector may move its items as it
    // grows.
    size_t span = 0;
};

// Scans printed text tag by tag and walks the member descriptions alongside. A start tag adds a
// span and pushes a frame; an end tag fills in the end of the span and pops the frame. Spans
// therefore stand in the order of their start tags, with the root at index 0. The text must be
// well nested, since the name in an end tag is not compared with the one that is open.
std::vector<ElementSpan> ElementsOf(const std::string& text, const ElementDescription& root)
{
    std::vector<ElementSpan> spans;
    std::vector<Frame> stack;
    size_t at = text.find('<');
    while (at != std::string::npos) {
        // The declaration and the comment of the prolog are passed over up to their first '>',
        // which is enough for a comment that has no '>' inside it.
        if (text.compare(at, 2, "<?") == 0 || text.compare(at, 4, "<!--") == 0) {
            at = text.find('<', text.find('>', at));
            continue;
        }
        if (text[at + 1] == '/') {
            // One past the '>', to match the half-open range.
            const size_t close = text.find('>', at) + 1;
            if (!stack.empty()) {
                spans[stack.back().span].end = close;
                stack.pop_back();
            }
            at = text.find('<', close);
            continue;
        }
        // A name ends at '>', a blank or '/', so Time is found in a plain tag, in one with an
        // attribute and in one that closes itself.
        size_t nameEnd = at + 1;
        while (nameEnd < text.size() && text[nameEnd] != '>' && text[nameEnd] != ' ' && text[nameEnd] != '/') ++nameEnd;
        const std::string name = text.substr(at + 1, nameEnd - at - 1);
        ElementSpan span{at, 0, name};
        Frame frame;
        if (stack.empty()) {
            frame.description = &root;
        } else if (const MemberDescription* wrapper = stack.back().wrapper) {
            // Below a list wrapper the children are the list's items. Their tag names need no
            // lookup, and they stay marked as not mandatory because a list may lose an item and
            // still be read.
            frame.description = wrapper->element;
        } else if (const ElementDescription* parent = stack.back().description) {
            span.permutationParent = parent->content == Content::Permutation;
            for (const MemberDescription& member : parent->members) {
                // The open text of a member starts with '<', which is dropped to compare the bare
                // name.
                if (member.open.substr(1) != name) continue;
                if (member.kind == ValueKind::Element) frame.description = member.element;
                // A wrapped list has an element of its own around the items, so the items are
                // resolved one level further down. The items of an unwrapped list stand directly
                // in the parent, and the matching tag is already an item.
                if (member.kind == ValueKind::List && member.wrapped) frame.wrapper = &member;
                if (member.kind == ValueKind::List && !member.wrapped) frame.description = member.element;
                // A list is never counted as mandatory: a document without its tag is expected to
                // read.
                span.mandatory = member.mandatory && member.kind != ValueKind::List;
            }
        }
        // Must be taken before push_back, while the size is still the index that the new span will
        // get.
        frame.span = spans.size();
        spans.push_back(span);
        const size_t close = text.find('>', at);
        // A tag that closes itself has no end tag to pop a frame, so it is completed here and not
        // pushed. Pushing it would make the next end tag close the wrong element.
        if (text[close - 1] == '/') {
            spans.back().end = close + 1;
        } else {
            stack.push_back(frame);
        }
        at = text.find('<', close);
    }
    return spans;
}

// Uses the member descriptions to predict the outcome of each removal, then checks the reader
// against the prediction. A member whose mandatory flag disagrees with what the reader enforces
// fails here.
TEST(SWRoutingBinding, EachElementLeftOutInTurn)
{
    for (const std::string& document : {FullRequest(), FullResponse(), TicketDocument()}) {
        const auto root = ReadAny(document);
        ASSERT_TRUE(root);
        // The spans are offsets into the printed text, so the elements must be cut from that text
        // and not from the fixture.
        const std::string printed = Printed(*root);
        const auto spans = ElementsOf(printed, root->Description());
        ASSERT_GT(spans.size(), 4u);
        // Starts at 1 because span 0 is the root, and removing it would leave no document.
        for (size_t i = 1; i < spans.size(); ++i) {
            const ElementSpan& span = spans[i];
            SCOPED_TRACE(span.name + " at " + std::to_string(span.begin));
            const std::string without = printed.substr(0, span.begin) + printed.substr(span.end);
            std::string error;
            const auto read = ReadAny(without, &error);
            if (!span.mandatory) {
                EXPECT_TRUE(read) << error;
                if (read) {
                    // The text must get strictly shorter: an element that was removed must not
                    // come back with a default value when the result is printed.
                    EXPECT_LT(Printed(*read).size(), printed.size());
                }
            } else if (span.permutationParent) {
                EXPECT_FALSE(read);
                EXPECT_EQ(error.rfind("Missing mandatory element in permutation: <" + span.name + " [0]", 0), 0u)
                    << error;
            } else {
                EXPECT_FALSE(read);
                // Where the next name begins with the missing one ("<R" before "<RelWeight"), the
                // name is found and goes on.
                const bool missing = error.rfind("String expected: <" + span.name + "\n", 0) == 0;
                // With R removed, the text at that place starts with "<RelWeight", which begins
                // with "<R", so the reader stops at the "e". The comparison with the text at the
                // cut accepts this error only where the following name really begins that way.
                const bool goesOn = error.rfind("White space expected after TAG", 0) == 0 &&
                                    without.compare(span.begin, span.name.size() + 1, "<" + span.name) == 0;
                EXPECT_TRUE(missing || goesOn) << error;
            }
        }
    }
}

struct BrokenCase {
    const char* what;
    std::string document;
    std::string message;  // the start of the first error text
};

// Unlike With, a search text that is not found goes unreported here and the document comes back
// unchanged. In the table of broken documents such a case still fails, because the intact fixture
// reads without an error.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(SWRoutingBinding, BrokenDocumentsReportTheirFirstError)
{
    const std::string request = FullRequest();
    const std::string response = FullResponse();
    // A plain Waypoint takes true and false in lower case, while the waypoints of FullResponse
    // spell them in capitals. The case about capitals therefore needs this text and cannot be made
    // from the response.
    const std::string waypoint = "<Waypoint><Lat>1.0</Lat><LegCourse>2.0</LegCourse><LegDistance>3.0</LegDistance>"
                                 "<LegIsSpeedOptimizable>true</LegIsSpeedOptimizable><LegIsTrackOptimizable>false"
                                 "</LegIsTrackOptimizable><LegType>RL</LegType><Lon>4.0</Lon><Name>A</Name>"
                                 "<StoppageDuration>1.0</StoppageDuration><Time/><WaypointType>User</WaypointType>"
                                 "</Waypoint>";
    // Wraps the waypoints in a small request that is otherwise complete, so the reported error
    // comes from the waypoint under test.
    auto route = [&](const std::string& waypoints) {
        return "<Request><requestID>X</requestID><requestType>EvaluateRoute</requestType><route><ETD>E</ETD>"
               "<RouteSpeedSetting>1.0</RouteSpeedSetting><Waypoints>" + waypoints + "</Waypoints></route></Request>";
    };
    // Each document has one defect, and the message shows how far the reader got. In
    // CompletedWithSucess the text up to the S is accepted and "uccess" is expected next; in
    // CompletedWithout the letter after With is neither S nor E, which gives a different error.
    // Cutting inside the SwellMeanPeriod tag leaves "<Swel", which matches no member, so that
    // member is reported as missing. The line break at the end of many messages closes the
    // expected text, so a longer name would not match.
    const std::vector<BrokenCase> cases = {
        {"truncated", response.substr(0, response.find("</responseID>")), "Unexpected end of file"},
        {"truncated in a permutation", response.substr(0, response.find("<SwellMeanPeriod>") + 5),
         "Missing mandatory element in permutation: <SwellMeanPeriod [0]"},
        {"empty", "", "Unexpected end of file"},
        {"no root", "text", "Other character expected (197)"},
        {"root after Re", "<Rex>", "Other character expected (188)"},
        {"unknown root", "<Zebra/>", "Other character expected (196)"},
        {"optimizer root", "<OptimizerX>", "Other character expected (193)"},
        {"mis-nested", Replaced(response, "</Lat>", "</Lon>"), "String expected: </Lat>\n"},
        {"unknown element", Replaced(response, "<ticketID>", "<extra/><ticketID>"), "String expected: <ticketID\n"},
        {"unknown in permutation", Replaced(response, "</PerformanceWaypoint>", "<Colour>red</Colour></PerformanceWaypoint>"),
         "String expected: </PerformanceWaypoint>\n"},
        {"duplicate singleton", Replaced(response, "<Lat>", "<Lat>1.0</Lat><Lat>"),
         "Duplicate element in permutation: <Lat"},
        {"duplicate weather value", Replaced(response, "<WindDir>", "<WindDir>1.0</WindDir><WindDir>"),
         "Duplicate element in permutation: <WindDir"},
        {"bad number", Replaced(response, "<Lat>10", "<Lat>ten"), "String expected: </Lat>\n"},
        {"number out of range", Replaced(response, "<Lat>10", "<Lat>1e999"), "Number out of range"},
        {"bad enumeration word", Replaced(response, "CompletedWithSuccess", "CompletedWithSucess"),
         "String expected: uccess\n"},
        {"enumeration in lower case", Replaced(response, "<LegType>RL", "<LegType>rl"), "String expected: </LegType>\n"},
        {"status letter", Replaced(response, "CompletedWithSuccess", "CompletedWithout"),
         "Other character expected (113)"},
        {"bad boolean", Replaced(response, "<LegIsSpeedOptimizable>TRUE", "<LegIsSpeedOptimizable>maybe"),
         "Other character expected (170)"},
        {"three-state boolean in capitals", route(Replaced(waypoint, ">true<", ">TRUE<")),
         "String expected: </LegIsSpeedOptimizable>\n"},
        {"missing waypoint member", route(Replaced(waypoint, "<Lat>1.0</Lat>", "")),
         "Missing mandatory element in permutation: <Lat [0]"},
        {"member name goes on", route(Replaced(waypoint, "<Lon>", "<Lonx>")), "White space expected after TAG"},
        {"end tag with blank", Replaced(request, "</route>", "</route >"), "String expected: </route>\n"},
        {"attribute without quotes", Replaced(request, "<route>", "<route unit=m>"), "Quote expected"},
        {"duplicate attribute", Replaced(request, "<Request ", "<Request xmlns:xsi=\"a\" "),
         "Duplicate attribute: xmlns:xsi"},
        {"empty route", Replaced(request, "<route>", "<route/><route>"), "Char expected: >\n"},
        {"empty costs", Replaced(request, "<Costs>", "<Costs/><Costs>"), "Char expected: >\n"},
        {"costs out of order", Replaced(Replaced(request, "<LSFOCost>550.0</LSFOCost>", ""), "</Costs>",
                                        "<LSFOCost>550.0</LSFOCost></Costs>"),
         "String expected: <LSFOCost\n"},
        {"second route", Replaced(request, "</route>", "</route><route></route>"), "String expected: </Request>\n"},
        {"entity", Replaced(response, "Tank &amp; 1", "Tank &#38; 1"), "Other character expected (179)"},
        {"entity after a", Replaced(response, "Tank &amp; 1", "Tank &ax; 1"), "Other character expected (178)"},
        {"performance empty", Replaced(response, "<LegPerformance>", "<LegPerformance/><LegPerformance>"),
         "Char expected: >\n"},
        {"performance without a value", Replaced(response, "<Speed>6</Speed>", ""),
         "Missing mandatory element in permutation: <Speed [0]"},
        {"comment cut off", "<!-- ", "Unexpected end of file"},
    };
    for (const BrokenCase& c : cases) {
        std::string error;
        const auto read = ReadAny(c.document, &error);
        EXPECT_FALSE(read) << c.what;
        // rfind with position 0 tests whether the error starts with the message; whatever follows
        // it is not compared.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.what << ": " << error;
    }
}

TEST(SWRoutingBinding, RootReadersTellTheirRoot)
{
    Ctx ticket(TicketDocument());
    std::unique_ptr<Ticket> read(SWRoutingAcceptor().AcceptTicket(ticket));
    ASSERT_TRUE(read);
    // The blanks around a string value are kept, unlike those around an enumeration word.
    EXPECT_EQ(read->Id, " job 7 ");
    ASSERT_TRUE(read->GetStatus());
    EXPECT_EQ(read->GetStatus()->EstimatedSecsRemaining, 42);
    EXPECT_EQ(read->GetStatus()->Status, kStatusRunning);

    Ctx response(FullResponse());
    // A reader for one particular root returns null for another root and leaves the error in its
    // context. The unique_ptr would free the object if one were returned after all.
    EXPECT_FALSE(std::unique_ptr<Request>(SWRoutingAcceptor().AcceptRequest(response)));
    EXPECT_EQ(response.ErrorText().rfind("String expected: <Request\n", 0), 0u);
    Ctx longer("<RequestX>");
    EXPECT_FALSE(std::unique_ptr<Request>(SWRoutingAcceptor().AcceptRequest(longer)));
    EXPECT_EQ(longer.ErrorText().rfind("White space expected after TAG", 0), 0u);
}

TEST(SWRoutingBinding, HugeElementCountsReadInOnePass)
{
    // A hundred thousand advice values in one array: read and freed without recursion; one more
    // is refused.
    std::string values;
    for (int i = 0; i < 100000; ++i) values += "<double>1.0</double>";
    // Only the first advice array is replaced, the one of Longitudinal in the first waypoint, so
    // the limit is tested on a single list.
    const std::string document = Replaced(FullResponse(), "<double>1.5</double><double>2.5</double>", values);
    const auto read = ReadAny(document);
    ASSERT_TRUE(read);
    std::string error;
    // Only the 1.5 is replaced here and the 2.5 after it stays, which makes 100001 values in the
    // array.
    EXPECT_FALSE(ReadAny(Replaced(FullResponse(), "<double>1.5</double>", values), &error));
    EXPECT_EQ(error.rfind("Too many elements in list: <double", 0), 0u) << error.substr(0, 80);
    // One element missing its end at the very end: nothing half read is left.
    EXPECT_FALSE(ReadAny(document.substr(0, document.size() - 3)));
}

}  // namespace
}  // namespace korvan::routingformats::SWRouting::test
