/*
 * Checks the registry store through its public calls, mostly as round trips: values are written
 * under an open key, the key is closed, and the result is read back through the calls or straight
 * from the file's text. Each test begins with its own TempProgramFolder, below which the registry
 * files appear. Where a reload matters, TouchFromOutside makes the store parse what it saved.
 * Other tests plant a registry file or a Platform.ini before the first registry call, so that
 * reading is tried on text the store did not write.
 */
#include "platform/win/RegistryStore.h"

#include "platform/win/AtomicWrite.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace korvan::win;
using korvan::test::readFile;
using korvan::test::TempProgramFolder;

namespace {

// Opens (creating) a key and closes it when the test is done with it.
struct Key {
    HKEY h = 0;
    // The access argument limits the handle, not the creation: a missing path is created even with
    // KEY_READ, so a mistyped path gives an empty key and no error. EXPECT_EQ is used because the
    // ASSERT forms contain a return statement that a constructor does not allow.
    Key(HKEY root, std::string_view path, std::uint32_t access = KEY_ALL_ACCESS) {
        EXPECT_EQ(RegCreateKeyEx(root, path, access, &h), ERROR_SUCCESS) << path;
    }
    ~Key() { RegCloseKey(h); }
};

// Any error ends the list, not just ERROR_NO_MORE_ITEMS, so a failing handle shows up as a list
// that is too short.
std::vector<std::string> ValueNames(HKEY key) {
    std::vector<std::string> names;
    std::string name;
    for (std::uint32_t i = 0; RegEnumValue(key, i, &name) == ERROR_SUCCESS; ++i) names.push_back(name);
    return names;
}

// Makes the store read the file again, as after a change by another program.
void TouchFromOutside(const fs::path& file) { ASSERT_TRUE(AtomicWriteFile(file, readFile(file))); }

}  // namespace

TEST(RegistryStore, KeysAndValueNamesIgnoreCaseAndKeepTheirSpelling) {
    TempProgramFolder home;
    {
        Key key(HKEY_LOCAL_MACHINE, "\\SOFTWARE\\C-Map\\CM93v3\\Enum\\");
        ASSERT_EQ(RegSetValueEx(key.h, "KeyPath", RegValue::String("C:\\CMap\\")), ERROR_SUCCESS);
    }
    HKEY h = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "software\\c-map\\cm93V3\\ENUM", KEY_READ, &h), ERROR_SUCCESS);
    RegValue value;
    EXPECT_EQ(RegQueryValueEx(h, "KEYPATH", &value), ERROR_SUCCESS);
    EXPECT_EQ(value, RegValue::String("C:\\CMap\\"));
    RegCloseKey(h);

    // One level up, the listing shows which spelling was kept: "C-Map" from the creating call, not
    // "c-map" from the later open.
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software", KEY_READ, &h), ERROR_SUCCESS);
    std::string name;
    EXPECT_EQ(RegEnumKeyEx(h, 0, &name), ERROR_SUCCESS);
    EXPECT_EQ(name, "C-Map");
    RegCloseKey(h);
    EXPECT_TRUE(fs::exists(home / "registry-hklm.reg"));
    EXPECT_FALSE(fs::exists(home / "registry-hkcu.reg"));
}

TEST(RegistryStore, ValuesKeepTheOrderOfWritingAcrossSaveAndReload) {
    TempProgramFolder home;
    const char* path = "SOFTWARE\\Sorna\\KORVAN\\Manual Updates\\Respondent List";
    {
        Key key(HKEY_CURRENT_USER, path);
        RegSetValueEx(key.h, "", RegValue::String("Smith"));
        for (const char* n : {"Smith", "Jones", "Brown", "Adams"}) RegSetValueEx(key.h, n, RegValue::String(""));
        RegSetValueEx(key.h, "jones", RegValue::String("x"));  // rewritten in its place
        RegDeleteValue(key.h, "Brown");
        RegSetValueEx(key.h, "Brown", RegValue::String(""));   // back at the end
    }
    const fs::path file = home / "registry-hkcu.reg";
    TouchFromOutside(file);
    Key key(HKEY_CURRENT_USER, path, KEY_READ);
    // The first five writes give "", Smith, Jones, Brown, Adams. Writing "jones" hits the third
    // place, deleting Brown leaves four names, and writing Brown again puts it after Adams.
    EXPECT_EQ(ValueNames(key.h), (std::vector<std::string>{"", "Smith", "Jones", "Adams", "Brown"}));
    EXPECT_NE(readFile(file).find("[HKEY_CURRENT_USER\\SOFTWARE\\Sorna\\KORVAN\\Manual Updates\\Respondent List]\n"
                                  "@=\"Smith\"\n\"Smith\"=\"\"\n\"Jones\"=\"x\"\n"),
              std::string::npos)
        << readFile(file);
}

