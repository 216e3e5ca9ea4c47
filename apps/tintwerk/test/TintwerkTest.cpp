// The converter from the display profile to the monitor configuration and palette files: the
// program as started, the profile rules and result codes, and the two output formats as the
// main program's readers take them.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "apps/tintwerk/DisplayProfile.h"
#include "apps/tintwerk/MonitorConfig.h"
#include "apps/tintwerk/PaletteTable.h"
#include "apps/tintwerk/ProfileConversion.h"
#include "core/settings/MainIni.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "tests/TestSupport.h"
#include "tests/UsageRun.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace korvan::tintwerk {
namespace {

namespace fs = std::filesystem;

// Relative to the test's program folder; the started program looks for its profile at this same
// place.
constexpr const char* kProfileRel = "Color/HattelandDisplayProfile.ini";
const std::vector<std::string> kOutputs = {"Auto_Monitor.cfg", "Auto_S52-DAY.PAL", "Auto_S52-DUSK.PAL",
                                           "Auto_S52-NIGHT.PAL"};

// A profile built section by section; each section is closed by a blank line unless told.
struct Profile {
    std::string first = "Hatteland Display Calibration  2011-05-04";
    std::string second = "HD24T21 ECDIS";
    std::vector<std::pair<std::string, std::vector<std::string>>> sections;

    // Line i reads (base + i) mod 256; i; 255 - i, so neighbouring lines differ and a shifted row
    // shows. Colours(63, 200) ends with i = 62: 262 mod 256 is 6, giving "6;62;193". The count
    // must stay within 256, or the last number goes negative.
    static std::vector<std::string> Colours(int count, int base) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back(std::to_string((base + i) % 256) + ";" + std::to_string(i) + ";" + std::to_string(255 - i));
        return out;
    }
    // The baseline that converts with result 1. The three colour sections start from different
    // bases, so palettes swapped between the schemes would not match the expected lines.
    static Profile Valid() {
        Profile p;
        p.sections = {
            {"[Graphical Interface]", {"Matrox Parhelia LX"}},
            {"[Presentation Library]", {"C:\\S52\\Pslb03_4.dai"}},
            {"[OSD]", {"BRT=80", "CNT=50", "COLTEMP=6500K", "R=255", "G=250", "B=245"}},
            {"[BRT]", {"DAY;10", "DUSK;20", "NIGHT;30"}},
            {"[DAY]", Colours(63, 0)},
            {"[DUSK]", Colours(63, 100)},
            {"[NIGHT]", Colours(63, 200)},
        };
        return p;
    }
    // Gives the first section with this header for changing in place; a misspelt header throws
    // instead of quietly testing an unchanged profile. The reference is void once a section is
    // added or dropped.
    std::vector<std::string>& Body(const std::string& header) {
        for (auto& s : sections) if (s.first == header) return s.second;
        throw std::runtime_error("no section " + header);
    }
    void Drop(const std::string& header) {
        // Removes each section of that name; a header that is not there changes nothing.
        std::erase_if(sections, [&](const auto& s) { return s.first == header; });
    }
    // With blankBetween false, a section's only end mark is the next header, or the end of the
    // text for the last one.
    std::string Text(bool blankBetween = true) const {
        std::string t = first + "\r\n" + second + "\r\n";
        for (const auto& [header, body] : sections) {
            t += header + "\r\n";
            for (const std::string& line : body) t += line + "\r\n";
            if (blankBetween) t += "\r\n";
        }
        return t;
    }
};

