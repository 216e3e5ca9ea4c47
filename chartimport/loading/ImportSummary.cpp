// The summary of a load: the loaded cells by issuing authority, the cells the database no longer
// holds (withdrawn), the cell files not loaded, and the count lines.
#include <exception>
#include <map>

#include "chartimport/S63Manager.h"
#include "chartimport/loading/ChartJobWindow.h"
#include "chartimport/loading/ChartLoadThread.h"
#include "chartimport/loading/JobFlags.h"
#include "core/helpers/Formatting.h"
#include "platform/win/Com.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

using core::FormatText;

namespace {

constexpr size_t kRuleWidth = 73;
constexpr int kWithdrawnPerLine = 8;

using ExtensionMap = std::map<std::string, std::vector<std::string>>;

// Cell name (every occurrence of the extension removed) to the extensions of its files.
ExtensionMap ByCell(const std::vector<std::string>& files)
{
    // "GB500001.000" and "GB500001.001" share the key "GB500001" with the extensions "000" and
    // "001". A file without a dot is its own key with an empty extension, which Joined later
    // leaves out.
    ExtensionMap map;
    for (const std::string& file : files) {
        const size_t dot = file.rfind('.');
        std::string name = file, extension;
        if (dot != std::string::npos) {
            const std::string withDot = file.substr(dot);
            extension = withDot.substr(1);
            for (size_t at; (at = name.find(withDot)) != std::string::npos;) name.erase(at, withDot.size());
        }
        map[name].push_back(extension);
    }
    return map;
}

// Puts a comma after each extension that is not empty and drops the last one: "000", "" and "001"
// give "000,001". An empty result means that no file of the cell has an extension, and
// BuildSummary tests for that.
std::string Joined(const std::vector<std::string>& extensions)
{
    std::string text;
    for (const std::string& e : extensions)
        if (!e.empty()) text += e + ",";
    if (!text.empty()) text.pop_back();
    return text;
}

std::string CellDate(const S57_VerifyData& cell)
{
    // An updated cell shows the date of its update, one at update 0 its issue date. A date that
    // cannot be decoded leaves the text empty, and the cell's line is still written.
    const double date = cell.update > 0 ? cell.updateDate : cell.issueDate;
    const std::optional<win::DateTimeParts> parts = win::DecodeOleDate(date);
    if (!parts) return {};
    return FormatText("%02d.%02d.%04d", parts->day, parts->month, parts->year);
}

std::string CellLine(const std::string& name, const S57_VerifyData& cell, const char* what, const std::string& files)
{
    return FormatText("Cell: %s  (Edition %d, Update %d, Issue date %s) %s: %s", name.c_str(), cell.edition, cell.update,
                      CellDate(cell).c_str(), what, files.c_str());
}

}  // namespace

