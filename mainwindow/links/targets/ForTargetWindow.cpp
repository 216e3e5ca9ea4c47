/*
 * Answers the target window's questions about the main window and carries out its requests: where
 * the chart and alert windows lie on the screen, redraws, saving a target's track, and sending
 * sentences on the AIS channel. Screen positions are global coordinates mapped from the chart
 * widgets. The two free functions at the end are timer steps that refresh the visible target
 * window. The one-second step also runs the AIS message store and copies its message states into
 * the shared target table.
 */
#include "mainwindow/links/targets/ForTargetWindow.h"

#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "alerts/windows/TAlarmDlg.h"
#include "alerts/windows/TAlarmList.h"
#include "chartview/MapView.h"
#include "mainwindow/frame/ProgramWindow.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "objects/TDbObj.h"
#include "outside/chartengine/geo/Units.h"
#include "mainwindow/form/PaintBox.h"

#include "mainwindow/messages/NetworkInputSocket.h"
#include "mainwindow/TForm1.h"
#include "platform/vcl/Panel.h"
#include "sentences/ports/PortTable.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetSentences.h"
#include "targets/AisMessageManager.h"
#include "targets/TArpaDlg.h"
#include "targets/TargetSelection.h"

namespace korvan::mainwindow {

namespace {
// Channels 0 to 11 are serial ports; 12 to 15 are the network inputs, which the form keeps in
// socket slots 1 to 4.
constexpr int kFirstNetworkChannel = 12;
constexpr int kLastNetworkChannel = 15;
}  // namespace

QRect WindowForTargetWindow::ChartAreaOnScreen() const {
    if (form_.MapPanel == nullptr) return form_.geometry();
    return QRect(form_.MapPanel->mapToGlobal(QPoint(0, 0)), form_.MapPanel->size());
}

int WindowForTargetWindow::AlertWindowsTopOnScreen() const {
    // The order matters: the alarm dialog's top edge wins over the alarm list's when both are
    // visible.
    for (const QWidget* window : {static_cast<const QWidget*>(ProgramWindow<alerts::TAlarmDlg>()),
                                  static_cast<const QWidget*>(ProgramWindow<alerts::TAlarmList>())})
        if (window != nullptr && window->isVisible()) return window->frameGeometry().top();
    // QRect::bottom() is the last row inside the rectangle, so 1 is added for the first row below
    // it: an area from 100 with height 600 has its bottom at 699, and 700 is returned.
    return ChartAreaOnScreen().bottom() + 1;
}

std::optional<QPoint> WindowForTargetWindow::ChartPointOnScreen(const ce::GeoPoint& position) const {
    if (form_.MainView == nullptr || !form_.MainView->initialized() || form_.MapBox == nullptr) return std::nullopt;
    QPoint pixel;
    // A position outside the visible chart gives no point, even if it could be converted to
    // pixels.
    if (!form_.MainView->IsPointVisible(position) || !form_.MainView->GeoToScreen(position, pixel)) return std::nullopt;
    return form_.MapBox->mapToGlobal(pixel);
}

void WindowForTargetWindow::RequestOverlayRedraw() { loop::RequestOverlayRepaint(); }

void WindowForTargetWindow::RepaintOverlay() { form_.PaintOverlay(false); }

// The target's history goes into the object store as a past track; the target keeps its newest
// point only. Nothing without the store or a target in the slot.
void WindowForTargetWindow::SaveTargetTrack(int32_t slot)
{
    MarinerObjects* mariners = form_.MarinerObjectStore();
    // The slot is checked before it indexes the table below.
    if (mariners == nullptr || !mariners->open || !sentences::IsUsedTargetSlot(slot)) return;
    sentences::Arpa_typ& t = sentences::TargetTable[size_t(slot)];
    // The clamp keeps the loop inside the fixed track arrays whatever TrackCount holds; 0 gives an
    // empty history.
    const int count = std::clamp<int>(t.TrackCount, 0, sentences::kTrackHistoryPoints);
    // A copy in degrees and knots. The table keeps positions in the chart engine's own unit and
    // speed and course in tenths: a TrackSog of 123 becomes 12.3 knots.
    std::vector<objects::TargetHistoryEntry> history(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        history[size_t(i)] = {.lonDeg = ce::geo::nrm2deg(t.TrackGeo[i].lon),
                              .latDeg = ce::geo::nrm2deg(t.TrackGeo[i].lat),
                              .sogKn = t.TrackSog[i] / 10.0,
                              .cogDeg = t.TrackCog[i] / 10.0,
                              .time = uint32_t(t.TrackTime[i])};
    // The name is bounded by the size of its array, since a name that fills it has no terminating
    // zero.
    const std::string name(t.Name, strnlen(t.Name, sizeof t.Name));
    mariners->store.SaveTargetTrack(history, t.Kind, name);
    // The store reports success through the vector, which it cuts to one entry; a longer one means
    // the track was not taken. With one point or none in the table there is nothing to shorten.
    if (history.size() != 1 || count <= 1) return;  // not stored: the history stays
    const int newest = count - 1;
    // The arrays run in parallel, so the newest entry of each must move to index 0 before the
    // count drops to 1. With 5 points, entry 4 becomes entry 0.
    t.TrackGeo[0] = t.TrackGeo[newest];
    t.TrackCog[0] = t.TrackCog[newest];
    t.TrackSog[0] = t.TrackSog[newest];
    t.TrackTime[0] = t.TrackTime[newest];
    t.TrackScreen[0] = t.TrackScreen[newest];
    t.TrackCount = 1;
}

void WindowForTargetWindow::SetAisObjectButtonDown(bool down) {
    // The button is looked up by object name; without it the call does nothing. setChecked does
    // not emit clicked, so no press is simulated.
    if (auto* button = form_.findChild<QToolButton*>("btnAisObjectSel")) button->setChecked(down);
}

ce::GeoPoint WindowForTargetWindow::ChartCentre() const {
    ce::GeoPoint centre{};
    if (form_.MainView != nullptr && form_.MainView->initialized() && form_.MapBox != nullptr)
        form_.MainView->ScreenToGeo(form_.MapBox->rect().center(), centre);
    return centre;
}

void WindowForTargetWindow::ShowRadarTargetButtons() {
    // isHidden() tests the button's own flag, whereas isVisible() would also be false while a
    // parent is hidden. Once the button is shown, later calls return here and the tool bars are
    // not laid out again.
    if (form_.Arpa1Btn == nullptr || !form_.Arpa1Btn->isHidden()) return;
    form_.Arpa1Btn->show();
    if (form_.Arpa1Btn2 != nullptr) form_.Arpa1Btn2->show();
    form_.AdaptToScreenSize();
}

void WindowForTargetWindow::LayoutPanels() { form_.LayoutPanels(); }

void WindowForTargetWindow::SetKeypadEntryMode(int mode) { form_.MainLoopWork().keypadPress.entryMode = mode; }

targets::AisPortKind WindowForTargetWindow::AisPort() const {
    const int channel = sentences::aisChannel;
    if (channel < 0) return targets::AisPortKind::None;
    return channel < kFirstNetworkChannel ? targets::AisPortKind::Serial : targets::AisPortKind::Network;
}

bool WindowForTargetWindow::SendOnAisPort(const std::string& sentence) {
    const int channel = sentences::aisChannel;
    if (channel < 0) return false;
    // A serial send counts as successful only when the whole sentence was written; a partial write
    // returns false.
    if (channel < kFirstNetworkChannel)
        return sentences::WritePort(channel, sentence) == static_cast<int>(sentence.size());
    if (channel > kLastNetworkChannel) return false;
    // Channel 12 maps to slot 1 and channel 15 to slot 4. The reference leaves the socket owned by
    // the form.
    std::unique_ptr<NetworkInputSocket>& socket = form_.InputSocketSlot(channel - kFirstNetworkChannel + 1);
    // Only a connected stream socket can send; datagram inputs are refused.
    if (!socket || socket->datagram || socket->State() != net::SocketState::wsConnected) return false;
    if (socket->tcp.SendStr(sentence) >= 0) return true;
    socket->Close();  // a failing send closes the socket
    return false;
}

void TargetWindowTenthSecond() {
    targets::TArpaDlg* window = targets::ArpaDlg();
    const int32_t slot = targets::SelectedTarget;
    // The selection can lie outside the table, so the range is tested before the lookup below.
    if (window == nullptr || !window->isVisible() || slot < 0 || slot >= sentences::kTargetSlots) return;
    if (sentences::TargetTable[static_cast<size_t>(slot)].Kind == sentences::kKindAisStation) return;
    window->Update();
}

void TargetWindowOneSecond() {
    targets::AISMessageManager* store = targets::TheAisMessageManager();
    // The store ticks before the window is looked at, so messages advance while the target window
    // is closed.
    const bool storeChanged = store != nullptr && store->Tick();
    if (storeChanged) {
        for (int slot = 0; slot < sentences::kTargetSlots; ++slot) {
            sentences::Arpa_typ& t = sentences::TargetTable[static_cast<size_t>(slot)];
            // A Number of -1 marks a free slot. Only AIS vessels and stations are looked up by
            // MMSI; other kinds keep their state.
            if (t.Number != -1 && (t.Kind == sentences::kKindAisVessel || t.Kind == sentences::kKindAisStation))
                t.Dynamic.MessageState = store->GetTargetMessageState(t.Dynamic.Mmsi);
        }
    }
    targets::TArpaDlg* window = targets::ArpaDlg();
    if (window == nullptr || !window->isVisible()) return;
    // Every second: the own ship record and the stations, which the 100 ms step leaves out.
    window->Update();
    // Only a change of the message store rebuilds the message page: a rebuild closes its list
    // and puts the text back at its start under the officer's eyes.
    if (storeChanged && window->btnMess->isChecked()) window->btnMessClick(window->btnMess);
}

}  // namespace korvan::mainwindow
