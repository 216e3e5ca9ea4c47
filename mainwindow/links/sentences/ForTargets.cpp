/*
 * Answers the target store, the AIS decoder and the radar target parsers with the program's
 * alerts, chart projection, stored records, text messages and target window. The alarm manager,
 * message store, window and object store are looked up at each call and not kept, so one that
 * appears later is used from then on. While one is absent, reads give an empty result and writes
 * do nothing. The selection is shared state in the targets namespace, which the window calls here
 * read and change.
 */
#include "mainwindow/links/sentences/ForTargets.h"

#include <ctime>

#include "alerts/AlarmManager.h"
#include "chartview/MapView.h"
#include "mainwindow/links/objects/ForMarinerDanger.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/TForm1.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Trace.h"
#include "targets/AisMessageManager.h"
#include "targets/AisStaticRecords.h"
#include "targets/MetHydroRecords.h"
#include "targets/TArpaDlg.h"
#include "targets/TargetSelection.h"

namespace korvan::mainwindow {

sentences::TargetScreenPoint ProgramForTargets::GeoToScreen(const ce::GeoPoint& position) const
{
    QPoint at;
    // The tests run left to right, so the view is converted with only when it exists and is
    // initialized. A position the view cannot convert also gives 0, 0, which a caller cannot tell
    // from the real point 0, 0.
    if (form_.MainView == nullptr || !form_.MainView->initialized() || !form_.MainView->GeoToScreen(position, at)) return {0, 0};
    return {at.x(), at.y()};
}

void ProgramForTargets::RaiseAlert(int32_t key, tagALARM_TYPES type, const std::string& text)
{
    if (alerts::TheAlarmManager) alerts::TheAlarmManager->RaiseAlert(key, type, text);
}

void ProgramForTargets::RectifyAlert(int32_t key, tagALARM_TYPES type)
{
    // The alert is named by key and type together, so both must be those given to RaiseAlert.
    if (alerts::TheAlarmManager) alerts::TheAlarmManager->RectifyAlert(key, type);
}

std::optional<sentences::StoredAisStatic> ProgramForTargets::ReadAisStatic(uint32_t mmsi)
{
    MarinerObjects* objects = form_.MarinerObjectStore();
    // The store object can exist before its files are open, so both are tested before Engine() is
    // used. The other record methods here keep the same rule.
    if (objects == nullptr || !objects->open) return std::nullopt;
    return targets::ReadAisStatic(objects->store.Engine(), mmsi);
}

void ProgramForTargets::WriteAisStatic(uint32_t mmsi, const sentences::StoredAisStatic& record)
{
    MarinerObjects* objects = form_.MarinerObjectStore();
    if (objects == nullptr || !objects->open) return;
    // Status 0 means written. A failure is only traced, and the caller is not told.
    if (const int status = targets::WriteAisStatic(objects->store.Engine(), mmsi, record); status != 0)
        win::Trace("ProgramForTargets::WriteAisStatic", "AIS info record not written, status " + std::to_string(status));
}

bool ProgramForTargets::ReadMetHydroBlock(uint32_t stationKey, uint8_t* block50)
{
    MarinerObjects* objects = form_.MarinerObjectStore();
    // With the store closed block50 is left untouched, so the caller must look at the result
    // before reading the buffer.
    if (objects == nullptr || !objects->open) return false;
    return targets::ReadMetHydroBlock(objects->store.Engine(), stationKey, block50);
}

// The store looks the station up again: a record removed since the decoder's read is added anew.
void ProgramForTargets::WriteMetHydroBlock(uint32_t stationKey, const uint8_t* block50, bool /*rewrite*/)
{
    MarinerObjects* objects = form_.MarinerObjectStore();
    if (objects == nullptr || !objects->open) return;
    if (const int status = targets::WriteMetHydroBlock(objects->store.Engine(), stationKey, block50); status != 0)
        win::Trace("ProgramForTargets::WriteMetHydroBlock", "met/hydro record not written, status " + std::to_string(status));
}

}  // namespace korvan::mainwindow

// The AIS text message store and the target window.
namespace korvan::mainwindow {

uint8_t ProgramForTargets::GetTargetMessageState(uint32_t mmsi)
{
    targets::AISMessageManager* store = targets::TheAisMessageManager();
    // 0 is also the answer when there is no message store.
    return store != nullptr ? store->GetTargetMessageState(mmsi) : 0;
}

void ProgramForTargets::AddAisMessage(uint32_t mmsi, uint8_t stationType, bool addressed, const std::string& text)
{
    if (targets::AISMessageManager* store = targets::TheAisMessageManager())
        store->AddMessage(mmsi, stationType, addressed, text);
}

void ProgramForTargets::DeleteAisMessages(uint32_t mmsi, bool alsoKept)
{
    if (targets::AISMessageManager* store = targets::TheAisMessageManager()) store->DeleteMessages(mmsi, alsoKept);
}

int32_t ProgramForTargets::SelectedTarget() const { return targets::SelectedTarget; }

int32_t ProgramForTargets::SelectedAisPartner() const { return targets::SelectedAisPartner; }

// Only the slot is cleared, to -1. The AIS partner stays as it was and the target window is not
// hidden.
void ProgramForTargets::DropSelection() { targets::SelectedTarget = -1; }

bool ProgramForTargets::TargetWindowVisible() const
{
    const targets::TArpaDlg* window = targets::ArpaDlg();
    return window != nullptr && window->isVisible();
}

void ProgramForTargets::RefreshTargetWindow()
{
    targets::TArpaDlg* window = targets::ArpaDlg();
    // A hidden window is not updated, so frequent calls cost next to nothing while it is closed.
    if (window != nullptr && window->isVisible()) window->Update();
}

void ProgramForTargets::ShowTarget(int32_t slot) { targets::SelectAndShowTarget(slot); }

void ProgramForTargets::TargetRemoved(int32_t slot)
{
    // With slot 7 selected, removing slot 5 leaves the window alone and removing slot 7 hides it.
    // The comparison needs the old selection: after DropSelection it is -1, and the window would
    // stay. The selection itself is not changed here.
    if (slot == targets::SelectedTarget) HideTargetWindow();
}

void ProgramForTargets::HideTargetWindow()
{
    if (targets::TArpaDlg* window = targets::ArpaDlg()) window->hide();
}

void ProgramForTargets::ShowAisSendFailure(const std::string& text, const std::string& caption)
{
    // The answer is not used, since OK is the only button.
    vcl::ShowMessageBox(text, caption, vcl::MB_OK | vcl::MB_ICONWARNING | vcl::MB_TASKMODAL | vcl::MB_TOPMOST);
}

bool ProgramForTargets::CrossesMarinerDanger(const ce::GeoPoint& from, const ce::GeoPoint& to)
{
    return TargetCrossesMarinerDanger(form_, from, to);
}

// This is wall-clock time and steps back when the PC clock is set back. As the type is unsigned,
// 100 minus 101 gives 4294967295, so a caller that subtracts readings must allow for it.
uint32_t ProgramForTargets::Now() const { return static_cast<uint32_t>(std::time(nullptr)); }

}  // namespace korvan::mainwindow
