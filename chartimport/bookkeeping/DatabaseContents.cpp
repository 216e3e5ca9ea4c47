// The contents files of the chart databases: "<db> contents.csv" in S63SYS for the database
// "(<db>)", one row per cell as the import sees it, and the S-63 cell states the chart legend
// compares the installed cells with.
#include <exception>
#include <system_error>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/text/ListLines.h"
#include "chartimport/text/TextFields.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

// Begins with a blank, which belongs to the file name. LoadS63CellStates matches and cuts off this
// same text to get back from a file to its database.
constexpr std::string_view kContentsSuffix = " contents.csv";
constexpr std::string_view kS63Prefix = "(S63";

// "(S63-GB)" has the file "S63-GB contents.csv"; only names in parentheses that the chart engine
// could hold have one.
bool HasContentsFile(const std::string& database)
{
    // The size test must come first: front and back are undefined on an empty string. It also
    // refuses "()", which would leave no name for the file.
    return database.size() > 2 && database.front() == '(' && database.back() == ')' &&
           ce::EngineInstall::isValidDatabaseName(database);
}

std::string ContentsFileName(const std::string& database)
{
    // Drops the first and last character: "(S63-GB)" has 8, so 6 are taken from index 1. Call only
    // after HasContentsFile has accepted the name; substr throws on an empty one.
    return database.substr(1, database.size() - 2) + std::string(kContentsSuffix);
}

}  // namespace

int32_t S63Manager::LoadDatabaseContents(const std::string& database, DatabaseStateMap& contents) const
{
    try {
        if (!HasContentsFile(database)) return kContentsListFormatError;
        const std::filesystem::path file = SystemPath(ContentsFileName(database));
        std::error_code ec;
        // A contents file that does not exist and an unregistered chart engine are reported with
        // the same code as an unsuitable name.
        if (!std::filesystem::exists(file, ec) || !ce::EngineInstall::isRegistered()) return kContentsListFormatError;
        std::shared_ptr<ce::Database> db;
        // The file is not read in this case and the caller's map stays untouched, so pass an empty
        // map if "no cells" must show as empty.
        if (ce::EngineInstall().open(database, db) != win::S_OK) return kSuccess;  // holds no cells
        contents.clear();
        ListLineReader lines(file);
        std::string line;
        bool tooLong = false;
        // The first line must equal the header exactly; otherwise no row is read.
        if (!lines.IsOpen() || !lines.Next(line, tooLong) || line != kContentsListHeader) return kInstalledBasesError;
        while (lines.Next(line, tooLong)) {
            S57_VerifyData cell;
            // An overlong line is refused without being parsed. The first bad row ends the load,
            // and the rows before it stay in contents, so use the map only when the result is not
            // negative.
            const int32_t result = tooLong ? kContentsListFormatError : cell.Parse(line);
            if (result != kSuccess) {
                win::LogError("S63Manager::LoadDatabaseContents",
                              file.string() + " line " + std::to_string(lines.LineNumber()) + ": " +
                                  (tooLong ? "longer than 4 KB" : Printable(line.substr(0, 80))));
                return result;
            }
            // A later row of the same cell replaces the earlier one.
            contents[cell.cellName] = std::move(cell);
        }
        // The loop also ends when reading breaks off, so a short list must be told apart from a
        // complete one here.
        return lines.Failed() ? kInstalledBasesError : kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63Manager::LoadDatabaseContents", e.what());
        return kExceptionOccurred;
    }
}

int32_t S63Manager::SaveDatabaseContents(const std::string& database, const DatabaseStateMap& contents) const
{
    try {
        if (!HasContentsFile(database)) return kContentsListFormatError;
        std::vector<std::string> lines;
        // Cells that format to an empty line are left out of the file without an error.
        for (const auto& [name, cell] : contents)
            if (std::string line = cell.Format(); !line.empty()) lines.push_back(std::move(line));
        return WriteListFile(SystemPath(ContentsFileName(database)), kContentsListHeader, lines,
                             "S63Manager::SaveDatabaseContents")
                   ? kSuccess
                   : kWriteFailed;
    } catch (const std::exception& e) {
        win::LogError("S63Manager::SaveDatabaseContents", e.what());
        return kExceptionOccurred;
    }
}

int32_t S63Manager::DeleteCell(const std::string& database, const std::string& cell) const
{
    try {
        // Only S-63 databases are handled: "(S57)" fails the prefix test, and the bare prefix
        // "(S63" fails the size test.
        if (database.empty() || cell.empty() || database.size() <= kS63Prefix.size() || !database.starts_with(kS63Prefix))
            return kUnspecifiedError;
        DatabaseStateMap contents;
        if (const int32_t result = LoadDatabaseContents(database, contents); result < 0) return result;
        // A cell that is not listed counts as deleted and the file is not rewritten. This also
        // covers a database the engine could not open, since contents is then still empty.
        if (contents.erase(cell) == 0) return kSuccess;
        return SaveDatabaseContents(database, contents);
    } catch (const std::exception& e) {
        win::LogError("S63Manager::DeleteCell", e.what());
        return kExceptionOccurred;
    }
}

void S63Manager::LoadS63CellStates()
{
    // The map is built aside without the lock, so readers keep the previous one until the swap at
    // the end.
    auto states = std::make_shared<std::map<std::string, S63CellState>>();
    try {
        std::error_code ec;
        // The error code forms do not throw: a folder that cannot be listed just ends the loop,
        // and the states found so far are published.
        for (std::filesystem::directory_iterator it(SystemPath(), ec), end; !ec && it != end; it.increment(ec)) {
            const std::string file = it->path().filename().string();
            // "S63-GB contents.csv" for the database "(S63-GB)".
            if (!file.starts_with("S63-") || !file.ends_with(kContentsSuffix)) continue;
            const std::string database = "(" + file.substr(0, file.size() - kContentsSuffix.size()) + ")";
            if (database.size() != 8) continue;  // a data server code has two characters
            DatabaseStateMap contents;
            // One unreadable database is logged and passed over; the others still get their
            // states.
            if (const int32_t result = LoadDatabaseContents(database, contents); result < 0) {
                win::LogError("S63Manager::LoadS63CellStates", database + ": " + GetS63ResultText(result));
                continue;
            }
            // In "(S63-GB)" index 5 is the G, so this gives "GB".
            const std::string code = database.substr(5, 2);
            // The code in front keeps the same cell from two data servers apart: cell X under GB
            // becomes "GBX".
            for (const auto& [name, cell] : contents) (*states)[code + name] = {cell.edition, cell.update};
        }
    } catch (const std::exception& e) {
        win::LogError("S63Manager::LoadS63CellStates", e.what());
    }
    std::lock_guard lock(lists_);
    s63CellStates_ = std::move(states);
}

std::shared_ptr<const std::map<std::string, S63CellState>> S63Manager::S63CellStates() const
{
    // The lock covers only the copying of the pointer. The caller's copy keeps its map alive after
    // a later swap.
    std::lock_guard lock(lists_);
    return s63CellStates_;
}

}  // namespace korvan::chartimport
