// Cyclone files: the form the layer reads, what it refuses, and where a cyclone is.
#include <gtest/gtest.h>

#include "outside/chartengine/weather/Cyclones.h"

#include <cstdlib>
#include <random>
#include "tests/TestSupport.h"

namespace ce::weather {
namespace {

using korvan::win::S_FALSE;
using korvan::win::S_OK;

// ALPHA lists its later point first, and just one of its points has a category of its own. BETA
// has points with time and position alone, on either side of the 180th meridian.
const char* const kTwoCyclones = R"(<?xml version="1.0" encoding="UTF-8"?>
<Cyclones issued="2024-09-10T06:00:00Z">
  <Cyclone name="ALPHA" wmoHeader="WTNT31 KNHC" category="3">
    <Point kind="forecast" time="2024-09-11T00:00:00Z" lat="20.5" lon="-87.0" course="315" speed="5.5" maxWind="50" maxGust="62"/>
    <Point kind="observed" time="2024-09-10T00:00:00Z" lat="18.5" lon="-85.0" course="315" speed="5.0" maxWind="46.3" maxGust="56.6" category="2"/>
  </Cyclone>
  <Cyclone name="BETA">
    <Point time="2024-09-10T12:00:00Z" lat="-15" lon="179.5"/>
    <Point time="2024-09-11T12:00:00Z" lat="-16" lon="-179.5"/>
  </Cyclone>
</Cyclones>
)";

// The encoded date is dereferenced unchecked, so the arguments must form a valid date.
double ole(int y, int mo, int d, int h) { return *korvan::win::EncodeOleDate({y, mo, d, h, 0, 0, 0}); }

TEST(Cyclones, AFileGivesItsCyclonesWithTracksInTimeOrder)
{
    const CycloneReadResult r = readCycloneText(kTwoCyclones);
    ASSERT_EQ(r.code, S_OK) << r.detail;
    ASSERT_EQ(r.set->cyclones.size(), 2u);
    const Cyclone& alpha = r.set->cyclones[0];
    EXPECT_EQ(alpha.name, "ALPHA");
    EXPECT_EQ(alpha.wmoHeader, "WTNT31 KNHC");
    ASSERT_EQ(alpha.points.size(), 2u);
    // The observed point stands second in the text but is the earlier one, so finding it at index
    // 0 shows that the points were sorted by time.
    EXPECT_EQ(alpha.points[0].kind, kPointObserved);
    EXPECT_EQ(alpha.points[0].category, 2) << "a point's own category";
    EXPECT_EQ(alpha.points[1].category, 3) << "the cyclone's category";
    EXPECT_DOUBLE_EQ(*alpha.points[0].maxGust, 56.6);
    // An attribute that the file leaves out stays empty instead of becoming 0, which would be a
    // valid course to the north.
    EXPECT_FALSE(r.set->cyclones[1].points[0].course);
    EXPECT_EQ(r.set->cyclones[1].points[0].kind, kPointUnknown);
    // The span covers all cyclones together: it begins with ALPHA's first point and ends with
    // BETA's last, twelve hours after ALPHA's track is over.
    EXPECT_DOUBLE_EQ(r.set->firstTimeUtc(), ole(2024, 9, 10, 0));
    EXPECT_DOUBLE_EQ(r.set->lastTimeUtc(), ole(2024, 9, 11, 12));

    // half way along a track; across the 180th meridian the short way
    const CyclonePosition a = *positionAt(alpha, ole(2024, 9, 10, 12));
    // Noon is half way between the two points: 18.5 and 20.5 give 19.5, -85 and -87 give -86.
    EXPECT_NEAR(a.latDeg, 19.5, 1e-9);
    EXPECT_NEAR(a.lonDeg, -86.0, 1e-9);
    const CyclonePosition b = *positionAt(r.set->cyclones[1], ole(2024, 9, 11, 0));
    // Both 180 and -180 name this meridian, so the sign is dropped. A plain mean of 179.5 and
    // -179.5 would give 0, on the other side of the globe.
    EXPECT_NEAR(std::abs(b.lonDeg), 180.0, 1e-9);
    EXPECT_FALSE(positionAt(alpha, ole(2024, 9, 12, 0))) << "after its track";

    const Cyclone* of = nullptr;
    // The place asked for is 0.4 degrees of latitude and 0.2 of longitude from the observed point,
    // about 0.45 together and so within the tolerance of 0.7.
    const CyclonePoint* p = r.set->nearest(18.9, -85.2, 0.7, ole(2024, 9, 10, 0), &of);
    ASSERT_TRUE(p);
    // The address is compared, not the content: the cyclone handed back is the set's own element,
    // so it must not be used after the set is gone.
    EXPECT_EQ(of, &alpha);
    EXPECT_EQ(p->kind, kPointObserved);
    // The northernmost point of the file lies at 20.5, which is 4.5 degrees of latitude away.
    EXPECT_FALSE(r.set->nearest(25, -85, 0.7, 0)) << "beyond the tolerance";
}

TEST(Cyclones, NoCycloneInEffectAndFilesThatCannotBeRead)
{
    struct Case {
        const char* name;
        std::string xml;
        HRESULT code;
    };
    const auto one = [](const std::string& point) {
        return "<Cyclones><Cyclone name=\"X\"><Point " + point + "/></Cyclone></Cyclones>";
    };
    const std::string good = "time=\"2024-09-10T00:00:00Z\" lat=\"10\" lon=\"20\"";
    // The two refusals differ: the format code stands for text that is missing or cannot be read
    // as what it should be, the points code for readable numbers out of their range. Hence "inf"
    // is a format error, while a latitude of 91 is a points error. The file broken off at 300
    // characters ends inside ALPHA's second point.
    const std::vector<Case> cases{
        {"no cyclone in effect", "<?xml version=\"1.0\"?><Cyclones issued=\"2024-09-10T06:00:00Z\"/>", S_FALSE},
        {"a good point", one(good), S_OK},
        {"not XML", "cyclones: none", E_WEATHER_CYCLONE_FORMAT},
        {"broken off", std::string(kTwoCyclones).substr(0, 300), E_WEATHER_CYCLONE_FORMAT},
        {"another root", "<Storms/>", E_WEATHER_CYCLONE_FORMAT},
        {"a cyclone without points", "<Cyclones><Cyclone name=\"X\"/></Cyclones>", E_WEATHER_CYCLONE_FORMAT},
        {"no latitude", one("time=\"2024-09-10T00:00:00Z\" lon=\"20\""), E_WEATHER_CYCLONE_FORMAT},
        {"a latitude that is no number", one("time=\"2024-09-10T00:00:00Z\" lat=\"N10\" lon=\"20\""), E_WEATHER_CYCLONE_FORMAT},
        {"no time", one("lat=\"10\" lon=\"20\""), E_WEATHER_CYCLONE_FORMAT},
        {"an unknown kind", one(good + " kind=\"guessed\""), E_WEATHER_CYCLONE_FORMAT},
        {"latitude off the globe", one("time=\"2024-09-10T00:00:00Z\" lat=\"91\" lon=\"20\""), E_WEATHER_CYCLONE_POINTS},
        {"longitude off the globe", one("time=\"2024-09-10T00:00:00Z\" lat=\"10\" lon=\"-181\""), E_WEATHER_CYCLONE_POINTS},
        {"a negative speed", one(good + " speed=\"-3\""), E_WEATHER_CYCLONE_POINTS},
        {"a course beyond the circle", one(good + " course=\"400\""), E_WEATHER_CYCLONE_POINTS},
        {"category 7", one(good + " category=\"7\""), E_WEATHER_CYCLONE_POINTS},
        {"infinite wind", one(good + " maxWind=\"inf\""), E_WEATHER_CYCLONE_FORMAT},
    };
    for (const Case& c : cases) {
        const CycloneReadResult r = readCycloneText(c.xml);
        EXPECT_EQ(r.code, c.code) << c.name << ": " << r.detail;
        // S_FALSE is a success code, not below zero, so a file without cyclones must still give a
        // set, though an empty one.
        EXPECT_EQ(r.set != nullptr, r.code >= 0) << c.name;
    }
    EXPECT_EQ(readCycloneFile("/no/such/cyclones.xml").code, E_WEATHER_FILE_NOT_FOUND);
}

// Random damage to a cyclone file: every reading ends with an answer; what it accepts holds
// positions on the globe only.
TEST(Cyclones, DamagedFilesNeverBreakTheReader)
{
    const char* rounds = std::getenv("KORVAN_FUZZ_ROUNDS");
    // Text that is no number gives 0 from atoi, and the lower bound turns that into one round, so
    // the test cannot pass without having read anything.
    const int n = rounds ? std::max(1, std::atoi(rounds)) : 300;
    // The seed is fixed, so a round that fails comes back with the same damage in the next run.
    std::mt19937 random(20240910);
    const std::string original = kTwoCyclones;
    const std::string alphabet = "<>/=\"&;: 0123456789.-eE+xCyclonePointlat";
    for (int round = 0; round < n; ++round) {
        std::string text = original;
        // One to six characters are replaced before the text is cut. The cut can leave it empty,
        // and a remainder by its size would then divide by zero.
        for (int k = 0, changes = 1 + int(random() % 6); k < changes; ++k)
            text[random() % text.size()] = alphabet[random() % alphabet.size()];
        if (round % 4 == 0) text.resize(random() % text.size());
        const CycloneReadResult r = readCycloneText(text);
        // A refusal with any code is a fair answer to damage; the checks below apply to accepted
        // texts, including those without cyclones.
        if (r.code < 0) continue;
        ASSERT_TRUE(r.set);
        for (const Cyclone& c : r.set->cyclones)
            for (const CyclonePoint& p : c.points) EXPECT_TRUE(std::abs(p.latDeg) <= 90 && std::abs(p.lonDeg) <= 180);
    }
}

}  // namespace
}  // namespace ce::weather
