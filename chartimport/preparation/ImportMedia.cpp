// The preparation of one S-63 exchange set, or one volume of a medium with a media listing, for
// its import: start lines, the question about missing base media, the product list, the target
// database "(S63-xx)" and folders, the database state and the loading queue.
#include <exception>
#include <set>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/media/MediaPaths.h"
#include "chartimport/preparation/ImportTitles.h"
#include "chartimport/preparation/InstalledCells.h"
#include "chartimport/preparation/MissingBases.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

constexpr const char* kNotAuthenticated = "SSE 26-This ENC is not authenticated by the IHO acting as the Scheme Administrator";

// Cuts at the last dot, so "AB123456.001" gives "AB123456", the key used in the database state. A
// name without a dot stays whole, because rfind then gives npos.
std::string CellName(const std::string& fileName)
{
    return fileName.substr(0, fileName.rfind('.'));
}

// A ".000" file that carries an update number above 0, for example "AB123456.000" with update 5.
// The size test keeps the subtraction from wrapping on short names.
bool IsReissuedBase(const S63_Cell& cell)
{
    return cell.update > 0 && cell.fileName.size() > 4 && cell.fileName.substr(cell.fileName.size() - 4) == ".000";
}

// Whether the cell goes into the loading queue.
bool Queue(const S63_Cell& cell, const DatabaseStateMap& state)
{
    const auto installed = state.find(CellName(cell.fileName));
    if (installed == state.end()) return true;
    const S57_VerifyData& s = installed->second;
    // A reissued base is compared with the installed base, not with the updates applied on top of
    // it. With base edition 3 and base update 0 installed, a reissue of edition 3 with update 5 is
    // queued even if update 7 is already in; one of edition 2 is not.
    if (IsReissuedBase(cell)) {
        if (cell.edition < s.baseEdition) return false;
        return s.baseEdition != cell.edition || s.baseUpdate < cell.update;
    }
    return !IsInstalledAlready(cell, s);
}

// Cells that the database state does not know are not counted, so an empty state gives 0.
int32_t CountInstalled(const S63_CD& set, const DatabaseStateMap& state)
{
    int32_t count = 0;
    for (const auto& [name, cell] : set.cells) {
        const auto installed = state.find(CellName(name));
        if (installed != state.end() && IsInstalledAlready(cell, installed->second)) ++count;
    }
    return count;
}

}  // namespace

