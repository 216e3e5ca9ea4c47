// Route documents made into store records and back again without a store: the route defaults
// the waypoints agree on, the records of a document (values equal to the defaults stored as 0,
// great-circle legs, documents beyond 500 waypoints refused, texts, numbers out of range, members of the wrong
// kind), and the program's attributes carried into a route the planning program edited.
#include <gtest/gtest.h>
#include <json/reader.h>

#include <memory>
#include <string>

#include "core/state/RouteRecord.h"
#include "objects/StoreRecords.h"
#include "outside/chartengine/geo/Units.h"
#include "routeexchange/navstation/NavStationRouteConversion.h"

namespace korvan::routeexchange {
namespace {

// EXPECT_TRUE records a failed parse but doesn't stop the test, so the caller goes on with
// whatever value the reader left. The input text is printed with the failure.
Json::Value Parse(const std::string& text)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value v;
    std::string errors;
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &v, &errors)) << text;
    return v;
}

// A waypoint with position and speed and nothing else, so a test that needs a turn radius, limits,
// texts or alarms adds them itself. The speed is a Json::Value so that callers can leave it at 10
// or pass another JSON value.
Json::Value Wp(double lat, double lon, Json::Value speed = 10.0)
{
    Json::Value w(Json::objectValue);
    w["latitude"] = lat;
    w["longitude"] = lon;
    w["planned_speed"] = speed;
    return w;
}

// The default name ends in an id in brackets on purpose: the records are expected to hold
// "Passage" without "(3)".
Json::Value Doc(const std::vector<Json::Value>& waypoints, const std::string& name = "Passage (3)")
{
    Json::Value doc(Json::objectValue);
    doc["format_name"] = "Navtor Route Format";
    doc["format_version"] = 1;
    Json::Value route(Json::objectValue);
    route["route_name"] = name;
    route["waypoints"] = Json::Value(Json::arrayValue);
    for (const Json::Value& w : waypoints) route["waypoints"].append(w);
    // Indexing creates "routes" as null and append turns null into an array, so no empty array has
    // to be set first. The waypoints list is set explicitly because an empty vector would
    // otherwise leave it out.
    doc["routes"].append(route);
    return doc;
}

// Everything one conversion gives back, kept together so that a test can look at the records, the
// corners of the area and the error text after a single call.
struct Stored {
    bool ok = false;
    objects::StoredRouteRecords records;
    ce::GeoPoint sw{}, ne{};
    std::string error;
};

