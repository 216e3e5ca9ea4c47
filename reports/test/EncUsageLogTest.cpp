/*
 * Tests the ENC usage log on a temporary program folder: the ring file with a slot for each minute
 * of twelve hours, the text report made from it and the hourly archive. RecordEncUsageMinute fills
 * the slot of the given minute and puts a marker in the following one, which parts the newest
 * entry from the oldest. The report prints the slots in ring order below three head lines, and the
 * archive is the ring's bytes plus a checksum. Rings are built by recording minutes or by writing
 * raw bytes where a test needs a full, cut or short one.
 */
#include "reports/EncUsageLog.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cstring>
#include <filesystem>

#include "core/settings/Crc32.h"
#include "tests/TestSupport.h"

namespace korvan::reports {
namespace {

// std::tm counts years from 1900 and months from 0, so this is 18 December 2026 unless another day
// is given.
std::tm At(int hour, int minute, int day = 18)
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

// The edition date is a day number with a fraction, here 18:00, so that the tests can see the time
// of day dropped. Day 46000 is 9 December 2025.
ChartCellInUse Cell(const std::string& name, int32_t agency = 550)
{
    return {.agency = agency, .cellName = name, .enc = true, .editionNo = 3,
            .editionDate = 46000.75, .updateNo = 7, .updateDate = 46010.0};
}

// Copies the bytes out, as the string's buffer need not be aligned for a slot. The ring must be
// long enough to hold slot `index`.
EncUsageSlot SlotOf(const std::string& ring, int index)
{
    EncUsageSlot slot{};
    std::memcpy(&slot, ring.data() + index * sizeof slot, sizeof slot);
    return slot;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t from = 0;
    // Text after the last CR LF is not returned as a line, but it makes the check below fail.
    for (size_t crlf; (crlf = text.find("\r\n", from)) != std::string::npos; from = crlf + 2)
        lines.push_back(text.substr(from, crlf - from));
    EXPECT_EQ(from, text.size()) << "every line ends in CR LF";
    return lines;
}

class EncUsageLogTest : public ::testing::Test {
protected:
    // The report's head is expected with an English long date, so the locale must not depend on
    // the machine. TearDown leaves the C locale for the tests that follow.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Declared first, because the two paths below are built from it.
    test::TempProgramFolder home;
    std::filesystem::path ring = EncUsageRingFile(home.path());
    std::filesystem::path report = home / "log/ENCused.txt";
};

TEST_F(EncUsageLogTest, MinuteFillsItsSlotAndMarksTheNextKeepingTheRest)
{
    ASSERT_TRUE(RecordEncUsageMinute(ring, At(14, 30), Cell("US5MA1SK.000")));
    std::string bytes = test::readFile(ring);
    ASSERT_EQ(bytes.size(), kEncUsageRingBytes);
    // The slot number is the minute within the half day: 14:30 is 2 * 60 + 30 = 150. PmFlag tells
    // it from 02:30, which has the same slot.
    const EncUsageSlot slot = SlotOf(bytes, 150);
    // The unary plus passes a promoted copy, so a byte-sized field prints as a number when a check
    // fails.
    EXPECT_EQ(+slot.PmFlag, 1);
    EXPECT_EQ(+slot.EncFlag, 1);
    EXPECT_EQ(+slot.Agency, 550);
    EXPECT_EQ(std::string(slot.CellName, 8), "US5MA1SK");  // first 8 characters, no terminator
    EXPECT_EQ(+slot.EditionNo, 3);
    EXPECT_EQ(+slot.EditionDate, 46000);  // the time of day dropped
    EXPECT_EQ(+slot.UpdateNo, 7);
    EXPECT_EQ(+slot.UpdateDate, 46010);
    EXPECT_EQ(+SlotOf(bytes, 151).Agency, kNewestMarkerAgency);

    // The next minute without a cell in use: agency 0, the marker moves on, 14:30 stays.
    ASSERT_TRUE(RecordEncUsageMinute(ring, At(14, 31), std::nullopt));
    bytes = test::readFile(ring);
    EXPECT_EQ(+SlotOf(bytes, 150).Agency, 550);
    EXPECT_EQ(+SlotOf(bytes, 151).Agency, kNoCellAgency);
    EXPECT_EQ(+SlotOf(bytes, 152).Agency, kNewestMarkerAgency);
}

TEST_F(EncUsageLogTest, LastSlotOfTheHalfDayMarksTheFirst)
{
    // Both times are minute 11 * 60 + 59 = 719 of their half day, the last slot, so the marker has
    // to wrap round to slot 0.
    for (const std::tm t : {At(11, 59), At(23, 59)}) {
        ASSERT_TRUE(RecordEncUsageMinute(ring, t, Cell("A")));
        const std::string bytes = test::readFile(ring);
        EXPECT_EQ(+SlotOf(bytes, 719).PmFlag, t.tm_hour >= 12 ? 1 : 0);
        EXPECT_EQ(+SlotOf(bytes, 0).Agency, kNewestMarkerAgency);
    }
}

TEST_F(EncUsageLogTest, ReportListsTheHalfDayInClockOrderWithTheMarkerLine)
{
    // This morning from 00:00 to 11:59, then the afternoon up to 14:30.
    std::string bytes(kEncUsageRingBytes, '\0');
    // Slots 0 to 150 get the afternoon's data, the others the morning's. The two differ in every
    // printed column, so a line taken from the wrong half shows.
    for (int s = 0; s < kEncUsageSlots; ++s) {
        EncUsageSlot slot{.PmFlag = 0, .EncFlag = 0, .Agency = 1810, .CellName = {'N', 'O', '4', 'X'},
                          .EditionNo = 12, .EditionDate = 46000, .UpdateNo = 0, .UpdateDate = 0};
        if (s <= 150) slot = {.PmFlag = 1, .EncFlag = 1, .Agency = 550, .CellName = {'U', 'S', '5', 'M', 'A', '1', 'S', 'K'},
                              .EditionNo = 3, .EditionDate = 46009, .UpdateNo = 7, .UpdateDate = 46010};
        std::memcpy(bytes.data() + s * sizeof slot, &slot, sizeof slot);
    }
    home.write("log/ENCused.dat", bytes);
    // Replaces slot 150, so 14:30 shows edition date 09/12/2025 where the afternoon slots before
    // it show 18/12/2025, and puts the marker in slot 151.
    ASSERT_TRUE(RecordEncUsageMinute(ring, At(14, 30), Cell("US5MA1SK.000")));

    ASSERT_TRUE(WriteEncUsageReport(ring, report, {"NORDIC STAR", 257123456}, QDate(2026, 12, 18)));
    const std::vector<std::string> lines = Lines(test::readFile(report));
    // Three head lines and one line for each slot, the marker's included.
    ASSERT_EQ(lines.size(), 3u + 720u);
    EXPECT_EQ(lines[0], "ENC 12 hr.log NORDIC STAR  mmsi:257123456  Friday, 18 December 2026");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "time  Agency  Cell     ENC ed. date       upd  date");
    EXPECT_EQ(lines[3], "12:00    550  US5MA1SK  X   3  18/12/2025   7  19/12/2025");
    EXPECT_EQ(lines[3 + 150], "14:30    550  US5MA1SK  X   3  09/12/2025   7  19/12/2025");
    EXPECT_EQ(lines[3 + 151], std::string(57, '-'));
    // Slot 152 is 2 * 60 + 32 minutes, shown as 02:32 because its PmFlag is 0. EncFlag 0 prints
    // "-" instead of "X", and update date 0 prints as day zero, 30/12/1899.
    EXPECT_EQ(lines[3 + 152], "02:32   1810      NO4X  -  12  09/12/2025   0  30/12/1899");
    EXPECT_EQ(lines[3 + 719], "11:59   1810      NO4X  -  12  09/12/2025   0  30/12/1899");
}

TEST_F(EncUsageLogTest, ReportShowsEveryMinuteWithoutACellAsALineOfItsOwn)
{
    // The program started at 22:38 and has recorded twelve minutes: the half day before holds
    // nothing, and neither does the evening before 22:38.
    for (int minute = 38; minute <= 49; ++minute)
        ASSERT_TRUE(RecordEncUsageMinute(ring, At(22, minute), minute == 44 ? std::nullopt : std::optional(Cell("US4MD81M.000"))));
    ASSERT_TRUE(WriteEncUsageReport(ring, report, {"X", 1}, QDate(2026, 12, 18)));
    const std::vector<std::string> lines = Lines(test::readFile(report));
    ASSERT_EQ(lines.size(), 3u + 720u);
    EXPECT_EQ(lines[3], "---");  // 00:00, never recorded
    EXPECT_EQ(lines[3 + 637], "---");
    // 22:38 is slot 10 * 60 + 38 = 638.
    EXPECT_EQ(lines[3 + 638].substr(0, 23), "22:38    550  US4MD81M ");
    EXPECT_EQ(lines[3 + 644], "---");  // a minute without a cell in use
    EXPECT_EQ(lines[3 + 649].substr(0, 5), "22:49");
    // The last recorded minute, 22:49, fills slot 649 and leaves the marker here.
    EXPECT_EQ(lines[3 + 650], std::string(57, '-'));
    EXPECT_EQ(lines[3 + 719], "---");

    // A ring cut short in slot 10: the slots it does not hold cannot be read.
    ASSERT_TRUE(RecordEncUsageMinute(ring, At(0, 3), Cell("A")));
    std::string bytes = test::readFile(ring);
    // Keeps slots 0 to 9 whole and five bytes of slot 10. The report still has all its lines, with
    // "---" for slot 10, which is there only in part.
    bytes.resize(10 * sizeof(EncUsageSlot) + 5);
    home.write("log/ENCused.dat", bytes);
    ASSERT_TRUE(WriteEncUsageReport(ring, report, {"X", 1}, QDate(2026, 12, 18)));
    const std::vector<std::string> cut = Lines(test::readFile(report));
    ASSERT_EQ(cut.size(), 3u + 720u);
    EXPECT_EQ(cut[3 + 2], "---");
    EXPECT_EQ(cut[3 + 3].substr(0, 5), "00:03");
    EXPECT_EQ(cut[3 + 4], std::string(57, '-'));
    EXPECT_EQ(cut[3 + 10], "---");
}

TEST_F(EncUsageLogTest, MissingRingWritesNoReportAndNoArchive)
{
    // An earlier report is put in place to show that a failed run leaves it as it was.
    home.write("log/ENCused.txt", "earlier\r\n");
    EXPECT_FALSE(WriteEncUsageReport(ring, report, {"X", 1}, QDate(2026, 12, 18)));
    EXPECT_EQ(test::readFile(report), "earlier\r\n");
    const std::filesystem::path archive = EncUsageArchiveFile(home.path(), At(14, 30));
    EXPECT_FALSE(ArchiveEncUsageLog(ring, archive));
    EXPECT_FALSE(std::filesystem::exists(archive));
}

TEST_F(EncUsageLogTest, ArchiveKeepsTheFirstCopyOfTheHourReadOnlyWithItsChecksum)
{
    ASSERT_TRUE(RecordEncUsageMinute(ring, At(14, 30), Cell("US5MA1SK.000")));
    const std::string first = test::readFile(ring);
    const std::filesystem::path archive = EncUsageArchiveFile(home.path(), At(14, 30));
    // Year, month, day and hour, two digits each. The minute is left out, so every print within an
    // hour has the same archive name.
    EXPECT_EQ(archive.filename(), "26121814.enc");

    ASSERT_TRUE(ArchiveEncUsageLog(ring, archive));
    std::string stored = test::readFile(archive);
    ASSERT_EQ(stored.size(), kEncUsageRingBytes + 4);
    EXPECT_EQ(stored.substr(0, kEncUsageRingBytes), first);
    // The checksum covers the ring's bytes alone and begins from kSettingsBlockCrcStart; another
    // start value would give a different result for the same bytes.
    const uint32_t crc = core::Crc32Run(std::as_bytes(std::span(first.data(), first.size())), core::kSettingsBlockCrcStart);
    uint32_t storedCrc = 0;
    std::memcpy(&storedCrc, stored.data() + kEncUsageRingBytes, 4);
    EXPECT_EQ(storedCrc, crc);
    // Masked to the permission bits, leaving out special bits such as set-user-ID.
    const auto perms = std::filesystem::status(archive).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                       std::filesystem::perms::others_read);

    // A second print in the same hour, after the ring moved on.
    ASSERT_TRUE(RecordEncUsageMinute(ring, At(14, 31), Cell("US5MA1SL.000")));
    // The archive of that hour exists already, so the call reports false and the first copy stays.
    EXPECT_FALSE(ArchiveEncUsageLog(ring, archive));
    EXPECT_EQ(test::readFile(archive), stored);
}

TEST_F(EncUsageLogTest, ShortRingIsArchivedPaddedWithZeros)
{
    // Bytes of 1 differ from the padding, which makes the border at byte 100 visible.
    home.write("log/ENCused.dat", std::string(100, '\x01'));
    const std::filesystem::path archive = EncUsageArchiveFile(home.path(), At(9, 5));
    ASSERT_TRUE(ArchiveEncUsageLog(ring, archive));
    const std::string stored = test::readFile(archive);
    ASSERT_EQ(stored.size(), kEncUsageRingBytes + 4);
    EXPECT_EQ(stored.substr(0, 100), std::string(100, '\x01'));
    EXPECT_EQ(stored.substr(100, kEncUsageRingBytes - 100), std::string(kEncUsageRingBytes - 100, '\0'));
}

}  // namespace
}  // namespace korvan::reports
