/*
 * Checks the joined table of language rows and the check of language files against each other. The
 * table tests compare sections, row counts, shared keys and message slots with fixed expectations,
 * then write the generated English file to a temporary folder and read every row back from it. The
 * file tests start from that English text or from damaged bytes and compare the findings with the
 * keys known to be gone. A row added to the table therefore needs its section's count raised here,
 * and a new message also the number of slots.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "platform/win/IniFile.h"
#include "platform/win/TextCodec.h"
#include "reports/language/LanguageFileCheck.h"
#include "reports/language/LanguageTable.h"
#include "reports/language/MessageSlots.h"
#include "tests/TestSupport.h"

namespace korvan::reports::language {
namespace {

using namespace std::string_literals;

// The sections in reading order with the number of reads of each, as translators count them.
const std::pair<const char*, int> kSectionReads[] = {
    {"PopUps", 5},      {"Nmea", 35},      {"ToolBar", 43},    {"MenuAis", 23},   {"MenuSafety", 30},
    {"MenuLog", 19},    {"MenuBoat", 16},  {"MenuChart", 10},  {"MenuSetup", 30}, {"MenuData", 22},
    {"BtnHint", 42},    {"PanelHint", 6},  {"ArpaDlg", 15},    {"ListDlg", 21},   {"PosDlg", 1},
    {"QueryDlg", 9},    {"SimDlg", 6},     {"SymbolDlg", 27},  {"TrackDlg", 45},  {"TideDlg", 12},
    {"SarDlg", 14},     {"WpDlg", 15},     {"ReplayDlg", 9},   {"MarCalc", 28},   {"SetupPort", 4},
    {"WeatherDlg", 39}, {"CRoutesDlg", 15}, {"Docking", 11},   {"FormMU", 38},    {"BrgList", 14},
    {"AlarmDlg", 8},    {"ScreenDlg", 7},  {"SornaSync", 1},   {"Notice", 11},    {"AuxText", 30},
    {"F1Text", 43},     {"ChartSettings", 79},
};

TEST(LanguageTable, HoldsEverySectionInReadingOrderWithItsReads)
{
    std::map<std::string, int> reads;
    // Counts rows, so a key that fills several controls counts once for each row: TideDlg has 12
    // reads but nine keys.
    for (const LanguageRow& row : LanguageRows()) ++reads[row.section];
    // An assertion that ends the test, because the loop below indexes LanguageSections() by the
    // length of the expected list.
    ASSERT_EQ(LanguageSections().size(), std::size(kSectionReads));
    for (std::size_t i = 0; i < std::size(kSectionReads); ++i) {
        const auto& [section, count] = kSectionReads[i];
        EXPECT_EQ(LanguageSections()[i], section) << "section " << i;
        EXPECT_EQ(reads[section], count) << section;
    }
}

TEST(LanguageTable, OneKeyReadTwiceHasOneEnglishTextAndEveryMessageItsSlot)
{
    std::map<std::pair<std::string, std::string>, std::string> english;
    std::map<int, std::string> slots;
    for (const LanguageRow& row : LanguageRows()) {
        SCOPED_TRACE(std::string(row.section) + " " + row.key);
        // An empty English text passes here; only the mark "@" fails.
        EXPECT_STRNE(row.english, "@") << "no English text";
        // emplace keeps the first text of a section and key and reports false for a repeat.
        // TrackDlg's h19 is stored once and its seven further rows are compared with that text.
        const auto [at, first] = english.emplace(std::pair{row.section, row.key}, row.english);
        if (!first) {
            EXPECT_EQ(at->second, row.english);
        }
        // What follows holds for message rows alone, whose index is a slot number.
        if (row.field != Field::Message) continue;
        EXPECT_GE(row.index, 0);
        EXPECT_LT(row.index, kLanguageTextSlots);
        EXPECT_TRUE(slots.emplace(row.index, row.key).second) << "slot " << row.index << " filled twice";
        // The lookup has to lead back from section and key to the slot the row names.
        EXPECT_EQ(MessageSlotOf(row.section, row.key), row.index);
    }
    EXPECT_EQ(slots.size(), 35u) << "the message texts in use";
    EXPECT_EQ(MessageSlotOf("auxtext", "31"), kTextPlannedSpeed) << "names match without regard to case";
    EXPECT_EQ(MessageSlotOf("AuxText", "99"), -1);
}

TEST(LanguageTable, TheEnglishFileGivesEveryRowItsTextAndIsComplete)
{
    test::TempProgramFolder home;
    const auto path = home.write(kEnglishLanguageFile, win::Utf8ToCp1252(EnglishLanguageFile()));
    const win::IniFile file(path);
    // The default "\x01" equals no row's English text. Many rows have an empty text, so an empty
    // default would let a key absent from the file pass unseen.
    for (const LanguageRow& row : LanguageRows())
        EXPECT_EQ(file.ReadString(row.section, row.key, "\x01"), row.english) << row.section << " " << row.key;
    const LanguageFileFindings findings = CheckLanguageFile(file);
    EXPECT_TRUE(findings.Complete());
    EXPECT_TRUE(findings.otherSections.empty());
    // Blanks at a text's ends survive the reader's trimming.
    EXPECT_EQ(file.ReadString("AuxText", "42", ""), "No valid routes were found to import in ");
    // The tide window is designed in Norwegian: the English file gives its labels in English.
    EXPECT_EQ(file.ReadString("TideDlg", "2", ""), "Next High");
    EXPECT_EQ(file.ReadString("TideDlg", "3", ""), "Next Low");
    EXPECT_EQ(file.ReadString("TideDlg", "5", ""), "Tide");
}

TEST(LanguageFileCheck, NamesMissingAndUnknownKeysAndListsOtherSections)
{
    test::TempProgramFolder home;
    std::string text = EnglishLanguageFile();
    const std::string line = "\r\nh1=Exit program\r\n";
    // Ends the test if the line is gone, since replace would throw when given npos as its
    // position.
    ASSERT_NE(text.find(line), std::string::npos);
    // One edit makes two findings: h1 goes missing, and H2x is a key the table does not have. The
    // line breaks at both ends of the search text keep it from matching inside a longer key.
    text.replace(text.find(line), line.size(), "\r\nH2x=Spelt wrongly\r\n");
    text += "[C-Map]\r\n105=The chart engine is missing\r\n";
    const LanguageFileFindings findings = CheckLanguageFile(win::IniFile(home.write("Deutsch.lng", text)));
    EXPECT_EQ(findings.missing, std::vector<std::string>{"[ToolBar] h1"});
    EXPECT_EQ(findings.unknown, std::vector<std::string>{"[ToolBar] H2x"});
    // The added section is listed by name, while its key 105 does not appear among the unknown
    // keys checked above.
    EXPECT_EQ(findings.otherSections, std::vector<std::string>{"C-Map"});
    EXPECT_FALSE(findings.Complete());
}

// Files a translator or a damaged disk may leave: each reads without a fault, and a key it does
// not give is missing.
TEST(LanguageFileCheck, DamagedFilesReadAsFarAsTheyGo)
{
    test::TempProgramFolder home;
    // A file that does not exist gives no key at all, so its missing count is the full number of
    // keys and the base for the cases below.
    const std::size_t keys = CheckLanguageFile(win::IniFile(home / "absent.lng")).missing.size();
    // Guards that base: with none, "keys - 4" would wrap round, as the type is unsigned.
    EXPECT_GT(keys, 600u);
    // The s suffix keeps the embedded zero bytes; without it the string would end at the first
    // one. The digit 1 is written \x31 because a plain 1 after \0 would be read as part of the
    // octal escape. The text holds one key, h1 of PopUps, hence keys - 1.
    const std::string utf16 = "\xFF\xFE[\0P\0o\0p\0U\0p\0s\0]\0\r\0\n\0h\0\x31\0=\0x\0\r\0\n\0"s;
    struct Case {
        const char* name;
        std::string bytes;
        // Expected number of missing keys. The case with keys out of order gives four known ones,
        // two in Nmea and two in PopUps, hence keys - 4.
        std::size_t missing;
    } const cases[] = {
        {"empty", "", keys},
        {"only blanks and garbage", std::string(4096, '\0') + "\xFF\xFE\x01 ==[[", keys},
        {"UTF-16 with its mark", utf16, keys - 1},
        {"keys out of order", "[Nmea]\r\nh15=a\r\n1=b\r\n[PopUps]\r\nh5=c\r\nh1=d\r\n", keys - 4},
        {"a value of 10 kB", "[AuxText]\r\n31=" + std::string(10240, 'x') + "\r\n", keys - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round writes case.lng anew and reads it through a fresh IniFile.
        const LanguageFileFindings findings = CheckLanguageFile(win::IniFile(home.write("case.lng", c.bytes)));
        EXPECT_EQ(findings.missing.size(), c.missing);
    }
    // Takes the long text by its place, the fifth case; a case inserted before it would shift the
    // index.
    EXPECT_EQ(win::IniFile(home.write("long.lng", cases[4].bytes)).ReadString("AuxText", "31", "").size(), 10240u)
        << "a long text is read whole";
}

}  // namespace
}  // namespace korvan::reports::language
