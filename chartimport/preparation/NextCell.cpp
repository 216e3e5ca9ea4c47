// The next-cell step of an import: the next cell of the loading queue put into the work folder
// (emptied unless it holds cells accepted for the same import; linked to the medium's file where
// one file system holds both, else copied) with the support files it needs and a catalogue of
// its own, its CRC checked against the exchange set's catalogue and, with the own verification,
// its place in the sequence of editions and updates checked. An S-63 cell is also authenticated with the
// certificate that verified its exchange set, and must be a readable (unencrypted) S-57 file.
#include <exception>
#include <system_error>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/files/FileCrc32.h"
#include "chartimport/files/MediaFolders.h"
#include "chartimport/iso8211/Iso8211Reader.h"
#include "chartimport/preparation/WorkFolder.h"
#include "chartimport/text/TextFields.h"
#include "chartimport/verify/S57Verification.h"
#include "core/helpers/Formatting.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;
using core::FormatText;

namespace {

constexpr uint8_t kReferenced = 1;  // S63_SupportFile::status of a file a cell referenced

// The error_code form makes an unreadable path count as absent instead of throwing.
bool FileExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// The file's CRC text equals `crc`.
bool CrcMatches(const fs::path& file, const std::string& crc)
{
    // The running value must start at 0 for a whole file. The result is compared as text, so `crc`
    // has to be written exactly as FormatCrc32 writes it.
    uint32_t running = 0;
    return CalcFileCrc32(running, file) == kSuccess && FormatCrc32(running) == crc;
}

// Decides whether presentCellInfo can serve as the present state of a cell. The extension must
// read as a number, such as "000" or "012", and the issue date must be set.
bool IsValidRecord(const S57_VerifyData& r)
{
    return !r.cellName.empty() && !r.extension.empty() && IntOr(r.extension, -1) >= 0 && r.edition >= 0 &&
           r.update >= 0 && r.issueDate != kDateNotSet;
}

// The entry of `files` at `path` added to the copies and marked referenced; false when none is.
bool ReferenceSupportFile(std::vector<S63_SupportFile>& files, const std::string& path, std::vector<S63_SupportFile>& copies)
{
    for (S63_SupportFile& file : files) {
        if (file.path != path) continue;
        // The entry is copied before it is marked, so the mark stays on the set's own entry, where
        // the last cell's step looks for it. Paths are compared as exact text.
        copies.push_back(file);
        file.status = kReferenced;
        return true;
    }
    return false;
}

// Puts the support file into the work folder (an HTML file as a text file). kSuccess, also
// when that failed; kCellCrcIncorrect when its CRC is given and differs.
int32_t CopySupportFile(const S63_SupportFile& file, const std::string& workFolder)
{
    std::string name = fs::path(file.path).filename().string();
    // "NOTE.HTM" becomes "NOTE.TXT"; the ending is matched without regard to case.
    if (EndsWithNoCase(name, ".HTM")) name = name.substr(0, name.size() - 4) + ".TXT";
    const fs::path target = fs::path(workFolder) / name;
    const Placed placed = PlaceInWorkFolder(file.path, target);
    if (placed == Placed::Failed) return kSuccess;
    // A copy of its own is made private; a link shares the medium file's mode, never changed.
    std::error_code ec;
    if (placed == Placed::Copied)
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    // The file in the work folder is checked, not the one on the medium, so damage done while
    // copying shows as well.
    if (!file.crc.empty() && !CrcMatches(target, file.crc)) return kCellCrcIncorrect;
    return kSuccess;
}

}  // namespace

// Runs on the copy in the work folder, so what is checked is what will be loaded. The signature
// comes first; a cell that passes it but cannot be opened by the ISO 8211 reader is reported as
// encrypted.
int32_t S63Manager::CheckS63Cell(const std::string& copy)
{
    // The certificate that verified the set checks every cell of it.
    const S63_PublicKey* key = nullptr;
    // The first matching case wins: the first certificate for a set signed by the IHO, then the
    // trusted one by its index, then the one included in the set. An index out of range falls
    // through to the next case.
    if (currentSet.signedByIho && !certificates.empty())
        key = &certificates.front();
    else if (currentSet.signedByTrustedCert && currentSet.signingCertIndex >= 0 &&
             static_cast<size_t>(currentSet.signingCertIndex) < certificates.size())
        key = &certificates[static_cast<size_t>(currentSet.signingCertIndex)];
    else if (currentSet.signedByIncludedCert)
        key = &currentSet.dataServerCert;
    // The path is changed in a copy, so currentCell keeps the path on the medium, which is needed
    // later to find the support files beside it.
    S63_Cell check = currentCell;
    check.filePath = copy;
    // Without a key the cell counts as wrongly signed, and VerifySignature is not called.
    if (key == nullptr || check.VerifySignature(key) != kSuccess) {
        ReportLog(currentCell.fileName + " SSE 09 - ENC Signature is invalid", true, false);
        return kSignatureInvalid;
    }
    iso8211::Module module;
    if (!module.Open(copy)) {
        const std::string line = FormatText("Cell %s is encrypted; only unencrypted cells can be loaded",
                                            currentCell.fileName.c_str());
        ReportLog(line, true, false);
        ReportMessage(line, false, false);
        return kUnsupportedS63Version;
    }
    return kSuccess;
}

