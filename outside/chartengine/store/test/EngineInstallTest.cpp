/*
 * Runs the engine's installation against a temporary program folder and checks what it leaves in
 * the registry and on disk. ensureInstalled is called first, then an EngineInstall lists, opens,
 * creates and removes databases by name or by index. The registry helper reads the values back
 * directly, so the install code is not checked through its own readers. The last test prepares
 * broken store files by hand and follows how list, open and create treat them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "outside/sqlite/Connection.h"
#include "platform/win/RegistryStore.h"
#include "tests/TestSupport.h"

namespace ce {
namespace {

using namespace korvan::win;

// Both failures come back as marker texts, so a missing key or value shows up in the comparison
// that expected it. std::stoi throws on either marker.
std::string hklm(const char* key, const char* value)
{
    HKEY k = 0;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, KEY_READ, &k) != ERROR_SUCCESS) return "<no key>";
    RegValue v;
    const long rc = RegQueryValueEx(k, value, &v);
    RegCloseKey(k);
    return rc == ERROR_SUCCESS ? v.text : "<no value>";
}

TEST(EngineInstall, FirstStartInstallsAnEmptyDefaultDatabase)
{
    korvan::test::TempProgramFolder home;
    EngineInstall install;
    // The starting values differ from the expected 0 and -1, so the checks prove that both calls
    // write their output even when there is no database.
    int32_t n = -1, def = 0;
    ASSERT_EQ(install.count(n), S_OK);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(install.defaultIndex(def), S_FALSE);
    EXPECT_EQ(def, -1);

    ASSERT_EQ(EngineInstall::ensureInstalled(), S_OK);
    EXPECT_EQ(hklm(kEngineEnumKey, "KeyPath"), (home / "CM93v3").string() + "/");
    const std::string systemId = hklm(kEngineEnumKey, "SystemID");
    EXPECT_EQ(systemId.size(), 16u);
    EXPECT_EQ(hklm(kEngineEnumKey, ""), kFirstDatabaseName);
    EXPECT_EQ(hklm(kEngineKey, "IHOGeoDatabasesPath"), (home / "CM93v3" / "DataBases").string() + "/");
    EXPECT_EQ(hklm(kEngineKey, "VersionString"), "5.10");
    // The two parts must agree with the version text: 5 * 100 + 10 = 510.
    EXPECT_EQ(std::stoi(hklm(kEngineKey, "VersionMajor")) * 100 + std::stoi(hklm(kEngineKey, "VersionMinor")), 510);
    EXPECT_EQ(hklm("SOFTWARE\\C-Map\\Topics\\{4C0D7C80-BE95-11D2-8D71-008048C219D3}\\Pres\\S52", "Name"), "S52");

    ASSERT_EQ(install.count(n), S_OK);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(install.defaultIndex(def), S_OK);
    EXPECT_EQ(def, 0);
    std::shared_ptr<Database> db;
    // An empty name opens the default database.
    ASSERT_EQ(install.open("", db), S_OK);
    EXPECT_EQ(db->name(), kFirstDatabaseName);

    // A second start changes nothing, the identity included.
    ASSERT_EQ(EngineInstall::ensureInstalled(), S_OK);
    EXPECT_EQ(hklm(kEngineEnumKey, "SystemID"), systemId);
    ASSERT_EQ(install.count(n), S_OK);
    EXPECT_EQ(n, 1);
}

TEST(EngineInstall, DatabaseList)
{
    korvan::test::TempProgramFolder home;
    ASSERT_EQ(EngineInstall::ensureInstalled(), S_OK);
    EngineInstall install;
    std::shared_ptr<Database> db;
    ASSERT_EQ(install.create("(S57-GB)", db), S_OK);
    // A second create of the same name is no error: S_FALSE tells that the database was already
    // there.
    EXPECT_EQ(install.create("(S57-GB)", db), S_FALSE);
    // Names become folder names, so an empty one, a parent step, either path separator and a
    // control character are refused.
    for (const char* bad : {"", "..", "a/b", "a\\b", "tab\there"}) EXPECT_EQ(install.create(bad, db), E_INVALIDARG) << bad;
    EXPECT_EQ(install.open("../etc", db), E_INVALIDARG);
    EXPECT_EQ(install.open("Nothing", db), E_INVALIDARG);

    int32_t n = 0, def = -1, number = 0;
    ASSERT_EQ(install.count(n), S_OK);
    ASSERT_EQ(n, 2);
    std::string name;
    ASSERT_EQ(install.nameAt(0, name), S_OK);
    // The new database is listed at 0, which moves the default from index 0 to 1. An index
    // therefore holds only until the list changes.
    EXPECT_EQ(name, "(S57-GB)");
    EXPECT_EQ(install.nameAt(2, name), E_INVALIDARG);
    ASSERT_EQ(install.defaultIndex(def), S_OK);
    EXPECT_EQ(def, 1);
    // Index -1 stands for the default database, whose number here is 1.
    EXPECT_EQ(install.numberAt(-1, number), S_OK);
    EXPECT_EQ(number, 1);
    std::filesystem::path folder;
    ASSERT_EQ(install.folderAt(0, folder), S_OK);
    EXPECT_TRUE(std::filesystem::exists(folder / Database::kFileName));

    // Removing the default makes the first remaining database the default.
    ASSERT_EQ(install.removeAt(def), S_OK);
    ASSERT_EQ(install.count(n), S_OK);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(install.defaultIndex(def), S_OK);
    ASSERT_EQ(install.open("", db), S_OK);
    EXPECT_EQ(db->name(), "(S57-GB)");
    ASSERT_EQ(install.removeAt(0), S_OK);
    EXPECT_EQ(install.defaultIndex(def), S_FALSE);
}

// A first import killed before its store's tables were committed leaves the file without them
// (empty, or with the log's settings alone); a file that is no database at all is absent too.
TEST(EngineInstall, AStoreWhoseMakingWasCutShortIsAbsentUntilTheNextImportMakesIt)
{
    korvan::test::TempProgramFolder home;
    ASSERT_EQ(EngineInstall::ensureInstalled(), S_OK);
    EngineInstall install;
    const std::filesystem::path folder = EngineInstall::databasesFolder() / "(S57-US)";
    const std::function<void()> leftFiles[] = {
        [&] { home.write(std::filesystem::relative(folder / Database::kFileName, home.path()), ""); },
        [&] {
            korvan::sql::Connection db(folder / Database::kFileName, {.create = true});
            // The page size comes first because SQLite no longer changes it once the file is in
            // WAL mode.
            db.Exec("PRAGMA page_size = 16384; PRAGMA journal_mode = WAL");
        },
        [&] { home.write(std::filesystem::relative(folder / Database::kFileName, home.path()), "not a database, no"); },
    };
    for (size_t i = 0; i < std::size(leftFiles); ++i) {
        SCOPED_TRACE(i);
        // Each round starts from a fresh folder, so no file of the round before is left beside the
        // new one. SQLite creates a missing file but not a missing folder.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        leftFiles[i]();
        int32_t n = 0;
        ASSERT_EQ(install.count(n), S_OK);
        EXPECT_EQ(n, 1) << "the list shows the default database alone";
        std::shared_ptr<Database> db;
        EXPECT_EQ(install.open("(S57-US)", db), E_INVALIDARG) << "as an absent database";
        EXPECT_EQ(db, nullptr);
        if (i == 2) continue;  // a file that is no database is not written over
        EXPECT_EQ(install.create("(S57-US)", db), S_OK) << "made anew";
        // The pointer is emptied so that the open below has to fill it itself.
        db.reset();
        ASSERT_EQ(install.count(n), S_OK);
        EXPECT_EQ(n, 2);
        ASSERT_EQ(install.open("(S57-US)", db), S_OK);
        EXPECT_EQ(db->name(), "(S57-US)");
    }
}

}  // namespace
}  // namespace ce
