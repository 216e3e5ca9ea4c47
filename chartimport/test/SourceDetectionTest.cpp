// What kind of chart source a folder holds, from its files alone, and the unpacking of
// ChartWorld archives into S63SYS\TEMP.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "platform/win/Zip.h"
#include "tests/TestSupport.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;

// Builds folders of small files and checks what S63Manager's static tests say of them, then
// unpacks a real archive through a manager. Each kind is one bit, because a folder can be several
// kinds at once: a signed set with a supplier's folder is an S-63 set, a folder with cells and
// that supplier's set together. KindsOf gathers the answers into one mask, which the table
// compares as a whole.
enum Kind : unsigned {
    kS63 = 1, kAio = 2, kListing = 4, kNavStick = 8, kNautisk = 16, kChartCo = 32, kVDrive = 64,
    kChartWorld = 128, kArchive = 256, kCells = 512,
};

// Asks all ten questions of every folder, so a test that wrongly says yes shows up as an extra bit
// and fails the row, just as a missing one does.
unsigned KindsOf(const std::string& folder)
{
    unsigned kinds = 0;
    const auto add = [&](bool is, Kind k) { kinds |= is ? unsigned(k) : 0u; };
    add(S63Manager::IsS63ExchangeSet(folder), kS63);
    add(S63Manager::IsAIOExchangeSet(folder), kAio);
    add(S63Manager::HasMediaListing(folder), kListing);
    add(S63Manager::IsNavtorNavStick(folder), kNavStick);
    add(S63Manager::IsNautiskExchangeSet(folder), kNautisk);
    add(S63Manager::IsChartCoExchangeSet(folder), kChartCo);
    add(S63Manager::IsVDriveExchangeSet(folder), kVDrive);
    add(S63Manager::IsChartWorldExchangeSet(folder), kChartWorld);
    add(S63Manager::IsChartWorldArchive(folder), kArchive);
    add(S63Manager::HasCellFiles(folder, false), kCells);
    return kinds;
}

// The last file is the signature file. Without it the folder still has cells but is no S-63 set,
// as the second row of the table shows.
const std::vector<std::string> kSignedSet = {"ENC_ROOT/SERIAL.ENC", "ENC_ROOT/CATALOG.031", "ENC_ROOT/GB/GB500001.000",
                                             "ENC_ROOT/GB/GBM00001.000"};

std::vector<std::string> With(std::vector<std::string> files, const std::vector<std::string>& more)
{
    files.insert(files.end(), more.begin(), more.end());
    return files;
}

