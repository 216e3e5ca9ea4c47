/*
 * Decides which cells of an analysed set are news compared with what is installed. File names are
 * cut to cell names, so that a base file and its updates meet in one entry, and each file is then
 * compared by edition and update. The S-63 count also looks at dates and at the installed base
 * cell, while the AIO test stops at the first file that is news. The counts become the finding's
 * text, where an empty string stands for no news.
 */
#include "chartloading/monitor/UpdateCounts.h"

#include <algorithm>
#include <set>

namespace korvan::chartloading {

namespace {

using chartimport::S63_Cell;

// "KV500001.001" gives "KV500001"; a name without a dot is kept whole.
std::string CellName(const S63_Cell& cell) { return cell.fileName.substr(0, cell.fileName.rfind('.')); }

bool IsBaseFile(const S63_Cell& cell)
{
    const size_t dot = cell.fileName.rfind('.');
    return dot != std::string::npos && cell.fileName.compare(dot + 1, std::string::npos, "000") == 0;
}

// An update number of 1 or more on a ".000" file: a re-issue of the cell.
bool IsReissue(const S63_Cell& cell) { return cell.update >= 1 && IsBaseFile(cell); }

// A re-issue is measured against the installed base cell, other files against the installed
// edition and update. With 2/3 installed on base 2/0, a re-issue 2/2 is newer although its update
// number is below 3.
bool NewerThanInstalled(const S63_Cell& cell, const chartimport::S57_VerifyData& installed)
{
    if (IsReissue(cell))
        return !(cell.edition < installed.baseEdition ||
                 (cell.edition == installed.baseEdition && installed.baseUpdate >= cell.update));
    // A missing date passes and an equal one too, but one older date holds the file back even when
    // its edition is higher.
    const bool issueNotOlder = cell.noIssueDate || cell.issueDate >= installed.issueDate;
    const bool updateNotOlder = cell.noUpdateDate || cell.updateDate >= installed.updateDate;
    return issueNotOlder && updateNotOlder && cell.edition >= installed.edition &&
           (cell.edition > installed.edition || cell.update > installed.update);
}

}  // namespace

bool HoldsCellFiles(const chartimport::S63_CD& set)
{
    return set.baseCellCount != 0 || set.encryptedCellCount != 0 ||
           std::any_of(set.cells.begin(), set.cells.end(), [](const auto& entry) { return !entry.second.filePath.empty(); });
}

bool UntrustedSet(const chartimport::S63_CD& set) { return set.signatureChecksumsInvalid && set.trustScore < 1; }

CellCounts CountS63Updates(const chartimport::S63_CD& set, const chartimport::DatabaseStateMap& installed)
{
    std::set<std::string> added, updated;
    for (const auto& [file, cell] : set.cells) {
        // Entries without a file path are listed but not present in the set, so they are not
        // counted.
        if (cell.filePath.empty()) continue;
        const std::string name = CellName(cell);
        const auto found = installed.find(name);
        // Edition 0 marks a cancellation.
        if (cell.edition == 0) {
            if (found == installed.end()) {
                // Takes back what an earlier file of the same cell added: GB3.000 puts GB3 in, and
                // GB3.001 with edition 0 removes it.
                added.erase(name);
                updated.erase(name);
            } else {
                updated.insert(name);
            }
        } else if (found == installed.end()) {
            added.insert(name);
        } else if (NewerThanInstalled(cell, found->second)) {
            updated.insert(name);
        }
    }
    return {int32_t(added.size()), int32_t(updated.size())};
}

bool HasAioUpdates(const chartimport::S63_CD& set, const InstalledAioSets& installed)
{
    for (const auto& [file, cell] : set.cells) {
        if (cell.filePath.empty()) continue;
        const auto found = installed.find(CellName(cell));
        // A re-issue counts whatever is installed, because InstalledAioSet has no base edition to
        // compare it with.
        if (found == installed.end() || cell.edition == 0 || IsReissue(cell)) return true;
        const InstalledAioSet& have = found->second;
        if (cell.edition > have.edition || (cell.edition == have.edition && cell.update > have.update)) return true;
    }
    return false;
}

std::string CellCountFinding(CellCounts counts)
{
    if (counts.newCells > 0 && counts.updatedCells > 0)
        return std::to_string(counts.newCells) + " new, " + std::to_string(counts.updatedCells) + " updated cells";
    if (counts.newCells > 0) return std::to_string(counts.newCells) + " new cells";
    if (counts.updatedCells > 0) return std::to_string(counts.updatedCells) + " updated cells";
    return {};
}

}  // namespace korvan::chartloading
