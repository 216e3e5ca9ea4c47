/*
 * Checks how the library finds and reads route files, keeps its settings and log, and is started
 * through the settings registry. Each test writes files below a temporary program folder, runs the
 * scan and the load, and compares the Folders and Files maps, which are keyed by full path and so
 * come in byte order. Connecting routes is left out of ScanAndLoad, since these tests look at
 * single files and not at links between them. The last test goes through the registered hooks
 * instead and therefore covers the whole start-up sequence.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/settings/test/TestSettings.h"
#include "platform/win/IniFile.h"
#include "routefiles/library/RouteLibraryStartup.h"
#include "routefiles/tags/TextTagManager.h"
#include "routefiles/library/MultiRouteLibrary.h"
#include "routefiles/library/test/RouteLibraryTestSupport.h"
#include "tests/TestSupport.h"

namespace fs = std::filesystem;

namespace korvan::routefiles {
namespace {

using test::Line;
using test::WriteRoute;

// Two waypoints and no tags, so whatever tags the loaded route shows come from its folder.
constexpr const char* kRtz =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<route version=\"1.0\" xmlns=\"http://www.cirm.org/RTZ/1/0\">\n"
    "<routeInfo routeName=\"Atlantic crossing\"/>\n<waypoints>\n"
    "<waypoint id=\"1\"><position lat=\"50.0\" lon=\"-5.0\"/></waypoint>\n"
    "<waypoint id=\"2\"><position lat=\"50.0\" lon=\"-6.0\"/></waypoint>\n"
    "</waypoints></route>\n";

class RouteLibraryLoadTest : public ::testing::Test {
protected:
    // Built before the library, whose default root folder lies inside it.
    korvan::test::TempProgramFolder home;
    MultiRouteLibrary library;
    std::string root = library.RootFolder;

    void ScanAndLoad()
    {
        library.ScanRouteFolder();
        library.LoadRoutes();
    }
};

TEST_F(RouteLibraryLoadTest, ScanFindsRouteFilesWithFolderTagsAndAlternatives)
{
    EXPECT_EQ(root, (home.path() / "Routes").string() + "/");
    WriteRoute(root, "Baltic/Kiel/main.lst", Line(2), "Kiel main", "own, Kiel");
    // An extension in capitals has to be recognised as well, and a route of one waypoint still
    // loads.
    WriteRoute(root, "Baltic/Kiel/ROUTE.LST", Line(1));
    WriteRoute(root, "Baltic/Kiel/alt/a.lst", Line(2));
    WriteRoute(root, "Baltic/Kiel/Alt/b.lst", Line(2));
    WriteRoute(root, "Baltic/Kiel/alt2/c.lst", Line(2));
    WriteRoute(root, "Baltic/Kiel/alt/deeper/d.lst", Line(2));
    WriteRoute(root, "Lone/alt/e.lst", Line(2));
    // Neither the .bak file nor the one without an extension is a route file, although their
    // content would load.
    home.write("Routes/Baltic/Kiel/route.rtz.bak", kRtz);
    home.write("Routes/Baltic/Kiel/noext", kRtz);
    home.write("Routes/Baltic/bad.lst", "not a route\r\n");
    home.write("Routes/atlantic/x.Rtz", kRtz);

    ScanAndLoad();
    std::vector<std::string> folders;
    for (const auto& [path, folder] : library.Folders) folders.push_back(path.substr(root.size()));
    // A folder is recorded when route files lie directly in it: Baltic/ is here because of
    // bad.lst, while the root and Lone/ are missing. In byte order Alt comes before alt, and alt/
    // before alt2/.
    EXPECT_EQ(folders, (std::vector<std::string>{"Baltic/", "Baltic/Kiel/", "Baltic/Kiel/Alt/", "Baltic/Kiel/alt/",
                                                 "Baltic/Kiel/alt/deeper/", "Baltic/Kiel/alt2/", "Lone/alt/",
                                                 "atlantic/"}));
    const RouteFolder& kiel = library.Folders.at(root + "Baltic/Kiel/");
    EXPECT_EQ(kiel.Name, "Kiel");
    EXPECT_EQ(kiel.TagText, "Baltic, Kiel, ");
    EXPECT_FALSE(kiel.IsAltFolder);
    EXPECT_EQ(kiel.Files, (std::vector<std::string>{root + "Baltic/Kiel/ROUTE.LST", root + "Baltic/Kiel/main.lst"}));
    // Alt and alt both are alternatives folders; the parent keeps the one last in path order.
    EXPECT_TRUE(library.Folders.at(root + "Baltic/Kiel/Alt/").IsAltFolder);
    EXPECT_TRUE(library.Folders.at(root + "Baltic/Kiel/alt/").IsAltFolder);
    EXPECT_EQ(kiel.AltFolderPath, root + "Baltic/Kiel/alt/");
    // The keyword has to match the whole folder name apart from case, not just its beginning.
    EXPECT_FALSE(library.Folders.at(root + "Baltic/Kiel/alt2/").IsAltFolder);
    EXPECT_EQ(library.Folders.at(root + "Baltic/Kiel/alt/deeper/").TagText, "Baltic, Kiel, alt, deeper, ");

    // Seven files from WriteRoute plus bad.lst and x.Rtz; a file that fails to load still keeps
    // its entry.
    ASSERT_EQ(library.Files.size(), 9u);
    const RouteFile& main = library.Files.at(root + "Baltic/Kiel/main.lst");
    ASSERT_TRUE(main.Loaded);
    EXPECT_FALSE(main.IsAlternative);
    // Kiel is already among the file's own tags, so Baltic alone is appended.
    EXPECT_EQ(main.Route.routeTags, "own, Kiel, Baltic");  // folder tags merged without doubles
    EXPECT_EQ(main.Route.alternatives, root + "Baltic/Kiel/main.lst");
    EXPECT_EQ(main.Route.routeId, 65535);
    EXPECT_NEAR(main.LengthNm, 6.0, 0.05);  // one leg of 0.1 degree on the equator
    EXPECT_GT(main.FileTime, 40000.0);
    EXPECT_EQ(library.Files.at(root + "Baltic/Kiel/ROUTE.LST").LengthNm, 0.0f);  // one waypoint
    EXPECT_TRUE(library.Files.at(root + "Baltic/Kiel/alt/a.lst").IsAlternative);
    // Only the folder that directly holds the file decides; an alternatives folder further up does
    // not count.
    EXPECT_FALSE(library.Files.at(root + "Baltic/Kiel/alt/deeper/d.lst").IsAlternative);
    // A file in an alternatives folder is an alternative even when no main route exists beside it.
    EXPECT_TRUE(library.Files.at(root + "Lone/alt/e.lst").IsAlternative);
    EXPECT_EQ(library.Folders.count(root + "Lone/"), 0u);

    const RouteFile& rtz = library.Files.at(root + "atlantic/x.Rtz");
    EXPECT_TRUE(rtz.Loaded) << rtz.LoadError;
    EXPECT_EQ(rtz.Route.count, 2);
    EXPECT_EQ(rtz.Route.routeTags, "atlantic");

    const RouteFile& bad = library.Files.at(root + "Baltic/bad.lst");
    // A failed load leaves an entry with the error text and an empty route, so users of Files have
    // to test Loaded first.
    EXPECT_FALSE(bad.Loaded);
    EXPECT_EQ(bad.LoadError, "RouteLSTManager::LoadLST: Failed to find $PZRVR");
    EXPECT_EQ(bad.Route.count, 0);
}

TEST_F(RouteLibraryLoadTest, FailedLoadsAreLoggedAndUpperCaseFoldersComeFirst)
{
    library.LogFile = (home.path() / "Log" / "route_library.log").string();
    home.write("Routes/atlantic/bad.rtz", "<route/>");
    home.write("Routes/Baltic/bad.lst", "");
    ScanAndLoad();
    const auto lines = test::Lines(library.LogFile);
    ASSERT_EQ(lines.size(), 2u);
    // Files are loaded in path order, so Baltic is logged before atlantic.
    EXPECT_NE(lines[0].find(" Loading 'bad.lst' failed. LoadLST error:RouteLSTManager::LoadLST: Failed to find $PZRVR"),
              std::string::npos);
    EXPECT_NE(lines[1].find(" Loading 'bad.rtz' failed. LoadRTZ error:RTZManager::"), std::string::npos);
    // Checks just the punctuation of the time stamp, as the time itself varies; the size test
    // comes first and keeps the indexes within the line.
    EXPECT_EQ(lines[0].size() > 14 && lines[0][2] == '.' && lines[0][5] == '.' && lines[0][11] == ':', true);
}

TEST_F(RouteLibraryLoadTest, KeywordAndRootFolderForms)
{
    WriteRoute(root, "r.lst", Line(2));
    library.AltKeyword = "";  // the root's empty name now counts as an alternatives folder
    ScanAndLoad();
    EXPECT_TRUE(library.Files.at(root + "r.lst").IsAlternative);

    library.RootFolder = root.substr(0, root.size() - 1);  // no trailing separator: nothing found
    ScanAndLoad();
    // The entry for r.lst from the scan before must be gone too, so a scan does not add to old
    // results.
    EXPECT_TRUE(library.Files.empty());
}

TEST_F(RouteLibraryLoadTest, SettingsReadAndWriteTheTwelveKeys)
{
    const fs::path iniFile = home.write("Brisline.ini",
                                        "[RouteLib]\r\nroute_lib_enabled=1\r\nroute_lib_alt_enabled=0\r\n"
                                        "route_lib_logging=1\r\nroute_lib_alt_keyword=ALTERNATIVES\r\n"
                                        "wp_match_distance=0.2\r\nwp_alt_seconds=abc\r\nroute_lib_f1f2_type=1\r\n"
                                        "route_lib_route_folder=/srv/routes/\r\n");
    win::IniFile ini(iniFile);
    library.LoadSettings(&ini, "RouteLib");
    EXPECT_TRUE(library.Enabled);
    EXPECT_FALSE(library.AltEnabled);
    EXPECT_EQ(library.LogFile, (home.path() / "Log" / "route_library.log").string());
    // The keyword is stored in lower case, whatever the ini file holds.
    EXPECT_EQ(library.AltKeyword, "alternatives");
    EXPECT_DOUBLE_EQ(library.WPMatchDistance, 0.2);
    // The ini file has no key for this one, so the default stays.
    EXPECT_DOUBLE_EQ(library.WPAltDistance, 0.5);
    EXPECT_EQ(library.WPAltSeconds, 0);  // not a number: default
    EXPECT_EQ(library.F1F2Type, 1);
    EXPECT_EQ(library.RootFolder, "/srv/routes/");

    // Logging stays on when a later load finds it off.
    ini.WriteString("RouteLib", "route_lib_logging", "0");
    library.LoadSettings(&ini, "RouteLib");
    // A null ini file must be accepted and must not turn logging off.
    library.LoadSettings(nullptr, "RouteLib");
    EXPECT_FALSE(library.LogFile.empty());
    library.SaveSettings(&ini, "RouteLib");
    // Opened anew, so the checks see what reached the disk and not what the first object holds.
    win::IniFile again(iniFile);
    // The saved value follows the library's state: the log file is still set, so the 0 written
    // above is replaced by 1.
    EXPECT_EQ(again.ReadString("RouteLib", "route_lib_logging", ""), "1");
    EXPECT_EQ(again.ReadString("RouteLib", "route_lib_alt_enabled", ""), "0");
    EXPECT_EQ(again.ReadString("RouteLib", "hide_invalid_options", ""), "0");
    EXPECT_EQ(again.ReadString("RouteLib", "wp_match_distance", ""), "0.2");
    // The file began with eight of the keys; saving adds the four that were missing.
    EXPECT_EQ(again.ReadSection("RouteLib").size(), 12u);
}

TEST_F(RouteLibraryLoadTest, TruncLogKeepsTheLast500LinesFrom1000On)
{
    library.LogFile = (home.path() / "lib.log").string();
    EXPECT_TRUE(library.TruncLog());  // no file yet
    // The two sizes stand on either side of the limit: 999 lines are left alone, 1000 are
    // shortened.
    for (int lines : {999, 1000}) {
        std::string text;
        for (int i = 0; i < lines; ++i) text += "line " + std::to_string(i) + "\n";
        home.write("lib.log", text);
        EXPECT_TRUE(library.TruncLog());
        const auto kept = test::Lines(library.LogFile);
        if (lines == 999) {
            EXPECT_EQ(kept.size(), 999u);
        } else {
            ASSERT_EQ(kept.size(), 501u);
            EXPECT_EQ(kept.front(), "line 500");
            EXPECT_EQ(kept[499], "line 999");
            EXPECT_NE(kept.back().find(" Log file shortened to 500 lines"), std::string::npos);
        }
    }
}

TEST_F(RouteLibraryLoadTest, SampleRtzFilesAndPackagesLoad)
{
    KORVAN_SHARED_DATA_OR_SKIP(samples, "rtz/SampleFiles");
    const fs::path folder = fs::path(root) / "Samples";
    fs::create_directories(folder);
    // The set covers a plain route, a packaged one and one with a schedule error that must be
    // refused.
    for (const char* file : {"MandatoryElementsRtzSchema10/RTZ1.0MandatoryElementsAndAttributes.rtz",
                             "Rtzp/Basic/defaultwaypoint.rtzp", "Errors/MainlineErrors/ScheduleError.rtz"})
        fs::copy_file(samples / file, folder / fs::path(file).filename());
    library.LogFile = (home.path() / "lib.log").string();
    ScanAndLoad();
    ASSERT_EQ(library.Files.size(), 3u);
    for (const auto& [path, file] : library.Files) {
        const bool refused = file.FileName == "ScheduleError.rtz";
        EXPECT_EQ(file.Loaded, !refused) << path << ": " << file.LoadError;
        if (refused) {
            EXPECT_NE(file.LoadError.find("RTZManager::"), std::string::npos);
            continue;
        }
        EXPECT_GE(file.Route.count, 2) << path;
        EXPECT_GT(file.LengthNm, 0.0f) << path;
        EXPECT_NE(file.Route.routeTags.find("Samples"), std::string::npos) << path;
    }
    EXPECT_NE(korvan::test::readFile(library.LogFile).find("Loading 'ScheduleError.rtz' failed. LoadRTZ error:"),
              std::string::npos);
}

TEST_F(RouteLibraryLoadTest, SettingsLoadStartsTheLibraryOnceAndSeedsRecentTags)
{
    // Gives Winter two routes and Summer one, and the folder adds Fjords to both.
    WriteRoute(root, "Fjords/a.lst", Line(2), "A", "Winter");
    WriteRoute(root, "Fjords/b.lst", Line(2), "B", "Summer, Winter");
    const auto iniFile = home.write("Brisline.ini", "[RouteLib]\r\nroute_lib_enabled=1\r\n");
    TextTagManager tags;
    core::test::TestSettings hooks;  // the program's settings record as this test plays it
    int networkSteps = 0;
    hooks.SetAfterMainIniStep("network settings", [&] { ++networkSteps; });
    std::vector<std::string> status;
    std::vector<std::string> seededTags;  // the recent tags as the object list is told to show them
    ConnectRouteLibrarySettings(
        hooks, library, tags, [&](const std::string& text) { status.push_back(text); },
        [&] { seededTags = tags.RecentTags; });

    win::IniFile ini(iniFile);
    // The section has to be read before the step runs, since the step does nothing with a library
    // that is still disabled.
    hooks.Section(kRouteLibSection)->read(ini);
    hooks.RunAfterMainIni();
    EXPECT_EQ(networkSteps, 1);
    EXPECT_EQ(status, std::vector<std::string>{"Route Library"});
    EXPECT_EQ(library.Files.size(), 2u);
    // Most frequent first: Fjords and Winter on both routes (byte order), then Summer.
    EXPECT_EQ(tags.RecentTags, (std::vector<std::string>{"Fjords", "Winter", "Summer"}));
    // The seeded list must be on disk as well as in memory.
    EXPECT_NE(korvan::test::readFile(home / "TextTags.ini").find("Recent_0=Fjords"), std::string::npos);
    // The callback copied the list when it ran, so equality shows that it was called after the
    // seeding.
    EXPECT_EQ(seededTags, tags.RecentTags);

    // A settings save leaves an emptied list alone; the next settings load seeds it again,
    // without a second scan in one run.
    tags.RecentTags.clear();
    seededTags.clear();
    library.WPAltSeconds = 30;
    hooks.Section(kRouteLibSection)->write(ini);
    EXPECT_EQ(win::IniFile(iniFile).ReadInteger("RouteLib", "wp_alt_seconds", 0), 30);
    EXPECT_TRUE(tags.RecentTags.empty());
    // A third file that a second scan would find; the count of two below proves that none took
    // place.
    WriteRoute(root, "Fjords/c.lst", Line(2));
    hooks.RunAfterMainIni();
    EXPECT_EQ(networkSteps, 2);
    EXPECT_EQ(library.Files.size(), 2u);
    EXPECT_EQ(seededTags, (std::vector<std::string>{"Fjords", "Winter", "Summer"}));

    DisconnectRouteLibrarySettings(hooks);
    // Both the section and the step are gone, while the network step registered by others still
    // runs and counts to 3.
    EXPECT_EQ(hooks.Section(kRouteLibSection), nullptr);
    hooks.RunAfterMainIni();
    EXPECT_EQ(networkSteps, 3);
    // The network step refers to networkSteps, which is destroyed before hooks, so the step is
    // dropped while the counter still exists.
    hooks.afterMainIni.clear();
}

}  // namespace
}  // namespace korvan::routefiles
