// The settings backup archive on a service drive of the test's own and its restore: the files
// come back byte for byte, the settings block, the display type and the programs (unless
// confirmed) do not, and an archive that is broken or holds what no backup holds restores
// nothing. The colour calibration archive's installation.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "apps/setup/backup/SettingsBackup.h"
#include "apps/setup/calibration/ColorCalibration.h"
#include "apps/setup/test/SetupTestSupport.h"
#include "platform/win/PlatformIni.h"
#include "platform/win/Zip.h"
#include "tests/RawZip.h"

namespace korvan::setup {
namespace {

namespace fs = std::filesystem;
using korvan::test::readFile;

// Each test gets a fresh program folder and the drives C, D and E as folders beside it. D and E
// carry the service marker and C does not, so a backup goes to D unless a test changes the
// markers. The drives are passed in as platform settings, so no real drive is touched.
class SettingsBackup : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = home / "prog";
        fs::create_directories(program / "Color");
        fs::create_directories(home / "d");
        fs::create_directories(home / "e");
        // This folder is mapped but never created: a drive that is there by name and holds no
        // marker.
        platform.drives['C'] = home / "c";
        platform.drives['D'] = home / "d";
        platform.drives['E'] = home / "e";
        // The markers are empty; a backup asks only whether they exist and may be written to.
        home.write("d/sorna.xxx", "");
        home.write("e/sorna.xxx", "");
        for (const auto& [name, bytes] : settings) home.write(fs::path("prog") / name, bytes);
    }
    // Makes a backup that is expected to succeed and returns its path. A failure is noted but does
    // not stop the calling test, which then goes on with the path the result holds.
    fs::path Backup(const std::string& id = "12345")
    {
        const BackupResult r = WriteSettingsBackup(program, id, platform);
        EXPECT_TRUE(r.written) << r.error;
        return r.archive;
    }

    korvan::test::TempProgramFolder home;
    fs::path program;
    win::PlatformSettings platform;
    // Path below the program folder and contents. The contents all differ, so a file restored
    // under another's name would show.
    const std::vector<std::pair<std::string, std::string>> settings = {
        {"dta4.res", "block"},          {"Dta42.res", "dta42"},        {"nmea24.res", "nmea"},
        {"conf.res", "conf"},           {"Brisline.ini", "[Setup]\nx=1\n"}, {"Network.ini", "[RTZ]\n"},
        {"SrnConn.exe", "program"},     {"Color/s52-day.pal", "day"},  {"Color/s52-dusk.pal", "dusk"},
        {"Color/s52-night.pal", "night"}, {"Color/Monitor.cfg", "[Monitor]\nType=A\n"},
        {"Color/HattelandDisplayType.txt", "JH19T14MMD"},
    };
};

