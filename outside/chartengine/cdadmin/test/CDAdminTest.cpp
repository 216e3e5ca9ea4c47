/*
 * Drives the administration component through ICDAdmin against a temporary program folder with an
 * installed engine and freshly written media. The fixture places the public key of one shared
 * signer set in the engine folder, and its media are signed by the same set, so a check fails only
 * through what a test changes. The tests cover reading a medium, the signature check, the install,
 * replace and remove cycle with its progress events, the status report, and creation without an
 * engine.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "outside/chartengine/cdadmin/CDAdmin.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "outside/chartengine/store/InfoRecord.h"
#include "tests/TestSupport.h"
#include "tools/cemedium/DatabaseMedium.h"

namespace ce {
namespace {

namespace fs = std::filesystem;
using korvan::cemedium::MediumPlan;
using korvan::cemedium::Tamper;
using namespace korvan::win;

// The static set is generated once per process; the engine key and the media must come from the
// same set, or no medium would verify.
const korvan::cemedium::MediumSigners& signers()
{
    static const auto keys = korvan::cemedium::GenerateSigners();
    return keys;
}

// `home` is declared before `admin` and therefore destroyed after it, so the folder is still there
// while the component is released.
struct CDAdminTest : ::testing::Test {
    korvan::test::TempProgramFolder home;
    std::shared_ptr<ICDAdmin> admin;

    void SetUp() override
    {
        ASSERT_EQ(EngineInstall::ensureInstalled(), S_OK);  // with its empty "Default" database
        // The engine folder must exist before the key is written into it, and the engine must be
        // registered before CreateCDAdmin, which fixes the order of these three steps.
        korvan::cemedium::WriteEngineSignatureKey(EngineInstall::engineFolder(), signers());
        ASSERT_EQ(CreateCDAdmin(admin), S_OK);
    }

    // Writes a medium signed by signers() under media/<leaf> and returns its path in the wide form
    // the interface takes. The tests give each medium its own leaf, so leftovers of one do not
    // show up in another.
    std::wstring medium(const std::string& leaf, MediumPlan plan = {})
    {
        const fs::path folder = home / "media" / leaf;
        korvan::cemedium::WriteMedium(folder, plan, signers());
        return folder.wstring();
    }

    // Lists name and edition in index order, so a position in the result is also the index that
    // RemoveDatabase takes.
    std::vector<std::pair<std::string, int32_t>> installed()
    {
        std::vector<std::pair<std::string, int32_t>> out;
        int32_t n = 0;
        EXPECT_EQ(admin->GetDatabaseCount(n), S_OK);
        for (int32_t i = 0; i < n; ++i) {
            std::string name;
            // Starts at -1 because 0 is a real edition, that of "Default"; a call that left it
            // unset would otherwise go unnoticed.
            int32_t edition = -1;
            EXPECT_EQ(admin->GetDatabaseName(i, name), S_OK);
            EXPECT_EQ(admin->GetDatabaseEdition(i, edition), S_OK);
            out.emplace_back(name, edition);
        }
        return out;
    }
};

TEST_F(CDAdminTest, ReadsTheMediumsDatabaseAndRefusesWhatIsNoDatabase)
{
    std::string name;
    int32_t edition = 0, volumes = 0;
    EXPECT_EQ(admin->GetMediumDatabase(medium("good", {"World", 7}), name, edition, volumes), S_OK);
    EXPECT_EQ(name, "World");
    EXPECT_EQ(edition, 7);

    EXPECT_EQ(admin->GetMediumDatabase(medium("empty", {.withDatabase = false}), name, edition, volumes), kCdAdminMediumError);
    // The call before left "World" here, so the empty text shows that a failed read clears the
    // name.
    EXPECT_EQ(name, "");
    EXPECT_EQ(admin->GetMediumDatabase((home / "nowhere").wstring(), name, edition, volumes), kCdAdminPathError);
    EXPECT_EQ(admin->GetMediumDatabase(L"", name, edition, volumes), E_INVALIDARG);

    // A link in the database folder would take a file from off the medium: no database.
    const std::wstring linked = medium("linked", {"World", 1});
    // Creating a symbolic link does not need its target to exist, so the case does not depend on
    // the machine having that file.
    fs::create_symlink("/etc/hostname", fs::path(linked) / "World" / "hostname");
    EXPECT_EQ(admin->GetMediumDatabase(linked, name, edition, volumes), kCdAdminMediumError);
    std::string staged;
    // The same medium gives different codes: kCdAdminMediumError when it is looked at,
    // kCdAdminDatabaseFileError when it is installed.
    EXPECT_EQ(admin->InstallFromMedium(linked, 0, staged), kCdAdminDatabaseFileError);

    // A descriptor naming a folder outside the medium is no database.
    const fs::path bad = home / "media" / "bad";
    korvan::cemedium::WriteMedium(bad, {"World", 1}, signers());
    // ".." and "../World" lead out of the medium, "a/b" names a nested folder, and an empty name
    // would make the medium folder itself the database folder. The World folder stays in place, so
    // only the descriptor is at issue.
    for (const char* badName : {"..", "../World", "a/b", ""}) {
        std::ofstream(bad / kMediumDescriptorFile, std::ios::trunc) << "NAME=" << badName << "\r\nEDITION=1\r\n";
        EXPECT_EQ(admin->GetMediumDatabase(bad.wstring(), name, edition, volumes), kCdAdminMediumError) << badName;
    }
}

TEST_F(CDAdminTest, SignatureCheckPassesOnlyAnIntactSignedMedium)
{
    struct Case {
        const char* leaf;
        MediumPlan plan;
        bool valid;
    };
    // The last case has no database at all and still expects S_OK with a negative result, not
    // kCdAdminCannotCheck.
    const Case cases[] = {
        {"good", {"World", 1}, true},
        {"tampered-db", {"World", 1, Tamper::DatabaseFile}, false},
        {"tampered-desc", {"World", 1, Tamper::Descriptor}, false},
        {"unsigned", {"World", 1, Tamper::Unsigned}, false},
        {"none", {.withDatabase = false}, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected result, so a call that never writes it fails the
        // case.
        bool valid = !c.valid;
        EXPECT_EQ(admin->CheckMediumSignature(medium(c.leaf, c.plan), valid), S_OK) << c.leaf;
        EXPECT_EQ(valid, c.valid) << c.leaf;
    }

    // Signed by another administrator: not valid.
    const auto others = korvan::cemedium::GenerateSigners();
    // Written directly rather than through medium(), which signs with the shared set whose key the
    // engine holds.
    const fs::path foreign = home / "media" / "foreign";
    korvan::cemedium::WriteMedium(foreign, {"World", 1}, others);
    bool valid = true;
    EXPECT_EQ(admin->CheckMediumSignature(foreign.wstring(), valid), S_OK);
    EXPECT_FALSE(valid);

    // A file added to the database without a signature fails the check.
    const std::wstring added = medium("added", {"World", 1});
    // The check walks the folder rather than a stored list, so it finds extra.bin and looks for an
    // extra.bin.SIG that is not there.
    std::ofstream(fs::path(added) / "World" / "extra.bin") << "x";
    EXPECT_EQ(admin->CheckMediumSignature(added, valid), S_OK);
    EXPECT_FALSE(valid);

    // Without the engine's key the check cannot be performed.
    fs::remove(EngineInstall::engineFolder() / kSignatureKeyFile);
    EXPECT_EQ(admin->CheckMediumSignature(medium("good2", {"World", 1}), valid), kCdAdminCannotCheck);
    // The key is still gone at this point, so E_INVALIDARG here and below shows that the path is
    // judged before the key is looked for.
    EXPECT_EQ(admin->CheckMediumSignature((home / "nowhere").wstring(), valid), E_INVALIDARG);
    EXPECT_EQ(admin->CheckMediumSignature(L"", valid), E_INVALIDARG);
}

// An event sink that keeps each percentage in order of arrival and checks that every event is a
// Progress event with one argument.
struct Recorder : ICDAdminEvents {
    std::vector<int32_t> percents;
    HRESULT Invoke(int32_t dispid, std::span<const Variant> arguments) override
    {
        EXPECT_EQ(dispid, int32_t(CdAdminEvent::Progress));
        EXPECT_EQ(arguments.size(), 1u);
        percents.push_back(*arguments[0].Get<int32_t>());
        return S_OK;
    }
};

TEST_F(CDAdminTest, InstallsReplacesAndRemovesWithProgress)
{
    // `admin` belongs to the fixture and outlives this local sink, so the connection has to be
    // ended by Unadvise before the test body returns.
    Recorder events;
    uint32_t cookie = 0;
    ASSERT_EQ(admin->Advise(&events, cookie), S_OK);

    std::string staged;
    ASSERT_EQ(admin->InstallFromMedium(medium("e1", {"World", 1}), 0, staged), S_OK);
    // A new name is registered at once, without ReplaceDatabase, and takes index 1 after
    // "Default".
    EXPECT_EQ(installed(), (std::vector<std::pair<std::string, int32_t>>{{"Default", 0}, {"World", 1}}));
    // An assertion rather than an expectation, because front() and back() on an empty vector are
    // undefined.
    ASSERT_FALSE(events.percents.empty());
    EXPECT_EQ(events.percents.front(), 0);
    EXPECT_EQ(events.percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(events.percents.begin(), events.percents.end()));

    // A newer edition of an installed name waits as a staged copy until replaced.
    ASSERT_EQ(admin->InstallFromMedium(medium("e2", {"World", 2}), 0, staged), S_OK);
    // The install succeeded, yet edition 1 is still the one in place.
    EXPECT_EQ(installed()[1].second, 1);
    ASSERT_EQ(admin->ReplaceDatabase(staged, 0), S_OK);
    EXPECT_EQ(installed()[1].second, 2);
    // Reads a file from the installed folder to show that the contents were exchanged, not just
    // the edition number.
    EXPECT_EQ(korvan::test::readFile(EngineInstall::databasesFolder() / "World" / "EDITION.TXT"), "Edition 2\r\n");
    EXPECT_EQ(admin->ReplaceDatabase(staged, 0), E_INVALIDARG);  // used up
    // A path that does not name a staged copy is refused too.
    EXPECT_EQ(admin->ReplaceDatabase((home / "elsewhere").string(), 0), E_INVALIDARG);

    EXPECT_EQ(admin->InstallFromMedium(medium("none", {.withDatabase = false}), 0, staged), kCdAdminDatabaseFileError);
    EXPECT_EQ(admin->InstallFromMedium((home / "nowhere").wstring(), 0, staged), kCdAdminPathError);

    ASSERT_EQ(admin->Unadvise(cookie), S_OK);
    // A cookie is good for one Unadvise; the second finds no connection.
    EXPECT_EQ(admin->Unadvise(cookie), E_INVALIDARG);

    ASSERT_EQ(admin->RemoveDatabase(1), S_OK);
    EXPECT_EQ(installed(), (std::vector<std::pair<std::string, int32_t>>{{"Default", 0}}));
    EXPECT_FALSE(fs::exists(EngineInstall::databasesFolder() / "World"));
    // One database is left, so index 5 is out of range.
    EXPECT_EQ(admin->RemoveDatabase(5), E_INVALIDARG);
}

// The status report: a line per installed database and per data set; into a folder that is
// missing, nothing and the component's path error.
TEST_F(CDAdminTest, ExportsTheStatusOfTheInstalledDatabases)
{
    {
        // The inner block lets go of this database handle before the component opens the same
        // folder for the report.
        auto db = Database::open(EngineInstall::databasesFolder() / "Default", false);
        DataSetRecord set;
        set.cellName = "US4MD81M";
        set.id = makeDataSetId(3, set.cellName);
        set.info.edition = 7;
        set.info.updateNumber = 3;
        set.info.kind = 0;
        // Only the issue date is set; the update date stays zero and must come out as an empty
        // field.
        set.info.issueDate = fileTimeFromOleDate(*EncodeOleDate({2026, 11, 30}));
        ASSERT_EQ(db->addDataSet(set), S_OK);
        DataSetRecord piracy;
        piracy.cellName = "PIRACY;1";  // a ';' in a name does not split the line
        piracy.id = makeDataSetId(0, piracy.cellName);
        piracy.info.kind = 229;
        ASSERT_EQ(db->addDataSet(piracy), S_OK);
    }
    const fs::path report = home / "Data" / "DBstatus.dix";
    EXPECT_EQ(admin->ExportDatabaseStatus(report.wstring()), kCdAdminPathError) << "no Data folder";
    EXPECT_FALSE(fs::exists(report));
    EXPECT_EQ(admin->ExportDatabaseStatus(L""), E_INVALIDARG);

    fs::create_directories(report.parent_path());
    ASSERT_EQ(admin->ExportDatabaseStatus(report.wstring()), S_OK);
    const std::string text = korvan::test::readFile(report);
    EXPECT_TRUE(text.starts_with("KORVAN chart database status;")) << text;
    // Name, edition 0 and a count of 2 for the data sets added above.
    EXPECT_NE(text.find("\r\nDATABASE;Default;0;2\r\n"), std::string::npos) << text;
    // Kind 0, edition 7, update 3, then two semicolons in a row where the update date is missing,
    // then the issue date.
    EXPECT_NE(text.find("\r\nDATASET;US4MD81M;0;7;3;;2026-11-30\r\n"), std::string::npos) << text;
    // Neither date is set here, so the line ends in two empty fields.
    EXPECT_NE(text.find("\r\nDATASET;PIRACY 1;229;0;0;;\r\n"), std::string::npos) << text;
    // No temporary file may remain beside the finished report.
    EXPECT_FALSE(fs::exists(report.string() + ".tmp"));
}

// A plain TEST, since the fixture's SetUp would install the engine whose absence is the point
// here.
TEST(CDAdmin, IsNotCreatedWithoutAnInstalledEngine)
{
    korvan::test::TempProgramFolder home;
    std::shared_ptr<ICDAdmin> admin;
    EXPECT_EQ(CreateCDAdmin(admin), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(admin, nullptr);
}

}  // namespace
}  // namespace ce