// Runs for the first volume and again, with `continuation`, for further ones, which keep
// databaseContents, the cell totals and the running progress and ask nothing about missing bases.
// On success loadQueue, queueCursor and the folders are ready for PrepareNextCell; a failure or a
// refusal returns before the queue is filled.
int32_t S63Manager::ImportMedia(LoadThreadForImport* thread, S63_CD* given, int32_t volume, bool continuation)
{
    try {
        if (currentSet.plainS57) return PreparePlainImport(thread);
        // The set to import becomes the current one: the next-cell steps read it.
        if (given != nullptr && given != &currentSet) currentSet = *given;
        S63_CD& set = currentSet;
        const auto both = [this](const std::string& line) {
            ReportMessage(line, false, false);
            ReportLog(line, true, false);
        };

        if (!continuation) databaseContents.clear();
        simpleVerifierInUse = false;
        // Also empties loadQueue, whose pointers may still lead into the cells that currentSet
        // held before the assignment above.
        ResetImportState();

        const bool navStickOrNautisk = set.isNavtorMedium || set.isNautiskMedium;
        if (const std::string vendor = VendorMediaTitle(set); !vendor.empty()) {
            importTitle = vendor;
            both("Starting import of " + importTitle);
            if (navStickOrNautisk) {
                both("Updating loading queue...");
                // A failed read is reported but does not end the import here; the test for an
                // analysed set with cells further down decides.
                if (const int32_t read = set.Read(set.path, false, false, false); read < 0)
                    both("Error updating loading queue: " + GetS63ResultText(read));
            }
        }
        const bool listing = mediaListing.readOk;
        if (!navStickOrNautisk) {
            if (!continuation) {
                // With a media listing, the title and the trust details appear for the first
                // selected volume alone. If entry 0 is deselected and 1 and 2 are selected, volume
                // 1 prints them and volume 2 does not.
                bool first = true;
                if (listing) {
                    int32_t firstSelected = -1;
                    for (size_t i = 0; i < mediaListing.entries.size() && firstSelected < 0; ++i)
                        if (mediaListing.entries[i].selected) firstSelected = static_cast<int32_t>(i);
                    first = firstSelected == volume;
                    if (first) {
                        importTitle = ListingTitle(mediaListing);
                        both("Starting import of " + importTitle);
                        both("(" + mediaListing.mediumComment + ")");
                    }
                } else {
                    importTitle = GenericMediaTitle(set);
                    both("Starting import of " + importTitle);
                }
                if (first) {
                    ReportLog("Confidence is " + set.GetConfidenceText(), true, false);
                    std::vector<std::string> details;
                    set.GetTrustDetails(&details);
                    if (!details.empty()) {
                        const std::string rule(44, '-');
                        ReportLog(rule, false, true);
                        for (const std::string& line : details) ReportLog(line, false, true);
                        ReportLog(rule, false, true);
                    }
                }
            }
            if (listing && volume >= 0 && static_cast<size_t>(volume) < mediaListing.entries.size()) {
                const S63_MediaListingEntry& entry = mediaListing.entries[static_cast<size_t>(volume)];
                ReportMessage("", false, false);
                ReportLog("", false, false);
                both("Importing from " + entry.exchangeSetId);
                both("(" + entry.description + ")");
            }
        }

        // Comes after the read above, which can still change the set, and before the folders and
        // the database are touched.
        if (!set.analysed || set.cells.empty()) return kNoValidChartData;

        if (!continuation && !currentSet.isNavtorMedium && !currentSet.isNautiskMedium) {
            std::vector<std::string> missing;
            const bool complete = listing ? CheckRequiredBasesOfMedia(mediaListing, missing, RequiredBaseIds(mediaListing.requiredBases))
                                          : CheckRequiredBases(currentSet, missing, RequiredBaseIds(currentSet.statusEntries));
            if (!complete && !missing.empty()) {
                const bool incompatible = installedMedia.CountByCode(mediaListing.dataServerCode) > 0;
                const std::string text = MissingBasesText(missing, incompatible);
                // Without a thread there is nobody to ask, so missing bases then end the import as
                // if the operator had declined.
                if (thread == nullptr || !thread->AskYesNo(text + "\nContinue anyway?")) return kAbortedByUser;
                size_t from = 0;
                // Reports the text line by line: for "a\nb\nc" the loop sends "a" and "b", and the
                // call after it sends "c", which has no line break behind it.
                for (size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) both(text.substr(from, end - from));
                both(text.substr(from));
            }
        }

        // A set without a product list (INFO/PRODUCTS.TXT) has none to keep.
        const std::string root = listing ? mediaListing.folder : set.path;
        // With a listing, the medium's product list is saved for the first volume and not again on
        // a continuation; a set without a listing is not held back by `continuation`.
        if (!(listing && continuation) && MediaFile(root, "INFO\\PRODUCTS.TXT"))
            if (const int32_t products = SaveProductList(); products < 0) return products;

        // Must be set before SetImportFolders, which derives the database name and folder from it.
        // Code "GB" gives "(S63-GB)".
        targetDatabase = "(S63-" + set.dataServerCode + ")";
        if (const int32_t folders = SetImportFolders(); folders < 0) return folders;

        if (set.signedByTrustedCert || set.signedByIncludedCert) {
            ReportMessage(std::string("The following notice applies for all ENCS in this exchange set: ") + kNotAuthenticated, false, false);
            ReportLog("The following notice applies for all ENCS in this exchange set:", true, false);
            ReportLog(kNotAuthenticated, true, false);
        }

        // The cells are read from the database itself when LoadDatabaseContents returns a negative
        // value. A continuation does neither and goes on with the map of the first volume.
        if (!continuation && LoadDatabaseContents(targetDatabase, databaseContents) < 0)
            ReadDatabaseCells(targetDatabase, databaseContents, [thread](int32_t done, int32_t total) {
                if (thread != nullptr) thread->ReportStateProgress(done, total);
            });

        // Totals cover the selected and analysed volumes together and are taken once, so that the
        // progress runs over the whole medium and not over one volume.
        if (listing && !continuation) {
            listedCellTotal = skippedCount = 0;
            for (S63_MediaListingEntry& entry : mediaListing.entries) {
                if (!entry.selected || !entry.exchangeSet.analysed) continue;
                const int32_t installed = CountInstalled(entry.exchangeSet, databaseContents);
                skippedCount += installed;
                listedCellTotal += static_cast<int32_t>(entry.exchangeSet.cells.size());
            }
        }
        int32_t alreadyInstalled = 0;
        int32_t withdrawnByCancellation = 0;  // queued cells a cancellation of an uninstalled cell took out again
        for (auto& [fileName, cell] : set.cells) {
            // Without a listing, a cell counts as installed until it is queued, when the count is
            // taken back. Take A.000, then a cancellation A.001, then B.000, with nothing
            // installed: A.000 is queued and withdrawn again, A.001 stays counted, B.000 is
            // queued. That is 1 counted and 1 withdrawn of 3, which leaves 1 cell to load.
            if (!listing) ++alreadyInstalled;
            if (cell.edition == 0) {
                const std::string name = CellName(fileName);
                // A cancellation of a cell the database does not hold has nothing to cancel there,
                // so it is dropped together with files of that cell queued earlier in this loop.
                // If the cell is installed, the cancellation is queued without asking Queue.
                if (databaseContents.find(name) == databaseContents.end()) {
                    for (auto it = loadQueue.begin(); it != loadQueue.end();) {
                        if (CellName((*it)->fileName) == name) {
                            it = loadQueue.erase(it);
                            ++skippedCount;
                            ++withdrawnByCancellation;
                        } else {
                            ++it;
                        }
                    }
                    continue;
                }
            } else if (!Queue(cell, databaseContents)) {
                continue;
            }
            // The queue holds pointers into currentSet.cells, and PrepareNextCell writes edition
            // and update back through them. The set must not be replaced while the queue is in
            // use.
            loadQueue.push_back(&cell);
            if (!listing) --alreadyInstalled;
        }
        // The totals above span the medium, so the number reported for this volume is counted
        // separately.
        if (listing) alreadyInstalled = CountInstalled(set, databaseContents);
        queueCursor = 0;
        if (alreadyInstalled != 0) ReportInstalledCells(alreadyInstalled);
        if (!continuation) {
            if (!listing) {
                listedCellTotal = static_cast<int32_t>(set.cells.size());
                skippedCount = alreadyInstalled + withdrawnByCancellation;
            }
            deselectedCount = 0;
            StartProgress(listedCellTotal - skippedCount);
        }
        // Switched on last, so an import that returned early leaves the verifier off.
        simpleVerifierInUse = IsSimpleVerifierActive();
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63Manager::ImportMedia", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