// Handles one queue entry per call and needs the state that ImportMedia has set up. The work sits
// in a lambda so that its early returns, like a caught exception, still reach the common end,
// where the position moves on and the loading thread is told. An empty rest of the queue gives
// kFinished.
int32_t S63Manager::PrepareNextCell()
{
    int32_t result = kSuccess;
    int32_t verification = kVerifyUndefined;
    bool verified = false;
    const double now = Now();
    if (currentPosition == 1) {
        lastStepTime = now;
        remainingEstimate = 0;
    } else if (plannedTotal != 0) {
        const double step = now - lastStepTime;
        lastStepTime = now;
        ++timedCells;
        // A running mean that needs no list of steps: steps of 10 and 20 give 10, then 10 + (20 -
        // 10) / 2 = 15. With 5 cells planned, position 3 then leaves (5 - 3 + 1) * 15 = 45, the
        // cell now starting included.
        averageStepTime = timedCells == 1 ? step : averageStepTime + (step - averageStepTime) / timedCells;
        remainingEstimate = (plannedTotal - currentPosition + 1) * averageStepTime;
    } else {
        remainingEstimate = 0;
    }
    try {
        result = workCells.empty() ? PrepareEmptyFolder(workFolder, true) : kSuccess;
        if (result >= 0) result = [&]() -> int32_t {
            if (queueCursor >= loadQueue.size()) return kFinished;
            // The cursor moves on before anything can fail, so the next call goes on to the
            // following cell and does not repeat a bad one.
            S63_Cell* entry = loadQueue[queueCursor++];
            if (entry == nullptr) return kCriticalError;
            // A working copy; of the changes made to it, edition and update are written back
            // through `entry` below.
            currentCell = *entry;
            ReportMessage(currentCell.fileName + " Preparing...", false, false);
            ReportLog(currentCell.fileName + " Preparation", true, false);

            if (currentCell.fileName.empty() || !FileExists(currentCell.filePath)) return kCellFileNotFound;
            const std::string copy = (fs::path(workFolder) / currentCell.fileName).string();
            if (PlaceInWorkFolder(currentCell.filePath, copy) == Placed::Failed) return kFilesystemError;
            if (!currentCell.crc.empty() && !CrcMatches(copy, currentCell.crc)) return kCellCrcIncorrect;
            if (!currentSet.plainS57)
                if (const int32_t checked = CheckS63Cell(copy); checked != kSuccess) return checked;

            S57_VerifyData header;
            std::vector<std::string> referenced;
            // An unreadable header does not fail the cell. It goes on without dates, referenced
            // support files and verification.
            const bool headerRead = currentSet.ReadCellHeader(copy, &header, &referenced) == kSuccess;
            if (headerRead) {
                if (!importUpdateDateTaken && header.updateDate != kDateNotSet) {
                    importUpdateDate = header.updateDate;
                    importUpdateDateTaken = true;
                }
                // The first header with an issue date sets it for the whole import. If there is
                // none but an update date is known, that date stands in, and it also goes into the
                // header so that the verification works with it.
                if (!importIssueDateTaken) {
                    if (header.issueDate != kDateNotSet) {
                        importIssueDate = header.issueDate;
                        importIssueDateTaken = true;
                    } else if (importUpdateDateTaken) {
                        importIssueDate = header.issueDate = importUpdateDate;
                        importIssueDateTaken = true;
                    }
                }
                // Header numbers fill in for cells without a comment only: an edition of -1 is
                // unknown, and update 0 gives way to a higher one.
                if (currentCell.comment.empty()) {
                    if (currentCell.edition == -1) currentCell.edition = header.edition;
                    if (currentCell.update == 0 && header.update > 0) currentCell.update = header.update;
                }
                // The condition covers the edition alone. Nothing above changes a cell that has a
                // comment, so for it both values are still those of the entry.
                if (currentCell.comment.empty() || entry->edition < currentCell.edition || entry->update < currentCell.update)
                    entry->edition = currentCell.edition;
                entry->update = currentCell.update;

                const std::string cellName = currentCell.fileName.substr(0, currentCell.fileName.rfind('.'));
                S57_OutdatedEntry pending{databaseName, cellName, -1, -1, currentCell.edition, currentCell.update};
                const auto outdated = S57Outdated();
                if (const auto known = outdated->find(databaseName + cellName); known != outdated->end()) {
                    const S57_OutdatedEntry& k = known->second;
                    // What is already known replaces the pending values when it is newer, the
                    // edition counting before the update: 4/1 goes before 3/9, and 4/3 before 4/2.
                    if (k.seenEdition > pending.seenEdition ||
                        (k.seenEdition == pending.seenEdition && k.seenUpdate > pending.seenUpdate)) {
                        pending.seenEdition = k.seenEdition;
                        pending.seenUpdate = k.seenUpdate;
                    }
                }
                pendingOutdated[pending.Key()] = pending;

                const std::string cellFolder = fs::path(currentCell.filePath).parent_path().string();
                // A file the catalogue attached to this cell is looked up after the set's own.
                const auto own = currentSet.cells.find(currentCell.fileName);
                // The header gives bare names, so they are looked up beside the cell on the
                // medium. A name that no catalogue entry matches is passed over.
                for (const std::string& name : referenced) {
                    const std::string full = (fs::path(cellFolder) / name).string();
                    if (!ReferenceSupportFile(currentSet.supportFiles, full, supportCopies) && own != currentSet.cells.end())
                        ReferenceSupportFile(own->second.supportFiles, full, supportCopies);
                }
                if (simpleVerifierInUse) {
                    ReportAppend("verifying...");
                    ReportLog(header.cellName + "." + header.extension + " S57 Verification", true, false);
                    const S57_VerifyData* present = nullptr;
                    // The record in presentCellInfo goes before the database state, provided that
                    // it is valid and belongs to this cell. If neither has the cell, `present`
                    // stays null.
                    if (IsValidRecord(presentCellInfo) && presentCellInfo.cellName == header.cellName) {
                        present = &presentCellInfo;
                    } else if (const auto found = databaseContents.find(header.cellName); found != databaseContents.end()) {
                        present = &found->second;
                    }
                    // The outcome does not stop the preparation; it is logged here and handed to
                    // the loading thread at the end.
                    verification = VerifyCellSequence(present, &header, false);
                    verified = true;
                    if (verification == kVerifyNewEdition) {
                        ReportLog(FormatText("%s.%s INFO: New Edition %d is available", header.cellName.c_str(),
                                             header.extension.c_str(), header.edition), true, false);
                        ReportAppend(FormatText("INFO: New Edition %d is available...", header.edition));
                    } else if (verification == kVerifyCancellation) {
                        ReportLog(FormatText("%s.%s INFO: This is a cell cancellation update.", header.cellName.c_str(),
                                             header.extension.c_str()), true, false);
                        ReportAppend("INFO: This is a cell cancellation update...");
                    }
                    newCellInfo = header;
                }
            }
            // supportCopies grows over the whole import, so files from earlier cells are placed
            // again, which matters when this call has just emptied the folder. A missing file is
            // skipped, but a wrong CRC fails the cell.
            for (const S63_SupportFile& file : supportCopies)
                if (FileExists(file.path))
                    if (CopySupportFile(file, workFolder) != kSuccess) return kCellCrcIncorrect;
            // The cursor has already moved, so this holds while the last cell is being prepared.
            // Support files that no cell referenced go along with it, as no later step would place
            // them.
            if (queueCursor >= loadQueue.size()) {
                std::vector<const S63_SupportFile*> rest;
                for (const S63_SupportFile& file : currentSet.supportFiles) rest.push_back(&file);
                for (const auto& [name, cell] : currentSet.cells)
                    for (const S63_SupportFile& file : cell.supportFiles) rest.push_back(&file);
                for (const S63_SupportFile* file : rest) {
                    if (file->status == kReferenced || !FileExists(file->path)) continue;
                    supportCopies.push_back(*file);
                    if (CopySupportFile(*file, workFolder) != kSuccess) return kCellCrcIncorrect;
                }
            }
            // The new cell joins a copy of the list, so the catalogue names it while workCells
            // itself stays unchanged.
            std::vector<S63_Cell> cells = workCells;
            cells.push_back(currentCell);
            const int32_t catalogue = WriteWorkCatalogue(cells, supportCopies);
            // Positive results become kSuccess, because the end of the method tests for exactly
            // that value.
            return catalogue < 0 ? catalogue : kSuccess;
        }();
    } catch (const std::exception& e) {
        win::LogError("S63Manager::PrepareNextCell", e.what());
        result = kExceptionOccurred;
    }
    // Failed cells count too, which keeps the position in step with the remaining time estimate.
    ++currentPosition;
    if (result < 0 && loadingThread != nullptr) loadingThread->AddCellNotLoaded(currentCell.fileName);
    if (result == kSuccess && loadingThread != nullptr && simpleVerifierInUse)
        loadingThread->SetVerificationCode(verified ? verification : kVerifyUndefined);
    return result;
}

}  // namespace korvan::chartimport
