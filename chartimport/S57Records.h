#pragma once
// The records of the chart import's two semicolon-separated lists in the S63SYS folder: a chart
// database's contents list (one `S57_VerifyData` per installed cell, also the result of reading
// a cell header) and the list of outdated S-57 cells (one `S57_OutdatedEntry` per installed cell
// of which a newer edition or update has been seen), and the conversion of a record to and from
// one line of its list. Every field of a line is followed by ";".

#include <cstdint>
#include <string>
#include <string_view>

namespace korvan::chartimport {

// Dates are OLE dates: days since 30 December 1899; 1.0 (31 December 1899) when not set.
inline constexpr double kDateNotSet = 1.0;

struct S57_VerifyData {
    std::string cellName;   // file name without extension
    std::string extension;  // without the dot; "000" after Parse
    int32_t edition = -1;
    int32_t update = -1;
    int32_t baseEdition = -1;
    int32_t baseUpdate = -1;
    int32_t producingAgency = 0;  // from the chart engine; not in the line
    double issueDate = kDateNotSet;
    double updateDate = kDateNotSet;
    bool singleRecord = false;  // the cell file holds exactly one record; not in the line

    // "Cellname;EDTN;UPDN;ISDT;UADT;Base cell EDTN;Base cell UPDN;" with the dates as yyyymmdd;
    // empty when the cell name is empty or a date cannot be decoded.
    std::string Format() const;
    // 0; kInvalidArgument for a line shorter than 20 characters; kContentsListFormatError for a
    // malformed field; kExceptionOccurred for a date that is not in the calendar. Fields read
    // before an error stay stored.
    int32_t Parse(std::string_view line);
};

struct S57_OutdatedEntry {
    std::string databaseName;
    std::string cellName;
    int32_t edition = 0;      // installed
    int32_t update = 0;
    int32_t seenEdition = 0;  // the newest seen on a medium
    int32_t seenUpdate = 0;

    // "DBName;Cellname;EDTN;UPDN;Seen EDTN;Seen UPDN;"; empty when either name is empty.
    std::string Format() const;
    // 0; kInvalidArgument for a line shorter than 10 characters; kOutdatedListFormatError for an
    // empty name or a number that is negative or not a number.
    int32_t Parse(std::string_view line);
    // The key of the entry in the import manager's list: database name followed by cell name.
    std::string Key() const { return databaseName + cellName; }
};

// The first lines of the two lists.
inline constexpr std::string_view kContentsListHeader = "Cellname;EDTN;UPDN;ISDT;UADT;Base cell EDTN;Base cell UPDN;";
inline constexpr std::string_view kOutdatedListHeader = "DBName;Cellname;EDTN;UPDN;Seen EDTN;Seen UPDN;";

}  // namespace korvan::chartimport
