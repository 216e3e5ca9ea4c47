#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "aio/NavtorAIOWorkspaceProvider.h"
#include "aio/test/AioToolkitFixture.h"
#include "outside/charttoolkit/RootCatalogFile.h"

using namespace navtor;
using namespace sdk;
using navtor::test::AioToolkitTest;

namespace {

NavtorAIOWorkspaceProviderSP NewProvider() { return NavtorAIOWorkspaceProviderSP(new NavtorAIOWorkspaceProvider); }

}  // namespace

TEST_F(AioToolkitTest, TheWorkspaceIsOpenedOnceTheDatabaseIsThereAndKept)
{
    const auto provider = NewProvider();
    SDKRefPtr<gdb::IWorkspace> workspace;
    EXPECT_EQ(provider->GetWorkspace(workspace), SDK_OK);  // no database yet: no failure
    EXPECT_FALSE(workspace);

    InstallStandardSet();
    ASSERT_EQ(provider->GetWorkspace(workspace), SDK_OK);
    ASSERT_TRUE(workspace);
    SDKRefPtr<gdb::IWorkspace> again;
    ASSERT_EQ(provider->GetWorkspace(again), SDK_OK);
    EXPECT_EQ(again.get(), workspace.get());

    // The status off hands out nothing, though the database can be opened.
    const bool off = false;
    ASSERT_EQ(provider->SetDatabaseStatus(&off), SDK_OK);
    EXPECT_EQ(provider->GetWorkspace(again), SDK_S_FALSE_RESULT);
    EXPECT_FALSE(again);
    bool available = false;
    ASSERT_EQ(provider->IsWorkspaceAvailable(available), SDK_OK);
    EXPECT_TRUE(available);
    EXPECT_EQ(provider->QueryInterface(MakeInterfaceId("ISDKComponent"), nullptr), SDK_E_NOT_IMPLEMENTED);
}

TEST_F(AioToolkitTest, ADatabaseReplacedByChartLoadingIsOpenedAnew)
{
    InstallStandardSet();
    const auto provider = NewProvider();
    SDKRefPtr<gdb::IWorkspace> first;
    ASSERT_EQ(provider->GetWorkspace(first), SDK_OK);
    ASSERT_TRUE(first);
    SDKRefPtr<gdb::ICatalog> catalog;
    ASSERT_EQ(first->GetCatalog(gdb::kCatalogDatasets, catalog.put()), SDK_OK);  // its store read

    // While the folder is away (between the renames of a load) there is no database.
    std::filesystem::rename(Database(), Database().parent_path() / ".AIO-moved");
    SDKRefPtr<gdb::IWorkspace> during;
    EXPECT_EQ(provider->GetWorkspace(during), SDK_OK);
    EXPECT_FALSE(during);
    std::filesystem::rename(Database().parent_path() / ".AIO-moved", Database());

    InstallStandardSet();  // built anew and swapped into place
    SDKRefPtr<gdb::IWorkspace> second;
    ASSERT_EQ(provider->GetWorkspace(second), SDK_OK);
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(second->GetCatalog(gdb::kCatalogDatasets, catalog.put()), SDK_OK);
    // A reader that still holds the old workspace reads what it read of it.
    EXPECT_EQ(first->GetCatalog(gdb::kCatalogDatasets, catalog.put()), SDK_OK);
}

// A store written in place under the same root catalogue (chart loading's update of the store
// file itself) is opened anew, not read through the workspace of the store before.
TEST_F(AioToolkitTest, AStoreWrittenInPlaceIsOpenedAnew)
{
    InstallStandardSet();
    const auto provider = NewProvider();
    SDKRefPtr<gdb::IWorkspace> first;
    uint64_t firstOpening = 0;
    ASSERT_EQ(provider->GetWorkspaceAndOpening(first, firstOpening), SDK_OK);
    ASSERT_TRUE(first);
    const std::filesystem::path store = Database() / "chart.sqlite";
    const std::string catalogue = korvan::test::readFile(Database() / "root.cat");
    {
        // The same bytes written again: a new write of the file, in its place.
        const std::string bytes = korvan::test::readFile(store);
        std::ofstream out(store, std::ios::binary | std::ios::trunc);
        out << bytes << std::string(4096, '\0');
    }
    ASSERT_EQ(korvan::test::readFile(Database() / "root.cat"), catalogue);
    SDKRefPtr<gdb::IWorkspace> second;
    uint64_t secondOpening = 0;
    ASSERT_EQ(provider->GetWorkspaceAndOpening(second, secondOpening), SDK_OK);
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    EXPECT_NE(secondOpening, firstOpening);
}

TEST_F(AioToolkitTest, ACorruptRootCatalogueFailsTheOpening)
{
    InstallStandardSet();
    folder_.write("geodatabase/AIO/root.cat", "not a root catalogue\n");
    const auto provider = NewProvider();
    SDKRefPtr<gdb::IWorkspace> workspace;
    EXPECT_EQ(provider->GetWorkspace(workspace), SDK_E_INTERNAL);
    EXPECT_FALSE(workspace);
    bool available = true;
    ASSERT_EQ(provider->IsWorkspaceAvailable(available), SDK_OK);
    EXPECT_FALSE(available);
}

TEST_F(AioToolkitTest, TheGeodatabaseRootIsReadOnce)
{
    const auto provider = NewProvider();
    SDKRefPtr<gdb::IWorkspace> workspace;
    ASSERT_EQ(provider->GetWorkspace(workspace), SDK_OK);
    InstallStandardSet();
    // The configuration changing afterwards does not move the database.
    folder_.write("charttoolkit/default.ini", "[geodatabase]\nroot_path=/nowhere\n");
    ASSERT_EQ(provider->GetWorkspace(workspace), SDK_OK);
    EXPECT_TRUE(workspace);
}

TEST_F(AioToolkitTest, AWorkspaceWhoseDatabaseWasSwappedBeforeItReadItRefusesTheOtherOne)
{
    InstallStandardSet();
    const auto provider = NewProvider();
    SDKRefPtr<gdb::IWorkspace> first;
    ASSERT_EQ(provider->GetWorkspace(first), SDK_OK);
    InstallStandardSet();  // swapped before the first workspace read its store
    SDKRefPtr<gdb::ICatalog> catalog;
    EXPECT_EQ(first->GetCatalog(gdb::kCatalogDatasets, catalog.put()), SDK_E_DATABASE);
    SDKRefPtr<gdb::IWorkspace> second;
    ASSERT_EQ(provider->GetWorkspace(second), SDK_OK);
    EXPECT_EQ(second->GetCatalog(gdb::kCatalogDatasets, catalog.put()), SDK_OK);
}
