#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "chartimport/importer/ProgressData.h"
#include "chartloading/setup/CDAdminEventsSink.h"
#include "chartloading/setup/SetupCodes.h"
#include "chartloading/setup/SetupManager.h"
#include "outside/chartengine/cdadmin/CDAdmin.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "tests/TestSupport.h"
#include "tools/cemedium/DatabaseMedium.h"

namespace korvan::chartloading {
namespace {

namespace fs = std::filesystem;
using cemedium::MediumPlan;
using cemedium::Tamper;

const cemedium::MediumSigners& signers()
{
    static const auto keys = cemedium::GenerateSigners();
    return keys;
}

// A program folder with an installed engine that holds no database, and media beside it.
struct SetupManagerTest : ::testing::Test {
    test::TempProgramFolder home;

    void SetUp() override
    {
        ASSERT_EQ(ce::EngineInstall::ensureInstalled(), win::S_OK);
        ce::EngineInstall install;
        ASSERT_EQ(install.removeAt(0), win::S_OK);  // the empty first database
        cemedium::WriteEngineSignatureKey(ce::EngineInstall::engineFolder(), signers());
    }

    std::string medium(const std::string& leaf, MediumPlan plan = {})
    {
        const fs::path folder = home / "media" / leaf;
        cemedium::WriteMedium(folder, plan, signers());
        return folder.string() + "/";
    }
};

TEST_F(SetupManagerTest, InstallsUpdatesAndRemovesAMediumsDatabase)
{
    SetupManager setup;
    ASSERT_TRUE(setup.m_bEngineInstalled);
    EXPECT_EQ(setup.m_sKeyPath, (home / "CM93v3").string() + "/");
    EXPECT_TRUE(setup.m_pDatabases.empty());
    EXPECT_EQ(setup.m_nMediumState, MediumState::NotRead);

    setup.m_sMediumPath = medium("e1", {"World", 1});
    setup.ReadMediumDatabase();
    EXPECT_EQ(setup.m_nMediumState, MediumState::NotInstalled);
    EXPECT_EQ(setup.m_sMediumDatabase, "World");
    EXPECT_EQ(setup.CheckMediumSignature(), kSetupSuccess);
    // The first database of an empty engine becomes its current one.
    ASSERT_EQ(setup.InstallDatabase(), kSetupSuccess);
    ASSERT_EQ(setup.m_pDatabases.size(), 1u);
    EXPECT_EQ(setup.m_pDatabases[0].name, "World");
    EXPECT_EQ(setup.m_pDatabases[0].edition, 1);
    EXPECT_TRUE(setup.m_pDatabases[0].current);
    setup.ReadMediumDatabase();
    EXPECT_EQ(setup.m_nMediumState, MediumState::SameEdition);
    EXPECT_EQ(setup.m_nInstalledIndex, 0);

    setup.m_sMediumPath = medium("e3", {"World", 3});
    setup.ReadMediumDatabase();
    EXPECT_EQ(setup.m_nMediumState, MediumState::MediumNewer);
    ASSERT_EQ(setup.UpdateDatabase(), kSetupSuccess);
    EXPECT_EQ(setup.m_pDatabases[0].edition, 3);
    EXPECT_TRUE(setup.m_pDatabases[0].current);

    setup.m_sMediumPath = medium("e2", {"World", 2});
    setup.ReadMediumDatabase();
    EXPECT_EQ(setup.m_nMediumState, MediumState::MediumOlder);

    // A second database installs beside it and does not take the current one.
    setup.m_sMediumPath = medium("other", {"Atlas", 3});
    setup.ReadMediumDatabase();
    EXPECT_EQ(setup.m_nMediumState, MediumState::NotInstalled);  // same edition, other name
    EXPECT_EQ(setup.m_nInstalledIndex, -1);
    ASSERT_EQ(setup.InstallDatabase(), kSetupSuccess);
    ASSERT_EQ(setup.m_pDatabases.size(), 2u);
    EXPECT_EQ(setup.m_pDatabases[0].name, "Atlas");
    EXPECT_FALSE(setup.m_pDatabases[0].current);
    EXPECT_TRUE(setup.m_pDatabases[1].current);

    setup.ReadMediumDatabase();
    ASSERT_EQ(setup.RemoveDatabase(), kSetupSuccess);
    ASSERT_EQ(setup.m_pDatabases.size(), 1u);
    EXPECT_EQ(setup.m_pDatabases[0].name, "World");
    EXPECT_FALSE(fs::exists(ce::EngineInstall::databasesFolder() / "Atlas"));
    // A second removal does not take the database that moved into the removed one's place.
    EXPECT_EQ(setup.m_nMediumState, MediumState::NotInstalled);
    EXPECT_EQ(setup.RemoveDatabase(), kSetupUnspecifiedError);
    EXPECT_EQ(setup.m_pDatabases.size(), 1u);
}

TEST_F(SetupManagerTest, AnInstalledDatabaseChosenByNameBecomesTheDefault)
{
    SetupManager setup;
    EXPECT_EQ(setup.SetDefaultDatabase(), kSetupUnspecifiedError);  // none chosen
    for (const char* name : {"World", "Atlas"}) {
        setup.m_sMediumPath = medium(name, {name, 4});
        setup.ReadMediumDatabase();
        ASSERT_EQ(setup.InstallDatabase(), kSetupSuccess);
    }
    ASSERT_EQ(setup.m_pDatabases.size(), 2u);
    ASSERT_EQ(setup.m_pDatabases[0].name, "Atlas");
    EXPECT_FALSE(setup.m_pDatabases[0].current);

    // Unknown and differently cased names change nothing.
    setup.m_nMediumState = MediumState::NotRead;
    setup.SelectInstalledDatabase("atlas");
    EXPECT_EQ(setup.m_nMediumState, MediumState::NotRead);
    setup.SelectInstalledDatabase("Atlas");
    EXPECT_EQ(setup.m_nMediumState, MediumState::SameEdition);
    EXPECT_EQ(setup.m_sMediumDatabase, "Atlas");
    EXPECT_EQ(setup.m_nMediumEdition, 4);
    EXPECT_EQ(setup.m_nInstalledIndex, 0);
    ASSERT_EQ(setup.SetDefaultDatabase(), kSetupSuccess);
    EXPECT_TRUE(setup.m_pDatabases[0].current);
    EXPECT_FALSE(setup.m_pDatabases[1].current);
}

TEST_F(SetupManagerTest, MediaThatAreNoDatabaseOrFailTheirCheck)
{
    SetupManager setup;
    setup.m_sMediumPath = medium("w", {"World", 1});
    setup.ReadMediumDatabase();
    ASSERT_EQ(setup.InstallDatabase(), kSetupSuccess);

    // Letter case matters in names.
    setup.m_sMediumPath = medium("case", {"WORLD", 1});
    setup.ReadMediumDatabase();
    EXPECT_EQ(setup.m_nMediumState, MediumState::NotInstalled);

    for (const std::string& path : {medium("none", {.withDatabase = false}), (home / "gone").string() + "/", std::string()}) {
        setup.m_sMediumPath = path;
        setup.ReadMediumDatabase();
        EXPECT_EQ(setup.m_nMediumState, MediumState::NoDatabase) << path;
        EXPECT_FALSE(setup.m_bMediumHasDatabase);
        EXPECT_EQ(setup.m_sMediumDatabase, "");
        EXPECT_EQ(setup.m_nInstalledIndex, -1);
        EXPECT_EQ(setup.InstallDatabase(), path.empty() || path.find("gone") != std::string::npos ? kSetupPathError
                                                                                                   : kSetupDatabaseFileError);
        EXPECT_EQ(setup.UpdateDatabase(), kSetupUnspecifiedError);  // no installed database selected
        EXPECT_EQ(setup.CheckMediumSignature(), path.find("none") != std::string::npos ? kSetupSignatureFailed : kSetupPathError);
    }

    // A medium whose database name would lead out of the engine's databases folder holds none.
    const std::string badName = medium("bad-name", {"World", 2});
    std::ofstream(fs::path(badName) / ce::kMediumDescriptorFile, std::ios::trunc) << "NAME=../World\r\nEDITION=2\r\n";
    setup.m_sMediumPath = badName;
    setup.ReadMediumDatabase();
    EXPECT_EQ(setup.m_nMediumState, MediumState::NoDatabase);
    EXPECT_EQ(setup.InstallDatabase(), kSetupDatabaseFileError);

    for (Tamper tamper : {Tamper::DatabaseFile, Tamper::Descriptor, Tamper::Unsigned}) {
        setup.m_sMediumPath = medium("t" + std::to_string(int(tamper)), {"World", 2, tamper});
        EXPECT_EQ(setup.CheckMediumSignature(), kSetupSignatureFailed) << int(tamper);
    }

    fs::remove(ce::EngineInstall::engineFolder() / ce::kSignatureKeyFile);
    setup.m_sMediumPath = medium("w2", {"World", 2});
    EXPECT_EQ(setup.CheckMediumSignature(), kSetupSignatureUnchecked);
}

TEST(SetupManager, WithoutAnEngineEveryMediumHoldsNoDatabase)
{
    test::TempProgramFolder home;
    SetupManager setup;
    EXPECT_FALSE(setup.m_bEngineInstalled);
    setup.ConnectEvents();
    EXPECT_FALSE(setup.EventsConnected());
    setup.m_sMediumPath = home.path().string() + "/";
    setup.ReadMediumDatabase();
    EXPECT_EQ(setup.m_nMediumState, MediumState::NoDatabase);
    EXPECT_EQ(setup.InstallDatabase(), kSetupUnspecifiedError);
    EXPECT_EQ(setup.UpdateDatabase(), kSetupUnspecifiedError);
    EXPECT_EQ(setup.RemoveDatabase(), kSetupUnspecifiedError);
    EXPECT_EQ(setup.CheckMediumSignature(), kSetupUnspecifiedError);
}

// An engine whose list is empty and whose selection of the current database fails.
struct EngineRefusingSelection final : ce::ICDAdmin {
    int32_t selections = 0;
    win::HRESULT GetDatabaseCount(int32_t& count) override { return count = 0, win::S_OK; }
    win::HRESULT GetDatabaseName(int32_t, std::string&) override { return win::E_INVALIDARG; }
    win::HRESULT GetDatabaseEdition(int32_t, int32_t&) override { return win::E_INVALIDARG; }
    win::HRESULT GetCurrentDatabase(int32_t&) override { return ce::kCdAdminNotInstalled; }
    win::HRESULT SelectCurrentDatabase(int32_t index) override
    {
        EXPECT_EQ(index, 0);
        ++selections;
        return ce::kCdAdminRegistryError;
    }
    win::HRESULT GetMediumDatabase(const std::wstring&, std::string&, int32_t&, int32_t&) override { return win::E_FAIL; }
    win::HRESULT ReplaceDatabase(const std::string&, int32_t) override { return win::E_FAIL; }
    win::HRESULT RemoveDatabase(int32_t) override { return win::E_FAIL; }
    win::HRESULT InstallFromMedium(const std::wstring&, int32_t, std::string& staged) override
    {
        staged = "World";
        return win::S_OK;
    }
    win::HRESULT CheckMediumSignature(const std::wstring&, bool&) override { return win::E_FAIL; }
    win::HRESULT ExportDatabaseStatus(const std::wstring&) override { return win::E_FAIL; }
    win::HRESULT Advise(ce::ICDAdminEvents*, uint32_t&) override { return win::E_FAIL; }
    win::HRESULT Unadvise(uint32_t) override { return win::E_FAIL; }
};

TEST(SetupManager, TheFirstDatabasesFailedSelectionIsTheInstallsResult)
{
    auto engine = std::make_shared<EngineRefusingSelection>();
    SetupManager setup(engine);
    EXPECT_EQ(setup.InstallDatabase(), kSetupRegistryError);
    EXPECT_EQ(engine->selections, 1);
    setup.ConnectEvents();
    EXPECT_FALSE(setup.EventsConnected()) << "a refused connection leaves no sink";
}

TEST(SetupCodes, MapTheComponentsCodes)
{
    struct Row {
        win::HRESULT code;
        int32_t install, remove, makeDefault, signatureValid;
    };
    const Row rows[] = {
        {win::S_OK, 0, 0, 0, 0},
        {ce::kCdAdminPathError, 3, 1, 1, 9},
        {ce::kCdAdminRegistryError, 4, 4, 4, 9},
        {ce::kCdAdminDatabaseFileError, 5, 1, 1, 9},
        {ce::kCdAdminNotInstalled, 1, 1, 1, 9},
        {ce::kCdAdminMediumError, 1, 1, 1, 3},
        {ce::kCdAdminFileSystemError, 6, 6, 1, 9},
        {ce::kCdAdminBusy, 1, 1, 1, 9},
        {ce::kCdAdminSystemError, 7, 7, 7, 7},
        {ce::kCdAdminDiskFull, 2, 1, 1, 9},
        {ce::kCdAdminCannotCheck, 1, 1, 1, 10},
        {win::E_INVALIDARG, 1, 1, 1, 3},
        {win::E_FAIL, 1, 1, 1, 9},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(InstallResultOf(r.code), r.install) << std::hex << r.code;
        EXPECT_EQ(RemoveResultOf(r.code), r.remove) << std::hex << r.code;
        EXPECT_EQ(DefaultResultOf(r.code), r.makeDefault) << std::hex << r.code;
        EXPECT_EQ(SignatureResultOf(r.code, true), r.signatureValid) << std::hex << r.code;
    }
    EXPECT_EQ(SignatureResultOf(win::S_OK, false), kSetupSignatureFailed);
}

TEST_F(SetupManagerTest, ProgressReachesTheProgressRecordOncePerPercentAndSecond)
{
    chartimport::S63_ProgressData progress;
    chartimport::ChartLoadProgress = &progress;
    {
        SetupManager setup;
        setup.ConnectEvents();
        ASSERT_TRUE(setup.EventsConnected());
        setup.m_sProgressText = "Installing World, edition 1";

        setup.ReportProgressAt(0, 0);  // equal to the start values: nothing
        EXPECT_FALSE(progress.TakeProgress().changed);
        setup.ReportProgressAt(40, 1000);
        auto shown = progress.TakeProgress();
        EXPECT_TRUE(shown.changed);
        EXPECT_EQ(shown.done, 40);
        EXPECT_EQ(shown.total, 100);
        EXPECT_EQ(shown.status, "Jeppesen database");
        EXPECT_EQ(shown.detail, "Installing World, edition 1");
        setup.ReportProgressAt(40, 1000);
        EXPECT_FALSE(progress.TakeProgress().changed);
        setup.ReportProgressAt(40, 1001);
        EXPECT_TRUE(progress.TakeProgress().changed);

        // A real install reports through the component's events and ends at 100.
        setup.m_sMediumPath = medium("e1", {"World", 1});
        setup.ReadMediumDatabase();
        ASSERT_EQ(setup.InstallDatabase(), kSetupSuccess);
        shown = progress.TakeProgress();
        EXPECT_TRUE(shown.changed);
        EXPECT_EQ(shown.done, 100);
    }
    chartimport::ChartLoadProgress = nullptr;
}

TEST_F(SetupManagerTest, EventSinkRefusesMalformedEvents)
{
    SetupManager setup;
    std::shared_ptr<ce::ICDAdmin> admin;
    ASSERT_EQ(ce::CreateCDAdmin(admin), win::S_OK);
    SetupManager::CDAdminEventsSink sink(&setup, admin);
    const win::Variant percent(int32_t(5)), text("5");
    EXPECT_EQ(sink.Invoke(1, {}), win::DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(sink.Invoke(2, std::span(&percent, 1)), win::DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(sink.Invoke(1, std::span(&text, 1)), win::DISP_E_TYPEMISMATCH);
    EXPECT_EQ(sink.Invoke(1, std::span(&percent, 1)), win::S_OK);
    sink.OwnerGone();
    EXPECT_EQ(sink.Invoke(2, {}), win::S_OK);
}

}  // namespace
}  // namespace korvan::chartloading
