/*
 * Checks day files on disk in temporary folders: their names, appending and reading back, and the
 * outcome for torn, missing or blocked files. Contents are either appended as records or written
 * as raw bytes, and are compared as records or as the bytes of the whole file.
 */
#include "replay/ReplayFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

#include "tests/TestSupport.h"

namespace korvan::replay {
namespace {

namespace fs = std::filesystem;

// Three records of minute 607 (10 * 60 + 7, so 10:07): own ship, chart and one AIS target.
const std::vector<ReplayRecord> kMinute = {
    {607, kOwnShipTag, 100, 200, 123, 456, 789},
    {607, kChartTag, 110, 210, 12, kDisplayAuto | kDisplayGps, 0},
    {607, 211'000'001, 120, 220, 50, 900, 1123},
};

std::string Bytes(const std::vector<ReplayRecord>& records)
{
    return std::string(reinterpret_cast<const char*>(records.data()), records.size() * kReplayRecordBytes);
}

TEST(ReplayFileTest, DayFileIsNamedAfterTheDateBelowTheReplayFolder)
{
    test::TempProgramFolder home;
    // The year keeps its last two digits, padded with zero: 2024 gives 24 and 2000 gives 00.
    EXPECT_EQ(home / "Replay" / "240315.rpl", ReplayFileOf(home.path(), 2024, 3, 15));
    EXPECT_EQ(home / "Replay" / "000101.rpl", ReplayFileOf(home.path(), 2000, 1, 1));
    // An existing folder written in another case is the one used.
    fs::create_directories(home / "REPLAY");
    EXPECT_EQ(home / "REPLAY" / "261218.rpl", ReplayFileOf(home.path(), 2026, 12, 18));
}

TEST(ReplayFileTest, MinutesAreAppendedAndReadBackInOrder)
{
    test::TempProgramFolder home;
    const fs::path file = ReplayFileOf(home.path(), 2026, 12, 18);  // the folder does not exist yet
    ASSERT_TRUE(AppendReplayRecords(file, kMinute));
    std::vector<ReplayRecord> next = kMinute;
    for (auto& r : next) r.MinuteOfDay = 608;
    ASSERT_TRUE(AppendReplayRecords(file, next));

    EXPECT_EQ(Bytes(kMinute) + Bytes(next), test::readFile(file));
    const std::vector<ReplayRecord> read = ReadReplayFile(file);
    ASSERT_EQ(6u, read.size());
    // Index 2 ends the first append and index 3 begins the second, so these two checks cover the
    // seam.
    EXPECT_EQ(kMinute[2], read[2]);
    EXPECT_EQ(next[0], read[3]);
}

TEST(ReplayFileTest, BadFiles)
{
    test::TempProgramFolder home;
    const std::string whole = Bytes(kMinute);
    // Only whole records of 20 bytes count: three of them plus 7 stray bytes read as 3, and 19
    // bytes as none.
    const struct { const char* name; std::string bytes; size_t records; } cases[] = {
        {"empty", "", 0},
        {"torn last record", whole + std::string(7, '\x55'), 3},
        {"shorter than one record", std::string(19, '\x01'), 0},
    };
    for (const auto& c : cases) {
        const fs::path file = home.write(std::string("Replay/") + c.name + ".rpl", c.bytes);
        EXPECT_EQ(c.records, ReadReplayFile(file).size()) << c.name;
    }
    EXPECT_TRUE(ReadReplayFile(home / "Replay" / "missing.rpl").empty());

    ReplayFileReader reader;
    EXPECT_FALSE(reader.Next());  // nothing open
    EXPECT_FALSE(reader.Open(home / "Replay" / "missing.rpl"));
    EXPECT_FALSE(reader.IsOpen());
}

TEST(ReplayFileTest, TornRecordIsCutBeforeTheNextMinuteSoRecordsStayAligned)
{
    test::TempProgramFolder home;
    // If the 11 stray bytes stayed, every record appended after them would be read 11 bytes out of
    // step.
    const fs::path file = home.write("Replay/261218.rpl", Bytes(kMinute) + std::string(11, '\x77'));
    ASSERT_TRUE(AppendReplayRecords(file, kMinute));
    EXPECT_EQ(Bytes(kMinute) + Bytes(kMinute), test::readFile(file));
}

TEST(ReplayFileTest, AFileThatCannotBeWrittenIsReportedAndLeftAsItWas)
{
    test::TempProgramFolder home;
    // A directory cannot be opened for writing whatever rights the user has, so the failure does
    // not depend on who runs the test.
    fs::create_directories(home / "Replay" / "261218.rpl");  // a folder in the file's place
    const AppendResult folder = AppendReplayRecords(home / "Replay" / "261218.rpl", kMinute);
    EXPECT_FALSE(folder);
    EXPECT_NE(std::string::npos, folder.error.find("261218.rpl"));

    // A link in the file's place is not followed.
    const fs::path target = home.write("elsewhere.bin", "keep");
    fs::create_symlink(target, home / "Replay" / "261219.rpl");
    EXPECT_FALSE(AppendReplayRecords(home / "Replay" / "261219.rpl", kMinute));
    // The unchanged four bytes show that nothing was appended through the link.
    EXPECT_EQ("keep", test::readFile(target));
}

}  // namespace
}  // namespace korvan::replay
