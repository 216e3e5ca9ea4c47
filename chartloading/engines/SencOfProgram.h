#pragma once
// The program's SENC engines: the SENC chart facade (published as sorna::TheNavtorS63Manager)
// and the SENC worker thread, made at the chart loading set-up when the chart toolkit is of
// version 154 and kept until program end. The chart loading window's Navtor install driver
// queues its jobs on Worker() and reads the facade. A worker
// that an exception ended shows "ProcessSENCThread experienced an unhandled exception and is
// terminating!" (system-modal) on the main thread.
//
// At the end the worker stops first (a running job is cancelled and joined), then the facade
// is withdrawn and deleted, so no job starts while it goes.

#include <memory>

namespace sorna {
class NavtorS63Manager;
class TProcessSENCThread;
}  // namespace sorna

namespace korvan::chartloading {

class SencOfProgram {
public:
    SencOfProgram();
    ~SencOfProgram();
    SencOfProgram(const SencOfProgram&) = delete;
    SencOfProgram& operator=(const SencOfProgram&) = delete;

    // Makes both when the toolkit version (viewinggroups::AioSdkVersion) is 154; logs when the
    // toolkit's SENC builder is missing.
    void Start();
    sorna::NavtorS63Manager* Facade() const { return facade_.get(); }
    sorna::TProcessSENCThread* Worker() const { return worker_.get(); }

private:
    std::unique_ptr<sorna::NavtorS63Manager> facade_;
    std::unique_ptr<sorna::TProcessSENCThread> worker_;
};

}  // namespace korvan::chartloading