std::vector<std::string> FileLines(const fs::path& file) {
    const std::string bytes = test::readFile(file);
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        // EXPECT_NE records the failure but goes on. Without this break, npos + 2 would wrap round
        // to 1 and the loop would never end.
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The palette reader of the main program's colour calibration: a "Table: <name>" line, one line
// it does not interpret, then token;name;x;y;L;R;G;B lines up to and including BKAJ2. Returns
// the colour rows read, or an empty list where that reader would give no table.
struct PalRow {
    std::string token;
    double x, y, L;
    int r, g, b;
};
std::vector<PalRow> ReadPalLikeTheCalibration(const fs::path& file, const std::string& table) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // "Table: " is 7 characters long. Only as many characters as the wanted name has are
        // compared, so the carriage return that getline leaves at the line's end does no harm.
        if (line.rfind("Table:", 0) == 0 && line.substr(7, table.size()) == table) break;
    }
    // Reads past the uninterpreted line below the table name. When no table matched, the stream
    // has already failed and the result is empty.
    if (!in || !std::getline(in, line)) return {};
    std::vector<PalRow> rows;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string field; std::getline(ss, field, ';');) f.push_back(field);
        // The fields are token, name, x, y, L, R, G and B; the name at f[1] is not looked at. One
        // malformed row voids the whole table.
        if (f.size() != 8) return {};
        try {
            std::size_t used = 0;
            // std::stoi reads "12a" as 12, so the count of characters used must equal the length.
            // The thrown 1 ends in the same catch as the library's own exceptions.
            auto whole = [&](const std::string& s) { int v = std::stoi(s, &used); if (used != s.size()) throw 1; return v; };
            rows.push_back({f[0], std::stod(f[2]), std::stod(f[3]), std::stod(f[4]), whole(f[5]), whole(f[6]), whole(f[7])});
        } catch (...) {
            return {};
        }
        // Either token ends the table and is itself among the rows returned; whatever follows is
        // not read.
        if (f[0] == "BKAJ2" || f[0] == "RES05") return rows;
    }
    return {};  // premature end of file
}

// Each test gets its own program folder with a list of card names in place of the PCI bus, so the
// outcome does not hang on the graphics card of the computer running it. Convert calls the
// conversion within this process, while RunProgram goes through the built program and its exit
// code.
class Converter : public ::testing::Test {
protected:
    // Must stay ahead of `profile`, which is built from it: members are initialised in the order
    // they are declared.
    test::TempProgramFolder home;
    fs::path profile = home / kProfileRel;

    // The card that Profile::Valid names comes second, so a match has to look beyond the first
    // name.
    void SetUp() override { Cards({"NVIDIA Quadro P620", "Matrox Parhelia LX"}); }
    void Cards(const std::vector<std::string>& names) {
        std::string text;
        for (const auto& n : names) text += n + "\n";
        home.write("cards.txt", text);
        // A relative file name is looked up in the program folder, where cards.txt has just been
        // written. This replaces the whole Platform.ini, including a source set by an earlier
        // call.
        home.write("Platform.ini", "[Outside]\nVideoControllers=cards.txt\n");
    }
    int Convert(const std::string& text, bool waive = true) {
        home.write(kProfileRel, text);
        return ConvertDisplayProfile(profile, waive);
    }
    // Starts the program as the operator does, in this program folder; its exit code. Without
    // a display a failure's message goes to standard error (`errors`).
    int RunProgram(std::string* errors = nullptr) {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KORVAN_HOME", QString::fromStdString(home.path().string()));
        // With one of these set, the program would open a message box and wait for a click until
        // the time runs out.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
        program.setProcessEnvironment(env);
        program.start(TINTWERK_PROGRAM, {});
        // No conversion result has this value, so a program that hangs or does not start cannot
        // pass for one that ended with a result.
        if (!program.waitForFinished(20000)) return -1000;
        if (errors != nullptr) *errors = program.readAllStandardError().toStdString();
        // The system passes on only the low byte of an exit code: -3 arrives as 253, and 253 - 256
        // gives -3 again. Results 0 and 1 come through unchanged.
        return program.exitCode() > 127 ? program.exitCode() - 256 : program.exitCode();
    }
    // From 0 to 4; each fs::exists adds 0 or 1.
    int OutputsPresent() const {
        int n = 0;
        for (const auto& name : kOutputs) n += fs::exists(home / "Color" / name);
        return n;
    }
};

