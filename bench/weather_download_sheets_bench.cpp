// The weather window's download sheets in the started main program on the real NOAA cell
// (program folder of bench/NoaaProgramFolder.h), against the stand-in data centre wxcentre
// serving on loopback, each request completed 3 s after it came, named in Platform.ini; the
// subscription taken first, the chart at 1:2 000 000, GFS chosen with wind and pressure.
// Reported:
//  - BM_PollWithTheSheetsRefresh: the 500 ms timer's handler (one poll of the download manager
//    and the progress sheet's refresh) over whole requests: the main thread's CPU time of the
//    polls while the request is on its way ("poll_cpu_*") and of the poll that ends it, taking
//    the forecast over and showing the completion sheet ("completing_poll_cpu_*"), with their
//    wall times. Goal: 5 ms of main-thread time.
//  - BM_AreaDraggedOnTheChart: "Select on Map", the first corner clicked, then 200 pointer moves
//    zig-zagging over the chart: from the mouse-move event to the chart box repainted with the
//    overlay that shows the rectangle. Goal: each within a display frame (16 ms).
//  - BM_SizeEstimateOfAGlobalRequest: the estimate of a world-wide area with every parameter of
//    the model and the cyclones checked. Goal: 1 ms.
// No peer program shows these sheets on this machine; the load average is reported with each.

#include <benchmark/benchmark.h>

#include <time.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "bench/BenchmarkMain.h"
#include "bench/RunProgram.h"
#include "bench/StartedOnTheCell.h"
#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "platform/win/IniFile.h"
#include "weather/window/DownloadArea.h"
#include "weather/window/TWeatherDlg2.h"
#include "weatherdownload/WeatherDLManager.h"

