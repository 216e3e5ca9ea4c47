#include "mainwindow/links/weatherdownload/ForWeatherDownload.h"

#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

#include "mainwindow/TForm1.h"
#include "weather/WeatherManager2.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::mainwindow {

bool WeatherWindowForDownloadOfWindow::WeatherWindowExists() const { return weather::WeatherDlg2() != nullptr; }

std::string WeatherWindowForDownloadOfWindow::RequestFolder() const { return weather::WeatherDlg2()->RequestFolder; }

std::string WeatherWindowForDownloadOfWindow::RequestFileName() const { return weather::WeatherDlg2()->RequestFileName; }

void WeatherWindowForDownloadOfWindow::SetRequestFile(const std::string& folder, const std::string& fileName)
{
    weather::WeatherDlg2()->RequestFolder = folder;
    weather::WeatherDlg2()->RequestFileName = fileName;
}

bool WeatherWindowForDownloadOfWindow::RequestNoticeHidden() const
{
    const weather::TWeatherDlg2& w = *weather::WeatherDlg2();
    return w.sbtData->isChecked() && w.PageControlData->currentWidget() == w.TabDataReqActive && w.WDAlblReqFileInfo->isHidden();
}

void WeatherWindowForDownloadOfWindow::ShowRequestNotice(const std::string& text)
{
    QLabel* notice = weather::WeatherDlg2()->WDAlblReqFileInfo;
    notice->setText(QString::fromStdString(text));
    notice->show();
}

std::optional<std::string> WeatherOverlayForDownloadOfWindow::LoadedWeatherFile() const
{
    if (!form_.WeatherManager) return std::nullopt;
    return form_.WeatherManager->GetWeatherFileName();
}

}  // namespace korvan::mainwindow
