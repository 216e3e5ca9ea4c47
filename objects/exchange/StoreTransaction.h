#pragma once
// A write of several store records that lands whole or not at all: begun on construction,
// undone on destruction unless committed.

#include "outside/recordengine/RecordEngine.h"

namespace korvan::objects {

class StoreTransaction {
public:
    explicit StoreTransaction(rec::RecordEngine& engine) : engine_(engine) { engine_.Begin(); }
    ~StoreTransaction() {
        if (!done_) engine_.Abort();
    }
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;
    // True when every write of the transaction is stored.
    bool Commit() {
        done_ = true;
        if (engine_.Commit() == rec::kNoError) return true;
        engine_.Abort();
        return false;
    }

private:
    rec::RecordEngine& engine_;
    bool done_ = false;
};

}  // namespace korvan::objects
