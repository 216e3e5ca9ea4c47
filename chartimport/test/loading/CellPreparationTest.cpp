// The preparation of plain S-57 cells one by one, with a recorder in the place of the loading
// thread: the work folder holding one cell, its support files and the catalogue; a CRC that
// differs from the catalogue's; an HTML support file copied as a text file; the unreferenced
// support files carried by the last cell; an installed cell skipped; a work folder that is a link;
// the work folder without the Internet cache; the medium's files linked into the work folder and never changed through their links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "chartimport/ImportResults.h"
#include "chartimport/files/FileCrc32.h"
#include "chartimport/preparation/WorkFolder.h"
#include "chartimport/test/loading/LoadingFixture.h"
#include "tools/s57gen/TestCells.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;

struct ThreadRecorder final : LoadThreadForImport {
    std::vector<std::string> notLoaded;
    std::vector<int32_t> codes;
    void AddCellNotLoaded(const std::string& cell) override { notLoaded.push_back(cell); }
    void AddCellLoaded(const std::string&) override {}
    ErrorReportAnswer ShowErrorReport(const std::string&, const std::string&) override { return kReportSkip; }
    void SetVerificationCode(int32_t code) override { codes.push_back(code); }
    void ReportStateProgress(int32_t, int32_t) override {}
    bool AskYesNo(const std::string&) override { return false; }
};