TEST_F(Converter, ProgramConvertsTheProfileIntoFilesTheMainProgramReads) {
    home.write(kProfileRel, Profile::Valid().Text());
    EXPECT_EQ(RunProgram(), kConverted);

    // The lines up to BlueLevel carry the profile's own values, with 6500K written as Coltemp=2.
    // Those after it follow from the display type HD24T21.
    EXPECT_EQ(FileLines(home / "Color/Auto_Monitor.cfg"),
              (std::vector<std::string>{"[Monitor]", "Screentype=0", "Type=HD24T21 ECDIS", "BackDay=10", "BackDusk=20",
                                        "BackNight=30", "Brightness=80", "Contrast=50", "Coltemp=2", "RedLevel=255",
                                        "GreenLevel=250", "BlueLevel=245", "ResFact=93", "ResFactMap=60",
                                        "ScreenSize=24,2", "AspectX=16", "AspectY=9", "BackMin=15"}));
    // The main program's monitor configuration reader takes it.
    const core::SettingsBlock_typ& B = core::SettingsBlock;
    const core::MainIniGlobals& G = core::IniGlobals;
    // Reads the file just written into the global settings that B and G refer to, which shows that
    // names and number formats suit the reader.
    core::ReadMonitorConfig(home.path(), core::ScreenSize{1920, 1080});
    EXPECT_EQ(B.BackDay, 10);
    EXPECT_EQ(B.BackNight, 30);
    EXPECT_EQ(B.Brightness, 80);
    EXPECT_EQ(B.Coltemp, 2);
    EXPECT_EQ(B.ResFactMap, 60);
    EXPECT_FLOAT_EQ(B.AspectX, 16.0f);
    EXPECT_EQ(G.BackMin, 15);

    const std::vector<std::pair<std::string, std::string>> schemes = {
        {"Auto_S52-DAY.PAL", "DAY"}, {"Auto_S52-DUSK.PAL", "DUSK"}, {"Auto_S52-NIGHT.PAL", "NIGHT"}};
    for (const auto& [file, table] : schemes) {
        const std::vector<std::string> lines = FileLines(home / "Color" / file);
        // Five heading lines and 63 colour rows; colour i stands at index 5 + i.
        ASSERT_EQ(lines.size(), 68u) << file;
        EXPECT_EQ(lines[3], "Table: " + table);
        const std::vector<PalRow> rows = ReadPalLikeTheCalibration(home / "Color" / file, table);
        ASSERT_EQ(rows.size(), 63u) << file;
        EXPECT_EQ(rows.front().token, "NODTA");
        EXPECT_EQ(rows.back().token, "BKAJ2");
    }
    // Index 5 holds colour 0 of [DAY], "0;0;255". Index 67 is 5 + 62, the last colour of [NIGHT],
    // "6;62;193". Token, coordinates and luminance do not come from the profile.
    EXPECT_EQ(FileLines(home / "Color/Auto_S52-DAY.PAL")[5], "NODTA;na;0.2800;0.3100;40.;0;0;255");
    EXPECT_EQ(FileLines(home / "Color/Auto_S52-NIGHT.PAL")[67], "BKAJ2;na;0.2800;0.3100;0.1;6;62;193");
}

TEST_F(Converter, ProgramWithoutProfileEndsWithZeroAndLeavesNoOldOutput) {
    // Old files are laid out first, so that a count of 0 proves deletion and not merely that
    // nothing was written.
    for (const auto& name : kOutputs) home.write(fs::path("Color") / name, "old");
    EXPECT_EQ(RunProgram(), kNoProfile);
    EXPECT_EQ(OutputsPresent(), 0);
}