namespace {

using namespace korvan;

constexpr double kWeatherScale = 2000000;  // weather data is requested above 1:500 000
constexpr qint64 kPollIntervalMs = 500;      // the sheet's timer

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

bool ServeUntil(const std::function<bool()>& done, int timeoutMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// The program started with wxcentre as its data centre, the weather window on the download
// set-up sheet with the subscription taken and GFS chosen with its parameters.
struct Sheets {
    QProcess centre;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    std::unique_ptr<mainwindow::TForm1> form;
    std::unique_ptr<weather::TWeatherDlg2> window;
    const char* why = "";
    std::string whyText;

    Sheets()
    {
        if (!bench::NoaaFolder().ready) {
            why = "the NOAA cell is missing (KORVAN_SHARED_DATA)";
            return;
        }
        const std::filesystem::path home = bench::NoaaFolder().home.path().toStdString();
        centre.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        centre.start(WXCENTRE_PROGRAM, {"serve", "--port", "0", "--mode", "late", "--delay-ms", "3000"});
        if (!ServeUntil([&] { return centre.canReadLine(); }, 20000)) {
            why = "wxcentre did not say where it serves";
            return;
        }
        const QByteArray line = centre.readLine().trimmed();
        win::IniFile(home / "Platform.ini").WriteString("Outside", "dcam_host", "127.0.0.1:" + line.mid(line.lastIndexOf(':') + 1).toStdString());
        form = bench::StartOnTheCell(why);
        if (!form) return;
        form->MainView->SetScale(kWeatherScale, 0);
        if (!ServeUntil([&] { return form->MainView->IsSceneCurrent(1); })) {
            why = "the chart was not drawn at 1:2 000 000";
            return;
        }
        window = std::make_unique<weather::TWeatherDlg2>();
        form->WeatherBtn->click();
        window->sbtData->click();
        window->WDLbtnDownload->click();
        window->WDSbtnStart->click();  // the subscription
        if (!ServeUntil([&] { return window->PageControlData->currentWidget() == window->TabDataReqComplete; })) {
            whyText = "the subscription did not arrive: the sheet " + window->PageControlData->currentWidget()->objectName().toStdString() +
                      " says '" + window->StaticTextMessage->text().toStdString() + "', timer " +
                      std::to_string(window->DLTimer->isActive()) + ", state " + std::to_string(form->WeatherDownload->SubRequest.State) +
                      " error '" + form->WeatherDownload->LastError + "' host " + win::IniFile(home / "Platform.ini").ReadString("Outside", "dcam_host", "?");
            why = whyText.c_str();
            return;
        }
        window->WDRCbtnReturn->click();
        if (!SetUpGfs()) why = "GFS cannot be requested";
    }
    ~Sheets()
    {
        window.reset();
        form.reset();
        centre.kill();
        centre.waitForFinished(5000);
    }

    // The set-up sheet with GFS and its parameters checked; false when its start is not enabled.
    bool SetUpGfs()
    {
        window->WDLbtnDownload->click();
        window->WDScmbModel->setCurrentIndex(window->WDScmbModel->findText("GFS"));
        window->WDScmbModelClick();
        for (int i = 0; i < window->WDSclbParams->count(); ++i) window->WDSclbParams->item(i)->setCheckState(Qt::Checked);
        return window->PageControlData->currentWidget() == window->TabDataSetupReq && window->WDSbtnStart->isEnabled();
    }
};

Sheets& sheets()
{
    static Sheets s;
    return s;
}

bool ready(benchmark::State& state)
{
    if (sheets().window && *sheets().why == '\0') return true;
    state.SkipWithError(sheets().why);
    return false;
}

void BM_PollWithTheSheetsRefresh(benchmark::State& state)
{
    if (!ready(state)) return;
    weather::TWeatherDlg2& window = *sheets().window;
    std::vector<double> cpu, wall, completingCpu, completingWall;  // waiting polls; those that end a request
    for (auto _ : state) {
        if (!sheets().SetUpGfs()) {
            state.SkipWithError("GFS cannot be requested");
            return;
        }
        window.WDSbtnStart->click();
        if (window.PageControlData->currentWidget() != window.TabDataReqActive) {
            state.SkipWithError("the request did not start");
            return;
        }
        QElapsedTimer limit;
        limit.start();
        while (window.PageControlData->currentWidget() == window.TabDataReqActive && limit.elapsed() < 30000) {
            // The sheet's own timer held: the polls are these, 500 ms apart, and the answer comes
            // in the event loop's turns between them.
            window.DLTimer->stop();
            QElapsedTimer between;
            between.start();
            while (between.elapsed() < kPollIntervalMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            const double before = ThreadCpuMs();
            QElapsedTimer clock;
            clock.start();
            window.DLTimerTimer();
            const double wallMs = double(clock.nsecsElapsed()) * 1e-6, cpuMs = ThreadCpuMs() - before;
            const bool completing = window.PageControlData->currentWidget() != window.TabDataReqActive;
            (completing ? completingWall : wall).push_back(wallMs);
            (completing ? completingCpu : cpu).push_back(cpuMs);
        }
        if (window.PageControlData->currentWidget() != window.TabDataReqComplete) {
            state.SkipWithError("the request did not complete");
            return;
        }
        window.WDRCbtnReturn->click();
    }
    state.counters["waiting_polls"] = double(cpu.size());
    state.counters["poll_cpu_median_ms"] = Median(cpu);
    state.counters["poll_cpu_worst_ms"] = *std::max_element(cpu.begin(), cpu.end());
    state.counters["poll_wall_median_ms"] = Median(wall);
    state.counters["poll_wall_worst_ms"] = *std::max_element(wall.begin(), wall.end());
    state.counters["completing_poll_cpu_median_ms"] = Median(completingCpu);
    state.counters["completing_poll_cpu_worst_ms"] = *std::max_element(completingCpu.begin(), completingCpu.end());
    state.counters["completing_poll_wall_median_ms"] = Median(completingWall);
    bench::reportLoad(state);
}
BENCHMARK(BM_PollWithTheSheetsRefresh)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void Send(QWidget* box, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), box->mapToGlobal(QPointF(at)), button, Qt::MouseButtons(button), Qt::NoModifier);
    QCoreApplication::sendEvent(box, &event);
}

void BM_AreaDraggedOnTheChart(benchmark::State& state)
{
    if (!ready(state)) return;
    weather::TWeatherDlg2& window = *sheets().window;
    mainwindow::TForm1& form = *sheets().form;
    QWidget* box = form.MapBox;
    constexpr int kMoves = 200;
    for (auto _ : state) {
        if (!sheets().SetUpGfs()) {
            state.SkipWithError("GFS cannot be requested");
            return;
        }
        window.WDSbtnMapCoverage->click();  // "Select on Map"
        const QPoint first(650, 250);
        Send(box, QEvent::MouseMove, first);
        form.UpdateChartCursor();
        Send(box, QEvent::MouseButtonPress, first);
        Send(box, QEvent::MouseButtonRelease, first);
        QCoreApplication::processEvents();
        if (!form.WeatherAreaSelecting) {
            state.SkipWithError("the area selection did not start");
            return;
        }
        std::vector<double> frames;
        for (int i = 0; i < kMoves; ++i) {
            const QPoint to(300 + (i * 7) % 300, 450 + ((i / 10) % 2 == 0 ? i % 10 : 10 - i % 10) * 30);
            QElapsedTimer clock;
            clock.start();
            Send(box, QEvent::MouseMove, to);
            form.PaintOverlay(false);
            box->repaint();
            frames.push_back(double(clock.nsecsElapsed()) * 1e-6);
        }
        const QPoint second(350, 550);
        Send(box, QEvent::MouseMove, second);
        Send(box, QEvent::MouseButtonPress, second);
        Send(box, QEvent::MouseButtonRelease, second);
        QCoreApplication::processEvents();
        state.SetIterationTime(std::accumulate(frames.begin(), frames.end(), 0.0) * 1e-3);
        state.counters["frame_median_ms"] = Median(frames);
        state.counters["frame_worst_ms"] = *std::max_element(frames.begin(), frames.end());
        state.counters["area_drawn"] = form.ShowWeatherRequestArea ? 1 : 0;
        window.WDSbtnMapCoverage->click();  // "Select Screen"
    }
    bench::reportLoad(state);
}
BENCHMARK(BM_AreaDraggedOnTheChart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SizeEstimateOfAGlobalRequest(benchmark::State& state)
{
    if (!ready(state)) return;
    weather::TWeatherDlg2& window = *sheets().window;
    if (!sheets().SetUpGfs()) {
        state.SkipWithError("GFS cannot be requested");
        return;
    }
    window.WDSchbCyclones->setChecked(true);
    window.AreaRect = weather::CoverageRect(80, -80, -180, 180);
    window.RequestArea = weather::GeoRectAreaSqDeg(window.AreaRect);
    for (auto _ : state) {
        window.UpdateSizeEstimate();
        benchmark::DoNotOptimize(window.WDSlblEstimatedSize->text().size());
    }
    state.SetLabel(window.WDSlblEstimatedSize->text().toStdString());
    window.WDSchbCyclones->setChecked(false);
    bench::reportLoad(state);
}
BENCHMARK(BM_SizeEstimateOfAGlobalRequest)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return korvan::bench::RunBenchmarks<QApplication>(argc, argv, [] {
        sheets().window.reset();
        sheets().form.reset();
        sheets().centre.kill();
        sheets().centre.waitForFinished(5000);
    });
}
