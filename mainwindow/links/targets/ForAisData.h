#pragma once
// The main window as the AIS data window sees it: its place and its "Query ais database"
// button, the operator activity and monitor input of the key handling, and the object store
// whose AIS information file the window browses, and the replay of a shown moment, which
// centres the chart on the shown ship when the replay comes to it.

#include "targets/TargetWindowNeeds.h"

namespace korvan::mainwindow {

class TForm1;

class WindowForAisData final : public targets::MainWindowForAisData {
public:
    explicit WindowForAisData(TForm1& form) : form_(form) {}
    QRect MainWindowRect() const override;
    void SetAisDbButtonDown(bool down) override;
    void RegisterOperatorActivity() override;
    bool ExternalVideoShown() const override;
    void RestoreMonitorInput() override;
    void SetReplayTargetMmsi(uint32_t mmsi) override;
    void StartReplayAt(const QDateTime& moment) override;
    // The mariner-object store's engine once the store is open; null before.
    rec::RecordEngine* AisInfoStore() override;

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
