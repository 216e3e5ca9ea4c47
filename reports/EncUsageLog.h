#pragma once
// The chart usage log: over the last 12 hours, minute by minute, the chart cell in use at the
// chart position, with its agency, edition and update. It lives in one ring file of 720 slots
// (log\ENCused.dat, slot = (hour mod 12) x 60 + minute), rewritten once a minute; the slot
// after the newest one carries the marker agency 999999. The "12 hr ENC" report lists the
// ring as text; printing or saving that report stores a checksummed, read-only copy of the
// ring under the name of the hour (Log\yymmddhh.enc).

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "reports/ReportText.h"

namespace korvan::reports {

#pragma pack(push, 1)
struct EncUsageSlot {
    uint8_t PmFlag;        // written at 12:00 or later
    uint8_t EncFlag;       // the cell is an ENC
    int32_t Agency;        // producing agency; 0 no cell, 999999 the slot after the newest
    char CellName[8];      // the first 8 characters of the cell's name, no terminator at 8
    int16_t EditionNo;
    uint16_t EditionDate;  // whole day number (day 0 is 30 December 1899)
    int16_t UpdateNo;
    uint16_t UpdateDate;   // whole day number
};
#pragma pack(pop)
static_assert(sizeof(EncUsageSlot) == 22);
static_assert(offsetof(EncUsageSlot, Agency) == 2 && offsetof(EncUsageSlot, CellName) == 6);
static_assert(offsetof(EncUsageSlot, EditionNo) == 14 && offsetof(EncUsageSlot, UpdateDate) == 20);

inline constexpr int kEncUsageSlots = 720;
inline constexpr std::size_t kEncUsageRingBytes = kEncUsageSlots * sizeof(EncUsageSlot);  // 15840
inline constexpr int32_t kNoCellAgency = 0;
inline constexpr int32_t kNewestMarkerAgency = 999999;

// The chart cell drawn at the chart position, as a slot keeps it.
struct ChartCellInUse {
    int32_t agency = 0;
    std::string cellName;  // the cell's file name ("US5MA1SK.000")
    bool enc = false;
    int32_t editionNo = 0;
    double editionDate = 0;  // date value: days since 30 December 1899
    int32_t updateNo = 0;
    double updateDate = 0;
};

// <program folder>\log\ENCused.dat, the folder matched without regard to case.
std::filesystem::path EncUsageRingFile(const std::filesystem::path& programFolder);
// <program folder>\Log\yymmddhh.enc of that local time.
std::filesystem::path EncUsageArchiveFile(const std::filesystem::path& programFolder, const std::tm& localTime);

// The ring's slot of a local time: (hour mod 12) x 60 + minute.
int EncUsageSlotOf(const std::tm& localTime);

// Writes the minute's slot (the cell in use, or agency 0 when none is) and the marker in the
// slot after it, keeping every other slot of the ring as it was (a missing or short ring reads
// as empty slots). False, logged, when the ring cannot be written: that minute is lost.
bool RecordEncUsageMinute(const std::filesystem::path& ringFile, const std::tm& localTime,
                          const std::optional<ChartCellInUse>& inUse);

// The "12 hr ENC" report of the ring into `reportFile`, headed by the ship and the log date:
// the 720 slots in clock order, a minute without a cell as "---", the marker as a line of
// dashes. Nothing is written, and false returned, when the ring cannot be read or the report
// cannot be written.
bool WriteEncUsageReport(const std::filesystem::path& ringFile, const std::filesystem::path& reportFile,
                         const ShipIdentity& ship, QDate logDate);

// The CRC-32 the archive carries after the ring's bytes (the settings block's start value, not
// inverted).
uint32_t EncUsageChecksum(const std::string& ringBytes);

// Stores the ring (15840 bytes, zeros where a short ring ends) and its checksum as a read-only
// archive file. An archive that exists already is left as it is (made read-only again): the
// first copy of an hour stays. False when the ring cannot be read or the archive not written.
bool ArchiveEncUsageLog(const std::filesystem::path& ringFile, const std::filesystem::path& archiveFile);

}  // namespace korvan::reports
