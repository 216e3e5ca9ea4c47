/*
 * Runs the registry class against the project's registry call set: values are seeded with the raw
 * calls and read back through the class. The tests cover reading with its fallbacks, pure path
 * editing, and the replacement of the path with its failure cases.
 */
#include "core/table/cRegistry.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace korvan::core {
namespace {

namespace win = korvan::win;

// Writes a value below HKEY_LOCAL_MACHINE through the registry call set.
void Seed(const char* key, const char* name, const win::RegValue& value) {
    // A failed ASSERT in this helper leaves only the helper; the calling test goes on.
    win::HKEY k = 0;
    ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, key, win::KEY_WRITE, &k), win::ERROR_SUCCESS);
    ASSERT_EQ(win::RegSetValueEx(k, name, value), win::ERROR_SUCCESS);
    win::RegCloseKey(k);
}

TEST(cRegistry, ReadStringGivesTextsOnlyAndOtherwiseTheDefault) {
    test::TempProgramFolder folder;
    // One value of each kind under the same key, so that the type alone decides which of them can
    // be read.
    Seed("SOFTWARE\\C-Map\\CM93v3\\Enum", "KeyPath", win::RegValue::String("C:\\Program Files\\CM93v3\\"));
    Seed("SOFTWARE\\C-Map\\CM93v3\\Enum", "SystemID", win::RegValue::Dword(7));
    Seed("SOFTWARE\\C-Map\\CM93v3\\Enum", "Expand", win::RegValue::ExpandString("%TEMP%"));
    Seed("SOFTWARE\\C-Map\\CM93v3\\Enum", "", win::RegValue::String("unnamed"));

    cRegistry registry(win::HKEY_LOCAL_MACHINE);
    EXPECT_EQ(registry.Path().Str(), "SOFTWARE\\C-Map");
    struct Case {
        const char* subPath;
        const char* name;
        const char* defaultText;
        const char* expected;
    };
    // The second case adds outer backslashes and changes the case of the value name; both must
    // still reach KeyPath. A null default comes back as empty text, and a null name reads the
    // unnamed value.
    const Case cases[] = {
        {"CM93v3\\Enum", "KeyPath", "none", "C:\\Program Files\\CM93v3\\"},
        {"\\CM93v3\\Enum\\", "keypath", "none", "C:\\Program Files\\CM93v3\\"},
        {"CM93v3\\Enum", "SystemID", "none", "none"},  // REG_DWORD
        {"CM93v3\\Enum", "Expand", "none", "none"},    // REG_EXPAND_SZ
        {"CM93v3\\Enum", "Missing", nullptr, ""},
        {"CM93v3\\Nowhere", "KeyPath", "none", "none"},
        {"CM93v3\\Enum", nullptr, "none", "unnamed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(registry.ReadString(c.subPath, c.name, c.defaultText).Str(), c.expected) << c.subPath << " " << (c.name ? c.name : "@");

    // Reading never creates the key.
    win::HKEY k = 0;
    EXPECT_EQ(win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE, "SOFTWARE\\C-Map\\CM93v3\\Nowhere", win::KEY_READ, &k),
              win::ERROR_FILE_NOT_FOUND);
}

TEST(cRegistry, PathOperations) {
    test::TempProgramFolder folder;
    cRegistry registry(win::HKEY_LOCAL_MACHINE);
    // Outer backslashes go, however many there are, while the inner one stays.
    EXPECT_EQ(registry.FullPath("\\\\CM93v3\\Enum\\\\").Str(), "SOFTWARE\\C-Map\\CM93v3\\Enum");
    EXPECT_EQ(registry.FullPath(nullptr).Str(), "SOFTWARE\\C-Map");

    struct Case {
        int count;
        bool result;
        const char* path;
    };
    // The default path has two components: removing 2 succeeds with an empty path, while 3 fails
    // but empties it too. Removing 0 succeeds and changes nothing.
    const Case cases[] = {{1, true, "SOFTWARE"}, {2, true, ""}, {3, false, ""}, {-1, true, ""}, {0, true, "SOFTWARE\\C-Map"}};
    for (const Case& c : cases) {
        // A new object for each case, because RemoveLevels changes the path.
        cRegistry r(win::HKEY_LOCAL_MACHINE);
        EXPECT_EQ(r.RemoveLevels(c.count), c.result) << c.count;
        EXPECT_EQ(r.Path().Str(), c.path) << c.count;
    }
    cRegistry empty(win::HKEY_LOCAL_MACHINE);
    empty.RemoveLevels(-1);
    // With no own path there must be no leading backslash.
    EXPECT_EQ(empty.FullPath("x").Str(), "x");
    EXPECT_FALSE(empty.RemoveLevels(1));
}

TEST(cRegistry, SetPathCreatesTheKeyOrKeepsTheOldPath) {
    test::TempProgramFolder folder;
    cRegistry registry(win::HKEY_CURRENT_USER, "SOFTWARE\\Sorna\\KORVAN\\Manual Updates");
    EXPECT_EQ(registry.Path().Str(), "SOFTWARE\\Sorna\\KORVAN\\Manual Updates");
    win::HKEY k = 0;
    // Read access does not create keys, so success proves that the constructor created this one.
    ASSERT_EQ(registry.OpenKey("", &k, win::KEY_READ), win::ERROR_SUCCESS);
    win::RegCloseKey(k);
    EXPECT_TRUE(registry.SetPath("\\SOFTWARE\\Other\\"));  // replaces, not appends
    EXPECT_EQ(registry.Path().Str(), "SOFTWARE\\Other");
    // Empty and null paths are refused before the path is touched.
    EXPECT_FALSE(registry.SetPath(""));
    EXPECT_FALSE(registry.CreateKey(nullptr));
    EXPECT_EQ(registry.Path().Str(), "SOFTWARE\\Other");

    // Constructing with an unknown root succeeds because the default path opens nothing; the error
    // shows only when a key is needed, as false or as the default text.
    cRegistry unknownRoot(0x1234u);
    EXPECT_FALSE(unknownRoot.SetPath("SOFTWARE\\X"));
    EXPECT_EQ(unknownRoot.Path().Str(), "SOFTWARE\\C-Map");
    EXPECT_EQ(unknownRoot.ReadString("X", "Y", "d").Str(), "d");
}

}  // namespace
}  // namespace korvan::core
