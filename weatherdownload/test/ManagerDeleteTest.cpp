// Deleting stored forecasts: one by its place in the info list, or all older than a limit.

#include <gtest/gtest.h>

#include "weatherdownload/test/ManagerTestSupport.h"

namespace korvan::weatherdownload::test {
namespace {

// Deletes stored forecasts through the manager, one by index or all past an age limit, and checks
// the result code, LastError, the info list and the disk. A test calls Start for an engine
// version, fills the program with Store, then deletes. Start has to come first, because Store
// writes into the folder of the current program and a later Start throws that program away with
// its list. Ages are counted from the stopped clock, so a limit can be met exactly.
class Deleting : public ::testing::Test {
protected:
    void Start(int32_t version)
    {
        // Assigning alone would build the new program while the old one still exists, since
        // make_unique runs before the old object is released.
        p.reset();  // one program folder at a time
        p = std::make_unique<Program>(version);
        // A fatal failure here leaves only Start; the test body that called it goes on.
        ASSERT_EQ(p->manager->Init(), 0) << p->manager->LastError;
        clock.Set(now);
    }
    // A stored forecast sent `daysAgo` days ago: its data (a file, or with `folder` a data
    // folder holding a file) and its info file.
    std::string Store(const std::string& name, double daysAgo, bool folder = false, bool withInfo = true)
    {
        const fs::path data = folder ? p->home / "Weather/WeatherGeoDBs" / name : p->home / "Weather" / name;
        p->home.write(folder ? "Weather/WeatherGeoDBs/" + name + "/GFS.grb2" : "Weather/" + name, "GRIB");
        WeatherFileInfo info;
        info.FileName = data.string();
        // Dates are day counts, so 14.5 days before noon on 20 May is midnight at the start of 6
        // May.
        info.SendTime = now - daysAgo;
        fs::create_directories(p->home / "Weather/winfo");
        if (withInfo) {
            EXPECT_TRUE(SaveInfoFile(info, p->home / "Weather/winfo" / InfoFileName(info.FileName, folder)));
        }
        // Entries are appended, not sorted by send time, so an index in a test is simply the order
        // of the Store calls.
        p->manager->InfoList.push_back(info);
        return info.FileName;
    }
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> names;
        for (const auto& i : p->manager->InfoList) names.push_back(LastPathComponent(i.FileName));
        return names;
    }

