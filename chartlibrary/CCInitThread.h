#pragma once
// The chart library's list loader: reads the data-set list of one database on a thread of its
// own at a lower priority, one load at a time. Its owner stops and joins it before it goes
// (and with it whatever the callbacks reach).

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "chartlibrary/DatasetList.h"

namespace korvan::chartlibrary {

class CCInitThread {
public:
    using Finished = std::function<void(DatasetList list)>;

    CCInitThread() = default;
    ~CCInitThread();  // stops and joins
    CCInitThread(const CCInitThread&) = delete;
    CCInitThread& operator=(const CCInitThread&) = delete;

    // Starts reading the database's list; `progress` and `finished` are called on the loader
    // thread. False (nothing started) while a load runs or without a database.
    bool Start(std::shared_ptr<ce::Database> database, AgencyNames names, ListProgress progress, Finished finished);
    bool Running() const { return running_.load(); }
    // Asks a running load to stop at its next data set and waits for it.
    void StopAndJoin();

private:
    std::atomic<bool> running_{false};
    std::jthread thread_;
};

}  // namespace korvan::chartlibrary