TEST(RegistryStore, EveryTypeSurvivesSaveAndReload) {
    TempProgramFolder home;
    std::vector<std::uint8_t> longBinary;
    for (int i = 0; i < 100; ++i) longBinary.push_back(static_cast<std::uint8_t>(i * 7));
    // The entries strain different parts of the text format. Quotes and backslashes need escaping
    // in names and in texts; the degree and euro signs take several bytes in UTF-8 but one each in
    // Windows-1252 (B0 and 80); 0xFFFFFFFE does not fit a signed 32-bit number; type 11 has no
    // constant in the header, so its number must come back along with the bytes.
    const std::vector<std::pair<std::string, RegValue>> values = {
        {"", RegValue::String("unnamed")},
        {"Quote \"and\" back\\slash", RegValue::String("C:\\Program Files\\\"x\"")},
        {"Degrees", RegValue::String("12\u00B0 \u20AC")},
        {"Lines", RegValue::String("one\r\ntwo")},
        {"Empty", RegValue::String("")},
        {"Count", RegValue::Dword(0xFFFFFFFEu)},
        {"Temp", RegValue::ExpandString("%TEMP%\\korvan")},
        {"IPAddress", RegValue::MultiString({"10.0.0.1", "192.168.1.20"})},
        {"NoAddresses", RegValue::MultiString({})},
        {"Blob", RegValue::Binary(longBinary)},
        {"Big", RegValue::Binary({1, 0, 0, 0, 0, 0, 0, 0}, 11)},
    };
    {
        Key key(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test");
        for (const auto& [name, value] : values) ASSERT_EQ(RegSetValueEx(key.h, name, value), ERROR_SUCCESS);
    }
    TouchFromOutside(home / "registry-hklm.reg");
    Key key(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test", KEY_READ);
    // Reading by index checks the order of the values as well as their contents.
    for (std::uint32_t i = 0; i < values.size(); ++i) {
        std::string name;
        RegValue value;
        ASSERT_EQ(RegEnumValue(key.h, i, &name, &value), ERROR_SUCCESS);
        EXPECT_EQ(name, values[i].first);
        EXPECT_EQ(value, values[i].second) << values[i].first;
    }
    EXPECT_EQ(RegEnumValue(key.h, static_cast<std::uint32_t>(values.size()), nullptr), ERROR_NO_MORE_ITEMS);
}

TEST(RegistryStore, ADwordIsReportedWithItsTypeSoTextReadersFallBack) {
    TempProgramFolder home;
    // Covers forms a reader must accept: CRLF line ends, hexadecimal dword digits (00000010 is
    // 16), an expandable text given as bytes (25,50,25,00 is "%P%" once the closing zero is
    // dropped), and a byte list continued on an indented line after a backslash.
    home.write("registry-hklm.reg",
               "REGEDIT4\r\n\r\n"
               "[HKEY_LOCAL_MACHINE\\SOFTWARE\\C-Map]\r\n"
               "\"TempFilesPath\"=dword:00000010\r\n"
               "\"Verifier\"=hex(2):25,50,25,00\r\n"
               "\"Wrapped\"=hex:01,02,\\\r\n"
               "  03\r\n");
    Key key(HKEY_LOCAL_MACHINE, "SOFTWARE\\C-Map", KEY_READ);
    RegValue value;
    ASSERT_EQ(RegQueryValueEx(key.h, "TempFilesPath", &value), ERROR_SUCCESS);
    EXPECT_EQ(value.type, REG_DWORD);
    EXPECT_EQ(value.number, 16u);
    ASSERT_EQ(RegQueryValueEx(key.h, "Verifier", &value), ERROR_SUCCESS);
    EXPECT_EQ(value, RegValue::ExpandString("%P%"));
    ASSERT_EQ(RegQueryValueEx(key.h, "Wrapped", &value), ERROR_SUCCESS);
    EXPECT_EQ(value, RegValue::Binary({1, 2, 3}));
}

TEST(RegistryStore, WindowsErrorCodes) {
    TempProgramFolder home;
    HKEY h = 0;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Missing", KEY_READ, &h), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyEx(0x12345, "", KEY_READ, &h), ERROR_INVALID_HANDLE);
    // HKEY_USERS has a constant but no file behind it, so it is refused just like a number that is
    // no handle.
    EXPECT_EQ(RegOpenKeyEx(HKEY_USERS, "x", KEY_READ, &h), ERROR_INVALID_HANDLE);

    { Key make(HKEY_LOCAL_MACHINE, "SOFTWARE\\A\\B"); }
    Key readOnly(HKEY_LOCAL_MACHINE, "SOFTWARE\\A", KEY_READ);
    EXPECT_EQ(RegSetValueEx(readOnly.h, "v", RegValue::Dword(1)), ERROR_ACCESS_DENIED);
    // The right is checked on the parent handle; asking for no more than KEY_READ on the new key
    // does not help.
    EXPECT_EQ(RegCreateKeyEx(readOnly.h, "C", KEY_READ, &h), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegQueryValueEx(readOnly.h, "v", nullptr), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValue(HKEY_LOCAL_MACHINE, "none"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\A"), ERROR_ACCESS_DENIED);  // has subkeys

    std::uint32_t disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "software\\a\\b", KEY_ALL_ACCESS, &h, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    // h is still open on this key. The handle outlives the key: writing through it reports the
    // deletion, yet it must still be closed, and only the second close finds it invalid.
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\A\\B"), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(h, "v", RegValue::Dword(1)), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(h), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(h), ERROR_INVALID_HANDLE);

    EXPECT_EQ(RegDeleteTree(HKEY_LOCAL_MACHINE, "SOFTWARE"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\A", KEY_READ, &h), ERROR_FILE_NOT_FOUND);
    // The same query gave ERROR_FILE_NOT_FOUND while the key existed, so a caller can tell a
    // missing value from a key deleted under its handle.
    EXPECT_EQ(RegQueryValueEx(readOnly.h, "v", nullptr), ERROR_KEY_DELETED);
}

TEST(RegistryStore, SubkeysAreListedInNameOrder) {
    TempProgramFolder home;
    for (const char* n : {"zeta", "Alpha", "_under", "beta"}) Key make(HKEY_LOCAL_MACHINE, std::string("T\\") + n);
    Key key(HKEY_LOCAL_MACHINE, "T", KEY_READ);
    std::vector<std::string> names;
    std::string name;
    for (std::uint32_t i = 0; RegEnumKeyEx(key.h, i, &name) == ERROR_SUCCESS; ++i) names.push_back(name);
    // "_under" comes last because names compare as if in upper case: "_" is 0x5F, after "Z"
    // (0x5A). Comparing in lower case would put it first, before "a" (0x61).
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "zeta", "_under"}));
    // values starts at 9 so that the zero expected below must come from the call.
    std::uint32_t subKeys = 0, values = 9;
    EXPECT_EQ(RegQueryInfoKey(key.h, &subKeys, &values), ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 4u);
    EXPECT_EQ(values, 0u);
}

TEST(RegistryStore, AFileThatDoesNotReadWholeIsNeverOverwritten) {
    TempProgramFolder home;
    const std::string damaged =
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\X]\n\"Good\"=\"yes\"\n\"Bad\"=dword:zz\n";
    const fs::path file = home.write("registry-hklm.reg", damaged);
    HKEY h = 0;
    // Full access is asked for so that the refused write below can only come from the state of the
    // file, not from the rights of the handle.
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\X", KEY_ALL_ACCESS, &h), ERROR_SUCCESS);
    RegValue value;
    EXPECT_EQ(RegQueryValueEx(h, "Good", &value), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(h, "New", RegValue::Dword(1)), ERROR_BADDB);
    EXPECT_EQ(readFile(file), damaged);
    // The refused value must not linger in memory either, or readers would see something the file
    // does not hold.
    EXPECT_EQ(RegQueryValueEx(h, "New", nullptr), ERROR_FILE_NOT_FOUND);
    RegCloseKey(h);
}

TEST(RegistryStore, PlatformIniNamesTheFiles) {
    TempProgramFolder home;
    home.write("Platform.ini", "[Registry]\nHKLM=etc/machine.reg\nHKCU=/nonexistent-dir/user.reg\n");
    fs::create_directory(home / "etc");
    EXPECT_EQ(RegistryFileOf(HKEY_LOCAL_MACHINE), (home / "etc/machine.reg").string());
    { Key key(HKEY_CLASSES_ROOT, ".rtz"); }
    EXPECT_NE(readFile(home / "etc/machine.reg").find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.rtz]"),
              std::string::npos);
    HKEY h = 0;
    // The folder named for HKCU does not exist, so the new key cannot be saved and the call must
    // report that instead of success.
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software", KEY_ALL_ACCESS, &h), ERROR_CANTWRITE);
}
