// The list of outdated S-57 cells: S63SYS\S57 outdated.csv, its upkeep after an S-57 import,
// and the question whether a cell is on it. The list is published as a finished map that
// readers on other threads take whole; a change builds a new one and swaps it in.
#include <exception>
#include <system_error>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/text/ListLines.h"
#include "chartimport/text/TextFields.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

constexpr const char* kOutdatedListName = "S57 outdated.csv";
constexpr size_t kShortCellName = 4;  // rows of such names are kept whatever the database holds

bool IsOutdated(const S57_OutdatedEntry& e)
{
    // Compares editions first and updates only within the same edition: 3/5 against a seen 3/7 is
    // outdated, 4/0 against 3/9 is not. A row with an edition of 0 or less, or a negative update,
    // on either side is never outdated.
    return e.edition > 0 && e.update >= 0 && e.seenEdition > 0 && e.seenUpdate >= 0 &&
           (e.edition < e.seenEdition || (e.edition == e.seenEdition && e.update < e.seenUpdate));
}

}  // namespace

std::shared_ptr<const OutdatedCellMap> S63Manager::S57Outdated() const
{
    std::lock_guard lock(lists_);
    return s57Outdated_;
}

bool S63Manager::IsCellOutdated(const std::string& database, const std::string& cell) const
{
    if (database.empty() || cell.empty()) return false;
    // The key is the database name directly followed by the cell name. The returned pointer lives
    // until the end of this statement and keeps the map alive during the lookup, even if another
    // thread swaps the list.
    return S57Outdated()->contains(database + cell);
}

int32_t S63Manager::LoadS57OutdatedList()
{
    auto list = std::make_shared<OutdatedCellMap>();
    // Every way out below goes through this, so the new map replaces the old one even on failure,
    // holding the rows read up to then. It moves list away and must therefore be the last step on
    // each path.
    const auto publish = [&](int32_t result) {
        std::lock_guard lock(lists_);
        s57Outdated_ = std::move(list);
        return result;
    };
    try {
        const std::filesystem::path file = SystemPath(kOutdatedListName);
        std::error_code ec;
        // Without a file an empty list is published, which drops the rows held before.
        if (!std::filesystem::exists(file, ec)) return publish(kSkipped);
        ListLineReader lines(file);
        std::string line;
        bool tooLong = false;
        if (!lines.IsOpen() || !lines.Next(line, tooLong) || line != kOutdatedListHeader)
            return publish(kOutdatedListFormatError);
        while (lines.Next(line, tooLong)) {
            S57_OutdatedEntry entry;
            const int32_t result = tooLong ? kOutdatedListFormatError : entry.Parse(line);
            if (result != kSuccess) {
                win::LogError("S63Manager::LoadS57OutdatedList",
                              file.string() + " line " + std::to_string(lines.LineNumber()) + ": " +
                                  (tooLong ? "longer than 4 KB" : Printable(line.substr(0, 80))));
                return publish(result);
            }
            // The file is written in key order: a row normally goes to the end of the map.
            std::string key = entry.Key();
            // The hint saves the search for rows in order. It is used only when the key is greater
            // than the last one; emplace_hint would keep an existing row of the same key, while
            // insert_or_assign lets the later row win.
            if (list->empty() || list->rbegin()->first < key) list->emplace_hint(list->end(), std::move(key), std::move(entry));
            else list->insert_or_assign(std::move(key), std::move(entry));
        }
        return publish(lines.Failed() ? kOutdatedListFormatError : kSuccess);
    } catch (const std::exception& e) {
        win::LogError("S63Manager::LoadS57OutdatedList", e.what());
        return publish(kExceptionOccurred);
    }
}

int32_t S63Manager::SaveS57OutdatedList() const
{
    try {
        std::vector<std::string> lines;
        for (const auto& [key, entry] : *S57Outdated())
            if (std::string line = entry.Format(); !line.empty()) lines.push_back(std::move(line));
        // Writes the published list, so a changed list must be swapped in before this method is
        // called.
        return WriteListFile(SystemPath(kOutdatedListName), kOutdatedListHeader, lines, "S63Manager::SaveS57OutdatedList")
                   ? kSuccess
                   : kOutdatedListFormatError;
    } catch (const std::exception& e) {
        win::LogError("S63Manager::SaveS57OutdatedList", e.what());
        return kExceptionOccurred;
    }
}

int32_t S63Manager::UpdateS57OutdatedList()
{
    try {
        if (!currentSet.plainS57) return kSkipped;
        DatabaseStateMap cells;
        if (const int32_t result = ReadDatabaseCells(databaseName, cells); result < 0) return result;
        // Works on a copy, so that a failure further down leaves pendingOutdated complete for
        // another attempt.
        OutdatedCellMap pending = pendingOutdated;
        for (const auto& [name, cell] : cells)
            if (const auto it = pending.find(databaseName + name); it != pending.end()) {
                // The database's own numbers after the import replace the pending ones, so the
                // comparison below judges what is really installed. A cell the database does not
                // hold keeps its pending numbers.
                it->second.edition = cell.edition;
                it->second.update = cell.update;
            }
        // Kept for putting the old list back if the new one cannot be saved.
        const std::shared_ptr<const OutdatedCellMap> before = S57Outdated();
        auto list = std::make_shared<OutdatedCellMap>();
        // Drops the rows of cells that this database no longer holds. Rows of other databases
        // stay, as do those with cell names of up to 4 characters.
        for (const auto& [key, row] : *before)
            if (row.databaseName != databaseName || row.cellName.size() <= kShortCellName || cells.contains(row.cellName))
                list->emplace(key, row);
        for (const auto& [key, entry] : pending) {
            // Pending entries overrule the rows carried over. If 3/7 was seen and the database now
            // holds 3/7, the row is removed; if it still holds 3/5, the row is added or refreshed.
            if (IsOutdated(entry)) (*list)[key] = entry;
            else list->erase(key);
        }
        {
            // The block ends the lock before SaveS57OutdatedList runs, which takes lists_ itself
            // through S57Outdated.
            std::lock_guard lock(lists_);
            s57Outdated_ = list;
        }
        if (const int32_t saved = SaveS57OutdatedList(); saved < 0) {
            std::lock_guard lock(lists_);
            // Readers return to the list that was in force before, so memory does not run ahead of
            // a file that could not be written.
            s57Outdated_ = before;
            return saved;
        }
        // Cleared only once the list is saved; earlier returns keep the entries.
        pendingOutdated.clear();
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63Manager::UpdateS57OutdatedList", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