TEST_F(Converter, ProgramReportsAFailureWithItsCodeAndMessage) {
    home.write(kProfileRel, "one line only\r\n");
    std::string errors;
    EXPECT_EQ(RunProgram(&errors), kEmptyProfile);
    // The program joins caption and message with a colon and a blank when it writes to standard
    // error.
    EXPECT_NE(errors.find("Calibration Error: Monitor contains an empty calibration profile!"), std::string::npos) << errors;
}

TEST_F(Converter, BrokenProfilesGiveTheirResultAndNoOutput) {
    // `change` receives a fresh valid profile and spoils or varies it; `what` names the case in a
    // failure report.
    struct Case {
        const char* what;
        std::function<void(Profile&)> change;
        int expected;
    };
    // The rows mark the limits. A colour section needs 63 good lines, but a 64th may be anything.
    // [OSD] and [BRT] may be absent, yet once present they must be complete and within range. An
    // empty body is an error under a known header and ignored under an unknown one. The library is
    // recognised by its file name in either case, behind any of the folders used here.
    const std::vector<Case> cases = {
        {"first line of exactly 10 characters", [](Profile& p) { p.first = "1234567890"; }, kProfileFormatError},
        {"empty second line", [](Profile& p) { p.second = "  "; }, kProfileFormatError},
        {"no NIGHT section", [](Profile& p) { p.Drop("[NIGHT]"); }, kProfileFormatError},
        {"DAY of 62 lines", [](Profile& p) { p.Body("[DAY]").pop_back(); }, kProfileFormatError},
        {"colour 256;0;0", [](Profile& p) { p.Body("[DAY]")[5] = "256;0;0"; }, kProfileFormatError},
        {"colour 1;2", [](Profile& p) { p.Body("[DUSK]")[0] = "1;2"; }, kProfileFormatError},
        {"colour 1;2;", [](Profile& p) { p.Body("[DUSK]")[0] = "1;2;"; }, kProfileFormatError},
        {"colour 1;2;3;4", [](Profile& p) { p.Body("[NIGHT]")[62] = "1;2;3;4"; }, kProfileFormatError},
        {"recognised header with an empty body", [](Profile& p) { p.Body("[BRT]").clear(); }, kProfileFormatError},
        {"BRT= with letters", [](Profile& p) { p.Body("[OSD]")[0] = "BRT=high"; }, kProfileFormatError},
        {"BRT=-1", [](Profile& p) { p.Body("[OSD]")[0] = "brt=-1"; }, kProfileFormatError},
        {"COLTEMP= with nothing behind it", [](Profile& p) { p.Body("[OSD]")[2] = "COLTEMP="; }, kProfileFormatError},
        {"background level over 255", [](Profile& p) { p.Body("[BRT]")[1] = "DUSK;300"; }, kProfileFormatError},
        {"OSD of five lines", [](Profile& p) { p.Body("[OSD]").pop_back(); }, kProfileFormatError},
        {"two interface lines", [](Profile& p) { p.Body("[Graphical Interface]").push_back("x"); }, kProfileFormatError},
        {"no presentation library", [](Profile& p) { p.Drop("[Presentation Library]"); }, kWrongPresentationLib},
        {"another presentation library", [](Profile& p) { p.Body("[Presentation Library]")[0] = "Pslb03_3.dai"; }, kWrongPresentationLib},
        {"library path in other case", [](Profile& p) { p.Body("[Presentation Library]")[0] = "D:\\LIB\\PSLB04_0.DAI"; }, kConverted},
        {"DAY of 64 lines, the last no colour", [](Profile& p) { p.Body("[DAY]").push_back("none"); }, kConverted},
        {"unknown section with an empty body", [](Profile& p) { p.sections.push_back({"[Extra]", {}}); }, kConverted},
        {"no OSD and no BRT", [](Profile& p) { p.Drop("[OSD]"); p.Drop("[BRT]"); }, kConverted},
    };
    for (const Case& c : cases) {
        // Laid out anew for each case, because the case before has deleted or replaced them.
        for (const auto& name : kOutputs) home.write(fs::path("Color") / name, "old");
        Profile p = Profile::Valid();
        c.change(p);
        EXPECT_EQ(Convert(p.Text()), c.expected) << c.what;
        // All four files or none: a partial set would fail here for either kind of case.
        EXPECT_EQ(OutputsPresent(), c.expected == kConverted ? 4 : 0) << c.what;
    }
    // Fewer than two lines counts as an empty profile, not as a format error.
    EXPECT_EQ(Convert("only one line\r\n"), kEmptyProfile);
    // The std::string makes this a comparison of the text; two char pointers would be compared by
    // address.
    EXPECT_EQ(ConversionMessage(kProfileFormatError), std::string("Format error reading monitor calibration."));
    EXPECT_EQ(ConversionMessage(kConverted), nullptr);
    EXPECT_EQ(ConversionMessage(kNoProfile), nullptr);
}

