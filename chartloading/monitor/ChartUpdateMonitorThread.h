#pragma once
// One run of the chart update monitor: the chart folder charts were last loaded from is looked
// at as what it holds (an AIO exchange set, a NavStick or Nautisk medium, a medium with
// MEDIA.TXT, an S-63 exchange set, else a chart engine medium in it or in one of its first five
// entries), then the AIO folder as an AIO exchange set; the result is what was found, for which
// database, and the folders it was found in.
//
// The run works on analysis records of its own (the exchange set, the media listing and the
// chart engine set-up), so a load the operator starts meanwhile keeps its own analysis. It reads
// the import manager's certificates and contents files only. Every failure ends the run
// without a finding and with a log line.

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "chartimport/S63Manager.h"
#include "chartimport/listings/S63MediaListing.h"
#include "chartimport/media/S63CD.h"
#include "chartloading/monitor/UpdateCounts.h"
#include "chartloading/window/ChartLoadingNeeds.h"

namespace korvan::chartloading {

class SetupManager;

// What a run reads, taken on the main thread when it is started.
struct MonitorInputs {
    chartimport::S63Manager* manager = nullptr;  // the import manager; none: nothing is checked
    // The main chart view's AIO data sets (empty while its AIO layers are not attached);
    // nullopt without a main view or without the chart toolkit's SENC support.
    std::optional<InstalledAioSets> aio;
    // A chart engine set-up of the run's own; empty without the chart engine set-up.
    std::function<std::unique_ptr<SetupManager>()> makeSetup;
};

class ChartUpdateMonitorThread {
public:
    static constexpr int kMediumEntriesProbed = 5;

    ChartUpdateMonitorThread(std::string chartFolder, std::string aioFolder, MonitorInputs inputs);
    ~ChartUpdateMonitorThread();

    // The run; ends early, without a finding, when a stop is requested.
    UpdateNotice Execute(std::stop_token stop);

private:
    bool CheckAio(const std::string& folder);
    void CheckS63Set();
    void CheckNavStick();
    void CheckMediaListing();
    void CheckCm93Medium(const SetupManager& setup);
    void DetectEngineMedium(std::stop_token stop);
    bool InstalledContents(chartimport::DatabaseStateMap& contents);

    std::string chartFolder_;
    std::string aioFolder_;
    std::string finding_;
    std::string database_;
    MonitorInputs inputs_;
    chartimport::S63_CD set_;
    chartimport::S63_MediaListing listing_;
};

}  // namespace korvan::chartloading
