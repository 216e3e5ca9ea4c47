#pragma once
// One installed or required BASE: a BASE exchange set ("B") or a BASE media set ("M") of a data
// server, or an update ("U", never recorded as installed). Lines of bases.dat and of STATUS.LST
// are read and written as stored (Windows-1252); the texts kept are UTF-8.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvan::chartimport {

struct S63_BaseEntry {
    std::string dataServerCode;   // two characters
    std::string exchangeSetName;  // at most 10 characters; "_" read as "-"
    double issueDate = 0.0;       // date value; 0 when there is none
    std::string entryType = "B";  // "B", "M" or "U"
    int32_t exchangeSetNumber = 0;
    std::string description;      // from STATUS.LST only

    // "%02.2s%01.1s%02d" of code, type and number (XY, M, 7 give XYM07) when the code has more
    // than one character, the type exactly one and the number lies in 0..99; "??B00" otherwise.
    std::string GetKey() const;

    // Code of 2 characters and name of more than 6 once trimmed, number above 0, type B or M.
    bool IsValid() const;

    // The bases.dat line "code,name,yyyymmdd,type,number" (no line end); empty when the date
    // cannot be written.
    std::string Format() const;

    // Fills the record from a bases.dat line (fields after the fifth ignored). 0;
    // kInvalidArgument for a line shorter than 23 characters; kInstalledBasesError for a field
    // that breaks its rule; kExceptionOccurred for a date the calendar does not have. The
    // fields read before a failure stay.
    int32_t Parse(std::string_view line);

    // Fills the record from a STATUS.LST entry line "B1,GB,NAME,'description',yyyymmdd" (the
    // description may stand without apostrophes). 0; kInvalidArgument for a line shorter than
    // 25 characters; kStatusListInvalid for a field that breaks its rule; kExceptionOccurred for
    // a date the calendar does not have.
    int32_t ParseStatusLine(std::string_view line);
};

}  // namespace korvan::chartimport
