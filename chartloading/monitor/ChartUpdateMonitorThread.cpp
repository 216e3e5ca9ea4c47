/*
 * Looks through one chart folder and one AIO folder and reduces what it finds to a single notice.
 * Execute picks one check for the chart folder by what the folder holds, and that check fills
 * finding_ and database_, which the final notice is built from. An empty finding_ means nothing to
 * report, so a check gives up by returning before it sets finding_. The AIO check comes last and
 * adds to a chart finding already made. Execute changes the folder members as it goes, so an
 * object serves for one run.
 */
#include "chartloading/monitor/ChartUpdateMonitorThread.h"

#include <exception>
#include <filesystem>

#include "chartimport/ImportResults.h"
#include "chartloading/setup/SetupManager.h"
#include "platform/win/Trace.h"

namespace korvan::chartloading {

namespace {

namespace fs = std::filesystem;
using chartimport::S63Manager;

constexpr const char* kWhere = "ChartUpdateMonitorThread";

// The error_code overload does not throw for a missing or unreadable path; such a path simply
// counts as no folder, as an empty one does.
bool IsFolder(const std::string& folder)
{
    std::error_code error;
    return !folder.empty() && fs::is_directory(folder, error);
}

void LogFailure(const std::string& what, const std::string& folder, int32_t result)
{
    win::LogError(kWhere, what + " " + folder + ": " + chartimport::GetS63ResultText(result));
}

// SetupManager is given its medium path with a closing slash: "/m/disc" becomes "/m/disc/", and
// "/m/disc/" stays as it is.
std::string WithSeparator(const std::string& folder)
{
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

ChartUpdateMonitorThread::ChartUpdateMonitorThread(std::string chartFolder, std::string aioFolder, MonitorInputs inputs)
    : chartFolder_(std::move(chartFolder)), aioFolder_(std::move(aioFolder)), inputs_(std::move(inputs))
{
    set_.manager = inputs_.manager;
    listing_.manager = inputs_.manager;
}

ChartUpdateMonitorThread::~ChartUpdateMonitorThread() = default;

UpdateNotice ChartUpdateMonitorThread::Execute(std::stop_token stop)
{
    bool aioFound = false;
    try {
        if (!stop.stop_requested() && inputs_.manager != nullptr && IsFolder(chartFolder_)) {
            if (S63Manager::IsAIOExchangeSet(chartFolder_)) {
                // The result is kept as well as tested, because it decides further down whether
                // the AIO folder is still read. An AIO set without updates is not tried as another
                // kind of medium.
                if ((aioFound = CheckAio(chartFolder_))) {
                    // The set moves to the AIO slot and replaces the AIO folder the caller gave,
                    // which is then not read in this run.
                    aioFolder_ = chartFolder_;
                    chartFolder_.clear();
                }
            } else if (S63Manager::IsNavtorNavStick(chartFolder_) || S63Manager::IsNautiskExchangeSet(chartFolder_)) {
                CheckNavStick();
            } else if (S63Manager::HasMediaListing(chartFolder_)) {
                CheckMediaListing();
            } else if (S63Manager::IsS63ExchangeSet(chartFolder_)) {
                CheckS63Set();
            } else if (inputs_.makeSetup) {
                DetectEngineMedium(stop);
            }
            // Done before the AIO check, so that a notice with only AIO updates does not also name
            // a chart folder without news.
            if (finding_.empty()) chartFolder_.clear();
        } else if (!chartFolder_.empty() && !IsFolder(chartFolder_)) {
            win::LogError(kWhere, "the chart folder " + chartFolder_ + " is not there");
            chartFolder_.clear();
        }
        // A chart folder still held at this point has a finding of its own and is not read a
        // second time as the AIO folder.
        if (!stop.stop_requested() && !aioFound && aioFolder_ != chartFolder_ && IsFolder(aioFolder_) &&
            inputs_.manager != nullptr && S63Manager::IsAIOExchangeSet(aioFolder_))
            aioFound = CheckAio(aioFolder_);
        if (!aioFound) aioFolder_.clear();
    } catch (const std::exception& error) {
        win::LogError(kWhere, error.what());
        finding_.clear();
    }
    // A stop also discards a finding that was already made.
    if (stop.stop_requested()) return {};
    if (finding_.empty()) return {};
    return {chartFolder_, aioFolder_, finding_, database_};
}

bool ChartUpdateMonitorThread::CheckAio(const std::string& folder)
{
    // No value means AIO data cannot be compared at all. An empty map is different: there each
    // cell file of the set counts as new.
    if (!inputs_.aio) return false;
    if (const int32_t result = set_.Read(folder, false, true, false); result < 0) {
        LogFailure("the AIO exchange set", folder, result);
        return false;
    }
    if (!set_.hasAio || UntrustedSet(set_) || !HoldsCellFiles(set_)) return false;
    if (!HasAioUpdates(set_, *inputs_.aio)) return false;
    // A chart finding keeps its database name and only gains text: "2 new cells" becomes "2 new
    // cells, AIO updates". Without one, the notice is for "AIO" alone.
    if (!finding_.empty()) {
        finding_ += ", AIO updates";
    } else {
        finding_ = "Updates";
        database_ = "AIO";
    }
    return true;
}

// Needs database_ set by the caller, since it selects the contents to load, and a manager that is
// not null, which Execute has tested.
bool ChartUpdateMonitorThread::InstalledContents(chartimport::DatabaseStateMap& contents)
{
    if (const int32_t result = inputs_.manager->LoadDatabaseContents(database_, contents); result < 0) {
        LogFailure("the contents of " + database_ + " for", chartFolder_, result);
        return false;
    }
    return true;
}

void ChartUpdateMonitorThread::CheckS63Set()
{
    if (const int32_t result = set_.Read(chartFolder_, false, false, false); result < 0) {
        LogFailure("the exchange set", chartFolder_, result);
        return;
    }
    // Server code "PM" gives "(S63-PM)". If a later step returns early the name stays behind,
    // which does no harm while finding_ is empty.
    database_ = "(S63-" + set_.dataServerCode + ")";
    if (UntrustedSet(set_) || !HoldsCellFiles(set_)) return;
    chartimport::DatabaseStateMap contents;
    if (!InstalledContents(contents)) return;
    finding_ = CellCountFinding(CountS63Updates(set_, contents));
}

void ChartUpdateMonitorThread::CheckNavStick() { CheckS63Set(); }

void ChartUpdateMonitorThread::CheckMediaListing()
{
    // A listing can fail without a negative result, by readOk staying false; the log then needs a
    // code of its own.
    if (const int32_t result = listing_.Read(chartFolder_, true, true); result < 0 || !listing_.readOk) {
        LogFailure("the media listing", chartFolder_, result < 0 ? result : chartimport::kNoValidChartData);
        return;
    }
    database_ = "(S63-" + listing_.dataServerCode + ")";
    chartimport::DatabaseStateMap contents;
    if (!InstalledContents(contents)) return;
    int32_t added = 0, updated = 0, cancelled = 0;
    if (!listing_.CountUpdates(added, updated, cancelled, contents)) return;
    // Cancellations are reported as updates: 1 updated and 2 cancelled cells read as "3 updated
    // cells".
    finding_ = CellCountFinding({added, updated + cancelled});
}

void ChartUpdateMonitorThread::DetectEngineMedium(std::stop_token stop)
{
    std::unique_ptr<SetupManager> setup = inputs_.makeSetup();
    if (!setup) return;
    setup->m_sMediumPath = WithSeparator(chartFolder_);
    setup->ReadMediumDatabase();
    std::error_code error;
    fs::directory_iterator entry(chartFolder_, error);
    // Plain files use up probes too, and the order of the entries is whatever the file system
    // gives. The loop does not start when the folder itself holds a database, and a failed
    // increment ends it through error.
    for (int tried = 0; !error && entry != fs::directory_iterator() && tried < kMediumEntriesProbed &&
                        !setup->m_bMediumHasDatabase && !stop.stop_requested();
         ++tried, entry.increment(error)) {
        setup->m_sMediumPath = WithSeparator(entry->path().string());
        setup->ReadMediumDatabase();
    }
    // Judges the state left by the last path read, which is the one with the database if one was
    // found.
    CheckCm93Medium(*setup);
}

void ChartUpdateMonitorThread::CheckCm93Medium(const SetupManager& setup)
{
    database_ = setup.m_sMediumDatabase;
    if (setup.m_nMediumState == MediumState::NotInstalled || setup.m_nMediumState == MediumState::MediumNewer)
        finding_ = "New issue [" + std::to_string(setup.m_nMediumEdition) + "]";
}

}  // namespace korvan::chartloading
