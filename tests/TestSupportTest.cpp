#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdlib>

namespace fs = std::filesystem;
using korvan::test::TempProgramFolder;

TEST(TempProgramFolder, SetsHomeWhileAliveAndRemovesFolderAfter) {
    fs::path kept;
    {
        TempProgramFolder home;
        kept = home.path();
        ASSERT_TRUE(fs::is_directory(kept));
        ASSERT_NE(std::getenv("KORVAN_HOME"), nullptr);
        EXPECT_EQ(fs::path(std::getenv("KORVAN_HOME")), kept);
        const auto file = home.write("Data/a.txt", "abc");
        EXPECT_EQ(korvan::test::readFile(file), "abc");
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(SharedData, MissingFileSkipsWithMessage) {
    KORVAN_SHARED_DATA_OR_SKIP(file, "no/such/file.bin");
    FAIL() << "a missing shared file must skip, not reach here: " << file;
}

// A test that ends the program (QCoreApplication::exit with no event loop running, as a test of
// the program's exit does) does not end the event loops of the tests after it: a modal dialog
// there waits for its answer.
TEST(ProgramExit, AskedInOneTest) {
    QCoreApplication::exit(0);
    QEventLoop loop;
    EXPECT_EQ(loop.exec(), -1) << "the exit stands for the rest of this test";
}

TEST(ProgramExit, LeavesTheNextTestsEventLoopsRunning) {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(7); });
    EXPECT_EQ(loop.exec(), 7);
}
