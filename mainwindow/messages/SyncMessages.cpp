/*
 * The chart loading window is looked up afresh for each message, so no pointer to it is kept
 * between calls; the entry only supplies the name for the trace line when there is none.
 */
#include "mainwindow/messages/SyncMessages.h"

#include "chartloading/window/TCIMainWin.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/root/CompositionRoot.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

void PassSyncMessage(TForm1& form, const MessageEntry& entry, const win::WindowMessage& message)
{
    chartloading::TCIMainWin* window = CompositionRoot::ChartLoadingWindowOf(form);
    if (window == nullptr) {
        win::Trace("TForm1::Dispatch", std::string(entry.name) + ": no chart loading window, ignored");
        return;
    }
    window->TakeSyncMessage(message);
}

}  // namespace korvan::mainwindow
