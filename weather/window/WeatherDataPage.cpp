// The weather window's Data page: the stored forecasts of the weather download by start, days
// and model, the selected one's area on the chart, loading one (forecast files on the load
// thread, cyclone files here), importing a weather file from any folder, and the deletes.

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <exception>
#include <filesystem>

#include "platform/win/Trace.h"
#include "core/helpers/ShipTime.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/SpeedButtonGroup.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/Com.h"
#include "platform/win/Paths.h"
#include "viewinggroups/ComponentVersions.h"
#include "weather/ForecastPeriod.h"
#include "weather/TGribLoadThread.h"
#include "weather/WeatherManager2.h"
#include "weather/window/ShortDate.h"
#include "weather/window/TWeatherDlg2.h"
#include "weather/window/WeatherFileKinds.h"
#include "weather/window/WeatherWindowNeeds.h"
#include "weatherdownload/WeatherDLManager.h"

namespace korvan::weather {

namespace {

// Runs the Data page from the moment its button is pressed until a file is loaded or the page is
// closed. Opening it leads to the sheet of a pending request or to the file list. The grid mirrors
// the download manager's InfoList with a header in row 0, so row r is entry r - 1, and the
// handlers check the row against the list before using it. Loading closes the page first, and a
// successful delete fills the list again to keep rows and entries in step.
constexpr int kDateColumnWidth = 92, kDaysColumnWidth = 65;
constexpr int kModelColumnRest = 167;


}  // namespace

// The button has already toggled when this runs, so its checked state is the one now wanted.
void TWeatherDlg2::sbtDataClick() { sbtData->isChecked() ? ShowDataPage() : HideDataPage(); }

void TWeatherDlg2::ShowDataPage()
{
    MainWindowForWeatherWindow* main = MainWindow();
    const weatherdownload::WeatherDLManager* download = main ? main->Download() : nullptr;
    // Without an initialised download manager and a weather manager nothing is switched, and the
    // window keeps its present page.
    if (!download || !download->Initialised || !WeatherManagerInstance) return;
    PageControlClient->setCurrentWidget(TabSheetData);
    LeaveGraphPage();
    SetWindowSize(kDataWidth, kDataHeight);
    // A request still pending takes precedence over the file list, so the operator comes back to
    // its progress.
    if (download->RequestPending) {
        ShowRequestActive(false);
        PageControlData->setCurrentWidget(TabDataReqActive);
    } else {
        PageControlData->setCurrentWidget(TabDataLoad);
        // Comes after the resize and the page switch, because filling reads the grid's current
        // width.
        FillFileList();
    }
}

// This does not release sbtData. The load paths call SetDown themselves, whereas a click on the
// button has already released it.
void TWeatherDlg2::HideDataPage()
{
    DLTimer->stop();
    ClearChartMarks();
    SetWindowSize(kBaseWidth, kBaseHeight);
    if (WtbTime->isEnabled()) WtbTime->setFocus();
}

void TWeatherDlg2::FillFileList()
{
    if (!BothReady()) return;
    const WeatherManager2& manager = *WeatherManagerInstance;
    const std::vector<weatherdownload::WeatherFileInfo>& files = MainWindow()->Download()->InfoList;
    const std::string weatherFile = manager.GetWeatherFileName(), cycloneFile = manager.GetCycloneFileName();
    // The button for the current data needs loaded data that comes from a listed file. After an
    // import from another folder neither name matches and it stays disabled.
    const bool current = manager.IsDataLoaded() && (!weatherFile.empty() || !cycloneFile.empty()) &&
                         std::any_of(files.begin(), files.end(), [&](const auto& f) {
                             return f.FileName == weatherFile || f.FileName == cycloneFile;
                         });
    WDLbtnCurInfo->setEnabled(current);
    const bool any = !files.empty();
    WDLsgrFiles->setVisible(any);
    WDLlblNoFiles->setVisible(!any);
    for (QWidget* w : {static_cast<QWidget*>(WDLgrpSelected), static_cast<QWidget*>(WDLbtnDelete),
                       static_cast<QWidget*>(WDLbtnLoad), static_cast<QWidget*>(WDLbtnSelInfo),
                       static_cast<QWidget*>(WDLbtnDelOld)})
        w->setEnabled(any);
    // An empty list stops here, before a row is focused that would have no entry behind it.
    if (!any) return;

    WDLsgrFiles->SetColWidths(0, kDateColumnWidth);
    WDLsgrFiles->SetColWidths(1, kDaysColumnWidth);
    WDLsgrFiles->SetRowCount(int(files.size()) + 1);
    // The model column takes what is left: a grid 400 wide gives 400 - 167 = 233. If the rows do
    // not all fit, a scroll bar of, say, 17 reduces that to 216. The result is kept to at least 65
    // for a very narrow grid.
    int model = WDLsgrFiles->width() - kModelColumnRest;
    if (WDLsgrFiles->VisibleRowCount() < int(files.size())) model -= style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    WDLsgrFiles->SetColWidths(2, std::max(model, kDaysColumnWidth));
    // Read once, so that all rows are judged against the same moment.
    const double now = core::PcClockNow();
    for (size_t i = 0; i < files.size(); ++i) {
        const weatherdownload::WeatherFileInfo& f = files[i];
        // A StartDate of exactly -1.0 marks a missing start, and the time of sending takes its
        // place for both the date shown and the age.
        const double start = f.StartDate == -1.0 ? f.SendTime : f.StartDate;
        const int row = int(i) + 1;
        WDLsgrFiles->SetCells(0, row, ShortDate(start));
        // The age state goes under UserRole, which a view does not display as text, so the cell
        // still reads as a date. SetCells comes first, and the check covers a cell without an
        // item.
        if (QTableWidgetItem* cell = WDLsgrFiles->item(row, 0)) cell->setData(Qt::UserRole, ForecastAgeState(start, f.Period, now));
        WDLsgrFiles->SetCells(1, row, QString::number(f.Period));
        WDLsgrFiles->SetCells(2, row, QString::fromStdString(f.Name));
    }
    WDLsgrFiles->FocusCell(0, 1);
    // Called directly, so the first file's area is marked without relying on the grid to report
    // the move.
    WDLsgrFilesSelectCell(1);
}

void TWeatherDlg2::WDLsgrFilesSelectCell(int row)
{
    MainWindowForWeatherWindow* main = MainWindow();
    const weatherdownload::WeatherDLManager* download = main ? main->Download() : nullptr;
    // Row 0 is the header and a row past the list has no entry; both leave the marked area as it
    // is.
    if (!download || row < 1 || row > int(download->InfoList.size())) return;
    const weatherdownload::WeatherFileInfo& f = download->InfoList[row - 1];
    main->ShowWeatherRequestArea(
        ce::GeoRect{ce::geo::deg2nrm(f.West), ce::geo::deg2nrm(f.South), ce::geo::deg2nrm(f.East), ce::geo::deg2nrm(f.North)});
    main->RequestChartRepaint();
}

// The page is closed and its button released before the message appears and the load starts.
// Callers check IsLoading first where two loads could overlap.
void TWeatherDlg2::LoadOnThread(const std::string& fileName)
{
    HideDataPage();
    optionGroup_->SetDown(sbtData, false);
    ShowErrorPage("\n\n\nLoading weather data file...");
    StartGribLoad(*WeatherManagerInstance, fileName, busWindow_->Handle());
}

// Runs on the calling thread, so the file has been dealt with by the time InitView refreshes the
// window.
void TWeatherDlg2::LoadCyclonesHere(const std::string& fileName)
{
    WeatherManagerInstance->LoadCycloneFile(fileName);
    InitView();
}

void TWeatherDlg2::WDLbtnLoadClick()
{
    if (!BothReady()) return;
    try {
        const auto& files = MainWindow()->Download()->InfoList;
        const int row = WDLsgrFiles->Row();
        if (row < 1 || row > int(files.size())) return;
        // A copy, so the name stays valid even if the list changes while the page closes.
        const std::string file = files[row - 1].FileName;
        if (file.empty()) return;
        // Below this engine version the extension decides the route, and a file of another kind is
        // left alone. The extension is compared in upper case, so "a.grb" counts as .GRB. From
        // this version on, each file goes to the load thread.
        if (viewinggroups::CMapEngineVersion < kAnyFileEngineVersion) {
            const std::string e = UpperExtension(file);
            if (e == ".GRB") {
                LoadOnThread(file);
            } else if (e == ".XML") {
                HideDataPage();
                optionGroup_->SetDown(sbtData, false);
                LoadCyclonesHere(file);
            }
            return;
        }
        if (file == WeatherManagerInstance->GetWeatherFileName()) {
            ShowMessagePage("This weather data is already loaded.");
            return;
        }
        // One load at a time: a load still running finishes before another begins.
        if (WeatherManagerInstance->IsLoading()) return;
        LoadOnThread(file);
    } catch (const std::exception& e) {
        // The window stays as it was.
        win::LogError("TWeatherDlg2::WDLbtnLoadClick", e.what());
    }
}

void TWeatherDlg2::WDLbtnImportClick()
{
    WeatherManager2* manager = WeatherManagerInstance;
    // Importing needs just the weather manager, so it does not ask for BothReady as the list
    // actions do.
    if (!manager || !manager->IsInitialized()) return;
    OpenDialog.initialDir = win::ProgramPath("Weather").string();
    const std::optional<std::string> file = vcl::FileDialogService().Open(OpenDialog);
    // A cancelled dialog returns no name, and the page stays open unchanged.
    if (!file || file->empty()) return;
    const std::string e = UpperExtension(*file);
    if (e == ".GRB") {
        // LoadOnThread closes the page itself. While another load runs nothing happens and the
        // page stays open, which is why the closing below comes after this branch.
        if (!manager->IsLoading()) LoadOnThread(*file);
        return;
    }
    HideDataPage();
    optionGroup_->SetDown(sbtData, false);
    if (e == ".XML")
        LoadCyclonesHere(*file);
    else
        ShowMessagePage("The specified file did not have a .grb or .xml extention.");
}

void TWeatherDlg2::WDLbtnDeleteClick()
{
    if (!BothReady()) return;
    weatherdownload::WeatherDLManager& download = *MainWindow()->Download();
    const int row = WDLsgrFiles->Row();
    if (row < 1 || row > int(download.InfoList.size())) return;
    if (vcl::ShowMessageBox("Are you sure you want to delete the selected weather forecast?", "Delete weather file?",
                            vcl::MB_YESNO) != vcl::IDYES)
        return;
    // The manager counts from 0, so grid row 3 deletes entry 2. A negative result is a failure,
    // and its text is cleared once shown so that it does not turn up again later.
    if (download.DeleteWeatherFile(uint32_t(row - 1)) < 0) {
        ShowMessagePage(download.LastError);
        download.LastError.clear();
        return;
    }
    FillFileList();
}

void TWeatherDlg2::WDLbtnDelOldClick()
{
    if (!BothReady()) return;
    weatherdownload::WeatherDLManager& download = *MainWindow()->Download();
    // The 14 is typed into the text while the delete uses kOldForecastDays, so a change to one has
    // to be made in the other.
    if (vcl::ShowMessageBox("This action will delete all weather forecasts older than 14 days!\nAre you sure you want to do this?",
                            "WARNING", vcl::MB_YESNO) != vcl::IDYES)
        return;
    int32_t deleted = 0;
    if (download.DeleteOldWeatherFiles(kOldForecastDays, deleted) < 0) {
        ShowMessagePage(download.LastError);
        download.LastError.clear();
        return;
    }
    // Success with a count of 0 is a normal outcome with its own message, and the list then needs
    // no refill.
    if (deleted > 0) {
        FillFileList();
        ShowMessagePage(std::to_string(deleted) + " weather forecasts were deleted.");
    } else {
        ShowMessagePage("No weather forecasts were deleted.");
    }
}

}  // namespace korvan::weather
