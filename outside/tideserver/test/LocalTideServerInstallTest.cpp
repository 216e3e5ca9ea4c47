/*
 * Checks what creating a server yields for a switched-off setting, a usable station file and
 * several unusable ones. Each test sets up its own install, and those that need files write them
 * into a temporary program folder first.
 */
#include "outside/tideserver/LocalTideServerInstall.h"

#include <gtest/gtest.h>

#include <thread>

#include "outside/tideserver/fixtures/FixtureStations.h"
#include "platform/win/Com.h"
#include "tests/TestSupport.h"

namespace korvan::tideserver {
namespace {

using namespace korvan::win;

TEST(LocalTideServerInstallTest, OffRegistersNoServer)
{
    LocalTideServerInstall install("Off");
    std::unique_ptr<TideServer> server;
    EXPECT_EQ(install.CreateServer(server), REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(server);
}

TEST(LocalTideServerInstallTest, AFileBelowTheProgramFolderServesEveryThread)
{
    korvan::test::TempProgramFolder folder;
    std::filesystem::create_directories(folder / "Tides");
    ASSERT_TRUE(fixtures::WriteFixtureStations(folder / "Tides" / "own.tcd"));
    // Folder and file are spelled in another case than on disk and must still be found.
    LocalTideServerInstall install("tides/OWN.tcd");
    std::unique_ptr<TideServer> here, there;
    ASSERT_EQ(install.CreateServer(here), S_OK);
    HRESULT fromThread = E_FAIL;
    std::string list;
    // The second server is created and used inside the other thread, since a server belongs to one
    // thread. Joining first makes it sound to read the results below.
    std::thread([&] {
        fromThread = install.CreateServer(there);
        if (there) there->FindStations("Alpha", 0, 0, list);
    }).join();
    EXPECT_EQ(fromThread, S_OK);
    EXPECT_NE(list.find("<StationNumber>0</StationNumber>"), std::string::npos);
}

// libtcd stops its process on a file cut short: the check of a child process keeps the
// program alive, and every creation reports the failure.
TEST(LocalTideServerInstallTest, MissingEmptyDamagedAndForeignFilesGiveNoServer)
{
    korvan::test::TempProgramFolder folder;
    ASSERT_TRUE(fixtures::WriteFixtureStations(folder / "whole.tcd"));
    const std::string whole = korvan::test::readFile(folder / "whole.tcd");
    // Makes sure that dropping 40 bytes, or keeping only 300, really cuts the file short.
    ASSERT_GT(whole.size(), 5000u);
    folder.write("empty.tcd", "");
    folder.write("cut.tcd", whole.substr(0, whole.size() - 40));
    folder.write("header.tcd", whole.substr(0, 300));
    folder.write("text.tcd", "[VERSION] = nothing\nhello\n");
    for (const char* name : {"missing.tcd", "empty.tcd", "cut.tcd", "header.tcd", "text.tcd"}) {
        LocalTideServerInstall install(name);
        std::unique_ptr<TideServer> server;
        EXPECT_EQ(install.CreateServer(server), E_FAIL) << name;
        // The repeated call shows that a failed load stays a failure for later creations.
        EXPECT_EQ(install.CreateServer(server), E_FAIL) << name;
        EXPECT_FALSE(server) << name;
    }
}

}  // namespace
}  // namespace korvan::tideserver
