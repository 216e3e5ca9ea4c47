// A route waypoint dragged over the real NOAA cell in the started main program (program folder
// of bench/NoaaProgramFolder.h): a four-waypoint route is drawn by clicks on the chart box and
// stored, then taken for editing, and its second waypoint is picked up, moved 40 px and put
// down again 200 times, zig-zagging across the chart.
// Reported per run of 200 drags:
//  - "frame_median_ms", "frame_worst_ms": from the mouse-move event to the chart box repainted
//    with the chart image and the overlay that shows the waypoint at its new place (the move
//    handled, the overlay painted, the chart box painted). Goal: within a display frame.
//  - "press_median_ms", "press_worst_ms": a press's handling up to the update request it makes
//    (the pick or the put-down with its store write and the overlay repaint it asks for).
//    Goal: 5 ms. "pickup_*" and "putdown_*" give the two kinds of press apart.
//  - "after_click_median_ms", "after_click_worst_ms": the event loop's turn after each click
//    (the overlay repaint the click asked for, then a put-down's write to the object store).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "bench/BenchmarkMain.h"
#include "bench/StartedOnTheCell.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"

namespace {

using namespace korvan;

constexpr int kDrags = 200;
constexpr int kStepPx = 40;

void Send(QWidget* box, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    QMouseEvent event(type, QPointF(at), box->mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QCoreApplication::sendEvent(box, &event);
}

// The event loop turns after the clicks of a run, milliseconds.
std::vector<double> afterClickMs;

// A press and its release after the pointer came there (and the main loop's pass made the chart
// cursor follow it); the milliseconds the press took.
double Click(mainwindow::TForm1& form, Qt::MouseButton button, QPoint at)
{
    QWidget* box = form.MapBox;
    Send(box, QEvent::MouseMove, Qt::NoButton, at);
    form.UpdateChartCursor();
    QElapsedTimer clock;
    clock.start();
    Send(box, QEvent::MouseButtonPress, button, at);
    const double ms = double(clock.nsecsElapsed()) * 1e-6;
    Send(box, QEvent::MouseButtonRelease, button, at);
    // The event loop's turn after the click: the overlay repaint it asked for, and what follows
    // (the store's write of a put-down).
    QElapsedTimer turn;
    turn.start();
    QCoreApplication::processEvents();
    afterClickMs.push_back(double(turn.nsecsElapsed()) * 1e-6);
    return ms;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_DragRouteWaypoint(benchmark::State& state)
{
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes(boxes);
    const char* why = "";
    auto form = bench::StartOnTheCell(why);
    if (!form || form->ChartClicks == nullptr) {
        state.SkipWithError(form ? "the main window has no chart clicks" : why);
        return;
    }
    QWidget* box = form->MapBox;

    // The route drawn by clicks and stored, then taken for editing.
    core::RouteScratch = core::R_typ{};
    core::ActiveRoute = &core::RouteScratch;
    core::RouteScratch.state = chartmanager::clicks::kRouteDrawing;
    form->ChartClicks->State.EditToolActive = true;
    // Well inside the chart box (about 1018 x 976), away from the edges' pan cursors.
    const QPoint route[] = {{250, 500}, {450, 420}, {650, 560}, {800, 380}};
    for (QPoint at : route) Click(*form, Qt::LeftButton, at);
    Click(*form, Qt::RightButton, {500, 800});
    if (core::RouteScratch.count != 4) {
        state.SkipWithError("the route was not drawn");
        return;
    }
    core::RouteScratch.state = chartmanager::clicks::kRouteEditing;

    for (auto _ : state) {
        std::vector<double> frames, presses, pickUps, putDowns;
        afterClickMs.clear();
        QPoint at = route[1];
        for (int i = 0; i < kDrags; ++i) {
            pickUps.push_back(Click(*form, Qt::LeftButton, at));  // picked up
            presses.push_back(pickUps.back());
            const QPoint to = at + QPoint((i / 8) % 2 == 0 ? kStepPx / 4 : -kStepPx / 4, i % 2 == 0 ? kStepPx : -kStepPx);
            QElapsedTimer clock;
            clock.start();
            Send(box, QEvent::MouseMove, Qt::NoButton, to);
            form->PaintOverlay(false);
            box->repaint();
            frames.push_back(double(clock.nsecsElapsed()) * 1e-6);
            putDowns.push_back(Click(*form, Qt::LeftButton, to));  // put down (written to the store)
            presses.push_back(putDowns.back());
            at = to;
        }
        state.SetIterationTime(std::accumulate(frames.begin(), frames.end(), 0.0) * 1e-3);
        state.counters["frame_median_ms"] = Median(frames);
        state.counters["frame_worst_ms"] = *std::max_element(frames.begin(), frames.end());
        state.counters["press_median_ms"] = Median(presses);
        state.counters["press_worst_ms"] = *std::max_element(presses.begin(), presses.end());
        state.counters["pickup_median_ms"] = Median(pickUps);
        state.counters["pickup_worst_ms"] = *std::max_element(pickUps.begin(), pickUps.end());
        state.counters["putdown_median_ms"] = Median(putDowns);
        state.counters["putdown_worst_ms"] = *std::max_element(putDowns.begin(), putDowns.end());
        state.counters["after_click_median_ms"] = Median(afterClickMs);
        state.counters["after_click_worst_ms"] = *std::max_element(afterClickMs.begin(), afterClickMs.end());
    }
    core::RouteScratch.state = chartmanager::clicks::kRouteIdle;
    core::ActiveRoute = &core::PrimaryRoute;
    form.reset();
}
BENCHMARK(BM_DragRouteWaypoint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QApplication>(argc, argv); }
