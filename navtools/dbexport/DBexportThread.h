#pragma once
// The worker of one chart database status export: a thread at the lowest priority (idle
// scheduling) that creates the chart engine's administration component, has it write the report
// and hands the result to its owner's callback, on the worker. A component that cannot be made
// gives no result (the export ends silently). The destructor waits for the export to end.

#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "platform/win/Com.h"

namespace korvan::navtools {

class DBexportThread {
public:
    // The export's HRESULT, or nullopt when the component could not be made. Called on the
    // worker, once, as its last act.
    using Finished = std::function<void(std::optional<win::HRESULT>)>;

    DBexportThread(std::filesystem::path file, Finished finished);
    ~DBexportThread();
    DBexportThread(const DBexportThread&) = delete;
    DBexportThread& operator=(const DBexportThread&) = delete;

private:
    void Execute();

    std::filesystem::path file_;
    Finished finished_;
    std::jthread thread_;  // last: it starts when everything above is made
};

}  // namespace korvan::navtools
