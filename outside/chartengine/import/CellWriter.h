#pragma once
// Writes a cell's objects into the chart store on a thread of its own while the cell is still
// being read. The writes go into whatever batch the caller holds open, so that a cell that is
// then refused or cancelled is undone with it. Before the first objects, the writer runs the
// caller's preparation (removing the cell's older edition) on its thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "outside/chartengine/store/Database.h"

namespace ce::import {

class CellWriter {
public:
    using Prepare = std::function<void(const DataSetRecord& dataSet)>;  // may throw
    using Aborted = std::function<bool()>;

    CellWriter(Database& db, Prepare prepare, Aborted aborted);
    ~CellWriter();  // drops what is still queued and waits for the thread

    // Queues the objects, which stay where they are until finish() has returned; the thread
    // writes them in order.
    void add(const DataSetRecord& dataSet, std::span<const ObjectRecord> objects);
    // Waits until everything queued is written. False, with the reason, when the preparation
    // or a write failed, or the import was aborted (the rest is then left out).
    bool finish(std::string& error);

private:
    void run();

    Database& db_;
    Prepare prepare_;
    Aborted aborted_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::span<const ObjectRecord>> queue_;
    DataSetRecord dataSet_;
    bool named_ = false, prepared_ = false, closing_ = false, busy_ = false;
    std::string error_;
    std::thread thread_;  // last: it starts when everything above is made
};

}  // namespace ce::import
