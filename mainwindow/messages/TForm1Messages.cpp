// The main window's message map: one thin handler per number, each handing the message to the
// object that owns its subject when that object exists. Messages come on the main thread, from
// other programs on the bus and from the program's own threads and links.

#include "chartmanager/keys/MainKeyCommands.h"
#include <QEvent>

#include "alerts/AlarmManager.h"
#include "chartview/MapView.h"
#include "mainwindow/messages/ADPManager.h"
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

void PassToVideoLink(TForm1& form, const win::WindowMessage& message)
{
    const MessageEntry& entry = *FindMainWindowMessage(message.msg);
    if (reports::pip::VidorraManager* video = CompositionRoot::VideoLinkOf(form)) PassVideoMessage(*video, entry, message);
    else NoOwner(entry, "video window link");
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
    case M::CopyData: OnCopyData(message); return 0;
    case M::DeviceChange:
        return OnDeviceChange(message);
    case M::SyncHello:
    case M::SyncLoaderLock:
    case M::SyncServiceLock:
    case M::SyncServiceMayLock:
    case M::SyncEvent:
        PassSyncMessage(*this, *entry, message);
        return 0;
    case M::PipHeartbeat: OnPipHeartbeat(message); return 0;
    case M::PipWindowTopLeft: OnPipWindowTopLeft(message); return 0;
    case M::PipWindowBottomRight: OnPipWindowBottomRight(message); return 0;
    case M::PipFullscreenState: OnPipFullscreenState(message); return 0;
    case M::PipVisibleState: OnPipVisibleState(message); return 0;
    case M::PipSourceState: OnPipSourceState(message); return 0;
    case M::PipStatusChanged: OnPipStatusChanged(message); return 0;
    case M::KeypadCommand: OnKeypadCommand(message); return 0;
    case M::VdrScreenshotLinkOk: OnVdrScreenshotLinkOk(message); return 0;
    case M::VdrScreenshotLinkLost: OnVdrScreenshotLinkLost(message); return 0;
    case M::TideMapDataReady:
        OnTideMapDataReady();
        return 0;
    }
    return 0;
}

void TForm1::OnCopyData(const win::WindowMessage& message)
{
    // Every block goes to the route planning link, which takes only its own.
    if (routeexchange::KinderManager* link = routeexchange::TheKinderManager; link != nullptr && message.copyData)
        link->ReceiveMessage(*message.copyData);
    else NoOwner(*FindMainWindowMessage(message.msg), "route planning link");
}

// The video window's reports go to its link.
void TForm1::OnPipHeartbeat(const win::WindowMessage& message) { PassToVideoLink(*this, message); }
void TForm1::OnPipWindowTopLeft(const win::WindowMessage& message) { PassToVideoLink(*this, message); }
void TForm1::OnPipWindowBottomRight(const win::WindowMessage& message) { PassToVideoLink(*this, message); }
void TForm1::OnPipFullscreenState(const win::WindowMessage& message) { PassToVideoLink(*this, message); }
void TForm1::OnPipVisibleState(const win::WindowMessage& message) { PassToVideoLink(*this, message); }
void TForm1::OnPipSourceState(const win::WindowMessage& message) { PassToVideoLink(*this, message); }
void TForm1::OnPipStatusChanged(const win::WindowMessage& message) { FollowVideoNotice(message); }

void TForm1::OnKeypadCommand(const win::WindowMessage& message)
{
    // A request number the keypad relay does not send is dropped.
    if (keys_ == nullptr || !keys_->SetKeypadCommand(uint32_t(message.wParam)))
        NoOwner(*FindMainWindowMessage(message.msg), "keypad request");
}

void TForm1::OnVdrScreenshotLinkOk(const win::WindowMessage&)
{
    if (alerts::AlarmManager* manager = alerts::TheAlarmManager)
        manager->RectifyAlert(kVdrScreenshotLinkKey, tagALARM_TYPES::AT_LOST_VDR_SCREENSHOT_LINK, nullptr, false);
}

void TForm1::OnVdrScreenshotLinkLost(const win::WindowMessage&)
{
    if (alerts::AlarmManager* manager = alerts::TheAlarmManager)
        manager->RaiseAlert(kVdrScreenshotLinkKey, tagALARM_TYPES::AT_LOST_VDR_SCREENSHOT_LINK, "");
}

bool TForm1::WndProc(QEvent* event)
{
    // The program comes back in front of the publication programs: they are hidden.
    if (event->type() == QEvent::WindowActivate) TheADPManager.HideEach();
    const bool activation = event->type() == QEvent::WindowActivate || event->type() == QEvent::ActivationChange;
    // The link is connected from the window's construction until its destruction begins.
    if (!activation || TimeZeroLink == nullptr || !TimeZeroLink->Enabled() || !TimeZeroLink->ViewInFront()) return false;
    event->accept();
    return true;
}

bool TForm1::event(QEvent* event) { return WndProc(event) || QWidget::event(event); }

}  // namespace korvan::mainwindow
