// Palette files, the colour calibration and the palettes written for the chart manager, from
// the files the display profile converter writes.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "chartmanager/CalibratedPalettes.h"
#include "chartmanager/ColorCalibrator.h"
#include "chartmanager/PaletteFile.h"
#include "chartmanager/test/ConvertedColours.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/PresentationLibrary.h"
#include "platform/win/RegistryStore.h"
#include "tests/TestSupport.h"

namespace korvan::chartmanager {
namespace {

namespace fs = std::filesystem;

// Red goes into the low byte, green into the second and blue into the third, so rgb(255, 0, 0) is
// 0x0000FF and rgb(0, 0, 255) is 0xFF0000. Nothing is masked: an argument above 255 would run into
// the next channel.
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

// Each value is written as the Day Bright list of one section and read back as scheme 0. The
// section is asked for as "s52" while the file says "[S52]", so the match ignores case.
TEST(PaletteFile, ReadsEachEntryAsThePaletteReaderDoes)
{
    test::TempProgramFolder home;
    // An entry that is not a colour still takes its place as black, so the later ones keep their
    // index; only empty entries are skipped. A level keeps its low byte (300 becomes 300 - 256 =
    // 44). A bare hex number is the packed value itself, with red lowest: 0000FF is red.
    struct {
        const char* value;
        std::vector<uint32_t> colours;
    } cases[] = {
        {"RGB(255,0,0);RGB(0,255,0);", {rgb(255, 0, 0), rgb(0, 255, 0)}},
        {"rgb(10, 20, 30)", {rgb(10, 20, 30)}},
        {"RGB(1,2)", {0}},
        {"0000FF;0xFF0000", {rgb(255, 0, 0), rgb(0, 0, 255)}},
        {";;RGB(1,1,1)", {rgb(1, 1, 1)}},
        {"RGB(300,0,0)", {rgb(44, 0, 0)}},
        {"RGB(a,b,c);zz12", {0, 0}},
        {"\x01\xff\xfe;RGB(", {0, 0}},
    };
    for (const auto& c : cases) {
        // Colors=2 stays the same for the cases that hold a single entry; the expected result is
        // the number of entries read, not the number declared.
        home.write("p.pal", std::string("[S52]\nColors=2\nStartIndex=3\nDay Bright=") + c.value + "\n");
        std::vector<tagCMColorEntry> out;
        int32_t start = 0;
        EXPECT_EQ(ReadPaletteFile(0, "s52", out, start, home / "p.pal"), int32_t(c.colours.size())) << c.value;
        std::vector<uint32_t> got;
        for (auto [colour, zero] : out) got.push_back(colour);
        EXPECT_EQ(got, c.colours) << c.value;
        EXPECT_EQ(start, 3);
    }
    // A declared count of 0 gives no colours even though the list holds one.
    home.write("q.pal", "[S52]\nColors=0\nDay Bright=RGB(1,1,1)\n");
    std::vector<tagCMColorEntry> out;
    int32_t start = 0;
    EXPECT_EQ(ReadPaletteFile(0, "S52", out, start, home / "q.pal"), 0);
    // p.pal still holds the last case, so these two calls fail on the scheme number alone: valid
    // schemes run from 0 to 4. A refused read returns 0 and adds nothing to the vector.
    EXPECT_EQ(ReadPaletteFile(5, "S52", out, start, home / "p.pal"), 0);
    EXPECT_EQ(ReadPaletteFile(-1, "S52", out, start, home / "p.pal"), 0);
    EXPECT_EQ(ReadPaletteFile(0, "S52", out, start, home / "missing.pal"), 0);
    EXPECT_TRUE(out.empty());
}

// The display profile converter's output in the program's colour folder.
class FromTintwerk : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
    // half-written colour folder.
    void SetUp() override { ASSERT_TRUE(writeConvertedColourFolder(home)); }
    // Must stay declared above the colour path, whose initialiser uses it: members are initialised
    // in the order of declaration.
    test::TempProgramFolder home;
    fs::path colour = home / "Color";
};

// The converted files follow a pattern that makes a wrong row or scheme visible: token i has red
// (base + i) % 256, green i and blue 255 - i. In scheme 2, token 60 has red 260 % 256 = 4, green
// 60 and blue 195.
TEST_F(FromTintwerk, CalibratedTablesGiveTheConvertersColoursForAll63Tokens)
{
    const uint32_t bases[] = {0, 100, 200, 100, 200};  // scheme 3 reads as 1, 4 as 2
    for (uint32_t scheme = 0; scheme < 5; ++scheme) {
        std::vector<tagCALCOLOR> list;
        ASSERT_EQ(ColorCalibrator::GetCalibratedTable(scheme, &list, false, colour), 0) << scheme;
        ASSERT_EQ(list.size(), 63u);
        // Collects the token indexes to show that they are 63 different ones. With -1 ruled out as
        // well, which marks a name that is no known token, no two colours can land on the same
        // token.
        std::set<int32_t> indexes;
        for (size_t i = 0; i < list.size(); ++i) {
            indexes.insert(list[i].index);
            EXPECT_EQ(list[i].colour, rgb((bases[scheme] + i) % 256, uint32_t(i), uint32_t(255 - i))) << scheme << " " << i;
        }
        EXPECT_EQ(indexes.size(), 63u);
        EXPECT_FALSE(indexes.contains(-1));
    }
    // The palette path never writes a report.
    EXPECT_FALSE(fs::exists(colour / "S52-DAY.CAL"));
}

// Writes one palette file for two presentations and reads the sections back. "S52" gets the 63
// calibrated colours, while "Extra" gets the engine's own colour table scaled by the monitor's
// background levels.
TEST_F(FromTintwerk, OwnPaletteHoldsTheCalibratedColoursScaledPalettesAndTheNightTint)
{
    // Both entries hold a library called "S52"; the second member, the presentation's name, is
    // what becomes the section name in the file.
    const std::vector<TMapSymbolization> presentations{{std::make_shared<ce::PresentationLibrary>("S52"), "S52", ""},
                                                       {std::make_shared<ce::PresentationLibrary>("S52"), "Extra", ""}};
    const fs::path out = colour / "KORVAN.pal";
    ASSERT_EQ(WriteCalibratedPalettes({out, colour, &presentations, true, true, 0.5f}), korvan::win::S_OK);
    std::vector<tagCMColorEntry> day, night;
    int32_t start = 0;
    ASSERT_EQ(ReadPaletteFile(0, "S52", day, start, out), 63);
    EXPECT_EQ(day[5].first, rgb(5, 5, 250));  // CHRED of the day table
    ASSERT_EQ(ReadPaletteFile(4, "S52", night, start, out), 63);
    // Night has base 200, so token 5 is red 200 + 5, green 5 and blue 255 - 5.
    const uint32_t chred = rgb(205, 5, 250);
    // The land colour is made from CHRED: 0.6 of each channel, and with a tint of 0.5 only half of
    // that for blue. From 205, 5, 250 this gives 123, 3, 75. CHRED's own entry stays as it was.
    EXPECT_EQ(night[21].first, rgb(uint32_t(0.6f * 205), uint32_t(0.6f * 5), uint32_t(0.3f * 250)));  // LANDA tinted
    EXPECT_EQ(night[5].first, chred);
    // The other library: day unscaled (BackDay 255), dusk scaled by 255/128.
    std::vector<tagCMColorEntry> extraDay, extraDusk;
    // There is no calibrated table for this presentation, so its section has the engine's full
    // table size instead of 63.
    ASSERT_EQ(ReadPaletteFile(0, "Extra", extraDay, start, out), ce::kColourTableSize);
    EXPECT_EQ(extraDay[2].first, ce::colourTable(0)[2]);
    ASSERT_EQ(ReadPaletteFile(3, "Extra", extraDusk, start, out), ce::kColourTableSize);
    EXPECT_EQ(extraDusk[11].first, ScaleByBackground(ce::colourTable(3)[11], 255.0 / 128));
    // A level that is not wholly a number is full brightness.
    home.write("Color/Auto_Monitor.cfg", "[Monitor]\nBackDay=255\nBackDusk=128x\nBackNight=255\n");
    // The same file is written again with the changed levels. "128x" is not read as 128, so the
    // dusk factor becomes 1 and the engine's colour comes through unchanged.
    ASSERT_EQ(WriteCalibratedPalettes({out, colour, &presentations, true, false, 0}), korvan::win::S_OK);
    // The vector still holds the scaled colours of the first write; cleared, it can only show what
    // this read brings.
    extraDusk.clear();
    ASSERT_EQ(ReadPaletteFile(3, "Extra", extraDusk, start, out), ce::kColourTableSize);
    EXPECT_EQ(extraDusk[11].first, ce::colourTable(3)[11]);

    // One missing night table fails the whole write with E_ABORT; the scheme is not just left out.
    fs::remove(colour / "INT1-NIGHT.PAL");
    EXPECT_EQ(WriteCalibratedPalettes({out, colour, &presentations, true, false, 0}), korvan::win::E_ABORT);
}

// The land's blue is CHRED's blue times (1 - tint), held to 0..255. From 200, a tint of 0.5 gives
// 100, 1.5 gives -100 and so 0, and -0.6 gives 320 and so 255. With 1e12 the product is far
// outside an int's range, so it has to be limited before it is converted.
TEST(NightTint, ABlueReductionBeyondTheWholeKeepsEachChannelWithinAByte)
{
    // red_s52_reduce_blue is a percentage from the ini file: 150 % or -60 % must not wrap the
    // land's blue round to another colour.
    const uint32_t chred = rgb(200, 10, 200), chgrf = rgb(100, 100, 100);
    const struct {
        float tint;
        uint32_t landf;
    } cases[] = {{0.5f, rgb(200, 10, 100)}, {1.5f, rgb(200, 10, 0)}, {-0.6f, rgb(200, 10, 255)}, {1e12f, rgb(200, 10, 0)}};
    for (const auto& c : cases) {
        // Each pair is a token index and its colour. Tokens 22 and 32 start black, so whatever
        // they hold afterwards was derived from CHRED and CHGRF.
        std::vector<std::pair<int32_t, uint32_t>> pairs{{4, chgrf}, {5, chred}, {22, 0}, {32, 0}};
        ApplyNightTint(pairs, c.tint);
        EXPECT_EQ(pairs[2].second, c.landf) << c.tint;
        // 0.8 of 100 is 80 in each channel, and the same for all four tints.
        EXPECT_EQ(pairs[3].second, rgb(80, 80, 80)) << c.tint;  // DEPIT from CHGRF, untinted
    }
}

// A library's registry key can name its own palette file: Path is the folder, Name is both the
// file name without ".pal" and the section. The colours are then written under that section name,
// not under the presentation's name "Extra".
TEST_F(FromTintwerk, RegisteredPaletteFileOfALibraryComesFirst)
{
    namespace w = korvan::win;
    // The topic is in upper case here and in lower case in the key created below; the lookup has
    // to find it all the same.
    const char* topic = "{4C0D7C80-BE95-11D2-8D71-008048C219D3}";
    w::HKEY key = 0;
    ASSERT_EQ(w::RegCreateKeyEx(w::HKEY_LOCAL_MACHINE, "SOFTWARE\\C-Map\\Topics\\{4c0d7c80-be95-11d2-8d71-008048c219d3}\\Pres\\Extra",
                                w::KEY_ALL_ACCESS, &key),
              0);
    w::RegValue path, name;
    path.type = name.type = w::REG_SZ;
    path.text = (home / "extra").string();
    name.text = "EXTRAPAL";
    ASSERT_EQ(w::RegSetValueEx(key, "Path", path), 0);
    ASSERT_EQ(w::RegSetValueEx(key, "Name", name), 0);
    w::RegCloseKey(key);
    // The file has a day list only, which the dusk check at the end relies on.
    home.write("extra/EXTRAPAL.pal", "[EXTRAPAL]\nColors=2\nDay Bright=RGB(1,2,3);RGB(4,5,6);\n");

    const std::vector<TMapSymbolization> presentations{{std::make_shared<ce::PresentationLibrary>("S52"), "Extra", topic}};
    const fs::path out = colour / "Standard.pal";
    ASSERT_EQ(WriteCalibratedPalettes({out, colour, &presentations, false, false, 0}), korvan::win::S_OK);
    std::vector<tagCMColorEntry> day, dusk;
    int32_t start = 0;
    ASSERT_EQ(ReadPaletteFile(0, "EXTRAPAL", day, start, out), 2) << "the registered file's colours";
    EXPECT_EQ(day[1].first, rgb(4, 5, 6));
    EXPECT_EQ(ReadPaletteFile(3, "EXTRAPAL", dusk, start, out), 0) << "no dusk colours in the file, and the library has another count";
}

// With no palette file in the folder, the table is calculated from the monitor's measurements in
// DAY.MON and the CIE colours in S52-DAY.COL. The first call also writes the report S52-DAY.CAL.
TEST(ColourCalibration, CalibratesFromTheMonitorAndKeepsAnExistingReport)
{
    test::TempProgramFolder home;
    const fs::path colour = home / "Color";
    // A linear monitor: each primary gives level / 255 * its maximum.
    std::string mon = "[general]\ncount=2\ncoord=xy\nluminance=cd\nthreshold=1\nerror_marker=!\noutput_format=%s %s %.3f %.3f %.1f %d %d %d %.2f %s\n";
    // These are the chromaticities of the three primaries. Together with the luminances at level
    // 255 they fix how much of each primary a colour needs.
    mon += "[gamma]\nxr=0.64\nyr=0.33\nxg=0.30\nyg=0.60\nxb=0.15\nyb=0.06\n";
    // The maxima 21.3, 71.5 and 7.2 add up to 100, the luminance asked of CHWHT below, so white
    // needs all three primaries at full level. Level 128 is close to half of each: 128 / 255 *
    // 21.3 is about 10.7.
    for (const char* p : {"red", "green", "blue"})
        mon += std::string("[") + p + " luminance]\n0=0\n128=" + (p[0] == 'r' ? "10.6" : p[0] == 'g' ? "35.8" : "3.6") + "\n255=" +
               (p[0] == 'r' ? "21.3" : p[0] == 'g' ? "71.5" : "7.2") + "\n";
    home.write("Color/DAY.MON", mon);
    // The fields are split by the unit separator. It is a separate char because in a literal such
    // as "\x1f0.3127" the hex escape would swallow the digit that follows it.
    const char us = '\x1f';
    std::string col = "COLS    0023 000000DAY\n";
    col += std::string("CCIE   40CHWHT") + us + "0.3127" + us + "0.3290" + us + "100.0" + us + "white\n";
    col += std::string("CCIE   40CHBLK") + us + "0.28" + us + "0.31" + us + "0.0" + us + "black\n";
    col += std::string("CCIE   40LAND2") + us + "0.3127" + us + "0.3290" + us + "50.0" + us + "land\n";
    col += std::string("CCIE   40XXXXX") + us + "0.3127" + us + "0.3290" + us + "50.0" + us + "none\n****\n";
    home.write("Color/S52-DAY.COL", col);

    std::vector<tagCALCOLOR> list;
    ASSERT_EQ(ColorCalibrator::GetCalibratedTable(0, &list, false, colour), 0);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].index, 11);
    // The mask takes the red byte only. The tolerance covers the rounded luminances, which mix to
    // almost, but not exactly, the white asked for.
    EXPECT_NEAR(int(list[0].colour & 0xFF), 255, 2);  // white at the monitor's full luminance
    EXPECT_EQ(list[1].colour, 0u);                    // L = 0: black
    EXPECT_EQ(list[2].index, 63);
    // The unknown name XXXXX keeps its row in the list and is marked with -1, so a caller must
    // check the index before using it.
    EXPECT_EQ(list[3].index, -1);
    std::ifstream report(colour / "S52-DAY.CAL");
    std::string all((std::istreambuf_iterator<char>(report)), {});
    EXPECT_NE(all.find("Table: DAY"), std::string::npos);
    EXPECT_NE(all.find("CHWHT white"), std::string::npos);

    // The marker text shows whether the second call writes the report again: the table is
    // calculated as before, but a report that is already there stays untouched.
    home.write("Color/S52-DAY.CAL", "kept");
    ASSERT_EQ(ColorCalibrator::GetCalibratedTable(0, &list, false, colour), 0);
    std::ifstream again(colour / "S52-DAY.CAL");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), "kept");
    EXPECT_EQ(ColorCalibrator::GetCalibratedTable(0, nullptr, false, colour), 1);
}

