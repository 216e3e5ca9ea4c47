/*
 * Keeps a 12-hour ring of chart cell usage in a file, lists it as text and archives it with a
 * checksum. RecordEncUsageMinute reads the whole ring, changes two slots and writes the whole ring
 * back, so the file is the only state between calls. A slot's position gives the minute within the
 * half day and its PmFlag tells which half. The report reads the file at its true length, while
 * recording and archiving work on a copy filled up to full size.
 */
#include "reports/EncUsageLog.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/helpers/Formatting.h"
#include "core/settings/Crc32.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::reports {

namespace {

constexpr char kMarkerLine[] = "---------------------------------------------------------";  // 57 dashes
constexpr int kHalfDayHours = 12;

// The ring's bytes: 15840, zeros where the file ends early or is missing; none when it cannot
// be opened.
std::optional<std::string> ReadRing(const std::filesystem::path& ringFile)
{
    std::ifstream in(ringFile, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(kEncUsageRingBytes, '\0');
    // A short file simply leaves the remaining bytes at the zeros set above, and a zero agency
    // reads as no cell.
    in.read(bytes.data(), std::streamsize(bytes.size()));
    return bytes;
}

// Returns a copy, so a changed slot counts only once PutSlot has stored it. Neither function
// checks the index, which must be 0 to 719.
EncUsageSlot SlotAt(const std::string& ring, int index)
{
    EncUsageSlot slot{};
    std::memcpy(&slot, ring.data() + size_t(index) * sizeof slot, sizeof slot);
    return slot;
}

void PutSlot(std::string& ring, int index, const EncUsageSlot& slot)
{
    std::memcpy(ring.data() + size_t(index) * sizeof slot, &slot, sizeof slot);
}

// A date value as a whole day number of the slot (the time of day dropped).
uint16_t DayNumber(double dateValue) { return uint16_t(int32_t(dateValue)); }

// Creates the folder first. An error there is not looked at, since the write that follows then
// fails and is logged under `who`.
bool WriteFileIn(const std::filesystem::path& file, const std::string& bytes, const char* who)
{
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const win::WriteResult written = win::AtomicWriteFile(file, bytes);
    if (!written) win::LogError(who, written.error);
    return bool(written);
}

}  // namespace

std::filesystem::path EncUsageRingFile(const std::filesystem::path& programFolder)
{
    return win::ResolveNoCase(programFolder, "log\\ENCused.dat");
}

// Nine in the morning on 18 December 2026 gives 26121809.enc; tm_mon counts from 0, hence the + 1.
std::filesystem::path EncUsageArchiveFile(const std::filesystem::path& programFolder, const std::tm& t)
{
    return win::ResolveNoCase(programFolder, core::FormatText("Log\\%02d%02d%02d%02d.enc", (t.tm_year + 1900 - 2000) % 100,
                                                              t.tm_mon + 1, t.tm_mday, t.tm_hour));
}

// 13:07 and 01:07 both give 1 x 60 + 7 = 67, so each slot is reused every 12 hours.
int EncUsageSlotOf(const std::tm& t) { return (t.tm_hour % kHalfDayHours) * 60 + t.tm_min; }

bool RecordEncUsageMinute(const std::filesystem::path& ringFile, const std::tm& localTime,
                          const std::optional<ChartCellInUse>& inUse)
{
    std::string ring = ReadRing(ringFile).value_or(std::string(kEncUsageRingBytes, '\0'));
    const int s = EncUsageSlotOf(localTime);
    EncUsageSlot slot = SlotAt(ring, s);
    // Cleared first, so a minute without a cell also replaces the marker left here by the minute
    // before. The other fields may keep old values, which the report does not read when the agency
    // is 0.
    slot.Agency = kNoCellAgency;
    if (inUse) {
        slot.PmFlag = localTime.tm_hour >= kHalfDayHours ? 1 : 0;
        slot.Agency = inUse->agency;
        std::memset(slot.CellName, 0, sizeof slot.CellName);
        // Copies at most 8 characters, so "US5MA1SK.000" is kept as "US5MA1SK". The zeros set
        // before it pad a shorter name.
        std::memcpy(slot.CellName, inUse->cellName.data(), std::min(inUse->cellName.size(), sizeof slot.CellName));
        slot.EncFlag = inUse->enc ? 1 : 0;
        slot.EditionNo = int16_t(inUse->editionNo);
        slot.EditionDate = DayNumber(inUse->editionDate);
        slot.UpdateNo = int16_t(inUse->updateNo);
        slot.UpdateDate = DayNumber(inUse->updateDate);
    }
    PutSlot(ring, s, slot);
    // Slot 719 is followed by slot 0. Only the agency is replaced, which is enough to take the
    // oldest entry out of the report.
    EncUsageSlot next = SlotAt(ring, (s + 1) % kEncUsageSlots);
    next.Agency = kNewestMarkerAgency;
    PutSlot(ring, (s + 1) % kEncUsageSlots, next);
    return WriteFileIn(ringFile, ring, "RecordEncUsageMinute");
}

// Rows follow the slot number, not age. After a full ring's last record at 13:07, slots 0 to 67
// hold 12:00 to 13:07, slot 68 is the dashed line, and the rows below it run from 01:09 to 11:59.
bool WriteEncUsageReport(const std::filesystem::path& ringFile, const std::filesystem::path& reportFile,
                         const ShipIdentity& ship, QDate logDate)
{
    std::ifstream in(ringFile, std::ios::binary);
    if (!in) return false;
    const std::string present((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string out = ReportTitleLine("ENC 12 hr.log ", ship, logDate);
    out += "\r\n\r\ntime  Agency  Cell     ENC ed. date       upd  date\r\n";
    // The half day's slots in clock order: a minute without a cell (never recorded, or beyond
    // the end of a short ring) is a line "---", the marker a line of dashes.
    for (int i = 0; i < kEncUsageSlots; ++i) {
        const size_t at = size_t(i) * sizeof(EncUsageSlot);
        EncUsageSlot slot{};
        // A slot cut off by the end of the file counts as missing: with 100 bytes, slots 0 to 3
        // are read and slot 4, which would end at 110, is not.
        const bool readable = at + sizeof(EncUsageSlot) <= present.size();
        if (readable) std::memcpy(&slot, present.data() + at, sizeof slot);
        if (!readable || slot.Agency == kNoCellAgency) {
            out += "---\r\n";
            continue;
        }
        if (slot.Agency == kNewestMarkerAgency) {
            out += std::string(kMarkerLine) + "\r\n";
            continue;
        }
        // A name of 8 characters fills the field without a terminator, so the length has to be
        // bounded.
        const std::string cell(slot.CellName, strnlen(slot.CellName, sizeof slot.CellName));
        // Slot 67 prints as 01:07, or as 13:07 with PmFlag set.
        out += core::FormatText("%02d:%02d %6d  %8s", i / 60 + (slot.PmFlag ? kHalfDayHours : 0), i % 60, slot.Agency,
                                cell.c_str());
        out += slot.EncFlag ? "  X" : "  -";
        out += core::FormatText(" %3d  %s %3d  %s\r\n", slot.EditionNo, ShortDateText(DateOfDayNumber(slot.EditionDate)).c_str(),
                                slot.UpdateNo, ShortDateText(DateOfDayNumber(slot.UpdateDate)).c_str());
    }
    return WriteFileIn(reportFile, out, "WriteEncUsageReport");
}

uint32_t EncUsageChecksum(const std::string& ringBytes)
{
    return core::Crc32Run(std::as_bytes(std::span(ringBytes.data(), ringBytes.size())), core::kSettingsBlockCrcStart);
}

// The result tells whether this call wrote the archive, so it is also false when one for that hour
// already exists.
bool ArchiveEncUsageLog(const std::filesystem::path& ringFile, const std::filesystem::path& archiveFile)
{
    const std::optional<std::string> ring = ReadRing(ringFile);
    if (!ring) return false;
    namespace fs = std::filesystem;
    constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    std::error_code ec;
    bool written = false;
    if (!fs::exists(archiveFile, ec)) {  // the first copy of the hour stays
        std::string bytes = *ring;
        const uint32_t crc = EncUsageChecksum(*ring);
        // Appends the checksum lowest byte first, which makes the file 15844 bytes long.
        for (int b = 0; b < 4; ++b) bytes += char((crc >> (8 * b)) & 0xFF);
        written = WriteFileIn(archiveFile, bytes, "ArchiveEncUsageLog");
    }
    // Set only after writing. Errors here are ignored and do not change the result.
    if (fs::exists(archiveFile, ec)) fs::permissions(archiveFile, kReadOnly, ec);
    return written;
}

}  // namespace korvan::reports
