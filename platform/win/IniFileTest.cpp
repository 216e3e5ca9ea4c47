/*
 * Runs IniFile against real files, with a temporary folder of its own for each test, and checks
 * both what the readers answer and what is left on disk. The usual path is to write a starting
 * file, build an IniFile on it, change it and compare the whole file, so a lost comment, a moved
 * line or a different line ending fails the test. Where a second IniFile is built on the same
 * path, the value must have come from disk and not from the first object's memory.
 */
#include "platform/win/IniFile.h"

#include "platform/win/IniValues.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using korvan::test::readFile;
using korvan::test::TempProgramFolder;
using korvan::win::IniFile;

namespace {

// A settings file as people and older versions leave it behind.
const std::string kFixture =
    "; Brisline settings\r\n"
    "[Options]\r\n"
    "  win95_look_enabled   =   1  \r\n"
    "Title=\"  spaced title  \"\r\n"
    "Quote='single'\r\n"
    "Port=3\r\n"
    "port=9\r\n"
    "UnknownKey=kept\r\n"
    "a line without equals\r\n"
    "\r\n"
    "; comment before the next section\r\n"
    "[SETUP]\r\n"
    "Speed=12.5\r\n"
    "\r\n"
    "[options]\r\n"
    "Port=77\r\n";

}  // namespace

TEST(IniFile, ReadsByWindowsProfileRules) {
    TempProgramFolder home;
    const IniFile ini(home.write("Brisline.ini", kFixture));
    EXPECT_EQ(ini.ReadString("options", "WIN95_LOOK_ENABLED", "x"), "1");
    EXPECT_EQ(ini.ReadString("Options", "Title", "x"), "  spaced title  ");
    EXPECT_EQ(ini.ReadString("Options", "Quote", "x"), "single");
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "port", 0), 3);  // first key of the first section wins
    EXPECT_EQ(ini.ReadString("Setup", "speed", ""), "12.5");
    EXPECT_EQ(ini.ReadString("Setup", "missing", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadString("Nowhere", "Port", "dflt"), "dflt");
    EXPECT_FALSE(ini.ValueExists("Options", "a line without equals"));
    EXPECT_TRUE(ini.SectionExists("setup"));

    // Repeated names are listed once, in the spelling met first: "[options]" adds nothing after
    // "[Options]", nor "port" after "Port". The line without '=' is no key.
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Options", "SETUP"}));
    EXPECT_EQ(ini.ReadSection("options"),
              (std::vector<std::string>{"win95_look_enabled", "Title", "Quote", "Port", "UnknownKey"}));
    EXPECT_EQ(ini.ReadSectionValues("Setup"), (std::vector<std::string>{"Speed=12.5"}));
}

TEST(IniFile, WritesInPlaceAndKeepsEverythingElse) {
    TempProgramFolder home;
    const fs::path file = home.write("Brisline.ini", kFixture);
    IniFile ini(file);
    // Only the entry that reading would find changes: "Port=3" becomes "Port=4" in the file's own
    // spelling, while "port=9" and the 77 in the later "[options]" stay.
    ASSERT_TRUE(ini.WriteInteger("OPTIONS", "PORT", 4));        // replaced in place
    // The end of a section is after its last entry, so the blank line that follows "Speed=12.5"
    // still separates it from the next header.
    ASSERT_TRUE(ini.WriteString("setup", "NewKey", "v"));       // end of its section
    // Written bare, the outer spaces would be trimmed on reading, so the value goes out in quotes.
    ASSERT_TRUE(ini.WriteString("Added", "Key", " padded "));   // new section at the end
    // Reading strips one pair of quotes. Stored as 'q' the value would come back as q, so a double
    // pair is put around it.
    ASSERT_TRUE(ini.WriteString("Options", "Quote", "'q'"));   // quotes kept through a round trip

    EXPECT_EQ(readFile(file),
              "; Brisline settings\r\n"
              "[Options]\r\n"
              "  win95_look_enabled   =   1  \r\n"
              "Title=\"  spaced title  \"\r\n"
              "Quote=\"'q'\"\r\n"
              "Port=4\r\n"
              "port=9\r\n"
              "UnknownKey=kept\r\n"
              "a line without equals\r\n"
              "\r\n"
              "; comment before the next section\r\n"
              "[SETUP]\r\n"
              "Speed=12.5\r\n"
              "NewKey=v\r\n"
              "\r\n"
              "[options]\r\n"
              "Port=77\r\n"
              "\r\n"
              "[Added]\r\n"
              "Key=\" padded \"\r\n");

    const IniFile again(file);
    EXPECT_EQ(again.ReadInteger("Options", "Port", 0), 4);
    EXPECT_EQ(again.ReadString("Added", "key", ""), " padded ");
    EXPECT_EQ(again.ReadString("Options", "Quote", ""), "'q'");
}

