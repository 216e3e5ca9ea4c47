// CRCs of files, remaining-time texts, zero padding, cell and signature names, the signed-cell
// search, work folders and media copies.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "chartimport/DataServers.h"
#include "chartimport/ImportResults.h"
#include "chartimport/files/CellFileNames.h"
#include "chartimport/files/FileCrc32.h"
#include "chartimport/files/MediaFolders.h"
#include "chartimport/text/ImportTexts.h"
#include "core/settings/Crc32.h"
#include "platform/win/TextCodec.h"
#include "tests/TestSupport.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;

// Runs the small file, name and text helpers of the import on files written to a temporary program
// folder or on literal values, and compares the exact result or code. Tree turns a folder into a
// sorted list of relative names, folders marked by a trailing slash. The media copy tests compare
// that whole list, so a file copied by mistake fails them just as a missing one does.
std::vector<std::string> Tree(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(e.path(), folder).string() + (e.is_directory() ? "/" : ""));
    // Directory iteration has no defined order, so without sorting the comparison with a fixed
    // list would depend on the file system.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DataServers, TheTableItsLookupsAndItsEdges)
{
    EXPECT_EQ(GetDataServerCount(), 32);
    EXPECT_EQ(FindDataServerIndex("GB"), 1);
    EXPECT_EQ(FindDataServerIndex("6N"), 31);
    // The lookup is exact: lower case, an empty code, a trailing blank and a mere first letter all
    // miss.
    for (const char* code : {"gb", "", "GB ", "G"}) EXPECT_EQ(FindDataServerIndex(code), -1) << code;
    // With 32 rows the last index is 31, so 32 is the first one past the end. -1 is what a failed
    // lookup returns, and passing it straight on gives an empty text.
    for (int index : {32, -1}) {
        EXPECT_EQ(GetDataServerCodeByIndex(index), "");
        EXPECT_EQ(GetDataServerNameByIndex(index), "");
    }
    EXPECT_EQ(GetDataServerNameByIndex(0), "Primar");
    EXPECT_EQ(GetDataServerNameByIndex(24), "Portuguese Hydrographic Office ") << "the trailing blank is kept";
    EXPECT_EQ(FindDataServerIndex(GetDataServerCodeByIndex(24)), 24);
    // Row 10 holds the single bytes of Windows-1252 in the files of the media.
    EXPECT_EQ(win::Utf8ToCp1252(GetDataServerNameByIndex(10)), "Direcci\xf3" "n de Hidrograf\xed" "a y Navegaci\xf3" "n de la Marina");
    EXPECT_EQ(GetS63ResultText(2), "Unknown");
    EXPECT_EQ(GetS63ResultText(5), "Unknown");
    // Two different codes share one text, so a code cannot be told from its text.
    EXPECT_EQ(GetS63ResultText(kSignatureCrcIncorrect), GetS63ResultText(kCellCrcIncorrect));
}

