/*
 * Runs one export on a thread that starts with the object; a failed creation or an exception is
 * logged and becomes an empty result.
 */
#include "navtools/dbexport/DBexportThread.h"

#include <sched.h>

#include <exception>
#include <memory>

#include "outside/chartengine/cdadmin/CDAdmin.h"
#include "platform/win/Trace.h"

namespace korvan::navtools {

DBexportThread::DBexportThread(std::filesystem::path file, Finished finished)
    : file_(std::move(file)), finished_(std::move(finished)), thread_([this] { Execute(); })
{
}

DBexportThread::~DBexportThread() = default;  // the jthread joins

void DBexportThread::Execute()
{
    // The lowest priority: the export only uses time no other thread wants.
    sched_param idle{};
    // Pid 0 is the calling thread, here the worker; when refused, the export still runs, at the
    // priority it has.
    if (sched_setscheduler(0, SCHED_IDLE, &idle) != 0) win::Trace("DBexportThread::Execute", "idle scheduling refused");
    std::optional<win::HRESULT> result;
    try {
        std::shared_ptr<ce::ICDAdmin> admin;
        if (ce::CreateCDAdmin(admin) == win::S_OK && admin) result = admin->ExportDatabaseStatus(file_.wstring());
        else win::LogError("DBexportThread::Execute", "the chart database administration cannot be made: no export");
    } catch (const std::exception& e) {
        win::LogError("DBexportThread::Execute", e.what());
    }
    // Reached after a caught exception too, since the progress window hides only through this
    // call.
    finished_(result);
}

}  // namespace korvan::navtools
