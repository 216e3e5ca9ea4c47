#pragma once
// The outside forms of the bearing list: the bearing file (the list kept between runs in
// "Log/bearings.csv", and the export and import of a chosen file) and the print text.
//
// The bearing file is Windows-1252 text with CR LF line ends: one header line, then one line
// per entry, fields separated by ";":
//   From lat.;From lon.;To lat.;To lon.;Date;Time;LOP;Type;Brg;Dist mtr.;Note
//   59.123456;010.500000;59.200000;010.600000;2026-12-18;07:41:06;0;1;033.2;9260;"note"
// Positions are degrees (south and west negative), the range whole metres (truncated), the
// note between double quotes. Lines are read 127 characters at a time, so a note that runs past
// that is cut there; a note is cut at a double quote of its own.

#include <QDateTime>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "navtools/brglist/BearingEntries.h"

namespace korvan::navtools::brglist {

inline constexpr std::string_view kBearingFileHeader =
    "From lat.;From lon.;To lat.;To lon.;Date;Time;LOP;Type;Brg;Dist mtr.;Note\n";
// The most characters (line feed included) one read of a line takes.
inline constexpr int kBearingLineLimit = 127;

// The bearing file of the program folder.
std::filesystem::path BearingFilePath(const std::filesystem::path& programFolder);
// The print text of the program folder.
std::filesystem::path BearingPrintFilePath(const std::filesystem::path& programFolder);

// The entry's file line (UTF-8, "\n" ended).
std::string BearingFileLine(const TBearings& entry);
// The whole file (Windows-1252, CR LF): the header and the entries, all or only the selected.
std::string BearingFileBytes(const BearingList& entries, bool selectedOnly);

// One line as read (at most 127 characters, CR LF already turned into LF). An entry when every
// value parses (its id 0, unselected); `stop` is set when the date or time is not a calendar
// value, which ends the reading.
std::optional<TBearings> ParseBearingLine(std::string_view line, bool& stop);

enum class BearingFileRead {
    Read,            // the entries read (perhaps none)
    NotOpened,       // the file cannot be opened: nothing read
    WrongHeader,     // the first line is not the header (checked only when asked): nothing read
};
struct BearingFileContents {
    BearingFileRead result = BearingFileRead::NotOpened;
    BearingList entries;  // in file order, ids 0
};
// Reads a bearing file; with `checkHeader` its first line must be the header exactly, else the
// first line is skipped unread.
BearingFileContents ReadBearingFile(const std::filesystem::path& file, bool checkHeader);

// A text as the files hold it: Windows-1252 with CR LF line ends.
std::string WindowsFileText(const std::string& utf8);

// The print text of the selected entries (UTF-8, "\n" line ends), headed by the time `now`.
std::string BearingPrintText(const BearingList& entries, const QDateTime& now);

}  // namespace korvan::navtools::brglist
