#pragma once
// The voyage recording's day files: Replay\yymmdd.rpl below the program folder, one per local
// date, a plain sequence of ReplayRecords that is only ever appended to.
//
// A minute is appended in one write. A file left with a torn last record (the program stopped
// in the middle of a write, or the disk filled) is cut back to its last whole record before the
// next minute is appended, so later minutes stay aligned on record boundaries. Readers stop at
// a torn last record.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "replay/ReplayRecord.h"

namespace korvan::replay {

// The day file of a local date (year with century, month 1..12, day 1..31) below the program
// folder; an existing "Replay" folder or file is found without regard to case.
std::filesystem::path ReplayFileOf(const std::filesystem::path& programFolder, int year, int month, int day);

struct AppendResult {
    bool ok = false;
    std::string error;  // what failed, with the path; empty when ok
    explicit operator bool() const { return ok; }
};

// Appends the records to `file`, creating it and its folder when missing. On failure nothing
// of these records stays in the file.
AppendResult AppendReplayRecords(const std::filesystem::path& file, std::span<const ReplayRecord> records);

// Reads a day file record by record, from its start.
class ReplayFileReader {
public:
    ReplayFileReader() = default;
    ReplayFileReader(const ReplayFileReader&) = delete;
    ReplayFileReader& operator=(const ReplayFileReader&) = delete;
    ~ReplayFileReader();

    // Opens `file` for reading (closing any open one); false when it cannot be opened.
    bool Open(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    // The next whole record; nothing at the end of the file, at a torn last record, on a read
    // error or when no file is open.
    std::optional<ReplayRecord> Next();

private:
    std::FILE* file_ = nullptr;
};

// Every whole record of a day file, in file order; empty when the file is missing.
std::vector<ReplayRecord> ReadReplayFile(const std::filesystem::path& file);

}  // namespace korvan::replay