// Id 7 is what the header check expects, and the safety depth of 110 comes back in the course
// field of the first point. The defaults are not set here: a test that depends on them calls
// SetRouteDefaults on the document before storing it.
Stored Store(const Json::Value& doc, int16_t safetyDepth = 110)
{
    Stored s;
    s.ok = RouteRecordsOfDocument(doc, 7, 1'800'000'000u, safetyDepth, s.records, s.sw, s.ne, s.error);
    return s;
}

TEST(NavStationRouteDefaults, TheMostCommonValueWinsTheSmallestOnATie)
{
    // Row by row: 12 occurs three times out of four; 10 and 14 tie at two each and the smaller
    // wins; 60 is brought down to 50; 7.25 is rounded to one decimal, giving 7.3.
    struct Row {
        std::vector<double> speeds;
        double stdSpeed;
    } rows[] = {{{12, 12, 8, 12}, 12}, {{10, 10, 14, 14}, 10}, {{60, 60}, 50}, {{7.25, 7.25, 3}, 7.3}};
    for (const Row& r : rows) {
        std::vector<Json::Value> wps;
        for (double v : r.speeds) wps.push_back(Wp(59, 10, v));
        Json::Value doc = Doc(wps);
        ASSERT_TRUE(SetRouteDefaults(doc));
        EXPECT_DOUBLE_EQ(doc["routes"][0]["std_speed"].asDouble(), r.stdSpeed) << testing::PrintToString(r.speeds);
    }
    // Radius and limit: a missing value counts as 0; limits are the smaller side, at most 1 NM.
    Json::Value a = Wp(59, 10), b = Wp(59.1, 10), c = Wp(59.2, 10);
    // Only a and b get values, so c counts as 0 and is outvoted two to one. Doc copies the
    // waypoints, so they must be complete before it is called.
    for (Json::Value* w : {&a, &b}) {
        (*w)["radius_of_turn"] = 3.0;
        (*w)["starboard_deviation"] = 0.3;
        (*w)["port_deviation"] = 0.5;
    }
    Json::Value doc = Doc({a, b, c});
    ASSERT_TRUE(SetRouteDefaults(doc));
    // The most common radius is 3.0, but the default is capped at 1.0. The limit below is the
    // smaller of 0.3 and 0.5 and needs no cap.
    EXPECT_DOUBLE_EQ(doc["routes"][0]["std_radius_of_turn"].asDouble(), 1.0);
    EXPECT_DOUBLE_EQ(doc["routes"][0]["std_deviation"].asDouble(), 0.3);
}

TEST(NavStationRouteDefaults, AMissingSideCountsAsZeroLimit)
{
    // Two waypoints with both sides, three with one side only: those three count as limit 0,
    // the default becomes 0 and each is stored as the default, not as its one side.
    std::vector<Json::Value> wps;
    // Waypoints 0 and 1 have 0.3 on both sides, waypoints 2 to 4 have 0.4 to starboard only. The
    // limits counted are therefore 0.3, 0.3, 0, 0, 0.
    for (int i = 0; i < 5; ++i) {
        Json::Value w = Wp(59 + i * 0.1, 10);
        if (i < 2) w["port_deviation"] = 0.3;
        w["starboard_deviation"] = i < 2 ? 0.3 : 0.4;
        wps.push_back(w);
    }
    Json::Value doc = Doc(wps);
    ASSERT_TRUE(SetRouteDefaults(doc));
    EXPECT_DOUBLE_EQ(doc["routes"][0]["std_deviation"].asDouble(), 0.0);
    const Stored s = Store(doc);
    ASSERT_TRUE(s.ok) << s.error;
    // Limits are stored in hundredths, so 0.3 becomes 30. It differs from the default of 0 and is
    // therefore written out.
    EXPECT_EQ(s.records.points[1].point.speed, 30);
    EXPECT_EQ(s.records.points[3].point.speed, 0) << "a one-sided limit is the route default";
}

TEST(NavStationRouteRecords, ValuesOfTheDefaultsAreStoredAsZero)
{
    // With speeds 12, 8 and 12 the default becomes 12, so only the middle waypoint should keep a
    // speed of its own.
    Json::Value doc = Doc({Wp(59, 10, 12), Wp(59.5, 10, 8), Wp(60, 10, 12)});
    doc["routes"][0]["waypoints"][1]["starboard_deviation"] = 0.3;
    doc["routes"][0]["waypoints"][1]["port_deviation"] = 0.5;
    doc["routes"][0]["text_from"] = "Bergen";
    doc["routes"][0]["waypoints"][1]["name"] = "Pilot;boards";
    doc["routes"][0]["waypoints"][1]["image"] = "pilot.png";
    doc["routes"][0]["waypoints"][1]["scale_change"] = 25000;
    doc["routes"][0]["waypoints"][2]["wp_alarm_type"] = 2;
    doc["routes"][0]["waypoints"][2]["wp_alarm_value"] = 300;
    ASSERT_TRUE(SetRouteDefaults(doc));
    const Stored s = Store(doc);
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_STREQ(s.records.header.text, "Passage");
    EXPECT_EQ(s.records.header.id, 7);
    EXPECT_EQ(s.records.header.type, 2);
    // This has to be an ASSERT: the checks below index the points, and going on with fewer than
    // three would read past the end.
    ASSERT_EQ(s.records.points.size(), 3u);
    const objects::PointRecord& first = s.records.points[0].point;
    // The alarmValue field has two uses. On the first point it holds the route's default speed in
    // tenths, 12 giving 120; on the last point below it holds that waypoint's own alarm value,
    // 300.
    EXPECT_EQ(first.alarmValue, 120) << "default speed";
    EXPECT_EQ(first.course, 110) << "the program's safety depth";
    EXPECT_EQ(first.windSpeed, 0);
    // Speeds are stored in tenths, so 8 becomes 80. A 0 here means the route default, not a
    // standstill.
    EXPECT_EQ(s.records.points[1].point.windSpeed, 80);
    EXPECT_EQ(s.records.points[1].point.speed, 30) << "the smaller limit";
    EXPECT_EQ(s.records.points[2].point.windSpeed, 0);
    EXPECT_EQ(s.records.points[2].point.mark, 2);
    EXPECT_EQ(s.records.points[2].point.alarmValue, 300);
    EXPECT_EQ(s.records.points[0].text, "{FR}Bergen\r\n");
    // The image tag takes the first line, followed by the scale and the name. The semicolon in
    // "Pilot;boards" has become a line break.
    EXPECT_EQ(s.records.points[1].text, "{IM}pilot.png\r\nScale 1:25000 Pilot\r\nboards");
    // The corners are not held in degrees and are converted back before comparing. They span the
    // lowest and highest waypoint latitude, 59 and 60.
    EXPECT_NEAR(ce::geo::nrm2deg(s.sw.lat), 59, 1e-6);
    EXPECT_NEAR(ce::geo::nrm2deg(s.ne.lat), 60, 1e-6);
}

TEST(NavStationRouteRecords, GreatCircleLegsOnlyWhenLongAndNotLast)
{
    struct Row {
        double legDegrees;  // of latitude to the next waypoint
        uint16_t storedLeg;
    } rows[] = {{200.0 / 60, 0}, {400.0 / 60, 1}};
    for (const Row& r : rows) {
        Json::Value a = Wp(10, 10), b = Wp(10 + r.legDegrees, 10);
        a["rhumbline"] = false;
        b["rhumbline"] = false;
        const Stored s = Store(Doc({a, b}));
        ASSERT_TRUE(s.ok) << s.error;
        EXPECT_EQ(s.records.points[0].point.windDirection, r.storedLeg) << r.legDegrees;
        EXPECT_EQ(s.records.points[1].point.windDirection, 0) << "last";
    }
}

TEST(NavStationRouteRecords, BadDocumentsAreRefusedWithTheirReason)
{
    // Converting a double that doesn't fit an integer type is undefined in C++, so such numbers
    // must be clamped before the cast. The document is accepted, and its stored values are checked
    // after the table.
    Json::Value huge = Doc({Wp(59, 10, 1e300), Wp(59.1, 10, -1e300)});
    huge["routes"][0]["waypoints"][1]["stop_duration"] = 1e300;
    huge["routes"][0]["std_speed"] = 1e300;
    Json::Value wrongText = Doc({Wp(59, 10), Wp(59.1, 10)});
    wrongText["routes"][0]["text_to"] = 5;
    Json::Value wrongVersion = Doc({Wp(59, 10), Wp(59.1, 10)});
    wrongVersion["format_version"] = 2;
    Json::Value unknownMembers = Doc({Wp(59, 10), Wp(59.1, 10)});
    unknownMembers["routes"][0]["waypoints"][0]["colour"] = "red";
    unknownMembers["extra"] = Json::Value(Json::arrayValue);
    std::vector<Json::Value> many;
    // Latitudes run from 50 to 54.99 in steps of 0.01, so no two waypoints coincide. The copy with
    // one more tests the first count beyond the limit.
    for (int i = 0; i < 500; ++i) many.push_back(Wp(50 + i * 0.01, 10));
    std::vector<Json::Value> tooMany = many;
    tooMany.push_back(Wp(56, 10));
    // A refused document must leave no points behind as well as give its exact text. When the root
    // is not an object, the prefix stands alone with no reason after it.
    struct Row {
        const char* legend;
        Json::Value doc;
        bool ok;
        std::string error;
        size_t points;
    } rows[] = {
        {"one waypoint", Doc({Wp(59, 10)}), false, "Cannot save a route with less than 2 waypoints.", 0},
        {"version 2", wrongVersion, false, "Error in route to save: Unknown or missing route format version", 0},
        {"root not an object", Parse("[]"), false, "Error in route to save: ", 0},
        {"text of another kind", wrongText, false, "Error in route to save: illegal text_to value", 0},
        {"unknown members", unknownMembers, true, "", 2},
        {"huge numbers", huge, true, "", 2},
        {"500 waypoints", Doc(many), true, "", 500},
        {"501 waypoints: refused, never cut", Doc(tooMany), false, core::TooManyWaypointsText(501), 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.legend);
        const Stored s = Store(r.doc);
        EXPECT_EQ(s.ok, r.ok);
        EXPECT_EQ(s.error, r.error);
        EXPECT_EQ(s.records.points.size(), r.points);
    }
    const Stored s = Store(huge);
    EXPECT_EQ(s.records.points[0].point.alarmValue, INT16_MAX) << "clamped";
    // The first speed is expected at the maximum of its unsigned field and not as 0, although
    // std_speed holds the same 1e300.
    EXPECT_EQ(s.records.points[0].point.windSpeed, UINT16_MAX) << "clamped";
    EXPECT_EQ(s.records.points[1].point.windSpeed, 0) << "negative speed clamped to 0";
    // The stop duration is stored in the temperature field, which is signed and so ends at 32767.
    EXPECT_EQ(s.records.points[1].point.temperature, INT16_MAX);
}

TEST(NavStationRouteMerge, UnmovedWaypointsKeepTheProgramsAttributes)
{
    // The program's route: three waypoints with their own attributes.
    Json::Value source = Doc({Wp(59, 10), Wp(59.5, 10), Wp(60, 10)});
    Json::Value& route = source["routes"][0];
    route["text_from"] = "Bergen";
    route["text_pwd"] = "secret";
    route["safety_depth"] = 12;
    // Each waypoint gets values that tell it apart, such as alarm values 10, 20 and 30, so the
    // checks can show which source waypoint an attribute came from.
    for (Json::ArrayIndex i = 0; i < 3; ++i) {
        Json::Value& w = route["waypoints"][i];
        w["image"] = "wp" + std::to_string(i) + ".png";
        w["stop_duration"] = int(i) + 1;
        w["wp_alarm_type"] = 1;
        w["wp_alarm_value"] = 10 * (int(i) + 1);
        w["index_lines"].append(Json::Value(Json::objectValue));
    }
    // The planning program inserted a waypoint between the first two and moved the last by 2 m.
    const double twoMetresLat = 2.0 / 1852.0 / 60.0;
    // Target waypoints 0 and 2 lie exactly on source waypoints 0 and 1. Waypoint 1 is new, and
    // waypoint 3 is two metres from source waypoint 2, which is already too far to match.
    Json::Value target = Doc({Wp(59, 10), Wp(59.25, 10.1), Wp(59.5, 10), Wp(60 + twoMetresLat, 10)});
    std::string error;
    ASSERT_TRUE(MergeRouteAttributes(target, source, error)) << error;
    const Json::Value& merged = target["routes"][0];
    EXPECT_EQ(merged["text_from"].asString(), "Bergen");
    // Indexing a const Json::Value gives null for a missing member and adds nothing, so these
    // checks leave the merged route as it is.
    EXPECT_TRUE(merged["text_pwd"].isNull()) << "the password is not carried";
    EXPECT_EQ(merged["safety_depth"].asInt(), 12);
    const Json::Value& w = merged["waypoints"];
    EXPECT_EQ(w[0]["image"].asString(), "wp0.png");
    EXPECT_TRUE(w[0]["wp_alarm_type"].isNull()) << "never on the first waypoint";
    // Index lines depend on the leg to the next waypoint, so an unmoved waypoint still loses them
    // when its leg now ends elsewhere.
    EXPECT_TRUE(w[0]["index_lines"].isNull()) << "its next waypoint is the inserted one";
    EXPECT_FALSE(w[1]["filled"].asBool());
    EXPECT_TRUE(w[1]["image"].isNull());
    EXPECT_EQ(w[2]["image"].asString(), "wp1.png");
    // The alarm follows its waypoint and not its index: source waypoint 1 had 20 and is now
    // waypoint 2.
    EXPECT_EQ(w[2]["wp_alarm_value"].asInt(), 20);
    EXPECT_TRUE(w[2]["filled"].asBool());
    EXPECT_TRUE(w[3]["image"].isNull()) << "moved by two metres";
    EXPECT_TRUE(w[3]["stop_duration"].isNull());

    // The format name and version are right, so the empty routes list is what fails. The same
    // document is passed in both places to show that the text names the side at fault.
    Json::Value bad = Parse(R"j({"format_name":"Navtor Route Format","format_version":1,"routes":[]})j");
    EXPECT_FALSE(MergeRouteAttributes(bad, source, error));
    EXPECT_EQ(error, "Error in target route: Empty or missing routes list");
    EXPECT_FALSE(MergeRouteAttributes(target, bad, error));
    EXPECT_EQ(error, "Error in source route: Empty or missing routes list");
}

}  // namespace
}  // namespace korvan::routeexchange
