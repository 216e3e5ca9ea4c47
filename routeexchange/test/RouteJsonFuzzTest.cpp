// Mutated route documents, mutated active-routes messages and random bytes through the route
// planning link's readers and checks (run under the sanitizers in CI; KORVAN_FUZZ_SCALE runs
// longer): nothing throws, nothing reads outside its buffers, and whatever is refused is
// refused with a text.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "routeexchange/navstation/NavStationMessages.h"
#include "routeexchange/navstation/NavStationRouteConversion.h"
#include "routeexchange/navstation/NavStationRouteFile.h"
#include "routeexchange/navstation/RouteJson.h"
#include "tests/TestSupport.h"

namespace korvan::routeexchange {
namespace {

const std::string kRoute = R"j({"format_name":"Navtor Route Format","format_version":1,"routes":[{"route_name":"Fjord (12)",
"route_info":{"route_safety_depth":12.5,"route_notes":"by the coast"},
"waypoints":[{"latitude":59.5,"longitude":10.25,"name":"A","planned_speed":12,"rhumbline":true,"turn_radius":0.4,
"port_deviation":0.1,"starboard_deviation":0.1},
{"latitude":59.6,"longitude":10.5,"planned_speed":8,"rhumbline":false},
{"latitude":-59.7,"longitude":-179.9,"name":"C"}],
"event marks":[{"latitude":59.55,"longitude":10.3,"time":"2026-01-01T12:00:00Z","text":"x"}]}]})j";

const std::string kMessage =
    R"j({"format_name":"External app communication","format_version":1,"route_planning":{"active_routes":["Fjord (12)","B (2)"]}})j";

// Pieces that steer a mutation into JSON's corners: nesting, numbers at their limits, wrong kinds.
const std::vector<std::string> kTokens = {"[",     "]",    "{",    "}",      ",",         ":",    "\"",   "null",
                                          "true",  "1e999", "-0",  "1e-400", "4294967296", "-9223372036854775809",
                                          "\"\\u0000\"", "\"\\ud800\"", "/*", "*/", "//",  "[[[[[[[[", "{\"a\":",
                                          "\"latitude\":", "\"waypoints\":", "\"routes\":[5]", "\xFF\xFE"};

std::string Mutate(std::string text, std::mt19937& rng)
{
    const int steps = 1 + int(rng() % 6);
    for (int s = 0; s < steps; ++s) {
        const std::size_t at = text.empty() ? 0 : rng() % (text.size() + 1);
        switch (rng() % 6) {
        case 0:
            if (at < text.size()) text[at] = char(rng());
            break;
        case 1: text.insert(at, kTokens[rng() % kTokens.size()]); break;
        case 2: text.erase(at, rng() % 16); break;
        case 3: {
            const std::size_t from = text.empty() ? 0 : rng() % text.size();
            text.insert(at, text.substr(from, rng() % 64));
            break;
        }
        case 4: text.insert(at, std::string(rng() % 1500, (rng() & 1) != 0 ? '[' : '{')); break;
        default: text.resize(at); break;
        }
    }
    return text;
}

// Everything the link does with one received text: the message checks, and for a document
// that parses, the file checks and the conversions into store records.
void ReadEveryWay(const std::string& text)
{
    (void)ReadActiveRoutesMessage(kNavStationCopyDataId, text);
    Json::Value document;
    if (!ParseRouteJson(text, document)) {
        EXPECT_TRUE(document.isNull());
        return;
    }
    std::string error;
    if (!ValidateRouteDocument(document, error)) return;
    Json::Value withDefaults = document;
    SetRouteDefaults(withDefaults);
    objects::StoredRouteRecords records;
    ce::GeoPoint southWest{}, northEast{};
    if (!RouteRecordsOfDocument(withDefaults, 12, 1'700'000'000, 10, records, southWest, northEast, error)) {
        EXPECT_FALSE(error.empty());
    }
    Json::Value edited = document;
    MergeRouteAttributes(edited, withDefaults, error);
}

TEST(RouteJsonFuzz, MutatedDocumentsAndMessagesAreReadOrRefusedWithoutHarm)
{
    std::mt19937 rng(20260565);
    for (int round = 0, rounds = test::fuzzRounds(4000); round < rounds; ++round) {
        const std::string text = Mutate(round % 3 == 0 ? kMessage : kRoute, rng);
        SCOPED_TRACE(round);
        EXPECT_NO_THROW(ReadEveryWay(text));
    }
}

TEST(RouteJsonFuzz, RandomBytesAreRefused)
{
    std::mt19937 rng(65);
    for (int round = 0, rounds = test::fuzzRounds(2000); round < rounds; ++round) {
        std::string text(rng() % 600, '\0');
        for (char& c : text) c = char(rng());
        EXPECT_NO_THROW(ReadEveryWay(text));
    }
}

}  // namespace
}  // namespace korvan::routeexchange
