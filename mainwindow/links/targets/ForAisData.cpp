/*
 * Passes the AIS data window's requests on to the main form, the voyage replay and the object
 * store, and does nothing or returns null where the replay or the open store is absent.
 */
#include "mainwindow/links/targets/ForAisData.h"

#include <QToolButton>

#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/replay/ForReplay.h"
#include "mainwindow/TForm1.h"
#include "sentences/input/InputReading.h"

namespace korvan::mainwindow {

QRect WindowForAisData::MainWindowRect() const { return form_.frameGeometry(); }

void WindowForAisData::SetAisDbButtonDown(bool down)
{
    // The button is found by its object name, so renaming it turns this into a silent no-op.
    // setChecked does not emit clicked.
    if (auto* button = form_.findChild<QToolButton*>("btnAisDb")) button->setChecked(down);
}

void WindowForAisData::RegisterOperatorActivity() { sentences::RegisterOperatorActivity(0); }

bool WindowForAisData::ExternalVideoShown() const { return form_.ExternalVideoShown(); }

void WindowForAisData::RestoreMonitorInput() { form_.RestoreMonitorInput(); }

void WindowForAisData::SetReplayTargetMmsi(uint32_t mmsi)
{
    if (VoyageReplayOfWindow* replay = VoyageReplayOf(form_)) replay->WatchMmsi(mmsi);
}

void WindowForAisData::StartReplayAt(const QDateTime& moment)
{
    if (VoyageReplayOfWindow* replay = VoyageReplayOf(form_)) replay->StartReplayAt(moment);
}

rec::RecordEngine* WindowForAisData::AisInfoStore()
{
    MarinerObjects* objects = form_.MarinerObjectStore();
    // The pointer refers into the object store, which keeps ownership.
    return objects != nullptr && objects->open ? &objects->store.Engine() : nullptr;
}

}  // namespace korvan::mainwindow
