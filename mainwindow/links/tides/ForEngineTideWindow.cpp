/*
 * Passes the chart engine's tide window what it needs from the main window, mostly by forwarding
 * to the chart manager, the main view and the form. The chart manager and view may not exist yet,
 * so the methods that use them test for that on each call.
 */
#include "mainwindow/links/tides/ForEngineTideWindow.h"

#include <QToolButton>

#include <chrono>

#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/LanguageTexts.h"
#include "platform/win/Com.h"
#include "sentences/input/InputReading.h"

namespace korvan::mainwindow {

ce::tide::TidalCalculator* EngineTideWindowOfWindow::TideCalculator()
{
    return form_.ChartManager ? form_.ChartManager->tidalHlw() : nullptr;
}

ce::tide::StreamCalculator* EngineTideWindowOfWindow::StreamCalculator()
{
    return form_.ChartManager ? form_.ChartManager->streamCalculator() : nullptr;
}

double EngineTideWindowOfWindow::MainViewDateTime() const
{
    // Without a view the result is 0.0, the same value the view uses for no date set, and the
    // clock is not consulted.
    if (!form_.MainView) return 0.0;
    // The view's display date; the program's clock while none is set.
    const double shown = form_.MainView->displayDate2();
    return shown != 0 ? shown : win::OleDateFromTime(std::chrono::system_clock::now());
}

std::optional<bool> EngineTideWindowOfWindow::SupplementaryLayerOn(const std::string& kind, int id)
{
    if (!form_.ChartManager) return std::nullopt;
    std::vector<chartmanager::TMapSupplementaryData> layers;
    form_.ChartManager->GetSupplementaryData(kind, &layers);
    for (const chartmanager::TMapSupplementaryData& layer : layers)
        if (layer.id == id) return layer.state;
    // An empty result means the layer is not known, which differs from false, a known layer that
    // is switched off.
    return std::nullopt;
}

void EngineTideWindowOfWindow::SetSupplementaryLayer(const std::string& kind, int id, bool on)
{
    if (!form_.ChartManager) return;
    form_.ChartManager->SetSupplementaryLayer(kind, id, on, true);
    // The update pair encloses no change to the view itself; it comes after the switch so that the
    // view updates with the layer's new state.
    if (form_.MainView) {
        form_.MainView->BeginUpdate();
        form_.MainView->EndUpdate(false);
    }
}

int EngineTideWindowOfWindow::MainWindowHeight() const { return form_.height(); }

void EngineTideWindowOfWindow::LayoutPanels() { form_.LayoutPanels(); }

void EngineTideWindowOfWindow::ReleaseTideButton() { btnTide_.setChecked(false); }

void EngineTideWindowOfWindow::OperatorActivity() { sentences::RegisterOperatorActivity(0); }

std::string EngineTideWindowOfWindow::LocalTimeText() const
{
    return form::LanguageText(form::kTextTideZoneSuffix, "");
}

}  // namespace korvan::mainwindow