TEST(IniFile, DeleteKeyAndEraseSection) {
    TempProgramFolder home;
    const fs::path file = home.write("a.ini", kFixture);
    IniFile ini(file);
    ASSERT_TRUE(ini.DeleteKey("Options", "PORT"));  // both copies go, so no stale value shows
    EXPECT_EQ(ini.ReadInteger("Options", "Port", -1), -1);
    ASSERT_TRUE(ini.EraseSection("OPTIONS"));  // every section of that name
    EXPECT_FALSE(ini.SectionExists("Options"));
    // An erased section reaches to the next header, so the comment and blank line ahead of
    // "[SETUP]" go with it. The comment at the top stands before the first header and stays.
    EXPECT_EQ(readFile(file),
              "; Brisline settings\r\n"
              "[SETUP]\r\n"
              "Speed=12.5\r\n"
              "\r\n");
}

TEST(IniFile, MissingFileReadsEmptyAndIsCreatedOnFirstWrite) {
    TempProgramFolder home;
    const fs::path file = home / "New.ini";
    IniFile ini(file);
    EXPECT_TRUE(ini.ReadSections().empty());
    EXPECT_EQ(ini.ReadInteger("S", "k", 7), 7);
    // Reading alone must not create the file.
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(ini.WriteBool("S", "k", true));
    // A new file gets plain "\n" line ends; the fixture's "\r\n" is kept where a file already has
    // it.
    EXPECT_EQ(readFile(file), "[S]\nk=1\n");
}

TEST(IniFile, AFileTooLongForSettingsIsRefusedAndKeptAsItIs) {
    TempProgramFolder home;
    // One endless line after a valid section: damage, not settings.
    std::string bytes = "[Options]\r\nPort=3\r\nJunk=";
    // One byte over the limit, 8388609 in all, so the boundary itself is tested together with the
    // exact limit further down.
    bytes.resize(korvan::win::kMaxIniFileBytes + 1, 'x');
    const fs::path file = home.write("Brisline.ini", bytes);
    IniFile ini(file);
    EXPECT_EQ(ini.ReadInteger("Options", "Port", 7), 7) << "defaults";
    EXPECT_FALSE(ini.SectionExists("Options"));
    EXPECT_FALSE(ini.WriteInteger("Options", "Port", 4));
    EXPECT_FALSE(ini.LastWriteResult());
    {
        // The write at the end of a batch takes another path than a direct one and must be refused
        // too.
        IniFile::BatchScope batch(ini);
        ini.WriteInteger("Setup", "Speed", 12);
    }
    EXPECT_EQ(fs::file_size(file), bytes.size()) << "the file stays for inspection";
    // The first 20 bytes cover the header and the whole "Port=3" line, which the refused writes
    // would have changed.
    EXPECT_EQ(readFile(file).substr(0, 20), bytes.substr(0, 20));

    // Repaired to the limit, it reads again.
    bytes.resize(korvan::win::kMaxIniFileBytes);
    home.write("Brisline.ini", bytes);
    // The refusal belongs to what was read at creation, so the object has to read the file again
    // before it accepts it.
    ini.Reload();
    EXPECT_EQ(ini.ReadInteger("Options", "Port", 7), 3);
    // "Port=4" is as long as "Port=3", so the file stays exactly at the limit.
    EXPECT_TRUE(ini.WriteInteger("Options", "Port", 4));
}

