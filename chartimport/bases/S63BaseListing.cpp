// bases.dat, STATUS.LST and the check of required bases.
#include "chartimport/bases/S63BaseListing.h"

#include <exception>
#include <optional>

#include "chartimport/ImportResults.h"
#include "chartimport/text/TextFields.h"
#include "chartimport/text/TextLines.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;

namespace {

// The fixed columns of a STATUS.LST header, as the line was read.
bool IsStatusHeader(std::string_view line)
{
    // The length test uses the trimmed line, but the columns below count from the line as read, so
    // leading blanks shift the fields.
    if (Trim(line).size() < 30) return false;
    // Three adjacent fields counted from column 1: both of columns 1-2 must be filled, columns
    // 3-12 must keep at least 7 characters after trimming, and columns 13-22 must contain UPDATE
    // in any mix of case.
    return Trim(Columns(line, 1, 2)).size() == 2 && Trim(Columns(line, 3, 10)).size() >= 7 &&
           ContainsNoCase(Trim(Columns(line, 13, 10)), "UPDATE");
}

}  // namespace

int32_t S63_BaseListing::Load(const fs::path& path)
{
    try {
        std::error_code ec;
        // An error during the check also reads as a missing file. The clearing comes after this
        // test, so a wrong path does not cost the list already held.
        if (!fs::exists(path, ec)) return kInvalidArgument;
        entries.clear();
        // Stays false even after a good read: CheckRequired tests the flag on the required list,
        // not on the installed one that this method fills.
        loaded = false;
        const std::optional<std::vector<std::string>> lines = ReadTextLines(path, LineEnds::CrLfAny);
        if (!lines) return kInstalledBasesError;
        for (size_t i = 0; i < lines->size(); ++i) {
            S63_BaseEntry entry;
            if (const int32_t result = entry.Parse((*lines)[i]); result != kSuccess) {
                win::LogError("S63_BaseListing::Load", path.string() + " line " + std::to_string(i + 1) + ": " +
                                                           GetS63ResultText(result));
                return result;
            }
            // Taken before the record is moved into the map, because the log line and the store
            // below both need it.
            const std::string key = entry.GetKey();
            if (entries.contains(key))
                win::LogError("S63_BaseListing::Load", path.string() + " line " + std::to_string(i + 1) + " replaces " + key);
            entries[key] = std::move(entry);
        }
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63_BaseListing::Load", e.what());
        return kExceptionOccurred;
    }
}

int32_t S63_BaseListing::Save(const fs::path& path) const
{
    try {
        std::string bytes;
        // A record that formats to an empty line is left out without an error. The text is
        // complete in memory before the file is touched, so an exception here leaves the old file
        // as it was.
        for (const auto& [key, entry] : entries)
            if (const std::string line = entry.Format(); !line.empty()) bytes += line + "\r\n";
        const win::WriteResult written = win::AtomicWriteFile(path, bytes);
        if (!written) {
            win::LogError("S63_BaseListing::Save", written.error);
            return kWriteFailed;
        }
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63_BaseListing::Save", e.what());
        return kExceptionOccurred;
    }
}

S63_BaseEntry S63_BaseListing::Get(const std::string& key) const
{
    const auto it = entries.find(key);
    // Looks up with find because operator[] would insert a record for an unknown key and cannot be
    // used on a const map.
    return it == entries.end() ? S63_BaseEntry{} : it->second;
}

bool S63_BaseListing::Add(const S63_BaseEntry& entry)
{
    if (!entry.IsValid()) return false;
    entries[entry.GetKey()] = entry;
    return true;
}

bool S63_BaseListing::CheckRequired(const S63_BaseListing& required, std::vector<std::string>& missing,
                                    const std::set<std::string>& ids) const
{
    missing.clear();
    // An unread or empty requirement list demands nothing. missing is already emptied by now, so
    // the caller never sees names from an earlier call.
    if (!required.loaded || required.entries.empty()) return true;
    for (const auto& [key, base] : required.entries) {
        const auto installed = entries.find(key);
        // Example: a base issued in March is required. An installed one from April satisfies it by
        // date; one from February does so only if it carries the same exchangeSetName.
        const bool satisfied = installed != entries.end() && (installed->second.issueDate >= base.issueDate ||
                                                              installed->second.exchangeSetName == base.exchangeSetName);
        // An unsatisfied base outside ids is passed over and does not make the result false. With
        // M1 and M2 both unsatisfied and ids holding only M2, just the description of M2 is
        // reported.
        if (!satisfied && ids.contains(base.entryType + std::to_string(base.exchangeSetNumber)))
            missing.push_back(base.description);
    }
    return missing.empty();
}

int32_t S63_BaseListing::CountByCode(const std::string& code) const
{
    int32_t count = 0;
    for (const auto& [key, entry] : entries)
        if (entry.dataServerCode == code) ++count;
    return count;
}

int32_t S63_BaseListing::ReadStatusList(const fs::path& path)
{
    try {
        if (path.empty()) return kInvalidArgument;
        std::error_code ec;
        if (!fs::exists(path, ec)) return kSkipped;
        // Cleared together with the flag before reading, so that after a failure CheckRequired
        // ignores whatever records were left behind.
        entries.clear();
        loaded = false;
        const std::optional<std::vector<std::string>> lines = ReadTextLines(path, LineEnds::Lf);
        if (!lines || lines->empty() || !IsStatusHeader(lines->front())) return kStatusListInvalid;
        for (size_t i = 1; i < lines->size(); ++i) {
            S63_BaseEntry entry;
            if (entry.ParseStatusLine((*lines)[i]) != kSuccess) return kStatusListInvalid;
            // The key is read from the intact record: std::move is only a cast, and the assignment
            // runs after both sides are evaluated.
            entries[entry.GetKey()] = std::move(entry);
        }
        if (entries.empty()) return kStatusListInvalid;
        loaded = true;
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63_BaseListing::ReadStatusList", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