TEST(ColourCalibration, BrokenFilesLeaveNoTableAndNeverCrash)
{
    test::TempProgramFolder home;
    const fs::path colour = home / "Color";
    // The list starts with an entry so that the check for an empty list means something: a failed
    // call has to clear what the caller passed in.
    std::vector<tagCALCOLOR> list{{1, 1}};
    EXPECT_EQ(ColorCalibrator::GetCalibratedTable(0, &list, false, colour), 1);  // nothing there
    EXPECT_TRUE(list.empty());
    // A palette cut short, a palette of garbage, a monitor without blue levels.
    home.write("Color/Auto_S52-DAY.PAL", "\n\n\nTable: DAY\n\nNODTA;na;0.28;0.31;40;1;2;3\nCURSR;na;0.5");
    EXPECT_FALSE(ColorCalibrator::ReadPalFile(colour / "Auto_S52-DAY.PAL", "DAY"));
    // The length of 14 is given because the text holds a zero byte; without it the string would
    // end after two characters.
    home.write("Color/S52-DAY.PAL", std::string("\xff\xfe\x00garbage;;;\n", 14));
    home.write("Color/DAY.MON", "[general]\ncount=1\ncoord=xy\n[gamma]\nxr=0.6\n[red luminance]\n0=0\n255=20\n[green luminance]\n0=0\n255=70\n");
    // Scheme 4 reads the same table as scheme 2, night, and this folder has no night files.
    EXPECT_EQ(ColorCalibrator::GetCalibratedTable(4, &list, false, colour), 1);
    EXPECT_EQ(ColorCalibrator::GetCalibratedTable(0, &list, false, colour), 1);
    EXPECT_TRUE(list.empty());
    // A primary or a colour with y = 0: refused, no table, no report.
    std::string levels;
    for (const char* p : {"red", "green", "blue"}) levels += std::string("[") + p + " luminance]\n0=0\n255=20\n";
    const std::string general = "[general]\ncount=2\ncoord=xy\nluminance=cd\nthreshold=1\nerror_marker=!\n";
    const char us = '\x1f';
    const std::string white = std::string("CCIE   40CHWHT") + us + "0.3127" + us + "0.3290" + us + "100.0" + us + "white\n";
    // Turning x, y and a luminance into X and Z divides by y, so y = 0 has no result, neither for
    // a primary nor for a colour.
    const struct {
        const char* what;
        std::string gamma, colours;
    } refused[] = {
        {"blue primary at y = 0", "xr=0.64\nyr=0.33\nxg=0.30\nyg=0.60\nxb=0.15\nyb=0\n", white},
        {"a colour at y = 0", "xr=0.64\nyr=0.33\nxg=0.30\nyg=0.60\nxb=0.15\nyb=0.06\n",
         white + "CCIE   40CHBLK" + us + "0.28" + us + "0" + us + "10.0" + us + "black\n"},
    };
    for (const auto& r : refused) {
        home.write("Color/DAY.MON", general + "[gamma]\n" + r.gamma + levels);
        home.write("Color/S52-DAY.COL", "COLS    0023 000000DAY\n" + r.colours + "****\n");
        // Any report is removed and the list refilled in each round, so that neither check passes
        // on what an earlier round left.
        fs::remove(colour / "S52-DAY.CAL");
        list = {{1, 1}};
        EXPECT_EQ(ColorCalibrator::GetCalibratedTable(0, &list, false, colour), 1) << r.what;
        EXPECT_TRUE(list.empty()) << r.what;
        EXPECT_FALSE(fs::exists(colour / "S52-DAY.CAL")) << r.what;
    }
    // The first item missing from the monitor file names the failure in the log.
    fs::remove(colour / "Auto_S52-DAY.PAL");
    // With both palette files gone, only the monitor file and the colour definitions are left to
    // build the table from.
    fs::remove(colour / "S52-DAY.PAL");
    const struct {
        std::string monitor;
        const char* logged;
    } missing[] = {
        {"[gamma]\nxr=0.64\n" + levels, "Error: cannot read configuration file"},
        {"[general]\ncount=2\n" + levels, "Error: cannot read phosphor chromticities"},
    };
    for (const auto& m : missing) {
        home.write("Color/DAY.MON", m.monitor);
        // gtest allows one stderr capture at a time, so each round has to fetch its text before
        // the next one starts.
        testing::internal::CaptureStderr();
        EXPECT_EQ(ColorCalibrator::GetCalibratedTable(0, &list, false, colour), 1) << m.logged;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(m.logged), std::string::npos) << m.logged;
    }
    // A report template that asks for more or other values than it is given.
    using ColorCalibrator::FormatReportLine;
    using ColorCalibrator::ReportValue;
    // Ten values in the order of the report's columns: two strings, three doubles, three integers,
    // a double and a string.
    const ReportValue values[] = {std::string("T"), std::string("n"), 1.0, 2.0, 3.0, 4, 5, 6, 0.5, std::string("")};
    EXPECT_EQ(FormatReportLine("%s %s %f %f %f %d %d %d %f %s", values), "T n 1.000000 2.000000 3.000000 4 5 6 0.500000 ");
    // A template that does not fit the values is not followed in part: the result is the full
    // default line with all ten values. In printf, %n would write through a pointer and %s would
    // take a number for an address.
    EXPECT_EQ(FormatReportLine("%s %s %s %n %x", values), "T n 1.000000 2.000000 3.000000 4 5 6 0.500000 ");
    // A template written with the C length letters of its values takes them as they are.
    EXPECT_EQ(FormatReportLine("%s %s %.1lf %.1lf %.1lf %ld %3hd %d %lf [%s]", values), "T n 1.0 2.0 3.0 4   5 6 0.500000 []");
}