// A folder where the file should be (2026-12-30: reading it threw out of the constructor).
TEST(IniFile, AFolderInTheFilesPlaceReadsEmptyAndIsNotWritten) {
    TempProgramFolder home;
    const fs::path file = home / "Supplementary.ini";
    fs::create_directories(file);
    IniFile ini(file);
    EXPECT_EQ(ini.ReadString("NOAA", "229", "-1"), "-1") << "defaults";
    const auto written = ini.WriteString("NOAA", "229", "0");
    EXPECT_FALSE(written.ok);
    // The text is checked as well, so that a write failing for some other reason does not pass
    // here.
    EXPECT_NE(written.error.find("is not a file"), std::string::npos) << written.error;
    EXPECT_TRUE(fs::is_directory(file)) << "kept as it is";
}

TEST(IniFile, RefusesNamesThatWouldBreakTheFileAndValuesStayOnOneLine) {
    TempProgramFolder home;
    IniFile ini(home / "x.ini");
    // The line would be "a=b=v", which could be read back as key "a" with value "b=v". In the same
    // way a ']' in a section name would end the header early.
    EXPECT_FALSE(ini.WriteString("S", "a=b", "v"));
    EXPECT_FALSE(ini.WriteString("S]", "k", "v"));
    EXPECT_FALSE(ini.WriteString("S", "", "v"));
    // If the line breaks reached the file, "[Evil]" would become a header of its own. What the
    // value turns into is left open here; only the file's structure is checked.
    ASSERT_TRUE(ini.WriteString("S", "k", "one\r\n[Evil]\r\nx=1"));
    EXPECT_FALSE(ini.SectionExists("Evil"));
    // A new object reads from disk, so the check does not rest on what the first one holds in
    // memory.
    EXPECT_EQ(IniFile(home / "x.ini").ReadSections(), std::vector<std::string>{"S"});
}

TEST(IniFile, TextIsWindows1252OnDisk) {
    TempProgramFolder home;
    const fs::path file = home.write("lang.ini", "[Texts]\nDeg=12\xB0\n");
    IniFile ini(file);
    // The degree sign has the same number, B0, in Windows-1252 and Unicode. The euro sign below
    // does not: U+20AC is byte 80, so it shows that the text is really converted.
    EXPECT_EQ(ini.ReadString("Texts", "Deg", ""), "12\u00B0");
    ASSERT_TRUE(ini.WriteString("Texts", "Euro", "\u20AC5"));
    // The literal is split after \x80 because a hex escape takes as many hex digits as follow, and
    // the 5 would be read as part of it.
    EXPECT_EQ(readFile(file), "[Texts]\nDeg=12\xB0\nEuro=\x80" "5\n");
}

// A file that begins with a UTF-16 byte-order mark stays UTF-16 when it is written; a new file
// is made UTF-16 when asked.
TEST(IniFile, AUnicodeFileStaysUnicode) {
    TempProgramFolder home;
    // Good for ASCII only: each character becomes itself and a zero byte, after the FF FE mark.
    const auto utf16 = [](std::string_view text) {
        std::string bytes = "\xFF\xFE";
        for (char c : text) bytes += std::string{c, '\0'};
        return bytes;
    };
    const fs::path file = home.write("Weather.ini", utf16("[Weather Params]\r\nNumParams=17\r\n"));
    IniFile ini(file);
    EXPECT_EQ(ini.ReadInteger("Weather Params", "NumParams", -1), 17);
    ASSERT_TRUE(ini.WriteString("Weather Params", "WindInKnots", "1"));
    EXPECT_EQ(readFile(file), utf16("[Weather Params]\r\nNumParams=17\r\nWindInKnots=1\r\n"));
    EXPECT_EQ(IniFile(file).ReadString("Weather Params", "WindInKnots", ""), "1");

    const fs::path fresh = home / "New.ini";
    ASSERT_TRUE(IniFile(fresh, korvan::win::IniEncoding::Utf16LE).WriteString("A", "Deg", "12\u00B0"));
    // U+00B0 is the byte pair B0 00, put in by hand because the helper would widen a char without
    // regard to UTF-8. substr(2) drops the second byte-order mark the helper adds.
    EXPECT_EQ(readFile(fresh), utf16("[A]\nDeg=12") + "\xB0" + std::string(1, '\0') + utf16("\n").substr(2));
    EXPECT_EQ(IniFile(fresh).ReadString("A", "Deg", ""), "12\u00B0");
}