// Sorts the files of a load into three groups by looking their cell names up in the database:
// found there, no longer there, and not loaded. `lines` is cleared first, so nothing of an earlier
// summary stays. The keys of `databaseCells` must be cell names without an extension, as ByCell
// makes them, or no loaded cell would match.
void ChartLoadThread::BuildSummary(const std::map<std::string, S57_VerifyData>& databaseCells,
                                   const std::vector<std::string>& loadedFiles,
                                   const std::vector<std::string>& notLoadedFiles, std::vector<std::string>& lines,
                                   const std::function<std::string(uint32_t agency)>& agencyName)
{
    lines.clear();
    try {
        // Not const, unlike `failed`: cells found in the database are erased from it below, and
        // what is left over becomes the withdrawn list.
        ExtensionMap loaded = ByCell(loadedFiles);
        const ExtensionMap failed = ByCell(notLoadedFiles);
        // Ordered by agency code, and within an agency by cell name, because the database map is
        // walked in key order.
        std::map<uint32_t, std::vector<std::string>> byAgency;
        int counted = 0;
        // With an empty database the matching is skipped, so the loaded cells all stay in `loaded`
        // and are listed as withdrawn.
        if (!databaseCells.empty() && !loaded.empty()) {
            for (const auto& [name, cell] : databaseCells) {
                const auto found = loaded.find(name);
                if (found == loaded.end()) continue;
                const std::string files = Joined(found->second);
                if (files.empty()) continue;
                byAgency[static_cast<uint32_t>(cell.producingAgency)].push_back(CellLine(name, cell, "Cells files loaded", files));
                ++counted;
                loaded.erase(found);
            }
        }
        lines.push_back(std::string(kRuleWidth, '-'));
        lines.push_back("SUMMARY");
        lines.push_back("");
        if (counted == 0 && loaded.empty() && failed.empty()) {
            lines.push_back("No changes to SENC.");
            lines.push_back("");
            return;
        }
        for (const auto& [code, agencyLines] : byAgency) {
            // Without a name function the heading stands with no name after it.
            lines.push_back("Issuing authority: " + (agencyName ? agencyName(code) : std::string()));
            lines.insert(lines.end(), agencyLines.begin(), agencyLines.end());
            lines.push_back("");
        }
        if (!loaded.empty()) {
            lines.push_back("The following cells have been withdrawn and are no longer available for display:");
            std::string text;
            int count = 0;
            bool added = false;
            for (const auto& [name, extensions] : loaded) {
                text += name + ", ";
                // Ten withdrawn cells give a line of eight names here and one of two after the
                // loop. The size test leaves out a text that is only the separator ", ", and the
                // substr cuts that separator from the end of a line.
                if (++count >= kWithdrawnPerLine && text.size() > 2) {
                    lines.push_back(text.substr(0, text.size() - 2));
                    text.clear();
                    count = 0;
                    added = true;
                }
            }
            if (count > 0 && text.size() > 2) {
                lines.push_back(text.substr(0, text.size() - 2));
                added = true;
            }
            if (added) lines.push_back("");
        }
        if (!failed.empty()) {
            lines.push_back("WARNING! The cell files listed below were NOT LOADED. Review logs for details.");
            lines.push_back(std::string(kRuleWidth, '-'));
            for (const auto& [name, extensions] : failed) {
                const std::string files = Joined(extensions);
                if (files.empty()) continue;
                const auto cell = databaseCells.find(name);
                // A cell that the database holds is shown with the edition and update stored
                // there, not with those of the file that failed.
                lines.push_back(cell == databaseCells.end()
                                    ? FormatText("Cell: %s (Not present in SENC) Cell files NOT LOADED: %s", name.c_str(), files.c_str())
                                    : CellLine(name, cell->second, "Cells files NOT LOADED", files));
            }
            lines.push_back(std::string(kRuleWidth, '-'));
            lines.push_back("WARNING! The cell files listed above were NOT LOADED. Review logs for details.");
            lines.push_back("");
        }
        // Drops the blank line that closes the last block, since WriteResultLines puts its own
        // blank line after the summary.
        lines.pop_back();
    } catch (const std::exception& e) {
        // The lines built before the exception stay in `lines`, and the caller gets no sign of the
        // failure beyond the trace.
        win::LogError("ChartLoadThread::BuildSummary", e.what());
    }
}

// Reports the end of a job in the window and in the log: the result, then the summary lines, then
// the counts. The summary must already be in summaryLines_; when that is empty, its part is left
// out together with the blank line after it. ReleaseLoaderLockStep comes last, after the report is
// written.
void ChartLoadThread::WriteResultLines() const
{
    const auto both = [this](const std::string& text) {
        AddMessage(text, false, true);
        WriteLog(text, false, false);
    };
    // The flag alone chooses the text. It stays set between jobs, so a job has to run with it
    // cleared and reach this line before it is set again, or a completed load would be reported as
    // stopped.
    const std::string result = ChartLoadingStopRequested ? "Import stopped by user" : "Import completed";
    AddMessage(result, false, true);
    AddMessage("", false, true);
    WriteLog(result, true, false);
    WriteLog("", false, false);
    if (!summaryLines_.empty()) {
        for (const std::string& line : summaryLines_) both(line);
        WriteLog("", false, false);
        AddMessage("", false, true);
    }
    const S63Manager* m = context_.manager;
    // Without a manager both counts are 0 and the report is still written.
    const int32_t skipped = m != nullptr ? m->skippedCount : 0;
    const int32_t deselected = m != nullptr ? m->deselectedCount : 0;
    both(FormatText("Cell files successfully loaded from this exchange set:     %d", loadedCount_));
    both(FormatText("Cell files not loaded from this exchange set:     %d", static_cast<int>(notLoadedFiles_.size())));
    // The manager's skipped count is taken to include the deselected files: 12 skipped with 3
    // deselected are reported as 9 here and 3 on the next line.
    both(FormatText("Cell files skipped (Equivalent or newer present in SENC):  %d", skipped - deselected));
    if (deselected > 0) both(FormatText("Cell files skipped (Deselected by user):     %d", deselected));
    WriteEmptyLogLines(2);
    ReleaseLoaderLockStep();
}

}  // namespace korvan::chartimport
