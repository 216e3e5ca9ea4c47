// The main window's message map: one thin handler per number, each handing the message to the
// object that owns its subject when that object exists. Messages come on the main thread, from
// other programs on the bus and from the program's own threads and links.

#include "chartmanager/keys/MainKeyCommands.h"
#include <QEvent>

#include "alerts/AlarmManager.h"
#include "chartview/MapView.h"
#include "mainwindow/messages/MainWindowMessages.h"
#include "mainwindow/messages/SyncMessages.h"
#include "mainwindow/messages/VideoMessages.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/messages/TimeZeroLinkForWindow.h"
#include "platform/win/Trace.h"
#include "routeexchange/navstation/KinderManager.h"

namespace korvan::mainwindow {

namespace {

constexpr const char* kWhere = "TForm1::Dispatch";
constexpr int32_t kVdrScreenshotLinkKey = 2037;  // the caution's instance key: type + 1000

// A message whose subject's owner is not part of this program: taken and left.
void NoOwner(const MessageEntry& entry, const char* owner)
{
    win::Trace(kWhere, std::string(entry.name) + ": no " + owner + ", ignored");
}

}  // namespace

win::LRESULT TForm1::Dispatch(const win::WindowMessage& message)
{
    const MessageEntry* entry = FindMainWindowMessage(message.msg);
    if (entry == nullptr) {
        win::LogError(kWhere, "message " + std::to_string(message.msg) + " from process " +
                                  std::to_string(message.senderPid) + " refused: not a message of the main window");
        return 0;
    }
    if (const auto fault = ShapeFault(*entry, message)) {
        win::LogError(kWhere, std::string(entry->name) + " from process " + std::to_string(message.senderPid) +
                                  " refused: " + std::string(*fault));
        return 0;
    }
    using M = MainWindowMessage;
    switch (entry->message) {
    case M::CopyData:
        // Every block goes to the route planning link, which takes only its own.
        if (routeexchange::KinderManager* link = routeexchange::TheKinderManager; link != nullptr && message.copyData)
            link->ReceiveMessage(*message.copyData);
        else NoOwner(*entry, "route planning link");
        return 0;
    case M::DeviceChange:
        return OnDeviceChange(message);
    case M::SyncHello:
    case M::SyncLoaderLock:
    case M::SyncServiceLock:
    case M::SyncServiceMayLock:
    case M::SyncEvent:
        PassSyncMessage(*this, *entry, message);
        return 0;
    case M::PipHeartbeat:
    case M::PipWindowTopLeft:
    case M::PipWindowBottomRight:
    case M::PipFullscreenState:
    case M::PipVisibleState:
    case M::PipSourceState:
        if (reports::pip::VidorraManager* video = CompositionRoot::VideoLinkOf(*this)) PassVideoMessage(*video, *entry, message);
        else NoOwner(*entry, "video window link");
        return 0;
    case M::PipStatusChanged:
        FollowVideoNotice(message);
        return 0;
    case M::KeypadCommand:
        // A request number the keypad relay does not send is dropped.
        if (keys_ == nullptr || !keys_->KeypadRequestArrived(uint32_t(message.wParam))) NoOwner(*entry, "keypad request");
        return 0;
    case M::VdrScreenshotLinkOk:
        if (alerts::AlarmManager* manager = alerts::TheAlarmManager)
            manager->RectifyAlert(kVdrScreenshotLinkKey, AlertType::AT_LOST_VDR_SCREENSHOT_LINK, nullptr, false);
        return 0;
    case M::VdrScreenshotLinkLost:
        if (alerts::AlarmManager* manager = alerts::TheAlarmManager)
            manager->RaiseAlert(kVdrScreenshotLinkKey, AlertType::AT_LOST_VDR_SCREENSHOT_LINK, "");
        return 0;
    case M::TideMapDataReady:
        OnTideMapDataReady();
        return 0;
    }
    return 0;
}

bool TForm1::WndProc(QEvent* event)
{
    const bool activation = event->type() == QEvent::WindowActivate || event->type() == QEvent::ActivationChange;
    // The link is connected from the window's construction until its destruction begins.
    if (!activation || TimeZeroLink == nullptr || !TimeZeroLink->Enabled() || !TimeZeroLink->ViewInFront()) return false;
    event->accept();
    return true;
}

bool TForm1::event(QEvent* event) { return WndProc(event) || QWidget::event(event); }

}  // namespace korvan::mainwindow