TEST(IniFile, BatchWritesOnceWhenTheLastScopeEnds) {
    TempProgramFolder home;
    const fs::path file = home / "b.ini";
    IniFile ini(file);
    {
        IniFile::BatchScope outer(ini);
        {
            IniFile::BatchScope inner(ini);
            ini.WriteInteger("A", "x", 1);
        }
        ini.WriteInteger("A", "y", 2);
        // The inner scope has already ended here; with the outer one alive nothing may reach the
        // disk.
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ini.ReadInteger("A", "x", 0), 1);  // memory already has it
    }
    EXPECT_EQ(readFile(file), "[A]\nx=1\ny=2\n");

    IniFile::BatchScope scope(ini);
    ini.WriteInteger("A", "x", 3);
    // Commit writes while the scope is still alive. The scope is declared after ini, so it is
    // destroyed first and its pointer stays good.
    EXPECT_TRUE(scope.Commit());
    EXPECT_EQ(readFile(file), "[A]\nx=3\ny=2\n");
}

TEST(IniFile, FailedWriteIsReportedAndKeepsTheOldFile) {
    TempProgramFolder home;
    const fs::path file = home.write("c.ini", "[A]\nx=1\n");
    IniFile ini(file);
    // A folder that is not empty takes the temporary file's name, which makes the atomic write
    // fail before c.ini is touched.
    fs::create_directories(home / "c.ini.tmp" / "blocker");
    const auto result = ini.WriteInteger("A", "x", 2);
    EXPECT_FALSE(result);
    EXPECT_FALSE(ini.LastWriteResult());
    EXPECT_EQ(readFile(file), "[A]\nx=1\n");
    fs::remove_all(home / "c.ini.tmp");
    // The failed x=2 stayed in memory, so writing y alone puts both on disk.
    EXPECT_TRUE(ini.WriteInteger("A", "y", 5));  // the pending change goes out with the next
    EXPECT_EQ(readFile(file), "[A]\nx=2\ny=5\n");
}

TEST(IniFile, TypedReaders) {
    TempProgramFolder home;
    const fs::path file = home.write("t.ini",
                                     "[N]\n"
                                     "dec=12\n"
                                     "spaced= -3 \n"
                                     "dollar=$1F\n"
                                     "hex=0x1F\n"
                                     "neghex=-$10\n"
                                     "allbits=$FFFFFFFF\n"
                                     "word=abc\n"
                                     "empty=\n"
                                     "huge=99999999999\n"
                                     "max=2147483647\n"
                                     "min=-2147483648\n"
                                     "over=2147483648\n"
                                     "trailing=12abc\n"
                                     "point=1.5\n"
                                     "comma=1,5\n"
                                     "exp=-2e3\n"
                                     "nan=nan\n");
    const IniFile ini(file);
    // The default -99 stands nowhere in the file, so getting it means the text was refused. The
    // table takes both ends of the int range and the first value beyond, 2147483648.
    const struct {
        const char* key;
        int expected;
    } ints[] = {
        {"dec", 12},          {"spaced", -3},       {"dollar", 31},  {"hex", 31},
        {"neghex", -16},      {"allbits", -1},      {"word", -99},   {"empty", -99},
        {"huge", -99},        {"max", 2147483647},  {"min", -2147483647 - 1},
        {"over", -99},        {"trailing", -99},    {"point", -99},  {"missing", -99},
    };
    for (const auto& c : ints) EXPECT_EQ(ini.ReadInteger("N", c.key, -99), c.expected) << c.key;

    EXPECT_TRUE(ini.ReadBool("N", "dec", false));
    EXPECT_FALSE(ini.ReadBool("N", "empty", false));
    EXPECT_TRUE(ini.ReadBool("N", "word", true));  // not a number: the default
    EXPECT_DOUBLE_EQ(ini.ReadFloat("N", "point", 0), 1.5);
    // The result must be the default 9: reading "1,5" as 1 up to the comma would be wrong.
    EXPECT_DOUBLE_EQ(ini.ReadFloat("N", "comma", 9), 9);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("N", "exp", 0), -2000);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("N", "nan", 9), 9);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("N", "dec", 0), 12);
}