TEST(FileCrc32, MatchesTheSharedStepAndItsCheckValue)
{
    korvan::test::TempProgramFolder home;
    uint32_t crc = 0;
    ASSERT_EQ(CalcFileCrc32(crc, home.write("check.txt", "123456789")), kSuccess);
    // CBF43926 is the published CRC-32 check value for these nine digits. The final inversion
    // belongs to FormatCrc32: the start value prints as zeros, and crc itself holds the running
    // value that has not been inverted.
    EXPECT_EQ(FormatCrc32(crc), "CBF43926");
    EXPECT_EQ(FormatCrc32(kCrc32Start), "00000000");
    EXPECT_EQ(FormatCrc32(~0x1A2Bu), "00001A2B") << "eight digits with leading zeros";

    // Several blocks of random bytes, against core's table step fed byte by byte.
    std::mt19937 random(47);
    // An odd length is no multiple of an even block size, so the last block read is a partial one.
    std::string bytes(3'000'017, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    // crc still holds the result of the first file here; the calculation has to begin afresh and
    // not continue from it.
    ASSERT_EQ(CalcFileCrc32(crc, home.write("big.bin", bytes)), kSuccess);
    EXPECT_EQ(crc, core::Crc32Run(std::as_bytes(std::span(bytes)), kCrc32Start));
    // Unlike the file function, UpdateCrc32 goes on from the value it is given, which lets a
    // caller feed data piece by piece.
    uint32_t running = 0x12345678;
    ASSERT_EQ(UpdateCrc32(running, bytes.data(), 1000), kSuccess);
    EXPECT_EQ(running, core::Crc32Run(std::as_bytes(std::span(bytes.data(), 1000)), 0x12345678u)) << "no inversion";
    EXPECT_EQ(UpdateCrc32(running, nullptr, 4), kInvalidArgument);

    // An empty file and a missing one are told apart by their codes; neither counts as a success
    // with a CRC of no data.
    EXPECT_EQ(CalcFileCrc32(crc, home.write("empty.bin", "")), kUnspecifiedError) << "not the CRC of nothing";
    EXPECT_EQ(CalcFileCrc32(crc, home / "missing.bin"), kInvalidArgument);
    EXPECT_EQ(CalcFileCrc32(crc, ""), kInvalidArgument);
}

TEST(ImportTexts, RemainingTimeAndZeroPadding)
{
    // The argument is in days: 1.5 is one day and 12 hours, 30.0 / 86400 is 30 seconds, and 125 /
    // 1440.0 is 125 minutes, shown as 2 hours and 5 minutes. A negative time gives "Unknown".
    EXPECT_EQ(FormatTimeRemaining(1.5), "Estimated time remaining: 1 days, 12 hours");
    EXPECT_EQ(FormatTimeRemaining(30.0 / 86400), "Estimated time remaining: Less than 1 minute");
    EXPECT_EQ(FormatTimeRemaining((2 * 60 + 5) / 1440.0), "Estimated time remaining: 2 hours, 5 minutes");
    EXPECT_EQ(FormatTimeRemaining(-0.1), "Unknown");
    EXPECT_EQ(PadWithZeros("1A2B", 8), "00001A2B");
    // A text longer than the width is kept whole, not cut, and an empty text stays empty instead
    // of becoming eight zeros.
    EXPECT_EQ(PadWithZeros("123456789", 8), "123456789");
    EXPECT_EQ(PadWithZeros("", 8), "");
}

TEST(CellFileNames, SignatureAndAioNames)
{
    // File names have 12 characters, 8 before the dot and 3 digits after it. The two properties
    // are independent: GBQ00001.012 has both, GB800001.000 is AIO without being a signature, and
    // GB100001.000 has neither.
    const struct {
        const char* name;
        bool signature, aio;
    } names[] = {
        {"GBI00001.000", true, false}, {"GBQ00001.012", true, true},  {"GB800001.000", false, true},
        {"GB100001.000", false, false}, {"GBI0001.000", false, false},  // 11 characters
        {"GBI00001.00A", false, false}, {"GBI00001_000", false, false}, {"gbi00001.000", true, false},
    };
    for (const auto& n : names) {
        EXPECT_EQ(IsSignatureFileName(n.name), n.signature) << n.name;
        EXPECT_EQ(IsAioFileName(n.name), n.aio) << n.name;
    }
    EXPECT_EQ(CellToSignatureName("GB100001"), "GBI00001");
    EXPECT_EQ(CellToSignatureName("GB900001"), "GBQ00001");
    EXPECT_EQ(CellToSignatureName("GB700001"), "GB700001") << "7 has no counterpart";
    EXPECT_EQ(SignatureToCellName("GBP00001"), "GB800001");
    // Names of any length but 8 give an empty text: here one has 7 characters and the other 9. A
    // name of the right length without a counterpart comes back unchanged instead.
    EXPECT_EQ(CellToSignatureName("GB10001"), "");
    EXPECT_EQ(SignatureToCellName("GBI000012"), "");
}

TEST(CellFileNames, TheSignedCellSearchKeepsItsBudgetAndIgnoresLinks)
{
    korvan::test::TempProgramFolder home;
    home.write("set/ENC_ROOT/GB/GB100001/1/0/GB100001.000", "cell");
    // The budget is set anew before each search, so no search depends on what an earlier one left
    // of it.
    int budget = 5000;
    EXPECT_FALSE(HasSignedCell(home / "set", budget));
    // Same folder as the cell and the matching name: adding this one file turns the answer from
    // false to true.
    home.write("set/ENC_ROOT/GB/GB100001/1/0/GBI00001.000", "signature");
    budget = 5000;
    EXPECT_TRUE(HasSignedCell(home / "set", budget));
    budget = 0;
    EXPECT_FALSE(HasSignedCell(home / "set", budget)) << "no file may be looked at";

    // The signature name of a 7 cell is the cell name itself, so this single file serves as both
    // halves of the pair.
    home.write("seven/GB700001.000", "its own pair");
    budget = 10;
    EXPECT_TRUE(HasSignedCell(home / "seven", budget));

    // A link to a signed set elsewhere is not followed (and a link loop does not hang).
    fs::create_directories(home / "linked");
    // The folder holds nothing but links, and this one leads to a set just found to be signed; a
    // search that followed it would answer true.
    fs::create_directory_symlink(home / "set", home / "linked" / "to-set");
    fs::create_directory_symlink(home / "linked", home / "linked" / "loop");
    budget = 5000;
    EXPECT_FALSE(HasSignedCell(home / "linked", budget));
}

TEST(MediaFolders, EmptyingNeverReachesThroughALink)
{
    korvan::test::TempProgramFolder home;
    home.write("outside/keep.txt", "keep");
    home.write("work/a/b/file.txt", "x");
    // A file without write permission must not stop the emptying.
    const fs::path readOnly = home.write("work/ro.txt", "read-only");
    fs::permissions(readOnly, fs::perms::owner_read);
    // The link itself has to go, as the folder must end up empty, while the file behind it has to
    // stay.
    fs::create_directory_symlink(home / "outside", home / "work" / "a" / "link");
    ASSERT_EQ(PrepareEmptyFolder(home / "work", true), kSuccess);
    EXPECT_TRUE(fs::is_directory(home / "work"));
    EXPECT_TRUE(fs::is_empty(home / "work"));
    EXPECT_EQ(korvan::test::readFile(home / "outside" / "keep.txt"), "keep");

    ASSERT_EQ(PrepareEmptyFolder(home / "new" / "deeper", false), kSuccess);
    EXPECT_TRUE(fs::is_directory(home / "new" / "deeper"));
    fs::create_directory_symlink(home / "outside", home / "link-folder");
    // When the folder to be emptied is itself a link, the call is refused and the target keeps its
    // content.
    EXPECT_EQ(PrepareEmptyFolder(home / "link-folder", false), kCriticalError);
    EXPECT_TRUE(fs::exists(home / "outside" / "keep.txt"));
    EXPECT_EQ(PrepareEmptyFolder("", false), kCriticalError);
}

TEST(MediaFolders, AMediumIsCopiedWithoutItsSkippedFoldersAndLinks)
{
    korvan::test::TempProgramFolder home;
    // Each file holds its own path as content, so a copy shows which file it came from.
    for (const char* file : {"m/ENC_ROOT/CATALOG.031", "m/SERIAL.ENC", "m/INFO/STATUS.LST", "m/INFO/ADP/adp.dat",
                             "m/INFO/SENC/senc.dat", "m/INFO/NAVTOR/Setup/setup.exe", "m/INFO/NAVTOR/OpArea.GML",
                             "m/INFO/NAVTOR/InternalDB/NavSync.db3", "m/INFO/NAVTOR/InternalDB/ENCSync.db3",
                             "m/INFO/NAVTOR/InternalDB/other.db3", "m/$RECYCLE.BIN/old",
                             "m/System Volume Information/x", "m/INFO/eNP/e.dat", "m/INFO/NSW/n.dat"})
        home.write(file, file);
    home.write("secret/passwd", "outside the medium");
    fs::create_symlink(home / "secret" / "passwd", home / "m" / "link.txt");
    fs::create_directory_symlink(home / "secret", home / "m" / "ENC_ROOT" / "linked");
    // The target already holds a file of this name with other content: copying into a folder in
    // use replaces what the medium brings anew.
    home.write("copy/SERIAL.ENC", "older");
    ASSERT_EQ(CopyMediaFolder(home / "m", home / "copy"), kSuccess);
    // Neither the linked file nor the linked folder appears. Of InternalDB two of the three
    // databases are taken, and skipped folders leave no empty folder behind.
    EXPECT_EQ(Tree(home / "copy"),
              (std::vector<std::string>{"ENC_ROOT/", "ENC_ROOT/CATALOG.031", "INFO/", "INFO/NAVTOR/",
                                        "INFO/NAVTOR/InternalDB/", "INFO/NAVTOR/InternalDB/ENCSync.db3",
                                        "INFO/NAVTOR/InternalDB/NavSync.db3", "INFO/NAVTOR/OpArea.GML",
                                        "INFO/STATUS.LST", "SERIAL.ENC"}));
    EXPECT_EQ(korvan::test::readFile(home / "copy" / "SERIAL.ENC"), "m/SERIAL.ENC") << "replaced";
    EXPECT_EQ(CopyMediaFolder(home / "missing", home / "copy2"), kCriticalError);
    EXPECT_EQ(CopyMediaFolder("", home / "copy2"), kCriticalError);
}

TEST(MediaFolders, AMediumShownInLowerCaseLeavesOutTheSameFolders)
{
    korvan::test::TempProgramFolder home;
    for (const char* file : {"m/enc_root/catalog.031", "m/info/adp/adp.dat", "m/info/senc/senc.dat",
                             "m/info/navtor/setup/setup.exe", "m/info/navtor/internaldb/navsync.db3",
                             "m/info/navtor/internaldb/other.db3", "m/$recycle.bin/old", "m/info/enp/e.dat"})
        home.write(file, file);
    ASSERT_EQ(CopyMediaFolder(home / "m", home / "copy"), kSuccess);
    // The skip rules ignore case, but the copy keeps the names as the medium shows them.
    EXPECT_EQ(Tree(home / "copy"),
              (std::vector<std::string>{"enc_root/", "enc_root/catalog.031", "info/", "info/navtor/",
                                        "info/navtor/internaldb/", "info/navtor/internaldb/navsync.db3"}));
}

}  // namespace
}  // namespace korvan::chartimport
