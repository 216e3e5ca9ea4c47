/*
 * Checks the block file from the CRC step up to recovery after an error while settings are
 * applied. PatternBlock supplies a block with recognisable bytes, EncodeSettingsBlockFile turns it
 * into file contents, and the tests damage, lengthen or omit that file before loading it.
 * ExpectDefaults then confirms that nothing of a refused block is left. Tests that touch the disk
 * create their own temporary program folder, so they share no files; the one global they change is
 * SettingsStatus.
 */
#include "core/settings/SettingsBlockFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/Crc32.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsRecovery.h"
#include "core/settings/test/TestSettings.h"
#include "tests/TestSupport.h"

namespace korvan::core {
namespace {

namespace fs = std::filesystem;
using korvan::test::readFile;
using korvan::test::TempProgramFolder;

uint32_t Crc(std::string_view text, uint32_t start)
{
    return Crc32Run(std::as_bytes(std::span(text.data(), text.size())), start);
}

TEST(Crc32Step, MatchesTheReflectedIeeeTableWithoutInversion)
{
    // Pins the raw result for the block's own start value, without the final inversion that the
    // standard form below adds.
    EXPECT_EQ(Crc("abc", kSettingsBlockCrcStart), 0x199B6193u);
    // With the usual start and final inversion the step gives the standard CRC-32.
    EXPECT_EQ(Crc("123456789", 0xFFFFFFFFu) ^ 0xFFFFFFFFu, 0xCBF43926u);
    // With one argument 1 and the other 0, the table index is 1 and the shifted remainder is 0, so
    // the entry comes back unmixed.
    EXPECT_EQ(Crc32Step(1, 0), 0x77073096u);  // table entry 1
}

// A block with something in every part of it.
SettingsBlock_typ PatternBlock()
{
    SettingsBlock_typ b;
    auto* bytes = reinterpret_cast<unsigned char*>(&b);
    // Bytes run 3, 10, 17 and so on, repeating after 256. Writing through the raw bytes also fills
    // any padding, which the byte comparisons need.
    for (std::size_t i = 0; i < sizeof b; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    // Loading sets this field to 7, so any other value here would make the reloaded block differ
    // from the saved one.
    b.legacy_value = 7;
    b.mmsi = 211234567;
    return b;
}

// Assembles the value byte by byte, so it reads any offset regardless of alignment, such as 14234,
// and does not depend on the machine's byte order.
uint32_t Le32(const std::string& bytes, std::size_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return v;
}

TEST(SettingsBlockFile, FieldsLandAtTheirFileOffsets)
{
    SettingsBlock_typ b{};
    b.mmsi = 0x0A0B0C0D;
    std::strcpy(b.tcp_adr[5], "10.1.2.3");  // the first other station's export address
    std::strcpy(b.tcp_adr[4], "10.9.9.9");  // the second other station's
    SetAnchorPosition(b, {0x11223344, 0x01020304});
    b.save_marker = kSaveMarker;
    b.OwnTrackRingExtra[719].windDirectionX10 = 0x5566;
    const std::string file = EncodeSettingsBlockFile(b);
    ASSERT_EQ(file.size(), 20032u);
    EXPECT_EQ(Le32(file, 12540), 0x0A0B0C0Du);
    // Nine characters: the eight of the address and its terminator. The explicit length keeps the
    // embedded zero. Entry 4 starts 16 bytes earlier, at 12422.
    EXPECT_EQ(file.substr(12438, 9), std::string("10.1.2.3\0", 9));
    EXPECT_EQ(file.substr(12422, 9), std::string("10.9.9.9\0", 9));
    EXPECT_EQ(Le32(file, 14234), 0x11223344u);
    EXPECT_EQ(Le32(file, 14238), 0x01020304u);
    EXPECT_EQ(Le32(file, 20024), 1234u);
    // 0x5566 is stored low byte first, so 0x66 is at 20022 and 0x55 at 20023, directly before the
    // save marker at 20024.
    EXPECT_EQ(static_cast<unsigned char>(file[20022]), 0x66);
    // Recomputed from the file's own bytes with a literal start value, so a change to the constant
    // or to the covered range shows up here.
    EXPECT_EQ(Le32(file, 20028), Crc(std::string_view(file).substr(0, 20028), 3145));
}

TEST(SettingsBlockFile, ASavedBlockReloadsByteForByte)
{
    TempProgramFolder home;
    const SettingsBlock_typ saved = PatternBlock();
    ASSERT_TRUE(SaveSettingsBlock(home.path(), saved));
    EXPECT_EQ(readFile(home / "dta4.res"), EncodeSettingsBlockFile(saved));

    SettingsBlock_typ loaded{};
    EXPECT_EQ(LoadSettingsBlock(home.path(), loaded), BlockLoadResult::Loaded);
    // Compares the raw memory, so bytes outside the named fields must survive the round trip too.
    EXPECT_EQ(std::memcmp(&loaded, &saved, sizeof saved), 0);
    EXPECT_FALSE(fs::exists(home / "dta4.res.bad"));
}

void ExpectDefaults(const SettingsBlock_typ& b)
{
    // EXPECT_EQ takes its arguments by reference; the unary plus hands it a promoted copy instead
    // of the field inside the block.
    EXPECT_EQ(+b.mmsi, kUnconfiguredMmsi);
    EXPECT_EQ(+b.boat_length, 100);
    EXPECT_EQ(+b.boat_width, 25);
    EXPECT_EQ(+b.boat_transducer, 0);
    EXPECT_EQ(+b.nt_all, 1);
    EXPECT_EQ(+b.nt_sel_type, 31);
    EXPECT_EQ(+b.legacy_value, 7);
    EXPECT_EQ(+b.port_alarm, kNoAlarmPort);  // not COM1
    // In PatternBlock this byte, at offset 12438, is 29, so a zero shows that the defaults
    // replaced it.
    EXPECT_EQ(+b.tcp_adr[5][0], '\0');  // nothing of the damaged block survives
    EXPECT_EQ(+b.track_ring_index, 0);
}

TEST(SettingsBlockFile, ADamagedFileIsNeverUsedAndKeptAside)
{
    struct Case {
        const char* what;
        std::size_t flipAt;   // byte to change; npos: cut the file short
    };
    // The first three offsets fall inside the block. 20030 is the third byte of the stored check
    // value, so there the block itself is intact and must still be refused.
    const Case cases[] = {
        {"first byte of the track ring", 0},
        {"a text field", 12440},
        {"the save marker", 20024},
        {"the stored check value", 20030},
        {"a short file", std::string::npos},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder home;
        std::string bytes = EncodeSettingsBlockFile(PatternBlock());
        // 20031 bytes hold the complete block but only three of the four check bytes. The other
        // cases flip a single bit, which a CRC-32 always detects.
        if (c.flipAt == std::string::npos)
            bytes.resize(20031);
        else
            bytes[c.flipAt] = static_cast<char>(bytes[c.flipAt] ^ 0x10);
        home.write("dta4.res", bytes);
        home.write("Brisline.ini", "[ShipData]\nmmsi=1\n");

        // Starts from the pattern rather than zeros, so a field that the load failed to reset
        // would be noticed.
        SettingsBlock_typ loaded = PatternBlock();
        EXPECT_EQ(LoadSettingsBlock(home.path(), loaded), BlockLoadResult::Rejected);
        ExpectDefaults(loaded);
        EXPECT_FALSE(fs::exists(home / "dta4.res"));
        EXPECT_EQ(readFile(home / "dta4.res.bad"), bytes);
    }
}

TEST(SettingsBlockFile, ALongerFileIsUsedAndKeptWholeAside)
{
    TempProgramFolder home;
    // Adds 24 bytes after the check value, making 20056 in all; the check still matches because it
    // covers the block alone.
    const std::string bytes = EncodeSettingsBlockFile(PatternBlock()) + "bytes of a longer layout";
    home.write("dta4.res", bytes);
    SettingsBlock_typ loaded{};
    EXPECT_EQ(LoadSettingsBlock(home.path(), loaded), BlockLoadResult::Loaded);
    EXPECT_EQ(EncodeSettingsBlockFile(loaded), EncodeSettingsBlockFile(PatternBlock()));
    EXPECT_EQ(readFile(home / "dta4.res.bad"), bytes);
    // The next save writes the block alone; the extra bytes stay in the copy.
    ASSERT_TRUE(SaveSettingsBlock(home.path(), loaded));
    EXPECT_EQ(readFile(home / "dta4.res"), EncodeSettingsBlockFile(PatternBlock()));
    EXPECT_EQ(readFile(home / "dta4.res.bad"), bytes);
}

TEST(SettingsBlockFile, WithoutIniADamagedBlockIsStillRejected)
{
    TempProgramFolder home;
    std::string bytes = EncodeSettingsBlockFile(PatternBlock());
    // Adding 1 changes the byte whatever it held; here 191 becomes 192.
    bytes[100] = static_cast<char>(bytes[100] + 1);
    home.write("dta4.res", bytes);
    SettingsBlock_typ loaded{};
    EXPECT_EQ(LoadSettingsBlock(home.path(), loaded), BlockLoadResult::Rejected);
    ExpectDefaults(loaded);
}

TEST(SettingsBlockFile, AMissingFileGivesDefaults)
{
    TempProgramFolder home;
    SettingsBlock_typ loaded = PatternBlock();
    EXPECT_EQ(LoadSettingsBlock(home.path(), loaded), BlockLoadResult::Missing);
    ExpectDefaults(loaded);
    EXPECT_FALSE(fs::exists(home / "dta4.res.bad"));
}

TEST(SettingsBlockFile, SetAsideReplacesAnOlderBadFile)
{
    TempProgramFolder home;
    EXPECT_FALSE(SetAsideSettingsBlock(home.path(), "test"));
    home.write("dta4.res.bad", "old");
    // The copy's name follows the name found, and on a file system that ignores case DTA4.RES.bad
    // is the older dta4.res.bad, so "old" is replaced.
    home.write("DTA4.RES", "suspect");  // found without regard to case
    EXPECT_TRUE(SetAsideSettingsBlock(home.path(), "crash while applying settings"));
    EXPECT_FALSE(fs::exists(home / "DTA4.RES"));
    EXPECT_EQ(readFile(home / "DTA4.RES.bad"), "suspect");
}

TEST(SettingsBlockFile, AnErrorWhileApplyingSettingsSetsTheBlockAside)
{
    TempProgramFolder home;
    home.write("dta4.res", "suspect");
    test::TestSettings hooks;
    std::vector<OperatorMessage> shown;
    // Collects the messages, so the test can count them and compare their text.
    hooks.messageBox = [&](const OperatorMessage& m) { shown.push_back(m); };

    SettingsStatus = -1;  // not applying: the caller reports the error itself
    EXPECT_FALSE(HandleErrorWhileApplyingSettings(home.path(), hooks));
    EXPECT_TRUE(fs::exists(home / "dta4.res"));

    SettingsStatus = 99;
    EXPECT_TRUE(HandleErrorWhileApplyingSettings(home.path(), hooks));
    // Restored before the assertion below, which would leave the test on failure and let 99 leak
    // into later tests.
    SettingsStatus = -1;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Loading defaut. RESTART KORVAN !");
    EXPECT_EQ(shown[0].caption, "Corrupted setup parameters");
    EXPECT_EQ(shown[0].icon, MessageIcon::Error);
    EXPECT_FALSE(fs::exists(home / "dta4.res"));
    EXPECT_EQ(readFile(home / "dta4.res.bad"), "suspect");
}

TEST(SettingsBlockFile, AFailedSaveLeavesTheOldFile)
{
    TempProgramFolder home;
    ASSERT_TRUE(SaveSettingsBlock(home.path(), PatternBlock()));
    const std::string before = readFile(home / "dta4.res");
    // A folder that does not exist makes the write fail, and the result then converts to false.
    EXPECT_FALSE(SaveSettingsBlock(home / "no-such-folder", SettingsBlock_typ{}));
    EXPECT_EQ(readFile(home / "dta4.res"), before);
}

}  // namespace
}  // namespace korvan::core
