// The operator's zoom in the started main program on the real NOAA cell (program folder of
// bench/NoaaProgramFolder.h), with the program's own timers running as they do on board:
//  - BM_ZoomStepPainted: 50 presses of the zoom buttons, in and out in turn. Each is timed from
//    the press to the first paint of the chart box that shows the chart at the new scale: the
//    view has drawn its scene at that scale, the window has taken the view change (served
//    as soon as the view reports its drawing shown) and the chart box has painted.
//  - BM_ScaleBandJumpPainted: the same for 50 presses of two scale band buttons in turn.
// Reported per run of 50: "median_ms" and "worst_ms". Goal: 100 ms.
//  - BM_RemoteScreenPicture: the remote view server on its port (a free one here) and the
//    partner station as its client: 50 screen picture requests (the whole 1280 x 1024 screen
//    as JPEG), each timed from the request written to the last byte of the picture read.
//    Reported: "median_ms", "worst_ms", "jpeg_kb". Goal: 200 ms.
// No other chart program is installed on this machine to measure beside it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchmarkMain.h"
#include "bench/StartedOnTheCell.h"
#include "chartview/MapView.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "platform/net/WSocketServer.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"

namespace {

using namespace korvan;

constexpr qint64 kStepLimitMs = 5000;
constexpr int kSteps = 50;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Notes the first paint of the chart box that shows the main view's current scene at the
// scale the window keeps for the chart shown.
class ChartBoxPaints final : public QObject {
public:
    explicit ChartBoxPaints(mainwindow::TForm1& form) : form_(form) { form_.MapBox->installEventFilter(this); }
    ~ChartBoxPaints() override { form_.MapBox->removeEventFilter(this); }

    void Expect(int32_t scale)
    {
        expected_ = scale;
        shown_ = false;
    }
    bool Shown() const { return shown_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !shown_ && form_.CurrentScale == expected_ &&
            form_.MainView->IsSceneCurrent(1))
            shown_ = true;
        return false;
    }

private:
    mainwindow::TForm1& form_;
    int32_t expected_ = 0;
    bool shown_ = false;
};

// The main window started on the NOAA cell, its timers running; null (the benchmark skipped)
// when it did not start. `beforeStart` sets the window up before its start-up ticks.
std::unique_ptr<mainwindow::TForm1> StartedOnTheCell(benchmark::State& state,
                                                     const std::function<void(mainwindow::TForm1&)>& beforeStart = {})
{
    const char* why = "";
    auto form = bench::StartOnTheCell(why, beforeStart);
    if (!form) state.SkipWithError(why);
    return form;
}

// Each press timed to the chart box painted at the scale it chose; the milliseconds, or an
// empty list when a press was not shown within the limit.
std::vector<double> TimePresses(mainwindow::TForm1& form, const std::function<void(int)>& press)
{
    ChartBoxPaints paints(form);
    std::vector<double> ms;
    for (int i = 0; i < kSteps; ++i) {
        QElapsedTimer clock;
        clock.start();
        press(i);
        paints.Expect(int32_t(std::lround(form.MainView->GetScale())));
        while (!paints.Shown() && clock.elapsed() < kStepLimitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (!paints.Shown()) return {};
        ms.push_back(double(clock.nsecsElapsed()) * 1e-6);
    }
    return ms;
}

// A left press and release on `button`, as the operator's.
void Click(QWidget* button)
{
    const QPointF at(button->width() / 2.0, button->height() / 2.0);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, button->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &event);
    }
}

void Report(benchmark::State& state, const std::vector<double>& ms)
{
    state.counters["median_ms"] = Median(ms);
    state.counters["worst_ms"] = *std::max_element(ms.begin(), ms.end());
}

void BM_ZoomStepPainted(benchmark::State& state)
{
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes(boxes);
    auto form = StartedOnTheCell(state);
    if (!form) return;
    for (auto _ : state) {
        const std::vector<double> ms =
            TimePresses(*form, [&](int i) { Click(i % 2 == 0 ? form->ZoomOutBtn : form->ZoomInBtn); });
        if (ms.empty()) {
            state.SkipWithError("a zoom step was not shown");
            break;
        }
        Report(state, ms);
    }
    form.reset();
}
BENCHMARK(BM_ZoomStepPainted)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ScaleBandJumpPainted(benchmark::State& state)
{
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes(boxes);
    auto form = StartedOnTheCell(state);
    if (!form) return;
    // Two bands a jump apart: the crossing band and the cell's own (approach) band. The window
    // offers only the bands its charts cover, and this system holds the one cell: the crossing
    // button is enabled before each press, as on a system with charts of that band.
    const std::array<QToolButton*, 2> bands = {form->ScaleBandButtons(3)[0], form->ScaleBandButtons(5)[0]};
    const auto press = [&](int i) {
        QToolButton* band = bands[size_t(i % 2)];
        band->setEnabled(true);
        band->click();
    };
    for (auto _ : state) {
        const std::vector<double> ms = TimePresses(*form, press);
        if (ms.empty()) {
            state.SkipWithError("a band jump was not shown");
            break;
        }
        Report(state, ms);
        state.counters["band"] = form->ScaleBand;
    }
    form.reset();
}
BENCHMARK(BM_ScaleBandJumpPainted)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RemoteScreenPicture(benchmark::State& state)
{
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes(boxes);
    auto form = StartedOnTheCell(state, [](mainwindow::TForm1& f) { f.ServerSocket3->Port = 0; });
    if (!form) return;
    std::strncpy(core::SettingsBlock.tcp_adr[mainwindow::TForm1::kSecondStationSlot], "127.0.0.1", 16);
    if (form->ServerSocket3->State() != net::SocketState::wsListening) {
        state.SkipWithError("the remote view server is not listening");
        return;
    }
    QTcpSocket client;
    client.connectToHost("127.0.0.1", form->ServerSocket3->ListeningPort());
    const auto waitFor = [](const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < kStepLimitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        return done();
    };
    if (!waitFor([&] { return client.state() == QAbstractSocket::ConnectedState; })) {
        state.SkipWithError("no connection to the remote view server");
        return;
    }
    for (auto _ : state) {
        std::vector<double> ms;
        double bytes = 0;
        for (int i = 0; i < kSteps; ++i) {
            QElapsedTimer clock;
            clock.start();
            client.write("$PZRVQ,1\r\n");
            client.flush();
            if (!waitFor([&] { return client.canReadLine(); })) break;
            const std::string header = client.readLine().toStdString();
            if (header.rfind("$SCDMP,", 0) != 0) break;
            const qint64 length = std::stoll(header.substr(7));
            qint64 got = 0;
            waitFor([&] {
                got += client.read(qMin<qint64>(client.bytesAvailable(), length - got)).size();
                return got >= length;
            });
            if (got < length) break;
            ms.push_back(double(clock.nsecsElapsed()) * 1e-6);
            bytes = double(length);
        }
        if (ms.size() != size_t(kSteps)) {
            state.SkipWithError("a screen picture did not come");
            break;
        }
        Report(state, ms);
        state.counters["jpeg_kb"] = bytes / 1024.0;
    }
    client.disconnectFromHost();
    form.reset();
}
BENCHMARK(BM_RemoteScreenPicture)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return korvan::bench::RunBenchmarks<QApplication>(argc, argv); }
