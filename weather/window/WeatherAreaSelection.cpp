// The download area taken from the chart: "Select on Map" hands the chart's clicks to the area
// selection, the rectangle between the first corner and the pointer becomes the area while it is
// drawn, the second corner ends it and "Select Screen" goes back to the chart window's area.

#include <QLabel>
#include <QPushButton>

#include <exception>

#include "platform/win/Trace.h"
#include "weather/window/DownloadArea.h"
#include "weather/window/TWeatherDlg2.h"
#include "weather/window/WeatherWindowNeeds.h"

namespace korvan::weather {

void TWeatherDlg2::WDSbtnMapCoverageClick()
{
    MainWindowForWeatherWindow* main = MainWindow();
    if (!main) return;
    try {
        if (AreaFromMap) {
            WDSbtnMapCoverage->setText("Select on Map");
            WDSlblAreaCaption->setText("Area (Screen)");
            AreaFromMap = false;
            UpdateDownloadArea(main->MainChartRect().value_or(ce::GeoRect{}));
            return;
        }
        AreaFromMap = true;
        WDSlblAreaCaption->setText("Area");
        WDSbtnMapCoverage->setText("Selecting...");
        TabDataSetupReq->setEnabled(false);
        main->HideWeatherRequestArea();
        main->RequestChartRepaint();
        main->BeginChartAreaSelection();
    } catch (const std::exception& e) {
        // The sheet stays as it was.
        win::LogError("TWeatherDlg2::WDSbtnMapCoverageClick", e.what());
    }
}

void TWeatherDlg2::SetDownloadArea(const ce::GeoRect& rect)
{
    if (!AreaFromMap) return;
    AreaRect = rect;
    RequestArea = GeoRectAreaSqDeg(AreaRect);
    SetAreaLabels(true);
    UpdateStartButton();
}

void TWeatherDlg2::EndMapAreaSelection(bool accept)
{
    TabDataSetupReq->setEnabled(true);
    MainWindowForWeatherWindow* main = MainWindow();
    if (!main) return;
    if (accept) {
        WDSbtnMapCoverage->setText("Select Screen");
        main->ShowWeatherRequestArea(AreaRect);
    } else {
        AreaFromMap = false;
        WDSlblAreaCaption->setText("Area (Screen)");
        WDSbtnMapCoverage->setText("Select on Map");
        main->EndChartAreaSelection();
        UpdateDownloadArea(main->MainChartRect().value_or(ce::GeoRect{}));
    }
    main->RequestChartRepaint();
}

void TWeatherDlg2::ClearChartMarks()
{
    MainWindowForWeatherWindow* main = MainWindow();
    if (!main) return;
    if (main->ChartAreaSelectionRunning()) EndMapAreaSelection(false);
    main->ClearChartMarks();
}

}  // namespace korvan::weather