std::string Crc(const fs::path& file)
{
    uint32_t crc = 0;
    EXPECT_EQ(CalcFileCrc32(crc, file), kSuccess);
    return FormatCrc32(crc);
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class CellPreparation : public ::testing::Test {
protected:
    CellPreparation()
    {
        s57gen::writeTestCells(cells);
        S63_CD& set = s.manager.currentSet;
        set.Clear();
        set.manager = &s.manager;
        set.path = cells.string();
        set.analysed = set.plainS57 = true;
        for (const auto& e : fs::directory_iterator(cells)) {
            S63_Cell cell;
            cell.fileName = e.path().filename().string();
            cell.filePath = e.path().string();
            cell.crc = Crc(e.path());
            cell.implementation = "BIN";
            set.cells[cell.fileName] = cell;
        }
        set.baseCellCount = 2;
        const fs::path note = s.home.write("cells/NOTE.htm", "<p>note</p>");
        set.supportFiles.push_back({note.string(), "TXT", Crc(note), 0});
        s.manager.targetDatabase = "(S57-prep)";
        s.manager.loadingThread = &thread;
        EXPECT_TRUE(s.manager.SetFullVerification(false));
    }
    ~CellPreparation() override { s.manager.loadingThread = nullptr; }

    test::LoadingSetup s;
    fs::path cells = s.home / "cells";
    ThreadRecorder thread;
};

TEST_F(CellPreparation, AnS63SetCountsACancelledCellAndTheFilesItTookOutAsSkipped)
{
    // KV500001.000 and .001 queued, then the cancellation KV500001.002 of that cell, which the
    // database does not hold: all three are left out, KV500002.000 alone is loaded.
    S63_CD& set = s.manager.currentSet;
    set.plainS57 = false;
    set.dataServerCode = "PM";
    S63_Cell cancellation = set.cells.at("KV500001.001");
    cancellation.fileName = "KV500001.002";
    cancellation.edition = 0;
    set.cells[cancellation.fileName] = cancellation;
    ASSERT_EQ(s.manager.ImportMedia(&thread, nullptr, -1, false), kSuccess);
    EXPECT_EQ(s.manager.QueueSize(), 1);
    EXPECT_EQ(s.manager.plannedTotal, 1) << "the progress counts the cells that load";
}

TEST_F(CellPreparation, EachCellAloneInTheWorkFolderAndTheLastWithTheSetsSupportFiles)
{
    ASSERT_EQ(s.manager.PreparePlainImport(&thread), kSuccess);
    EXPECT_EQ(s.manager.QueueSize(), 3);
    EXPECT_EQ(s.manager.plannedTotal, 3);
    EXPECT_EQ(fs::path(s.manager.workFolder).parent_path(), s.home / "cache" / "Content.IE5" / WorkFolderName());
    EXPECT_EQ(fs::status(s.manager.workFolder).permissions() & fs::perms::all, fs::perms::owner_all);
    ASSERT_EQ(s.manager.PrepareNextCell(), kSuccess);
    EXPECT_EQ(Names(s.manager.workFolder), (std::vector<std::string>{"CATALOG.031", "KV500001.000"}));
    ASSERT_EQ(s.manager.PrepareNextCell(), kSuccess);
    EXPECT_EQ(Names(s.manager.workFolder), (std::vector<std::string>{"CATALOG.031", "KV500001.001"}));
    ASSERT_EQ(s.manager.PrepareNextCell(), kSuccess);
    EXPECT_EQ(Names(s.manager.workFolder), (std::vector<std::string>{"CATALOG.031", "KV500002.000", "NOTE.TXT"}))
        << "the last cell carries the unreferenced support file, an HTML file as text";
    EXPECT_EQ(s.manager.PrepareNextCell(), kFinished);
    EXPECT_TRUE(thread.notLoaded.empty());
    EXPECT_TRUE(thread.codes.empty()) << "no own verification";
    EXPECT_EQ(s.manager.CleanupAfterImport(), kSuccess);
    EXPECT_FALSE(fs::exists(s.manager.workFolder));
}

TEST_F(CellPreparation, ASupportFileTheCatalogueAttachedToACellIsCopiedWithTheLastCell)
{
    // Not referenced by the cell's attributes: it goes with the last cell, as the set's own do.
    const fs::path picture = s.home.write("cells/KV500001/1/PLAN.TIF", "picture");
    s.manager.currentSet.cells["KV500001.001"].supportFiles.push_back({picture.string(), "BIN", Crc(picture), 0});
    ASSERT_EQ(s.manager.PreparePlainImport(&thread), kSuccess);
    ASSERT_EQ(s.manager.PrepareNextCell(), kSuccess);
    ASSERT_EQ(s.manager.PrepareNextCell(), kSuccess);
    EXPECT_EQ(Names(s.manager.workFolder), (std::vector<std::string>{"CATALOG.031", "KV500001.001"}));
    ASSERT_EQ(s.manager.PrepareNextCell(), kSuccess);
    EXPECT_EQ(Names(s.manager.workFolder), (std::vector<std::string>{"CATALOG.031", "KV500002.000", "NOTE.TXT", "PLAN.TIF"}));
    // A copy that differs from the catalogue's CRC fails the cell that carries it.
    s.manager.currentSet.cells["KV500001.001"].supportFiles.front().crc = "0BADC0DE";
    ASSERT_EQ(s.manager.PreparePlainImport(&thread), kSuccess);
    ASSERT_EQ(s.manager.PrepareNextCell(), kSuccess);
    ASSERT_EQ(s.manager.PrepareNextCell(), kSuccess);
    EXPECT_EQ(s.manager.PrepareNextCell(), kCellCrcIncorrect);
}

TEST_F(CellPreparation, ACrcThatDiffersFailsTheCellAndTheQueueGoesOn)
{
    s.manager.currentSet.cells["KV500001.001"].crc = "0BADC0DE";
    ASSERT_EQ(s.manager.PreparePlainImport(&thread), kSuccess);
    EXPECT_EQ(s.manager.PrepareNextCell(), kSuccess);
    EXPECT_EQ(s.manager.PrepareNextCell(), kCellCrcIncorrect);
    EXPECT_EQ(thread.notLoaded, std::vector<std::string>{"KV500001.001"});
    EXPECT_EQ(s.manager.PrepareNextCell(), kSuccess);
    EXPECT_EQ(s.manager.currentPosition, 4);
}

TEST_F(CellPreparation, InstalledCellsAreSkippedAndAnEmptyQueueIsFinishedAtOnce)
{
    ASSERT_TRUE(s.Load());
    // The set's cells as their headers give them: edition 1, the update with update number 1.
    for (auto& [name, cell] : s.manager.currentSet.cells) {
        cell.edition = 1;
        cell.update = name.ends_with(".001") ? 1 : 0;
    }
    ASSERT_EQ(s.manager.PreparePlainImport(&thread), kSuccess);
    EXPECT_EQ(s.manager.QueueSize(), 0);
    EXPECT_EQ(s.manager.skippedCount, 3);
    EXPECT_EQ(s.manager.PrepareNextCell(), kFinished);
    s.manager.currentSet.cells["KV500002.000"].edition = 2;
    ASSERT_EQ(s.manager.PreparePlainImport(&thread), kSuccess);
    EXPECT_EQ(s.manager.QueueSize(), 1) << "a new edition";
    s.manager.currentSet.cells["KV500002.000"].edition = -1;
    ASSERT_EQ(s.manager.PreparePlainImport(&thread), kSuccess);
    EXPECT_EQ(s.manager.QueueSize(), 1) << "an unknown edition is never lower";
}

TEST_F(CellPreparation, AWorkFolderThatIsALinkIsRefused)
{
    const fs::path folder = ProgramWorkFolder();
    fs::create_directories(s.home / "elsewhere");
    fs::create_directory_symlink(s.home / "elsewhere", folder);
    EXPECT_EQ(s.manager.PreparePlainImport(&thread), kFilesystemError);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder)));
    fs::remove(folder);
}

// Without the Internet cache's Content.IE5 the work folder is the user's own, in the runtime
// folder (the test program's private one), and nobody else may look into it; never a folder at
// the machine's root, which every user would share.
TEST_F(CellPreparation, WithoutTheInternetCacheTheWorkFolderIsTheUsersOwn)
{
    fs::remove_all(s.home / "cache");
    const fs::path runtime = std::getenv("XDG_RUNTIME_DIR");
    ASSERT_EQ(ProgramWorkFolder(), runtime / "korvan-import" / WorkFolderName());
    ASSERT_EQ(s.manager.PreparePlainImport(&thread), kSuccess);
    EXPECT_EQ(fs::path(s.manager.workFolder).parent_path(), ProgramWorkFolder());
    EXPECT_EQ(fs::status(ProgramWorkFolder()).permissions() & fs::perms::all, fs::perms::owner_all);
    ASSERT_EQ(s.manager.PrepareNextCell(), kSuccess);
    EXPECT_EQ(Names(s.manager.workFolder), (std::vector<std::string>{"CATALOG.031", "KV500001.000"}));
    fs::remove_all(ProgramWorkFolder());
}

