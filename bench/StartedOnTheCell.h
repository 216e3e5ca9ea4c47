#pragma once
// The main window started on the real NOAA cell for the benchmarks that measure the running
// program: the program folder of bench/NoaaProgramFolder.h, the composition root connected, the
// start-up's manager, settings and maximise stages run and the main view's first drawing taken
// by the window. The program's own timers keep running.

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <memory>

#include "bench/NoaaProgramFolder.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"

namespace korvan::bench {

inline NoaaProgramFolder& NoaaFolder()
{
    static NoaaProgramFolder folder;
    return folder;
}

// The started window, or null (with the reason in `why`) when the cell is missing or the window
// did not start on it within 20 s. `beforeStart` sets the window up before its start-up ticks.
inline std::unique_ptr<mainwindow::TForm1> StartOnTheCell(const char*& why,
                                                          const std::function<void(mainwindow::TForm1&)>& beforeStart = {})
{
    constexpr qint64 kFirstDrawingLimitMs = 20000;
    if (!NoaaFolder().ready) {
        why = "the NOAA cell is missing (KORVAN_SHARED_DATA)";
        return nullptr;
    }
    mainwindow::ConnectForProgramEntry();
    ResetStartupState();
    auto form = std::make_unique<mainwindow::TForm1>();
    if (beforeStart) beforeStart(*form);
    form->show();
    core::WindowsCreated = true;
    form->iTimers1Timer3(nullptr);  // manager and settings stages
    form->iTimers1Timer3(nullptr);  // maximise stage, the views released
    QElapsedTimer started;
    started.start();
    while (form->MainViewDrawingsTaken == 0 && started.elapsed() < kFirstDrawingLimitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (form->MainViewDrawingsTaken == 0) {
        why = "the main window did not start on the chart";
        return nullptr;
    }
    return form;
}

}  // namespace korvan::bench
