#pragma once
// A keyed list of installed or required BASE records (one per data server, type and number):
// the installed media of bases.dat, and the bases an update requires from its STATUS.LST.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "chartimport/bases/S63BaseEntry.h"

namespace korvan::chartimport {

class S63_BaseListing {
public:
    // By S63_BaseEntry::GetKey, in byte-wise order of the keys.
    std::map<std::string, S63_BaseEntry> entries;
    // Set by ReadStatusList after a successful read only.
    bool loaded = false;

    // Replaces the content by the records of a bases.dat file (CR LF, LF or CR ends a line; a
    // later line replaces an earlier one of the same key). 0; kInvalidArgument for a missing
    // file (the listing unchanged); kInstalledBasesError for a file that cannot be read; the
    // first failing line's code (the records before it stay); kExceptionOccurred.
    int32_t Load(const std::filesystem::path& path);

    // Writes the records in key order, one line each ending in CR LF, replacing the file
    // atomically: a failed write leaves the old file whole. 0; kWriteFailed; kExceptionOccurred.
    int32_t Save(const std::filesystem::path& path) const;

    // A copy of the record under `key`, or a default record.
    S63_BaseEntry Get(const std::string& key) const;

    // Stores a valid record under its key, replacing one of the same key; false (nothing
    // changed) for a record that is not valid.
    bool Add(const S63_BaseEntry& entry);

    // Compares the bases that `required` lists with this installed list. A required base is
    // satisfied by an installed one of its key with an issue date not earlier, or with the same
    // name. The descriptions of the unsatisfied ones whose "%s%d" id (type and number, e.g. M1)
    // is in `ids` go to `missing` (emptied first). True when nothing is missing; also when
    // `required` was never read or is empty.
    bool CheckRequired(const S63_BaseListing& required, std::vector<std::string>& missing,
                       const std::set<std::string>& ids) const;

    // The records whose code equals `code` exactly.
    int32_t CountByCode(const std::string& code) const;

    // Reads an update's STATUS.LST (LF ends a line, a CR before it dropped): a header line of
    // the update, then one required base per line. 0 (sets loaded); kSkipped for a missing file
    // and kInvalidArgument for an empty path (the listing unchanged in both);
    // kStatusListInvalid for a bad header, a bad or blank entry line (the records before it
    // stay, loaded clear) or a file without entries; kExceptionOccurred.
    int32_t ReadStatusList(const std::filesystem::path& path);
};

}  // namespace korvan::chartimport