TEST_F(Converter, SectionClosedByTheNextHeaderIsRead) {
    EXPECT_EQ(Convert(Profile::Valid().Text(/*blankBetween=*/false)), kConverted);
    // Shows that the [BRT] body, ended here by the [DAY] header, was really taken; a level that
    // was never read would be written as -1.
    EXPECT_EQ(FileLines(home / "Color/Auto_Monitor.cfg")[3], "BackDay=10");
}

TEST_F(Converter, GraphicsCardsDecideOnlyWithoutTheWaiver) {
    const std::string text = Profile::Valid().Text();
    // The query replaces the whole name, "rev 2" included, so the profile's "Matrox Parhelia LX"
    // fits even without the waiver.
    Cards({"Matrox MP-PCIe-2364 rev 2"});
    EXPECT_EQ(Convert(text, /*waive=*/false), kConverted);  // listed as "Matrox Parhelia LX"
    Profile other = Profile::Valid();
    // The board's own name finds no partner, because the list holds only the replaced name.
    other.Body("[Graphical Interface]")[0] = "MP-PCIe-2364";
    EXPECT_EQ(Convert(other.Text(), false), kNoGraphicsCard);
    EXPECT_EQ(Convert(other.Text(), true), kConverted);
    // The waiver drops the comparison, not the need for a card: an empty list still fails.
    home.write("Platform.ini", "[Outside]\nVideoControllers=off\n");
    EXPECT_EQ(Convert(text, true), kNoGraphicsCard);
    // The successful run above left four files, so 0 shows that the failing run removed them.
    EXPECT_EQ(OutputsPresent(), 0);
}

TEST_F(Converter, FailedWriteKeepsFilesWholeAndReportsException) {
    // A folder that is not empty takes the DUSK palette's name. It can be neither deleted like a
    // file nor replaced by one, so saving fails at that point.
    fs::create_directories(home / "Color/Auto_S52-DUSK.PAL/blocker");
    EXPECT_EQ(Convert(Profile::Valid().Text()), kConversionException);
    EXPECT_EQ(FileLines(home / "Color/Auto_S52-DAY.PAL").size(), 68u);  // saved before the failure
    // NIGHT comes after DUSK, so it is not reached once the DUSK palette fails.
    EXPECT_FALSE(fs::exists(home / "Color/Auto_S52-NIGHT.PAL"));
    // A leftover .tmp file would mean that a broken-off save did not clear up after itself.
    for (const auto& entry : fs::directory_iterator(home / "Color")) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}