// Each level is limited before it is packed. Unlimited, 300 is 0x12C, whose upper bit would fall
// into the green byte and turn NODTA's green from 2 into 3. RES05 has levels in range and must
// come through unchanged.
TEST(ColourCalibration, APaletteLevelOutsideAByteIsHeldToItsOwnPrimary)
{
    test::TempProgramFolder home;
    const fs::path colour = home / "Color";
    home.write("Color/S52-DAY.PAL",
               "\n\n\nTable: DAY\n\nNODTA;na;0.28;0.31;40;300;2;3\nCHBLK;na;0.28;0.31;40;-5;256;7\nRES05;na;0.3;0.3;1;1;2;3\n");
    std::vector<tagCALCOLOR> list;
    testing::internal::CaptureStderr();
    ASSERT_EQ(ColorCalibrator::GetCalibratedTable(0, &list, false, colour), 0);
    const std::string logged = testing::internal::GetCapturedStderr();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].colour, rgb(255, 2, 3));
    EXPECT_EQ(list[1].colour, rgb(0, 255, 7));
    EXPECT_EQ(list[2].colour, rgb(1, 2, 3));
    EXPECT_NE(logged.find("colour NODTA has a level outside 0..255: 300"), std::string::npos) << logged;
    EXPECT_NE(logged.find("colour CHBLK has a level outside 0..255: 256"), std::string::npos) << logged;
}