TEST(IniFile, FloatsAndDateTimesRoundTrip) {
    TempProgramFolder home;
    IniFile ini(home / "d.ini");
    for (const double v : {0.1, -1234.5678, 1e-300, 1.0 / 3.0, 12.0}) {
        ASSERT_TRUE(ini.WriteFloat("F", "v", v));
        // Compared exactly, not nearly: the shortest text must give back the same double, even for
        // 1.0 / 3.0.
        EXPECT_EQ(IniFile(home / "d.ini").ReadFloat("F", "v", -1), v);
    }
    // 2024-02-29 13:45:30, the OLE epoch, and a day before it (integer part back, fraction on)
    const struct {
        double ole;
        const char* text;
    } dates[] = {
        {45351.0 + (13 * 3600 + 45 * 60 + 30) / 86400.0, "2024-02-29 13:45:30"},
        {0.0, "1899-12-30 00:00:00"},
        {-1.25, "1899-12-29 06:00:00"},
    };
    // For -1.25 the whole part goes back one day to 1899-12-29, and the fraction .25 still counts
    // forward, to 06:00.
    for (const auto& c : dates) {
        ASSERT_TRUE(ini.WriteDateTime("D", "t", c.ole));
        EXPECT_EQ(ini.ReadString("D", "t", ""), c.text);
        // A failed parse gives 1e9, far from any date in the table. The tolerance of 1e-9 day is
        // about 0.09 ms.
        EXPECT_NEAR(IniFile(home / "d.ini").ReadDateTime("D", "t", 1e9), c.ole, 1e-9) << c.text;
    }
    EXPECT_EQ(korvan::win::FormatIniDateTime(1.0 - 0.1 / 86400), "1899-12-31 00:00:00");  // carries
    // In turn: no leap year, hour out of range, a one-digit month that shifts the fixed positions,
    // and no date at all.
    for (const char* bad : {"2023-02-29 00:00:00", "2024-01-01 24:00:00", "2024-1-01 00:00:00", "x"})
        EXPECT_FALSE(korvan::win::ParseIniDateTime(bad)) << bad;
}

TEST(IniFile, TwoWritersOfOneFileKeepEachOthersChanges) {
    TempProgramFolder home;
    const fs::path file = home.write("Network.ini", "[Net]\nA=0\n");
    IniFile first(file);
    IniFile second(file);
    ASSERT_TRUE(first.WriteInteger("Net", "A", 1));
    // Written from memory alone, this would put the old "A=0" back over the first object's change.
    ASSERT_TRUE(second.WriteInteger("Net", "B", 2));  // second read "A=0" at creation
    {
        IniFile::BatchScope batch(first);
        first.WriteInteger("Net", "C", 3);
        first.DeleteKey("Net", "A");
        ASSERT_TRUE(second.WriteInteger("Net", "D", 4));  // lands while the batch is open
    }
    // When the batch ends, first reads the file again and repeats its own changes on it: A is
    // deleted, and C is appended after the D that arrived meanwhile.
    EXPECT_EQ(readFile(file), "[Net]\nB=2\nD=4\nC=3\n");
}
