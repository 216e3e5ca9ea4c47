// The chart loading window's side of the chart synchronisation service: the service's messages
// and the link's events that the main window passes on, the one-second tick with the wait for
// a requested loader lock, the caption that shows the link's state, and the load that a
// granted lock continues.

#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "chartloading/pages/SourcePages.h"
#include "chartloading/window/TCIMainWin.h"
#include "core/settings/IniGlobals.h"
#include "platform/win/BusMessages.h"
#include "platform/win/Trace.h"

namespace korvan::chartloading {

namespace {

// Ties the chart loading window to the synchronisation service through links_.sync, which holds
// the lock state. TakeSyncMessage hands the service's messages to the link, and the link's own
// events come back through the same method to change the window. A load that needs the loader lock
// waits while LockWaitCount is zero or more; SyncTick counts it down, and a grant that arrives in
// time starts the current page's load again.
bool IsFolder(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

// True means that the message was dealt with here, a refused event included; false leaves it to
// the caller.
bool TCIMainWin::TakeSyncMessage(const win::WindowMessage& message)
{
    // The link's events come from this program alone: another program cannot start a load.
    if (message.msg == win::WM_SYNC_EVENT && message.senderPid != ::getpid()) {
        win::LogError("TCIMainWin::TakeSyncMessage",
                      "sync event from process " + std::to_string(message.senderPid) + " refused: posted by another program");
        return true;
    }
    switch (message.msg) {
    case win::WM_SYNC_HELLO: OnSyncHello(message.lParam); return true;
    case win::WM_SYNC_LOADER_LOCK: OnSyncLoaderLock(message.wParam); return true;
    case win::WM_SYNC_SERVICE_LOCK: OnSyncServiceLock(message.wParam); return true;
    case win::WM_SYNC_SERVICE_MAY_LOCK: OnSyncServiceMayLock(message.wParam); return true;
    case win::WM_SYNC_EVENT: OnSyncEvent(int32_t(message.wParam)); return true;
    default: return false;
    }
}

// Like the three handlers below, it drops the message when there is no link.
void TCIMainWin::OnSyncHello(int64_t serviceWindow)
{
    if (links_.sync) links_.sync->OnHello(uint32_t(serviceWindow));
}

void TCIMainWin::OnSyncLoaderLock(uint64_t wParam)
{
    if (links_.sync) links_.sync->OnLoaderLock(wParam);
}

void TCIMainWin::OnSyncServiceLock(uint64_t wParam)
{
    if (links_.sync) links_.sync->OnServiceLock(wParam);
}

void TCIMainWin::OnSyncServiceMayLock(uint64_t wParam)
{
    if (links_.sync) links_.sync->OnServiceMayLock(wParam);
}

// The caption is refreshed after each event, unknown ones included, so it follows the link's
// state.
void TCIMainWin::OnSyncEvent(int32_t event)
{
    switch (SyncEvent(event)) {
    case SyncEvent::Disconnected:
        // With the connection gone no service lock can be relied on, so the pages are released.
        SetServiceLocked(false);
        break;
    case SyncEvent::LoaderLockGranted:
        // A grant for nobody goes back at once: the service never holds a lock no load uses.
        if (LockWaitCount < 0) {
            if (links_.sync) links_.sync->RequestLoaderLock(false);
        } else {
            ContinueLoadAfterLock();
        }
        break;
    case SyncEvent::ServiceLocked:
        SetServiceLocked(true);
        break;
    case SyncEvent::ServiceFreed: {
        SetServiceLocked(false);
        const core::MainIniGlobals& options = core::IniGlobals;
        // One existing folder is enough to start the monitor, which is given both paths.
        if (IsFolder(options.latest_chart_load_path) || IsFolder(options.latest_aio_load_path))
            StartUpdateMonitor(options.latest_chart_load_path, options.latest_aio_load_path);
        break;
    }
    default:
        break;
    }
    ShowSyncState();
}

void TCIMainWin::SyncTick()
{
    // Stops at -1, the value for nobody waiting. A count of 2 goes to 1, 0 and -1, so a grant that
    // arrives after the third tick is handed back.
    if (LockWaitCount >= 0) --LockWaitCount;
    if (links_.sync) links_.sync->Tick();
}

void TCIMainWin::ShowSyncState()
{
    const char* state = "(SrnSync disconnected)";
    ChartSyncLink* sync = links_.sync;
    if (sync && sync->IsConnected()) {
        // Both locks are read first so that the combined case can be tested before the single
        // ones. That the service may lock is shown only while neither side holds a lock.
        const bool loader = sync->IsLoaderLocked();
        const bool service = sync->IsServiceLocked();
        if (loader && service) state = "(SrnSync locked by BOTH SERVICE AND CHART LOADER)";
        else if (loader) state = "(SrnSync locked by chart loader)";
        else if (service) state = "(SrnSync locked by service)";
        else if (sync->ServiceMayLock()) state = "(SrnSync connected (service may lock))";
        else state = "(SrnSync connected)";
    }
    setWindowTitle(QString::fromStdString(BaseCaption + " " + state));
}

void TCIMainWin::SetServiceLocked(bool locked)
{
    try {
        // Stored before the early return, so a page filled later still sees the right state.
        SyncLocked = locked;
        if (PageControlMain->currentWidget() != TabMain || PageControlMainSub->currentWidget() != TabLoadCharts) return;
        QWidget* page = PageControlChartRight->currentWidget();
        // These pages depend on the lock, and detecting again refills them with their buttons set
        // to match. The no source page is left alone, so its message stays.
        if (page == ChartS63 || page == ChartS57 || page == ChartCM93v3 || page == ChartNavSync || page == ChartS63Media)
            DetectChartSource();
    } catch (const std::exception& error) {
        win::Trace("TCIMainWin::SetServiceLocked", error.what());
    }
}

// Repeats the click that asked for the lock, chosen by the page now in front.
void TCIMainWin::ContinueLoadAfterLock()
{
    try {
        if (PageControlMain->currentWidget() != TabMain || PageControlMainSub->currentWidget() != TabLoadCharts) return;
        QWidget* page = PageControlChartRight->currentWidget();
        if (page == ChartS63 || page == ChartNavSync) ButtonLoadChartsS63Click();
        else if (page == ChartS57 && links_.sync) links_.sync->RequestLoaderLock(false);
        else if (page == ChartCM93v3) btnDBExecuteClick();
        else if (page == ChartS63Media) ButtonLoadChartsS63MediaClick();
    } catch (const std::exception& error) {
        win::Trace("TCIMainWin::ContinueLoadAfterLock", error.what());
    }
}

void TCIMainWin::TabChartNoSourceShow() { ChartNoSource->ButtonChartWorldCheck->hide(); }

}  // namespace korvan::chartloading