TEST(MonitorConfig, ModelLinesFollowTheDisplayType) {
    struct Case {
        const char* type;
        std::vector<std::string> tail;  // lines after BlueLevel
    };
    // Size lines and BackMin are chosen separately: HD19T99 gets the size lines without BackMin,
    // XY20T17 gets BackMin=52 without a ScreenSize. The suffix DEC turns BackMin from 1 to 2 for
    // HD27T22, and letter case does not matter. A type that fits nothing still gets ResFact=84.
    const std::vector<Case> cases = {
        {"hd19t14", {"ResFact=68", "ScreenSize=19,2", "AspectX=4", "AspectY=3", "BackMin=27"}},
        {"HD19T99", {"ResFact=68", "ScreenSize=19,2", "AspectX=4", "AspectY=3"}},
        {"HD27T22 DEC", {"ResFact=93", "ResFactMap=60", "ScreenSize=27,2", "AspectX=16", "AspectY=9", "BackMin=2"}},
        {"HD27T22", {"ResFact=93", "ResFactMap=60", "ScreenSize=27,2", "AspectX=16", "AspectY=9", "BackMin=1"}},
        {"HD2", {"ResFact=84"}},
        {"XY20T17", {"ResFact=84", "BackMin=52"}},
        {"HD24 26T21", {"ResFact=93", "ResFactMap=60", "ScreenSize=24,2", "AspectX=16", "AspectY=9"}},
        {"HD16T22", {"ResFact=93", "ResFactMap=60", "ScreenSize=24,2", "AspectX=16", "AspectY=9", "BackMin=1"}},
    };
    for (const Case& c : cases) {
        DisplayProfile p;
        p.displayType = c.type;
        const std::vector<std::string> lines = BuildMonitorConfig(p);
        // Skips the 12 lines from [Monitor] to BlueLevel, which are there for every type, and
        // compares only what the type adds.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 12, lines.end()), c.tail) << c.type;
    }
    // A profile without [OSD] and [BRT] values: levels come out as -1, the colour levels as -9999
    // and the colour temperature as 4.
    DisplayProfile unset;
    unset.displayType = "HD55";
    const std::vector<std::string> lines = BuildMonitorConfig(unset);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 12),
              (std::vector<std::string>{"BackDay=-1", "BackDusk=-1", "BackNight=-1", "Brightness=-1", "Contrast=-1",
                                        "Coltemp=4", "RedLevel=-9999", "GreenLevel=-9999", "BlueLevel=-9999"}));
    unset.colourTemperature = "5000/9500";
    // Index 8 is the Coltemp line: three heading lines, three background levels, brightness and
    // contrast stand before it.
    EXPECT_EQ(BuildMonitorConfig(unset)[8], "Coltemp=0");
}

TEST(PaletteTable, BuildsSixtyEightLinesFromSixtyThreeColours) {
    std::vector<std::string> lines = {"untouched"};
    // One colour short of the 63 needed. The refusal must leave the caller's lines as they were,
    // which the "untouched" entry shows.
    std::vector<std::string> colours(62, "1;2;3");
    EXPECT_FALSE(BuildPaletteTable(0, &colours, &lines));
    EXPECT_EQ(lines, std::vector<std::string>{"untouched"});
    EXPECT_FALSE(BuildPaletteTable(0, nullptr, &lines));

    // Seven colours too many; the surplus is accepted and adds no rows.
    colours.assign(70, "0;0;0");
    colours[0] = "1;2;3";
    ASSERT_TRUE(BuildPaletteTable(1, &colours, &lines));
    // Exactly 68 also shows that the earlier content was replaced and not added to.
    ASSERT_EQ(lines.size(), 68u);
    EXPECT_EQ(lines[3], "Table: DUSK");
    EXPECT_EQ(lines[5], "NODTA;na;0.2800;0.3100;7.0;1;2;3");
    // Colour 55, counted from 0, belongs to UIAFF.
    EXPECT_EQ(lines[5 + 55], "UIAFF;na;0.4500;0.4200;12.;0;0;0");
    ASSERT_TRUE(BuildPaletteTable(2, &colours, &lines));
    EXPECT_EQ(lines.back(), "BKAJ2;na;0.2800;0.3100;0.1;0;0;0");
}


// "--help" prints the usage and ends, without a window and without a file.
TEST(ProgramUsage, TintwerkPrintsItsUsageAndEnds) { korvan::test::ExpectUsageAndEnd(TINTWERK_PROGRAM, "Tintwerk"); }

}  // namespace
}  // namespace korvan::tintwerk
