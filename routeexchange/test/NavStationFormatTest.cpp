// The route planning program's route files and messages: the checks of a route document, the
// names a stored route has in the library, reading a file, and the active-routes messages both
// ways.
#include <gtest/gtest.h>
#include <json/reader.h>

#include <fstream>
#include <memory>

#include "routeexchange/navstation/NavStationMessages.h"
#include "routeexchange/navstation/NavStationRouteFile.h"
#include "tests/TestSupport.h"

namespace korvan::routeexchange {
namespace {

// The conversion test has a helper of the same name. Both are in unnamed namespaces, so they don't
// clash when linked into one program.
Json::Value Parse(const std::string& text)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value v;
    std::string errors;
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &v, &errors)) << text;
    return v;
}

// A document with one route "R (1)" whose waypoints are `waypoints` and whose other members are
// `extra` (JSON text inside the route object, with its leading comma).
std::string Doc(const std::string& waypoints, const std::string& extra = "", const std::string& head = "")
{
    // A given head replaces both format members, which lets a row get the name or version wrong
    // while the rest stays valid. The raw strings need the delimiter j because the route name puts
    // a bracket directly before a quote, which would end a plain raw string.
    return "{" + (head.empty() ? R"j("format_name":"Navtor Route Format","format_version":1)j" : head) +
           R"j(,"routes":[{"route_name":"R (1)","waypoints":)j" + waypoints + extra + "}]}";
}

// The least a waypoint needs to pass: latitude and longitude, with no other member.
const std::string kWp = R"j({"latitude":59.5,"longitude":10.25})j";

