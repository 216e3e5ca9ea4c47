// Forecast folders as the newer engines store a download: one file of each model, besides the
// download's own documents, read as one forecast; a folder that holds no usable forecast is
// refused with the load's code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "outside/chartengine/weather/GribDecoder.h"
#include "outside/chartengine/weather/test/GribFixtures.h"
#include "tests/TestSupport.h"

namespace ce::weather {
namespace {

namespace fs = std::filesystem;
using korvan::win::S_OK;

// The classes are sorted so that two forecasts compare equal whatever order their layers were made
// in. Repeats stay in the list, so a class that came out as two layers would still show as a
// difference.
std::vector<int32_t> classesOf(const Forecast& f)
{
    std::vector<int32_t> out;
    for (const ForecastLayer& l : f.layers) out.push_back(l.weatherClass());
    std::sort(out.begin(), out.end());
    return out;
}

// Wave height and direction at two steps, as a wave model's file holds them.
test::GribMessage waves(long hours, const char* name)
{
    // Both parameters take the same gently sloping field, for instance 2 + 60/90 + 0/360, about
    // 2.67, at 60N 0E. The folder test compares only the classes, so the numbers merely have to be
    // encodable.
    return {"regular_ll_sfc_grib2", {}, {{"shortName", name}}, {{"bitsPerValue", 16}, {"forecastTime", hours}}, {},
            [](double lat, double lon) { return 2 + lat / 90 + lon / 360; }};
}

TEST(GribFolder, TheFilesOfAForecastFolderAreOneForecast)
{
    KORVAN_SHARED_DATA_OR_SKIP(gfs, "grib/gfs_t12z_f120_10u_10v_prmsl_extract.grib2");
    korvan::test::TempProgramFolder home;
    const fs::path folder = home / "WeatherGeoDBs/{5C2A}";
    fs::create_directories(folder);
    fs::copy_file(gfs, folder / "GFS.grb2");
    home.write("WeatherGeoDBs/{5C2A}/Subscription.xml", "<?xml version=\"1.0\"?><Subscription/>");

    // The same file decoded by itself is the yardstick for the folder. The code is asserted before
    // the forecast is dereferenced, because a refused load hands back a null forecast.
    const GribDecodeResult alone = decodeGribFile(gfs);
    ASSERT_EQ(alone.code, S_OK) << alone.detail;
    const GribDecodeResult one = decodeForecast(folder);
    ASSERT_EQ(one.code, S_OK) << one.detail;
    EXPECT_EQ(classesOf(*one.forecast), classesOf(*alone.forecast)) << "the documents beside it are passed over";

    // A request of GFS and WAM: two files, the classes of both.
    ASSERT_TRUE(test::writeGrib(folder / "WAM.GRB2", {waves(0, "swh"), waves(0, "mwd"), waves(6, "swh"), waves(6, "mwd")}));
    // The second file's extension is in capitals and the first one's is not, and both have to be
    // picked up. Its four messages are two parameters at two steps, which together make one layer,
    // so a single class is added to the expected list below.
    const GribDecodeResult both = decodeForecast(folder);
    ASSERT_EQ(both.code, S_OK) << both.detail;
    std::vector<int32_t> expected = classesOf(*alone.forecast);
    expected.push_back(kTotalWaves);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(classesOf(*both.forecast), expected);
    // A file forecast still loads as before.
    EXPECT_EQ(decodeForecast(gfs).code, S_OK);
}

TEST(GribFolder, AFolderWithoutAUsableForecastIsRefused)
{
    KORVAN_SHARED_DATA_OR_SKIP(gfs, "grib/gfs_t12z_f120_10u_10v_prmsl_extract.grib2");
    const std::string bytes = korvan::test::readFile(gfs);
    korvan::test::TempProgramFolder home;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;  // name, contents
        HRESULT code;
    };
    // The file is written straight into the temporary folder, outside the numbered case folders,
    // so it cannot turn up in another case. The lambda returns a string, which is why it uses
    // EXPECT_TRUE: ASSERT_TRUE compiles only in functions returning void.
    const std::string otherGrid = [&] {
        const fs::path file = home / "sh.grib2";
        EXPECT_TRUE(test::writeGrib(file, {{"sh_sfc_grib2", {}, {}, {}, {}, {}}}));
        return korvan::test::readFile(file);
    }();
    // The codes separate two situations. Where nothing in the folder counts as a forecast file,
    // the answer is "not found"; where one does but cannot be used, it is "wrong format". One
    // broken file spoils a folder that also holds a good one, and a file without an extension
    // still counts as a forecast file.
    const std::vector<Case> cases{
        {"no file", {}, E_WEATHER_FILE_NOT_FOUND},
        {"only the download's documents", {{"Subscription.xml", "<Subscription/>"}, {"Response.xml", "<R/>"}}, E_WEATHER_FILE_NOT_FOUND},
        {"an empty model file", {{"GFS.grb2", ""}}, E_WEATHER_WRONG_FORMAT},
        {"a model file broken off", {{"GFS.grb2", bytes.substr(0, bytes.size() - 3)}}, E_WEATHER_WRONG_FORMAT},
        {"a good file and one broken off", {{"GFS.grb2", bytes}, {"WAM.grb2", bytes.substr(0, bytes.size() / 2)}}, E_WEATHER_WRONG_FORMAT},
        {"a grid the layer does not know", {{"GFS.grb2", otherGrid}}, E_WEATHER_WRONG_FORMAT},
        {"a GRIB file without its extension", {{"forecast", bytes.substr(0, 100)}}, E_WEATHER_WRONG_FORMAT},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own folder, case1, case2 and so on, so no file is left over from the
        // case before. The folder is created explicitly because the first case writes no file that
        // would bring it into being.
        const fs::path folder = home / ("case" + std::to_string(++n));
        fs::create_directories(folder);
        for (const auto& [name, contents] : c.files) home.write(folder.filename().string() + "/" + name, contents);
        const GribDecodeResult r = decodeForecast(folder);
        EXPECT_EQ(r.code, c.code) << c.name << ": " << r.detail;
        // No partial forecast may come back with an error code, not even when one of the two files
        // was good.
        EXPECT_EQ(r.forecast, nullptr) << c.name;
    }
}

}  // namespace
}  // namespace ce::weather
