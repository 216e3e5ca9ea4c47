// Forecast files that are not what they should be: refused with the load's code, never a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "outside/chartengine/weather/GribDecoder.h"
#include "outside/chartengine/weather/test/GribFixtures.h"
#include "tests/TestSupport.h"

namespace ce::weather {
namespace {

using korvan::win::S_OK;

TEST(GribBadInput, FilesThatAreNoForecastAreRefusedWithTheirCode)
{
    korvan::test::TempProgramFolder home;
    const std::filesystem::path big = home / "big.grib";
    // 10000 x 10000 points of one value: a few bytes on disk, 800 MB decoded
    ASSERT_TRUE(test::writeGrib(big, {{"regular_ll_sfc_grib2", {}, {}, {{"Ni", 10000}, {"Nj", 10000}, {"numberOfDataPoints", 100000000}, {"numberOfValues", 100000000}}, {}, {}}}));
    const std::string gfs = korvan::test::readFile(korvan::test::sharedDataFile("grib/gfs_10u_10v_prmsl_extract.grb"));
    struct Case {
        const char* name;
        std::filesystem::path file;
        HRESULT code;
    };
    std::vector<Case> cases{
        {"no such file", home / "missing.grb", E_WEATHER_FILE_NOT_FOUND},
        {"a folder", home.path(), E_WEATHER_FILE_NOT_FOUND},
        {"empty", home.write("empty.grb", ""), E_WEATHER_WRONG_FORMAT},
        {"text", home.write("text.grb", "this is no forecast\n"), E_WEATHER_WRONG_FORMAT},
        {"a GRIB head and garbage", home.write("head.grb", "GRIB" + std::string(200, '\x7f')), E_WEATHER_WRONG_FORMAT},
        {"a message of 10^8 points", big, E_WEATHER_NO_ACCESS},
    };
    if (!gfs.empty()) {
        cases.push_back({"broken off in its second message", home.write("half.grb", gfs.substr(0, gfs.size() / 2)), E_WEATHER_WRONG_FORMAT});
        cases.push_back({"broken off in its last bytes", home.write("short.grb", gfs.substr(0, gfs.size() - 3)), E_WEATHER_WRONG_FORMAT});
    }
    for (const Case& c : cases) {
        const GribDecodeResult r = decodeGribFile(c.file);
        EXPECT_EQ(r.code, c.code) << c.name << ": " << r.detail;
        EXPECT_EQ(r.forecast, nullptr) << c.name;
    }
}

// Rounds of the damage tests: KORVAN_FUZZ_ROUNDS in the environment for a longer search.
int fuzzRounds(int fallback)
{
    const char* rounds = std::getenv("KORVAN_FUZZ_ROUNDS");
    return rounds ? std::max(1, std::atoi(rounds)) : fallback;
}

// Random damage to a real file: every decoding ends with an answer, an accepted file holds what
// an accepted file holds, and the program goes on.
TEST(GribBadInput, DamagedFilesNeverBreakTheDecoder)
{
    KORVAN_SHARED_DATA_OR_SKIP(path, "grib/gfs_10u_10v_prmsl_extract.grb");
    korvan::test::TempProgramFolder home;
    const std::string original = korvan::test::readFile(path);
    std::mt19937 random(20111008);
    for (int round = 0, rounds = fuzzRounds(150); round < rounds; ++round) {
        std::string bytes = original;
        const int changes = 1 + int(random() % 16);
        for (int k = 0; k < changes; ++k) bytes[random() % bytes.size()] = char(random() & 0xFF);
        if (round % 3 == 0) bytes.resize(random() % bytes.size());
        const GribDecodeResult r = decodeGribFile(home.write("damaged.grb", bytes));
        if (r.code == S_OK) {
            ASSERT_TRUE(r.forecast);
            EXPECT_FALSE(r.forecast->layers.empty());
        } else {
            EXPECT_TRUE(r.code == E_WEATHER_WRONG_FORMAT || r.code == E_WEATHER_NO_ACCESS) << std::hex << r.code;
        }
    }
    // ecCodes stops on some of them where it reads beyond a damaged message; the decoding
    // process that did is made again for the next file
    EXPECT_EQ(decodeGribFile(path).code, S_OK);
}

}  // namespace
}  // namespace ce::weather
