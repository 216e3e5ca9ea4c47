// The preparation of plain S-57 cells one by one, with a recorder in the place of the loading
// thread: the work folder holding one cell, its support files and the catalogue; a CRC that
// differs from the catalogue's; an HTML support file copied as a text file; the unreferenced
// support files carried by the last cell; an installed cell skipped; a work folder that is a link.
#include <gtest/gtest.h>

#include <filesystem>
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
    fs::remove_all(s.home / "cache");
    EXPECT_EQ(ProgramWorkFolder(), fs::path("/WINDOWS/Temp") / WorkFolderName()) << "without Content.IE5: the C: drive";
}

}  // namespace
}  // namespace korvan::chartimport