TEST_F(SettingsBackup, GoesToTheFirstServiceDriveOnlyWhenItsMarkerMayBeWritten)
{
    // C is passed over for want of a marker, and D comes before E.
    EXPECT_EQ(Backup(), home / "d" / "T-setup-12345.tsz");
    EXPECT_FALSE(fs::exists(home / "e" / "T-setup-12345.tsz"));
    ::chmod((home / "d" / "sorna.xxx").c_str(), 0444);
    // A user with full rights can write despite the read-only mode, and then the refusal cannot be
    // brought about.
    if (::access((home / "d" / "sorna.xxx").c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights past file modes";
    const BackupResult r = WriteSettingsBackup(program, "12345", platform);
    // The marker on E could still be written to, yet the search does not move on: the first marker
    // found decides.
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(r.archive.empty());
    EXPECT_EQ(r.notWritten, "no settings backup: the service marker " + (home / "d" / "sorna.xxx").string() +
                                " may not be written to");
}

// Without a service drive nothing is written, and the result says where the marker was looked
// for.
TEST_F(SettingsBackup, WithoutAServiceDriveItSaysWhereItLooked)
{
    fs::remove(home / "d" / "sorna.xxx");
    fs::remove(home / "e" / "sorna.xxx");
    const BackupResult r = WriteSettingsBackup(program, "12345", platform);
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(r.archive.empty());
    // The message names the mapped drives with their folders, so C appears although its folder
    // does not exist, while F and G, which are not mapped, are left out.
    EXPECT_EQ(r.notWritten, "no settings backup: no drive of C: to G: holds the service marker sorna.xxx in its root "
                            "(C: " + (home / "c").string() + ", D: " + (home / "d").string() + ", E: " +
                                (home / "e").string() + ")");
}

TEST_F(SettingsBackup, RestoreBringsBackTheListedFilesByteForByte)
{
    const fs::path archive = Backup();
    std::vector<std::string> names;
    for (const fs::path& f : BackupFiles(program)) names.push_back(f.filename().string());
    // The list has an order of its own, neither alphabetical nor by folder.
    EXPECT_EQ(names, (std::vector<std::string>{"dta4.res", "Dta42.res", "nmea24.res", "conf.res", "Brisline.ini",
                                               "Network.ini", "SrnConn.exe", "s52-day.pal", "s52-dusk.pal",
                                               "s52-night.pal", "Monitor.cfg", "HattelandDisplayType.txt"}));
    // Everything changes after the backup; a program of this installation is planted.
    for (const auto& [name, bytes] : settings) home.write(fs::path("prog") / name, "changed");
    std::vector<std::string> asked;
    // The callback is given the programs in the archive, and its answer decides about them alone:
    // after false the other files are still restored.
    const RestoreResult r = RestoreSettingsBackup(program, archive, [&asked](const std::vector<std::string>& p) {
        asked = p;
        return false;
    });
    ASSERT_TRUE(r.restored) << r.message;
    EXPECT_EQ(asked, std::vector<std::string>{"SrnConn.exe"});
    for (const auto& [name, bytes] : settings) {
        // Three files keep their changed contents: the settings block and the display type, which
        // are not restored, and the program, because the callback declined it.
        const bool kept = name == "dta4.res" || name == "SrnConn.exe" || name == "Color/HattelandDisplayType.txt";
        EXPECT_EQ(readFile(program / name), kept ? "changed" : bytes) << name;
    }
    // The Temp folder stays after a restore, but nothing may be left in it.
    EXPECT_TRUE(fs::is_empty(program / "Temp"));
    // Confirmed, the program comes back too.
    ASSERT_TRUE(RestoreSettingsBackup(program, archive, [](const auto&) { return true; }).restored);
    EXPECT_EQ(readFile(program / "SrnConn.exe"), "program");
}

TEST_F(SettingsBackup, PalettesWithoutMonitorCfgStayInTheProgramFolder)
{
    // Removed before the backup, so neither the archive nor the Color folder has it.
    fs::remove(program / "Color" / "Monitor.cfg");
    const fs::path archive = Backup();
    home.write("prog/Color/s52-day.pal", "old day");
    // An empty callback is accepted, even though this archive holds a program.
    ASSERT_TRUE(RestoreSettingsBackup(program, archive, {}).restored);
    // Where a palette goes depends on Monitor.cfg: without it the file lands in the program folder
    // itself, and the one in Color keeps its old contents.
    EXPECT_EQ(readFile(program / "s52-day.pal"), "day");
    EXPECT_EQ(readFile(program / "Color" / "s52-day.pal"), "old day");
}

TEST_F(SettingsBackup, ABrokenOrStrangeArchiveRestoresNothing)
{
    const fs::path good = Backup();
    const std::string bytes = readFile(good);
    const fs::path bad = home / "bad.tsz";
    // The assertion leaves only this lambda, not the test; the case then runs with whatever the
    // file held before.
    const auto raw = [&bad](std::vector<korvan::test::RawZipEntry> entries) {
        ASSERT_TRUE(korvan::test::MakeRawZip(bad, entries));
    };
    // Each case is a function and not a ready file, because they all write the same bad.tsz and
    // must do so just before their own restore. Several put an acceptable entry first, so a
    // restore that wrote while still checking would be caught. The last one is a single byte over
    // the limit.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"truncated", [&] { home.write("bad.tsz", bytes.substr(0, bytes.size() / 2)); }},
        {"not a zip", [&] { home.write("bad.tsz", "just text"); }},
        {"climbs out", [&] { raw({{"Brisline.ini", "x"}, {"../Brisline.ini", "evil"}}); }},
        {"absolute name", [&] { raw({{"/tmp/Brisline.ini", "evil"}}); }},
        {"link", [&] { raw({{"Brisline.ini", "/etc/passwd", true}}); }},
        {"unexpected name", [&] { raw({{"Brisline.ini", "evil"}, {"autorun.sh", "rm -rf /"}}); }},
        {"too big", [&] { raw({{"Brisline.ini", std::string(kMaxBackupBytes + 1, 'x'), false, 9}}); }},
    };
    for (const auto& [what, make] : cases) {
        make();
        // Programs are confirmed here, so a refusal cannot come from a declined question.
        const RestoreResult r = RestoreSettingsBackup(program, bad, [](const auto&) { return true; });
        EXPECT_FALSE(r.restored) << what;
        EXPECT_FALSE(r.message.empty()) << what;
        // The archives carry other contents under this name, so the original text proves that not
        // even the acceptable entry was written.
        EXPECT_EQ(readFile(program / "Brisline.ini"), "[Setup]\nx=1\n") << what;
        EXPECT_FALSE(fs::exists(program / "autorun.sh")) << what;
        EXPECT_TRUE(fs::is_empty(program / "Temp")) << what;
    }
}

TEST(SettingsBackupName, TheFileTypeTestIsCaseSensitiveContainment)
{
    EXPECT_TRUE(HasBackupExtension("D:/T-setup-1.tsz"));
    // The extension may stand anywhere in the name, not only at the end.
    EXPECT_TRUE(HasBackupExtension("old.tsz.bak"));
    EXPECT_FALSE(HasBackupExtension("backup.zip"));
    EXPECT_FALSE(HasBackupExtension("OLD.TSZ"));
}

TEST_F(SettingsBackup, ACalibrationArchiveReplacesTheColourFilesOnlyWhenWhole)
{
    const fs::path czp = home / "cal.czp";
    // Reads the file anew on each call, so a later call gives the current contents; the starting
    // ones are kept in the variable below.
    const auto before = [this] { return readFile(program / "Color" / "Monitor.cfg"); };
    const std::string original = before();
    home.write("cal.czp", "not a zip");
    EXPECT_FALSE(InstallColorCalibration(program, czp));
    ASSERT_TRUE(korvan::test::MakeRawZip(czp, {{"s52-day.pal", "d"}, {"Monitor.cfg", "[Monitor]\nType=JH19T14MMD cal\n"}}));
    EXPECT_FALSE(InstallColorCalibration(program, czp));  // lacks two palettes
    ASSERT_TRUE(korvan::test::MakeRawZip(czp, {{"s52-day.pal", "d"}, {"s52-dusk.pal", "u"}, {"s52-night.pal", "n"},
                                               {"Monitor.cfg", "m"}, {"setup.exe", "MZ"}}));
    // All four required files are present here, so the refusal is due to the extra entry alone.
    EXPECT_FALSE(InstallColorCalibration(program, czp));  // holds a program
    EXPECT_EQ(before(), original);
    // The archive's copy in the Color folder appears only after a successful installation.
    EXPECT_FALSE(fs::exists(program / "Color" / "newcolor.zip"));
    // A path that does not exist gives false like a bad archive.
    EXPECT_FALSE(InstallColorCalibration(program, home / "missing.czp"));

    ASSERT_TRUE(korvan::test::MakeRawZip(czp, {{"s52-day.pal", "d"}, {"s52-dusk.pal", "u"}, {"s52-night.pal", "n"},
                                               {"Monitor.cfg", "[Monitor]\nType=JH19T14MMD cal\n"}}));
    EXPECT_TRUE(InstallColorCalibration(program, czp));
    EXPECT_EQ(readFile(program / "Color" / "s52-day.pal"), "d");
    // Besides its unpacked files, the archive itself is kept, byte for byte.
    EXPECT_EQ(readFile(program / "Color" / "newcolor.zip"), readFile(czp));
    // The name comes from the Type line just installed, the display type from the file written in
    // SetUp. The calibration counts as verified because its name begins with that display type.
    const CalibrationStatus s = ReadCalibrationStatus(program / "Color", 3);
    EXPECT_EQ(s.name, "JH19T14MMD cal");
    EXPECT_EQ(s.displayType, "JH19T14MMD");
    EXPECT_EQ(s.colour, StatusColour::Lime);
    EXPECT_EQ(s.text, "Manual calibration loaded and verified");
}

TEST_F(SettingsBackup, CalibrationStatusRows)
{
    struct Case {
        const char* what;
        const char* displayType;  // nullptr: no file
        const char* autoType;     // nullptr: no Auto_Monitor.cfg
        int port;
        StatusColour colour;
        const char* text;
    };
    // In each row the manual calibration is the one from SetUp, with Type=A. It is therefore wrong
    // for a known display, and merely not verified when the type is missing or a placeholder. Once
    // an automatic calibration file exists, the verdict is about that one.
    const Case cases[] = {
        {"no monitor line", "JH19T14MMD", nullptr, 0, StatusColour::Red, "No serial line to monitor!"},
        {"wrong manual", "JH19T14MMD", nullptr, 3, StatusColour::Red, "Wrong manual calibration file loaded!"},
        {"unknown display", nullptr, nullptr, 3, StatusColour::Yellow, "Manual calibration loaded but not verified"},
        {"placeholder type", "JHxxT1xXXD", nullptr, 3, StatusColour::Yellow, "Manual calibration loaded but not verified"},
        {"automatic verified", "JH19T14MMD-2", "jh19t14mmd auto", 3, StatusColour::Lime,
         "Automatic calibration loaded and verified"},
        {"automatic wrong", "JH26T14MMD", "jh19t14mmd auto", 3, StatusColour::Red,
         "Monitor contains wrong automatic calibration!"},
    };
    for (const Case& c : cases) {
        // Both files are removed for each case, so that a nullptr really means no file and nothing
        // stays from the case before.
        fs::remove(program / "Color" / "HattelandDisplayType.txt");
        fs::remove(program / "Color" / "Auto_Monitor.cfg");
        // The second line and the Windows line ends must be ignored: only the first line is the
        // display type.
        if (c.displayType) home.write("prog/Color/HattelandDisplayType.txt", std::string(c.displayType) + "\r\nmore\r\n");
        // The names are compared without regard to case, and the ending is ignored: "JH19T14MMD-2"
        // goes with "jh19t14mmd auto".
        if (c.autoType) home.write("prog/Color/Auto_Monitor.cfg", std::string("[Monitor]\nType=") + c.autoType + "\n");
        const CalibrationStatus s = ReadCalibrationStatus(program / "Color", c.port);
        EXPECT_EQ(s.colour, c.colour) << c.what;
        EXPECT_EQ(s.text, c.text) << c.what;
    }
    fs::remove(program / "Color" / "Monitor.cfg");
    // The automatic file of the last case is still there, so a missing Monitor.cfg outweighs it.
    EXPECT_EQ(ReadCalibrationStatus(program / "Color", 3).text, "Calibration not performed!");
}

}  // namespace
}  // namespace korvan::setup