// Scaling multiplies each channel and stops at 255: 200 * 2 = 400 becomes 255. The key reader
// matches the section name exactly, case included, and looks only in the first section of that
// name, so "late" in the second [general] is not found.
TEST(ColourCalibration, BackgroundScalingAndTheKeyReader)
{
    EXPECT_EQ(ScaleByBackground(rgb(100, 50, 25), 1.0), rgb(100, 50, 25));
    EXPECT_EQ(ScaleByBackground(rgb(100, 100, 100), 2.0), rgb(200, 200, 200));
    EXPECT_EQ(ScaleByBackground(rgb(200, 200, 200), 2.0), rgb(255, 255, 255));
    test::TempProgramFolder home;
    home.write("m.mon", "[general]\ncount=3\n[general]\nlate=1\n");
    EXPECT_EQ(ColorCalibrator::ReadKeyValue("general", "count", home / "m.mon"), "3");
    EXPECT_FALSE(ColorCalibrator::ReadKeyValue("general", "late", home / "m.mon"));
    EXPECT_FALSE(ColorCalibrator::ReadKeyValue("General", "count", home / "m.mon"));
}

// With "fl" the luminance is multiplied by 3.42, so 10 becomes 34.2. With "uv" the pair is
// converted by x = 9u / (6u - 16v + 12): 1.8 / 8.4, about 0.214. A carriage return from a Windows
// line end is tolerated; other case or extra letters leave the numbers as they are.
TEST(ColourCalibration, FootLambertsAndUvPrimariesOnlyWhenTheFileSaysExactlySo)
{
    test::TempProgramFolder home;
    std::string levels;
    for (const char* p : {"red", "green", "blue"}) levels += std::string("[") + p + " luminance]\n0=1\n255=10\n";
    const struct {
        const char* luminance;
        const char* coord;
        double full;  // luminance of the red primary at level 255
        double xr;    // chromaticity x of the red primary
    } cases[] = {
        {"fl", "xy", 34.2, 0.2}, {"fl\r", "uv\r", 34.2, 9 * 0.2 / (6 * 0.2 - 16 * 0.3 + 12)}, {"FL", "UV", 10, 0.2},
        {"flat", "uvw", 10, 0.2}, {"cd", "uv", 10, 9 * 0.2 / (6 * 0.2 - 16 * 0.3 + 12)},
    };
    for (const auto& c : cases) {
        // All three primaries share one chromaticity. That is enough for reading the file, but no
        // colour could be calibrated with it, since such primaries cannot be solved for separate
        // levels.
        home.write("DAY.MON", std::string("[general]\ncount=1\ncoord=") + c.coord + "\nluminance=" + c.luminance +
                                  "\n[gamma]\nxr=0.2\nyr=0.3\nxg=0.2\nyg=0.3\nxb=0.2\nyb=0.3\n" + levels);
        const std::optional<MonitorModel> monitor = ColorCalibrator::ReadMonitor(home / "DAY.MON");
        ASSERT_TRUE(monitor) << c.luminance;
        // count=1 gives two rows, for levels 0 and 255, so row 1 holds the full luminance.
        ASSERT_EQ(monitor->rows.size(), 2u) << c.luminance;
        EXPECT_DOUBLE_EQ(monitor->rows[1].red, c.full) << c.luminance;
        EXPECT_DOUBLE_EQ(monitor->xr, c.xr) << c.coord;
    }
}

}  // namespace
}  // namespace korvan::chartmanager
