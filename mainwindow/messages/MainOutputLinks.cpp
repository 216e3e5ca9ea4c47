/*
 * Calls are forwarded to the alert manager, the two servers or the form, with each target checked
 * for null first. The alert manager and the servers are called directly on the calling thread,
 * while the two form calls are queued to the form's thread and return before the work is done.
 */
#include "mainwindow/messages/MainOutputLinks.h"

#include <QMetaObject>
#include <QPushButton>

#include <string>

#include "alerts/AlarmManager.h"
#include "mainwindow/TForm1.h"
#include "platform/net/WSocketServer.h"

namespace korvan::mainwindow {
namespace {

alerts::AlertPort PortOf(sentences::AlertQueue queue) {
    // The cast below relies on equal numbering, and a renumbered value stops the build here. A
    // queue added later needs its own line in this check.
    static_assert(int(sentences::AlertQueue::Alarm) == int(alerts::AlertPort::Alarm) &&
                  int(sentences::AlertQueue::Vdr) == int(alerts::AlertPort::Vdr) &&
                  int(sentences::AlertQueue::Ins) == int(alerts::AlertPort::Ins) &&
                  int(sentences::AlertQueue::Autopilot) == int(alerts::AlertPort::Autopilot));
    return static_cast<alerts::AlertPort>(queue);
}

}  // namespace

MainOutputLinks::MainOutputLinks(net::WSocketServer* outputServer, net::WSocketServer* aisServer, TForm1* form)
    : outputServer_(outputServer), aisServer_(aisServer), form_(form) {}

bool MainOutputLinks::AlertManagerPresent() const { return alerts::TheAlarmManager != nullptr; }

void MainOutputLinks::TakeAlertSentences(sentences::AlertQueue queue, std::vector<std::string>& out) {
    // Cleared even without a manager, so the caller never sees sentences left from an earlier
    // call.
    out.clear();
    if (alerts::TheAlarmManager) alerts::TheAlarmManager->TakePortSentences(PortOf(queue), out);
}

void MainOutputLinks::ReturnAlertSentences(sentences::AlertQueue queue, std::vector<std::string> unsent) {
    if (alerts::TheAlarmManager) alerts::TheAlarmManager->ReturnPortSentences(PortOf(queue), std::move(unsent));
}

bool MainOutputLinks::ReportedEmergencyCallState() {
    // A missing manager also answers false; AlertManagerPresent tells the two cases apart.
    return alerts::TheAlarmManager && alerts::TheAlarmManager->GetReportedBackupAlarmState();
}

bool MainOutputLinks::TakeEmergencyCallState() {
    return alerts::TheAlarmManager && alerts::TheAlarmManager->TakeBackupAlarmState();
}

void MainOutputLinks::SendToRadarRouteSocket(std::string_view text) {
    if (form_ == nullptr) return;
    // The text is copied because the caller's buffer may be gone when the queued call runs. With
    // form_ as context object, Qt drops the call if the form is destroyed first.
    QMetaObject::invokeMethod(
        form_, [form = form_, datagram = std::string(text)] { form->SendToRadarRoute(datagram); },
        Qt::QueuedConnection);
}

void MainOutputLinks::SetTrackButtonEnabled(bool enabled) {
    if (form_ == nullptr) return;
    // Qt widgets may be changed only on the GUI thread, hence the queued call.
    QMetaObject::invokeMethod(
        form_, [form = form_, enabled] { form->btnApTrack->setEnabled(enabled); }, Qt::QueuedConnection);
}

void MainOutputLinks::SendToOutputClients(std::string_view text) {
    if (outputServer_) outputServer_->SendToConnectedClients(text);
}

void MainOutputLinks::SendToAisClients(std::string_view text) {
    if (aisServer_) aisServer_->SendToConnectedClients(text);
}

}  // namespace korvan::mainwindow