TEST(NavStationRouteDocument, ChecksInOrderWithTheirTexts)
{
    // One document per row, with the result and the exact text expected. A valid document expects
    // an empty text, and so do two refused ones: a root that is a list and a waypoint that is a
    // number.
    struct Row {
        const char* legend;
        std::string json;
        bool valid;
        const char* error;
    };
    // The version is compared as a number, so 1.0 passes and the text "1" does not. Optional
    // members may be null but not of another kind: rhumbline 0 is refused because it is no
    // boolean. Event marks are checked only if they are a list, and a broken second route doesn't
    // matter.
    const Row rows[] = {
        {"minimal", Doc("[" + kWp + "]"), true, ""},
        {"version 1.0", Doc("[" + kWp + "]", "", R"j("format_name":"Navtor Route Format","format_version":1.0)j"), true, ""},
        {"version as text", Doc("[" + kWp + "]", "", R"j("format_name":"Navtor Route Format","format_version":"1")j"),
         false, "Unknown or missing route format version"},
        {"version 2", Doc("[" + kWp + "]", "", R"j("format_name":"Navtor Route Format","format_version":2)j"), false,
         "Unknown or missing route format version"},
        {"other format", Doc("[" + kWp + "]", "", R"j("format_name":"Other","format_version":1)j"), false,
         "Unknown or missing route format name"},
        {"no routes", R"j({"format_name":"Navtor Route Format","format_version":1,"routes":[]})j", false,
         "Empty or missing routes list"},
        {"empty name", R"j({"format_name":"Navtor Route Format","format_version":1,"routes":[{"route_name":"","waypoints":[{"latitude":1,"longitude":2}]}]})j",
         false, "Empty or missing route name"},
        {"no waypoints", Doc("[]"), false, "Empty or missing waypoints list"},
        {"longitude 120", Doc(R"j([{"latitude":1,"longitude":120}])j"), true, ""},
        {"latitude 95", Doc(R"j([{"latitude":95,"longitude":1}])j"), false, "Missing or illegal waypoint latitude value"},
        {"longitude missing", Doc(R"j([{"latitude":1}])j"), false, "Missing or illegal waypoint longitude value"},
        {"rhumbline 0", Doc(R"j([{"latitude":1,"longitude":2,"rhumbline":0}])j"), false, "Illegal waypoint rhumbline value"},
        {"nulls pass", Doc(R"j([{"latitude":1,"longitude":2,"rhumbline":null,"name":null,"planned_speed":null}])j"), true, ""},
        {"speed as text", Doc(R"j([{"latitude":1,"longitude":2,"planned_speed":"12"}])j"), false, "Illegal waypoint speed value"},
        {"port limit as bool", Doc(R"j([{"latitude":1,"longitude":2,"port_deviation":true}])j"), false,
         "Illegal waypoint port deviation value"},
        {"bad event mark", Doc("[" + kWp + "]", R"j(,"event marks":[{"latitude":1,"longitude":2,"time":"x"}])j"), false,
         "Illegal event mark time value"},
        {"event marks not a list", Doc("[" + kWp + "]", R"j(,"event marks":5)j"), true, ""},
        {"second route unchecked", R"j({"format_name":"Navtor Route Format","format_version":1,"routes":[{"route_name":"A","waypoints":[{"latitude":1,"longitude":2}]},{}]})j",
         true, ""},
        {"root is a list", "[]", false, ""},
        {"waypoint is a number", Doc("[5]"), false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        // The text starts out filled so that the check also proves it is replaced on each call,
        // even when the document is valid. Otherwise a caller could show the reason of an earlier
        // failure.
        std::string error = "earlier text";
        EXPECT_EQ(ValidateRouteDocument(Parse(row.json), error), row.valid);
        EXPECT_EQ(error, row.error);
    }
}

TEST(NavStationRouteDocument, NamesOfStoredRoutesInTheLibrary)
{
    EXPECT_EQ(FormatRouteDisplayName(12, "Harbour approach"), "Harbour approach (12)");
    // Without a name there is no leading space, just the id in brackets. Stripping "(15)" below is
    // the reverse case and gives an empty name.
    EXPECT_EQ(FormatRouteDisplayName(7, ""), "(7)");
    // Only a last bracket made up of digits counts as an id. "Leg 2 (A) (15)" loses one group and
    // keeps "(A)", while "(x)" and "(-1)" stay because they are not plain digits.
    const std::pair<const char*, const char*> strips[] = {
        {"Leg 2 (A) (15)", "Leg 2 (A)"}, {"Leg (x)", "Leg (x)"}, {"(15)", ""}, {"Plain", "Plain"}, {"Odd (-1)", "Odd (-1)"}};
    for (const auto& [in, out] : strips) EXPECT_EQ(StripRouteId(in), out) << in;
    // The space and both brackets each become "_", which is why "approach (12)" ends in
    // "approach__12_". Square brackets, "^" and the backquote are kept, but the backslash, which
    // lies among them in ASCII, is replaced. The two UTF-8 bytes of the Norwegian letter give one
    // "_", so the replacement goes by character and not by byte.
    const std::pair<const char*, const char*> files[] = {
        {"Harbour approach (12)", "Harbour_approach__12_.route"},
        {"Route-1 (7)", "Route-1__7_.route"},
        {"Passage (18)", "Passage__18_.route"},
        {"a\\b/c (3)", "a_b_c__3_.route"},          // no path separator reaches the file name
        {"Tr\xC3\xB8ndelag (4)", "Tr_ndelag__4_.route"},  // one letter, one "_"
        {"x[y]^_`z", "x[y]^_`z.route"},
    };
    for (const auto& [in, out] : files) EXPECT_EQ(MakeRouteFileName(in), out) << in;
}

TEST(NavStationRouteDocument, ReadsFilesAndReportsWhyNot)
{
    korvan::test::TempProgramFolder home;
    const auto write = [&](const char* name, const std::string& text) {
        // The stream is a temporary that is closed at the end of this statement, so the text is on
        // disk before the path is returned and the file read.
        std::ofstream(home.path() / name) << text;
        return home.path() / name;
    };
    Json::Value doc;
    std::string error;
    EXPECT_FALSE(ReadRouteFile(home.path() / "none.route", doc, error));
    EXPECT_EQ(error, "Navstation route file not found");
    EXPECT_FALSE(ReadRouteFile(write("bad.route", "{\"a\":"), doc, error));
    EXPECT_EQ(error, "Navstation route file invalid format");
    // JsonCpp throws when nesting passes its stack limit, 1000 by default, instead of reporting an
    // ordinary parse error. A file with 1001 nested lists must still end in a false return with
    // the usual text.
    EXPECT_FALSE(ReadRouteFile(write("deep.route", "{\"a\":" + std::string(1001, '[') + std::string(1001, ']') + "}"), doc, error));
    EXPECT_EQ(error, "Navstation route file invalid format");
    // After three failed reads the caller's document is still null, so nothing half parsed has
    // reached it.
    EXPECT_TRUE(doc.isNull());
    // Reading checks the JSON syntax only. A list is no route document but reads well, and
    // refusing it is left to ValidateRouteDocument.
    ASSERT_TRUE(ReadRouteFile(write("list.route", "[]"), doc, error));
    EXPECT_TRUE(doc.isArray());
    // A comment before the JSON is accepted. The document read here is also the one written and
    // compared below.
    ASSERT_TRUE(ReadRouteFile(write("c.route", "// made by hand\n" + Doc("[" + kWp + "]")), doc, error));
    EXPECT_TRUE(ValidateRouteDocument(doc, error)) << error;

    // Written and read back alike, with the time asked for.
    const auto file = home.path() / "w.route";
    ASSERT_TRUE(WriteRouteFile(doc, file, 1'700'000'000, error)) << error;
    EXPECT_EQ(RouteFileTime(file), 1'700'000'000);
    // A file date holds even seconds: an odd time is written as the second before it.
    ASSERT_TRUE(WriteRouteFile(doc, file, 1'700'000'007, error)) << error;
    // The odd 1'700'000'007 comes back one second earlier. Code that compares a file's time with
    // the time it asked for must allow for this.
    EXPECT_EQ(RouteFileTime(file), 1'700'000'006);
    Json::Value back;
    ASSERT_TRUE(ReadRouteFile(file, back, error));
    // JsonCpp compares the kind of a number as well as its value, so a version written as 1.0
    // instead of 1 would fail here.
    EXPECT_EQ(back, doc);
    // The folder is not created for the caller: writing into a missing one fails and gives some
    // text, whose wording is left open here.
    EXPECT_FALSE(WriteRouteFile(doc, home.path() / "missing" / "w.route", 1, error));
    EXPECT_FALSE(error.empty());
}

TEST(NavStationMessages, ActiveRoutesAreSentCompactInNameOrder)
{
    // The texts are compared character by character, so the order of the members, the absence of
    // spaces and the version written as 1.0 are all fixed. With no active routes the list is sent
    // empty, not left out.
    EXPECT_EQ(ActiveRoutesMessage({}),
              R"j({"format_name":"External app communication","format_version":1.0,"route_planning":{"active_routes":[]}})j");
    EXPECT_EQ(ActiveRoutesMessage({"A (1)", "B (2)"}),
              R"j({"format_name":"External app communication","format_version":1.0,"route_planning":{"active_routes":["A (1)","B (2)"]}})j");
}

TEST(NavStationMessages, ReceivedMessagesAreCheckedInOrder)
{
    // The version is the integer 1 here, while the program itself sends 1.0. Both are the same
    // number to the check.
    const std::string head = R"j("format_name":"External app communication","format_version":1)j";
    struct Row {
        const char* legend;
        uint64_t dwData;
        std::string body;
        // The two flags are separate from the error text. A foreign identifier or an empty body is
        // ignored without an error. A wrong format name or version gives an error and no update. A
        // fault in the active routes section gives an error but still asks for the update.
        bool ignored, runUpdate;
        const char *route1, *route2, *error;
    };
    // One bad entry costs only its own name: with 5 in first place, "B (2)" is still delivered as
    // route 2. Lists nested 100 deep can be parsed and fail on the format name, whereas 1001
    // levels fail in the parser and are reported as invalid format.
    const Row rows[] = {
        {"two names", 100, "{" + head + R"j(,"route_planning":{"active_routes":["A (1)","B (2)"]}})j", false, true, "A (1)", "B (2)", ""},
        {"no names", 100, "{" + head + R"j(,"route_planning":{"active_routes":[]}})j", false, true, "", "", ""},
        {"other identifier", 377, "{}", true, false, "", "", ""},
        {"no data", 100, "", true, false, "", "", ""},
        {"not JSON", 100, "hello", false, false, "", "", "Navstation copydata invalid format"},
        {"version 2", 100, R"j({"format_name":"External app communication","format_version":2})j", false, false, "", "",
         "Unknown or missing com format version"},
        {"other format", 100, R"j({"format_name":"x","format_version":1})j", false, false, "", "",
         "Unknown or missing com format name"},
        {"root is a list", 100, "[1]", false, false, "", "", "Unknown or missing com format name"},
        {"nested deep", 100, std::string(100, '[') + std::string(100, ']'), false, false, "", "",
         "Unknown or missing com format name"},
        {"nested too deep", 100, std::string(1001, '[') + std::string(1001, ']'), false, false, "", "",
         "Navstation copydata invalid format"},
        {"nested too deep, unended", 100, "{" + head + R"j(,"route_planning":)j" + std::string(5000, '['), false, false,
         "", "", "Navstation copydata invalid format"},
        {"section missing", 100, "{" + head + "}", false, true, "", "", "Illegal or missing active routes section"},
        {"section a list", 100, "{" + head + R"j(,"route_planning":[]})j", false, true, "", "",
         "Illegal or missing active routes section"},
        {"routes an object", 100, "{" + head + R"j(,"route_planning":{"active_routes":{}}})j", false, true, "", "",
         "Illegal or missing active routes section"},
        {"route 1 a number", 100, "{" + head + R"j(,"route_planning":{"active_routes":[5,"B (2)"]}})j", false, true, "",
         "B (2)", "Illegal active routes 1 value"},
        {"route 2 null", 100, "{" + head + R"j(,"route_planning":{"active_routes":["A (1)",null]}})j", false, true,
         "A (1)", "", "Illegal active routes 2 value"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        // The result is a value with its own names and text, so nothing carries over from one row
        // to the next.
        const ReceivedActiveRoutes r = ReadActiveRoutesMessage(row.dwData, row.body);
        EXPECT_EQ(r.ignored, row.ignored);
        EXPECT_EQ(r.runUpdate, row.runUpdate);
        EXPECT_EQ(r.route1, row.route1);
        EXPECT_EQ(r.route2, row.route2);
        EXPECT_EQ(r.error, row.error);
    }
}

}  // namespace
}  // namespace korvan::routeexchange