TEST_F(CellPreparation, TheMediumsFilesAreLinkedIntoTheWorkFolderAndNeverChanged)
{
    // A read-only medium's files: a copy would be made private (and a link must not be).
    constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    std::map<fs::path, std::string> crcs;
    for (const auto& e : fs::directory_iterator(cells)) {
        fs::permissions(e.path(), kReadOnly, fs::perm_options::replace);
        crcs[e.path()] = Crc(e.path());
    }
    ASSERT_EQ(s.manager.PreparePlainImport(&thread), kSuccess);
    const fs::path work = s.manager.workFolder;
    for (const char* cell : {"KV500001.000", "KV500001.001", "KV500002.000"}) {
        SCOPED_TRACE(cell);
        ASSERT_EQ(s.manager.PrepareNextCell(), kSuccess);
        EXPECT_TRUE(fs::equivalent(work / cell, cells / cell)) << "one file system: a link";
    }
    EXPECT_TRUE(fs::equivalent(work / "NOTE.TXT", cells / "NOTE.htm")) << "a support file under its text name";

    // What stands under the catalogue's name is replaced, not written through.
    fs::remove(work / "CATALOG.031");
    fs::create_hard_link(cells / "KV500002.000", work / "CATALOG.031");
    EXPECT_EQ(s.manager.WriteWorkCatalogue({s.manager.currentCell}, {}), kSuccess);
    EXPECT_FALSE(fs::equivalent(work / "CATALOG.031", cells / "KV500002.000"));

    EXPECT_EQ(s.manager.CleanupAfterImport(), kSuccess);
    EXPECT_FALSE(fs::exists(work));
    for (const auto& [file, crc] : crcs) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(Crc(file), crc);
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, kReadOnly);
        EXPECT_EQ(fs::hard_link_count(file), 1u) << "its link taken away again";
    }
}

TEST(WorkFolderFiles, ALinkWhereOneFileSystemAllowsItElseACopyAndNothingWrittenThrough)
{
    korvan::test::TempProgramFolder home;
    const fs::path medium = home.write("medium/A.000", "cell a"), other = home.write("medium/B.000", "cell b");
    const fs::path work = home / "work";
    fs::create_directories(work);

    EXPECT_EQ(PlaceInWorkFolder(medium, work / "A.000"), Placed::Linked);
    EXPECT_TRUE(fs::equivalent(medium, work / "A.000"));
    // A name that links another medium file already: that link goes, the file stays as it was.
    EXPECT_EQ(PlaceInWorkFolder(other, work / "A.000"), Placed::Linked);
    EXPECT_EQ(korvan::test::readFile(medium), "cell a");
    EXPECT_TRUE(fs::equivalent(other, work / "A.000"));

    // A symbolic link on the medium is copied (a link to it would point elsewhere from here).
    fs::create_symlink(medium, home / "medium" / "C.000");
    EXPECT_EQ(PlaceInWorkFolder(home / "medium" / "C.000", work / "C.000"), Placed::Copied);
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(work / "C.000")));
    EXPECT_EQ(korvan::test::readFile(work / "C.000"), "cell a");

    EXPECT_EQ(PlaceInWorkFolder(home / "medium" / "missing.000", work / "D.000"), Placed::Failed);
    EXPECT_FALSE(fs::exists(work / "D.000"));

    // Another file system (the shared memory one, where the machine has it): a copy.
    std::error_code ec;
    const fs::path shm = fs::path("/dev/shm") / ("korvan-work-" + std::to_string(::getpid()));
    if (!fs::create_directory(shm, ec)) GTEST_SKIP() << "no /dev/shm to stand for another file system";
    const fs::path elsewhere = shm / "E.000";
    std::ofstream(elsewhere) << "cell e";
    const bool otherDevice = fs::exists(elsewhere) && !fs::equivalent(shm, work) && [&] {
        struct ::stat a {}, b {};
        return ::stat(shm.c_str(), &a) == 0 && ::stat(work.c_str(), &b) == 0 && a.st_dev != b.st_dev;
    }();
    const Placed placed = PlaceInWorkFolder(elsewhere, work / "E.000");
    fs::remove_all(shm, ec);
    if (!otherDevice) GTEST_SKIP() << "/dev/shm is on the work folder's file system here";
    EXPECT_EQ(placed, Placed::Copied);
    EXPECT_EQ(korvan::test::readFile(work / "E.000"), "cell e");
}

}  // namespace
}  // namespace korvan::chartimport
