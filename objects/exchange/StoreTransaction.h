#pragma once
// A write of several store records that lands whole or not at all: begun on construction,
// undone on destruction unless committed. Inside a transaction that is already open the writes
// join it, and the one that opened it commits or undoes them all.

#include "outside/recordengine/RecordEngine.h"

namespace korvan::objects {

class StoreTransaction {
public:
    explicit StoreTransaction(rec::RecordEngine& engine) : engine_(engine), own_(!engine.InTransaction()) {
        if (own_) engine_.Begin();
    }
    ~StoreTransaction() {
        if (own_ && !done_) engine_.Abort();
    }
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;
    // True when every write of the transaction is stored.
    // Joined to an outer transaction: true, the outer one decides.
    bool Commit() {
        done_ = true;
        if (!own_) return true;
        if (engine_.Commit() == rec::kNoError) return true;
        engine_.Abort();
        return false;
    }

private:
    rec::RecordEngine& engine_;
    const bool own_;
    bool done_ = false;
};

}  // namespace korvan::objects
