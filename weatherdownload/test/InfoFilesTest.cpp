/*
 * Checks the info file kept for a downloaded forecast: its exact text, what survives being saved
 * and loaded, how its name is formed and which files are refused. The tests start from one sample
 * forecast, compare its text in full, and then change the values or damage the text to reach the
 * edge cases.
 */
#include <gtest/gtest.h>

#include "weatherdownload/WeatherFileInfo.h"
#include "weatherdownload/test/DownloadTestSupport.h"

namespace korvan::weatherdownload::test {
namespace {

// StartDate and Loaded are not set, so the written text shows the default start date, -1.0.
WeatherFileInfo Forecast()
{
    WeatherFileInfo info;
    info.FileName = "/ship/Weather/2008-12-22_06-00-00_GFS.prognosis.grb";
    info.SendTime = 39804.25;  // 22 December 2008 06:00
    info.Name = "GFS";
    info.Description = "Wind & pressure <1°>";
    info.Period = 3;
    info.TimeStep = 6;
    // A negative West and an East of zero cover the sign and the 0.0 form in the text.
    info.North = 60, info.South = 50, info.West = -10, info.East = 0;
    info.Objects = {{"Wind", "Wind at 10 m", 4.0, 180.0, 1}, {"Pressure", "MSL", 2.0, 180.0, 2}};
    return info;
}

TEST(WeatherFileInfo, AnInfoFileHasOneElementALineAndReadsBackWholeSeconds)
{
    TempProgramFolder home;
    WeatherFileInfo info = Forecast();
    std::string text;
    ASSERT_TRUE(InfoToText(info, text));
    // Measures and dates keep a decimal point even when whole, as in 60.0, while Period, TimeStep
    // and id are plain integers.
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\r\n"
              "<Weather_File_Info FileName=\"/ship/Weather/2008-12-22_06-00-00_GFS.prognosis.grb\" SendTime=\"39804.25\" "
              "StartDate=\"-1.0\" Description=\"Wind &amp; pressure &lt;1°&gt;\" Name=\"GFS\" Period=\"3\" TimeStep=\"6\">\r\n"
              "<Coverage East=\"0.0\" North=\"60.0\" South=\"50.0\" West=\"-10.0\"/>\r\n"
              "<Object Description=\"Wind at 10 m\" HeaderWeight=\"180.0\" Name=\"Wind\" Weight=\"4.0\" id=\"1\"/>\r\n"
              "<Object Description=\"MSL\" HeaderWeight=\"180.0\" Name=\"Pressure\" Weight=\"2.0\" id=\"2\"/>\r\n"
              "</Weather_File_Info>\r\n");

    // 0.4 seconds as a part of a day of 86400 seconds. Saving drops it, so the time read back is
    // 39804.25 again.
    info.SendTime += 0.4 / 86400;  // a fraction of a second
    const fs::path file = home / "GFS.winfo";
    ASSERT_TRUE(SaveInfoFile(info, file));
    EXPECT_EQ(readFile(file).substr(0, 2), "\xFF\xFE");
    WeatherFileInfo back;
    ASSERT_TRUE(LoadInfoFile(back, file));
    EXPECT_TRUE(back.Loaded);
    EXPECT_EQ(back.FileName, info.FileName);
    EXPECT_EQ(back.Description, info.Description);
    EXPECT_DOUBLE_EQ(back.SendTime, 39804.25);
    EXPECT_EQ(back.StartDate, -1.0);
    EXPECT_EQ(back.Objects, info.Objects);
    EXPECT_EQ(std::tie(back.Period, back.TimeStep, back.North, back.West), std::tie(info.Period, info.TimeStep, info.North, info.West));

    // Without objects the Coverage element is directly followed by the closing tag.
    info.Objects.clear();
    ASSERT_TRUE(InfoToText(info, text));
    EXPECT_NE(text.find("-10.0\"/>\r\n</Weather_File_Info>"), std::string::npos);
}

TEST(WeatherFileInfo, InfoFileNamesDropTheDataSuffixesOfFilesOnly)
{
    EXPECT_EQ(InfoFileName("/w/A.prognosis.grb", false), "A.winfo");
    EXPECT_EQ(InfoFileName("/w/A.cyclones.xml", false), "A.winfo");
    // The suffix is removed as often as it occurs at the end, while a folder's name, below, is
    // kept whole, braces included.
    EXPECT_EQ(InfoFileName("/w/A.prognosis.grb.prognosis.grb", false), "A.winfo");
    EXPECT_EQ(InfoFileName("/w/WeatherGeoDBs/{4711}", true), "{4711}.winfo");
}

TEST(WeatherFileInfo, UnreadableInfoFilesAreRefused)
{
    TempProgramFolder home;
    WeatherFileInfo info = Forecast();
    std::string text;
    ASSERT_TRUE(InfoToText(info, text));
    // 13 is the length of the attribute with its leading blank, so the rest of the element stays
    // well formed and just the time step is lacking.
    const std::string noStep = std::string(text).replace(text.find(" TimeStep=\"6\""), 13, "");
    const std::string noCoverage = std::string(text).erase(text.find("<Coverage"), text.find("<Object") - text.find("<Coverage"));
    // Empty text, a lacking attribute, a lacking element and a document cut off halfway.
    for (const std::string& bad : {std::string(), noStep, noCoverage, text.substr(0, text.size() / 2)}) {
        WeatherFileInfo read;
        // Set beforehand to show that a refused file leaves the fields as they were, even when
        // part of it could be read.
        read.Name = "kept";
        EXPECT_FALSE(LoadInfoFile(read, home.write("bad.winfo", bad)));
        EXPECT_FALSE(read.Loaded);
        EXPECT_EQ(read.Name, "kept");
    }
    // A folder bearing an info file's name has to be refused like an unreadable file.
    fs::create_directories(home / "folder.winfo");
    WeatherFileInfo read;
    EXPECT_FALSE(LoadInfoFile(read, home / "folder.winfo"));
}

}  // namespace
}  // namespace korvan::weatherdownload::test