TEST(SourceDetection, FoldersAndWhatTheyHold)
{
    // One archive and seven text files make eight. The archive's name is accepted when it stands
    // alone, so here the number of files decides.
    std::vector<std::string> eightFiles = {"a.s63.zip"};
    for (int i = 1; i < 8; ++i) eightFiles.push_back("f" + std::to_string(i) + ".txt");
    // Among loose files the names decide: GB8 cells give the overlay kind without kCells, GB5
    // cells give kCells alone, and a GBJ file beside a cell takes even that away.
    const struct {
        const char* what;
        const char* folder;
        std::vector<std::string> files;
        unsigned kinds;
    } cases[] = {
        {"signed S-63 set", "set", kSignedSet, kS63 | kCells},
        {"no signature file", "set", {"ENC_ROOT/SERIAL.ENC", "ENC_ROOT/CATALOG.031", "ENC_ROOT/GB/GB500001.000"}, kCells},
        {"NavStick", "set",
         With(kSignedSet, {"INFO/NAVTOR/OpArea.GML", "INFO/NAVTOR/InternalDB/NavSync.db3"}), kS63 | kCells | kNavStick},
        {"NavStick without its database", "set", With(kSignedSet, {"INFO/NAVTOR/OpArea.GML"}), kS63 | kCells},
        {"Nautisk", "set", With(kSignedSet, {"INFO/NAUTISK/readme.txt"}), kS63 | kCells | kNautisk},
        {"ChartCo by its path", "ChartCo-week12", kSignedSet, kS63 | kCells | kChartCo},
        {"VDrive", "set", With(kSignedSet, {"INFO/VDriveData/info.vdrive"}), kS63 | kCells | kVDrive},
        {"ChartWorld set", "set", With(kSignedSet, {"INFO/ChartWorld/x.txt"}), kS63 | kCells | kChartWorld},
        {"AIO set", "aio", {"SERIAL.AIO", "ENC_ROOT/CATALOG.031"}, kAio | kCells},
        {"loose overlay cells", "loose", {"GB800001.000", "GB800001.001"}, kAio},
        {"loose ENC cells", "loose", {"GB500001.000", "GB500002.000"}, kCells},
        {"loose cells with a signature file", "loose", {"GB500001.000", "GBJ00001.000"}, 0},
        {"media listing", "medium", {"MEDIA.TXT"}, kListing},
        {"ChartWorld archive", "cw", {"GB-week12.s63.zip", "readme.txt"}, kArchive},
        {"archive name of 8 characters", "cw", {".s63.zip"}, 0},
        {"archive name of 9 characters", "cw", {"a.s63.zip"}, kArchive},
        {"eight files with an archive", "cw", eightFiles, 0},
        {"empty folder", "empty", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        korvan::test::TempProgramFolder home;
        const fs::path folder = home / c.folder;
        // Made before the files are written, because the row of the empty folder writes none.
        fs::create_directories(folder);
        // Every file holds the same single byte, so only names and places can tell the kinds
        // apart.
        for (const std::string& file : c.files) home.write(fs::path(c.folder) / file, "x");
        EXPECT_EQ(KindsOf(folder.string()), c.kinds);
    }
    EXPECT_EQ(KindsOf(""), 0u);
    EXPECT_EQ(KindsOf("/nonexistent/folder"), 0u);
}

TEST(SourceDetection, ChartWorldArchivesUnpackIntoTheSystemFolder)
{
    korvan::test::TempProgramFolder home;
    S63Manager manager(home.path());
    // Initialize is not called in this test, so the system folder has to be made by hand.
    fs::create_directories(home / "S63SYS");
    // The files to pack stay outside the medium, which then holds the archive alone. The pack
    // folder serves again below as a folder without an archive.
    const fs::path serial = home.write("pack/SERIAL.ENC", "serial");
    const fs::path catalogue = home.write("pack/CATALOG.031", "catalogue");
    fs::create_directories(home / "medium");
    const win::ZipResult zipped = win::ZipFiles(home / "medium/GB-week12.s63.zip", {serial, catalogue});
    ASSERT_TRUE(zipped.ok) << zipped.error;
    home.write("S63SYS/TEMP/left-over.txt", "old");

    std::string unpacked;
    ASSERT_EQ(manager.UnpackChartWorldArchives((home / "medium").string(), unpacked), kSuccess);
    EXPECT_EQ(fs::path(unpacked), manager.SystemPath("TEMP"));
    EXPECT_EQ(korvan::test::readFile(fs::path(unpacked) / "SERIAL.ENC"), "serial");
    EXPECT_FALSE(fs::exists(fs::path(unpacked) / "left-over.txt")) << "emptied first";

    EXPECT_EQ(manager.ClearChartWorldTemp(unpacked), kSuccess);
    // The folder itself must remain after the clearing: is_empty throws for a path that does not
    // exist.
    EXPECT_TRUE(fs::is_empty(unpacked));
    std::string none;
    EXPECT_EQ(manager.UnpackChartWorldArchives((home / "pack").string(), none), kUnspecifiedError) << "no archive";
    EXPECT_EQ(manager.UnpackChartWorldArchives((home / "missing").string(), none), kUnspecifiedError);
    // Both failed calls were given this string, and neither may leave a path in it.
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace korvan::chartimport
