#include "mainwindow/messages/SyncMessages.h"

#include <unistd.h>

#include "chartloading/window/TCIMainWin.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/root/CompositionRoot.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

void PassSyncMessage(TForm1& form, const MessageEntry& entry, const win::WindowMessage& message)
{
    using M = MainWindowMessage;
    // The link's events come from this program alone: another program cannot start a load.
    if (entry.message == M::SyncEvent && message.senderPid != ::getpid()) {
        win::LogError("TForm1::Dispatch", std::string(entry.name) + " from process " + std::to_string(message.senderPid) +
                                              " refused: posted by another program");
        return;
    }
    chartloading::TCIMainWin* window = CompositionRoot::ChartLoadingWindowOf(form);
    if (window == nullptr) {
        win::Trace("TForm1::Dispatch", std::string(entry.name) + ": no chart loading window, ignored");
        return;
    }
    switch (entry.message) {
    case M::SyncHello: window->OnSyncHello(message.lParam); break;
    case M::SyncLoaderLock: window->OnSyncLoaderLock(message.wParam); break;
    case M::SyncServiceLock: window->OnSyncServiceLock(message.wParam); break;
    case M::SyncServiceMayLock: window->OnSyncServiceMayLock(message.wParam); break;
    case M::SyncEvent: window->OnSyncEvent(int32_t(message.wParam)); break;
    default: break;
    }
}

}  // namespace korvan::mainwindow