    // Has to stay above the clock, which is initialised from it; members are built in the order
    // they are declared.
    const double now = Date(2024, 5, 20, 12);
    StoppedClock clock{now};
    std::unique_ptr<Program> p;
};

TEST_F(Deleting, OneForecastGoesWithItsInfoFile)
{
    Start(450);
    const uint32_t first = 0, past = 2;
    EXPECT_EQ(p->manager->DeleteWeatherFile(first), win::E_ABORT);
    EXPECT_EQ(p->manager->LastError, "No weather files are present!");
    Store("A.prognosis.grb", 1);
    Store("B.prognosis.grb.prognosis.grb", 2);
    // With two entries the valid indexes are 0 and 1; index 2 is refused and the list keeps both.
    EXPECT_EQ(p->manager->DeleteWeatherFile(past), win::E_INVALIDARG);
    EXPECT_EQ(Listed().size(), 2u);
    EXPECT_EQ(p->manager->DeleteWeatherFile(first), 0);
    // B moved up to index 0 when A went, so the same index deletes the second forecast.
    EXPECT_EQ(p->manager->DeleteWeatherFile(first), 0);
    EXPECT_TRUE(p->Files("Weather/winfo").empty());
    EXPECT_EQ(p->Files("Weather"), (std::vector<std::string>{"DCAM", "Subscription", "winfo"}));
}

TEST_F(Deleting, TheLoadedForecastIsSparedFromVersion500On)
{
    for (int32_t version : {499, 500}) {
        Start(version);
        // Both forecasts are 30 days old, well past the limit of 14, so only being loaded can
        // explain why A survives.
        const std::string loaded = Store("A.prognosis.grb", 30);
        Store("B.prognosis.grb", 30);
        p->overlay.loaded = loaded;
        const uint32_t first = 0;
        const double limit = 14.0;
        int32_t deleted = -1;
        if (version < 500) {
            EXPECT_EQ(p->manager->DeleteWeatherFile(first), 0);
            EXPECT_EQ(Listed(), std::vector<std::string>{"B.prognosis.grb"});
        } else {
            EXPECT_EQ(p->manager->DeleteWeatherFile(first), win::E_FAIL);
            EXPECT_EQ(p->manager->LastError, "Cannot delete the currently loaded weather data file.");
            EXPECT_TRUE(fs::exists(loaded));
            // Passing over the loaded forecast is not a failure: the result is 0 and the count
            // covers B alone.
            EXPECT_EQ(p->manager->DeleteOldWeatherFiles(limit, deleted), 0);
            EXPECT_EQ(deleted, 1);
            EXPECT_EQ(Listed(), std::vector<std::string>{"A.prognosis.grb"});
        }
    }
}

TEST_F(Deleting, OldForecastsGoAfterTheLimitExactlyOnTheLimitTheyStay)
{
    Start(510);
    // A marker value: with an empty list the call must leave the caller's count untouched.
    int32_t deleted = 9;
    const double limit = 14.0;
    EXPECT_EQ(p->manager->DeleteOldWeatherFiles(limit, deleted), win::E_ABORT);
    EXPECT_EQ(deleted, 9);
    Store("{old}", 14.5, true);
    Store("{limit}", 14.0, true);
    Store("{gone}", 20, true);
    fs::remove_all(p->home / "Weather/WeatherGeoDBs/{gone}");  // a data folder that no longer exists counts as deleted
    Store("{nested}", 20, true);
    p->home.write("Weather/WeatherGeoDBs/{nested}/sub/file", "x");
    EXPECT_EQ(p->manager->DeleteOldWeatherFiles(limit, deleted), win::E_FAIL);
    EXPECT_EQ(p->manager->LastError, "Failed to delete one or more files.");
    // The two are {old} and {gone}; {nested} is not counted, because its subfolder kept the data
    // from being deleted.
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(Listed(), std::vector<std::string>{"{limit}"});  // the nested one lost its info file all the same
    EXPECT_EQ(p->Files("Weather/winfo"), std::vector<std::string>{"{limit}.winfo"});
    EXPECT_FALSE(fs::exists(p->home / "Weather/WeatherGeoDBs/{old}"));
}

TEST_F(Deleting, WhatCannotBeDeletedStaysAsThePartSays)
{
    Start(510);
    Store("{nested}", 1, true);
    p->home.write("Weather/WeatherGeoDBs/{nested}/sub/file", "x");
    const uint32_t first = 0;
    // Unlike the deletion by age, a single deletion that fails on the data folder keeps both the
    // entry and the info file.
    EXPECT_EQ(p->manager->DeleteWeatherFile(first), win::E_FAIL);
    EXPECT_EQ(p->manager->LastError, "Failed to erase weather data file!");
    EXPECT_EQ(Listed(), std::vector<std::string>{"{nested}"});
    EXPECT_TRUE(fs::exists(p->home / "Weather/winfo/{nested}.winfo"));

    // A link inside a data folder goes, what it points at stays.
    p->home.write("outside/keep.txt", "mine");
    Store("{linked}", 1, true);
    fs::create_directory_symlink(p->home / "outside", p->home / "Weather/WeatherGeoDBs/{linked}/link");
    // {nested} is still listed at index 0, so {linked} is the second entry.
    const uint32_t second = 1;
    EXPECT_EQ(p->manager->DeleteWeatherFile(second), 0);
    EXPECT_EQ(readFile(p->home / "outside/keep.txt"), "mine");

    // Below 500 every entry is a file: one naming a folder loses its info file and its entry.
    Start(450);
    Store("{folder}", 1, true);
    EXPECT_EQ(p->manager->DeleteWeatherFile(first), win::E_FAIL);
    EXPECT_EQ(p->manager->LastError, "Failed to erase weather data file!");
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(fs::exists(p->home / "Weather/WeatherGeoDBs/{folder}"));

    // An info file that is missing: data deleted, entry out, the info's failure said.
    Store("A.prognosis.grb", 1, false, false);
    EXPECT_EQ(p->manager->DeleteWeatherFile(first), win::E_FAIL);
    EXPECT_EQ(p->manager->LastError, "Failed to erase weather info file!");
    EXPECT_TRUE(Listed().empty());
}

TEST_F(Deleting, OfTwoEntriesOfOneForecastTheFirstGoes)
{
    Start(450);
    Store("A.prognosis.grb", 1);
    Store("B.prognosis.grb", 1);
    p->manager->InfoList.push_back(p->manager->InfoList[0]);
    const uint32_t last = 2;
    // The list is A, B, A. Asking for index 2 takes out the entry at index 0, the first that
    // matches, which leaves B, A.
    EXPECT_EQ(p->manager->DeleteWeatherFile(last), 0);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"B.prognosis.grb", "A.prognosis.grb"}));
}

TEST_F(Deleting, OldForecastsWithAMissingInfoFileStayListed)
{
    Start(450);
    Store("A.prognosis.grb", 20);
    Store("B.prognosis.grb", 20, false, false);
    Store("C.prognosis.grb", 20);
    int32_t deleted = 0;
    const double limit = 14.0;
    EXPECT_EQ(p->manager->DeleteOldWeatherFiles(limit, deleted), win::E_FAIL);
    // A and C are counted and go although B between them fails; B stays listed, where a single
    // deletion would have dropped its entry.
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(Listed(), std::vector<std::string>{"B.prognosis.grb"});
}

}  // namespace
}  // namespace korvan::weatherdownload::test
