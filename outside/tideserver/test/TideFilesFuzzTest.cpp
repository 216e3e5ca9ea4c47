// Station files and what the server reads, changed byte by byte, cut and stitched (run under
// the sanitizers in CI; KORVAN_FUZZ_SCALE runs longer): a station file is read in a child
// process, so a file that stops libtcd, reads past its buffers or asks for all memory ends only
// the child and is refused while the program goes on; the database the child hands back is
// checked whole; the station lists of the server's callers are read or refused without harm.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "outside/tideserver/StationLevels.h"
#include "outside/tideserver/LocalTideServer.h"
#include "outside/tideserver/TcdFile.h"
#include "outside/tideserver/TideDatabaseBytes.h"
#include "outside/tideserver/TideDocuments.h"
#include "outside/tideserver/TideTime.h"
#include "outside/tideserver/fixtures/FixtureStations.h"
#include "tests/FuzzInputs.h"
#include "tests/TestSupport.h"

namespace korvan::tideserver {
namespace {

class TideFilesFuzz : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fixtures::WriteFixtureStations(home / "whole.tcd")); }
    test::TempProgramFolder home;
};

TEST_F(TideFilesFuzz, ChangedStationFilesAreReadOrRefusedWhileTheProgramGoesOn)
{
    const std::string whole = test::readFile(home / "whole.tcd");
    std::mt19937 rng(19);
    int refused = 0;
    for (int round = 0, rounds = test::fuzzRounds(60); round < rounds; ++round) {
        SCOPED_TRACE(round);
        home.write("changed.tcd", test::MutatedBytes(whole, rng));
        std::string error;
        const std::shared_ptr<const TideDatabase> database = LoadTcdFile(home / "changed.tcd", error);
        if (!database) {
            EXPECT_FALSE(error.empty());
            ++refused;
            continue;
        }
        // What is read can be predicted.
        LocalTideServer server(database, std::make_shared<LevelCache>(), [] { return YearStart(2024); });
        std::string text;
        for (const StationRecord& station : database->stations) {
            const std::string list = "<TideStations><StationNumber>" + std::to_string(station.number) + "</StationNumber></TideStations>";
            server.GetStationDetails(list, text);
            server.GetPredictions(list, YearStart(2024), YearStart(2024) + 1.0, 60, text);
        }
    }
    EXPECT_GT(refused, 0);
    std::string error;
    EXPECT_TRUE(LoadTcdFile(home / "whole.tcd", error)) << "the program goes on reading files: " << error;
}

// Found by fuzzing: the file passes libtcd's own reading and then makes its strcpy read past a
// heap block. Read in the child alone, it cannot touch the program's memory (under valgrind
// with --child-silent-after-fork=yes this process reports nothing).
TEST(TideHostileFiles, AFileThatMakesLibtcdReadPastItsBuffersIsReadInTheChildAlone)
{
    const std::filesystem::path hostile = std::filesystem::path(TIDESERVER_TEST_FILES) / "tcd-strcpy-overread.tcd";
    ASSERT_TRUE(std::filesystem::exists(hostile));
    for (int time = 0; time < 2; ++time) {  // and the program goes on to the next file
        std::string error;
        const std::shared_ptr<const TideDatabase> database = LoadTcdFile(hostile, error);
        if (database) {
            EXPECT_FALSE(database->stations.empty());
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST_F(TideFilesFuzz, TheDatabaseTheReaderHandsBackIsTakenOnlyWhole)
{
    std::string error;
    const std::shared_ptr<const TideDatabase> database = LoadTcdFile(home / "whole.tcd", error);
    ASSERT_TRUE(database) << error;
    const std::string bytes = WriteTideDatabase(*database);
    const std::shared_ptr<TideDatabase> again = ReadTideDatabase(bytes, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(WriteTideDatabase(*again), bytes);
    std::mt19937 rng(2024);
    for (int round = 0, rounds = test::fuzzRounds(3000); round < rounds; ++round) {
        SCOPED_TRACE(round);
        const std::shared_ptr<TideDatabase> read = ReadTideDatabase(test::MutatedBytes(bytes, rng), error);
        if (!read) continue;
        for (size_t i = 0; i < read->stations.size(); ++i) {
            const StationRecord& s = read->stations[i];
            for (const StationConstituent& c : s.constituents) {
                ASSERT_LT(size_t(c.index), read->constituents.size());
            }
            if (!s.harmonic) {
                ASSERT_LT(s.reference, i);
            }
        }
        for (const Constituent& c : read->constituents) {
            ASSERT_EQ(c.nodeFactor.size(), size_t(read->numberOfYears));
        }
    }
}

TEST(TideDocumentsFuzz, ChangedStationListsAreReadOrRefused)
{
    const std::string list =
        "<?xml version=\"1.0\"?>\n<TideStations>\n<StationNumber>0</StationNumber>\n<Other a='1'><StationNumber>9"
        "</StationNumber></Other>\n<StationNumber> 4 </StationNumber>\n</TideStations>\n";
    std::mt19937 rng(1);
    std::vector<std::string> numbers;
    for (int round = 0, rounds = test::fuzzRounds(3000); round < rounds; ++round) {
        const std::string text = test::MutatedText(list, rng, {"<", ">", "</", "&amp;", "<StationNumber>"});
        EXPECT_NO_THROW((void)ReadStationList(text, numbers));
    }
}

}  // namespace
}  // namespace korvan::tideserver
