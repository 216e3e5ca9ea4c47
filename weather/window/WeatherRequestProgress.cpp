// The Data page's sheets of a running request and of its completion: the request's kind, state
// and progress while the 500 ms timer polls the download manager, continuing and cancelling it,
// and the downloaded forecasts listed and loaded (cyclone files here, forecasts on the load
// thread), or the downloaded subscription taken over.

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <exception>
#include <filesystem>

#include "platform/win/Trace.h"
#include "outside/dcam/DataCentre.h"
#include "platform/iocomp/LedSpiral.h"
#include "platform/vcl/SpeedButtonGroup.h"
#include "weather/WeatherManager2.h"
#include "weather/window/ShortDate.h"
#include "weather/window/TWeatherDlg2.h"
#include "weather/window/WeatherFileKinds.h"
#include "weather/window/WeatherWindowNeeds.h"
#include "weatherdownload/WeatherDLManager.h"

namespace korvan::weather {

namespace {

// Period 1 reads "1 day", Period 5 reads "5 days". The date's temporary string lives until
// asprintf has returned.
QString FileLine(const weatherdownload::WeatherFileInfo& file)
{
    return QString::asprintf("%s  (Start Date %s, %d %s)", file.Name.c_str(), ShortDate(file.StartDate).toStdString().c_str(), file.Period,
                             file.Period == 1 ? "day" : "days");
}

}  // namespace

// Fills the progress sheet for a pending request. justStarted separates a request sent a moment
// ago, which starts at 0 percent, from one taken up again, which shows the progress reached; the
// transport then decides the captions and what the button does.
void TWeatherDlg2::ShowRequestActive(bool justStarted)
{
    const weatherdownload::WeatherDLManager* download = MainWindow() ? MainWindow()->Download() : nullptr;
    if (!download || !download->Initialised) return;
    // Nothing is running, so the sheet gives way to the refreshed file list.
    if (!download->RequestPending) {
        PageControlData->setCurrentWidget(TabDataLoad);
        FillFileList();
        return;
    }
    // Both lines belong to the e-mail path and are hidden first, so text from an earlier request
    // does not remain on the direct path.
    WDAlblReqFileInfo->hide();
    WDAlblInstructions->hide();
    const bool subscription = download->SubRequestPending;
    WDAprbProgress->setValue(justStarted ? 0 : std::clamp(subscription ? download->SubRequest.Percentage : download->DataRequest.Percentage, 0, 100));
    const char* kind = subscription ? "Subscription" : "Weather forecast";
    const bool email = SendsRequestFiles(*download);
    if (email) {
        // Both formats take the one kind argument, so a changed text must keep its single %s.
        WDAlblCaption->setText(QString::asprintf(justStarted ? "%s request genererated, waiting for response file(s)..."
                                                             : "%s request in progress, waiting for response file(s)...",
                                                 kind));
        WDAbtnLoadContinue->setText("Load Reply Files");
        // Enabled even for a new request, because reply files are loaded by hand and not by the
        // timer.
        WDAbtnLoadContinue->setEnabled(true);
        const std::string address = dcam::MachineDataCentre().mail;
        WDAlblInstructions->setText(QString::fromStdString(
            (justStarted ? "Send the request file by email to  '" : "Send the previously generated request file by email to  '") + address +
            "'.  Complete the download process by importing the reply files received using the 'Load Reply Files' button."));
        WDAlblInstructions->show();
        // RequestFolder already ends in a separator when it was set by WDSVbtnSelectClick.
        const std::filesystem::path saved = std::filesystem::path(RequestFolder + RequestFileName);
        // The saved-file line appears for a new request alone, and after a check on disk that the
        // file is there.
        if (justStarted && !(RequestFolder + RequestFileName).empty() && std::filesystem::exists(saved)) {
            WDAlblReqFileInfo->setText(QString::asprintf("Request file '%s' was saved to '%s'.", RequestFileName.c_str(), RequestFolder.c_str()));
            WDAlblReqFileInfo->show();
        }
    } else {
        WDAlblCaption->setText(QString::asprintf(justStarted ? "%s request sent to server, waiting for response..."
                                                             : "%s request is pending, continue or cancel download...",
                                                 kind));
        WDAbtnLoadContinue->setText("Continue Download");
        // A request just sent has nothing to continue. ShowRequestActive(false), as called after a
        // failed poll, enables the button.
        WDAbtnLoadContinue->setEnabled(!justStarted);
    }
}

// One button serves both transports: by e-mail it opens the reply files sheet, otherwise it
// resumes the request and starts the polling.
void TWeatherDlg2::WDAbtnLoadContinueClick()
{
    weatherdownload::WeatherDLManager* download = MainWindow() ? MainWindow()->Download() : nullptr;
    if (!download || !download->Initialised) return;
    try {
        if (SendsRequestFiles(*download)) {
            PageControlData->setCurrentWidget(TabDataLoadResponse);
            PrepareReplyFolderControl();
            return;
        }
        if (download->ContinueRequest() < 0) {
            ShowDownloadError();
            return;
        }
        // Started after the manager has accepted the request, so a failed continuation is not
        // polled.
        DLTimer->start();
    } catch (const std::exception& e) {
        // The sheet stays as it was.
        win::LogError("TWeatherDlg2::WDAbtnLoadContinueClick", e.what());
    }
}

void TWeatherDlg2::WDAbtnCancelClick()
{
    weatherdownload::WeatherDLManager* download = MainWindow() ? MainWindow()->Download() : nullptr;
    if (!download || !download->Initialised) return;
    try {
        // Stopped before the cancellation, so no later tick polls a request that has been given
        // up.
        DLTimer->stop();
        if (PageControlData->currentWidget() == TabDataReqActive && !WDAldsTimerActive->isHidden()) WDAldsTimerActive->hide();
        // A failed cancellation is reported, but the window still returns to the file list.
        if (download->CancelRequest() < 0) ShowDownloadError();
        PageControlData->setCurrentWidget(TabDataLoad);
        FillFileList();
    } catch (const std::exception& e) {
        // The sheet stays as it was.
        win::LogError("TWeatherDlg2::WDAbtnCancelClick", e.what());
    }
}

// Polls the download manager once and acts on the answer. A failed poll keeps the request for a
// later continuation; a refused answer ends it; a partial e-mail reply waits for more files;
// anything else polls again or shows the completion sheet. The timer restarts on the polling path
// alone.
void TWeatherDlg2::DLTimerTimer()
{
    weatherdownload::WeatherDLManager* download = MainWindow() ? MainWindow()->Download() : nullptr;
    if (!download) {
        DLTimer->stop();
        return;
    }
    try {
        const bool onSheet = PageControlData->currentWidget() == TabDataReqActive;
        // The indicator is brought up just on the progress sheet, though it advances on each tick
        // whichever sheet is open.
        if (onSheet && WDAldsTimerActive->isHidden()) WDAldsTimerActive->show();
        WDAldsTimerActive->Advance();

        // Starts as true, so polling goes on unless TimerMethod clears it.
        bool keepPolling = true;
        // The timer rests during the poll, so a slow answer or an open message cannot bring a
        // second tick into this method. It also stays stopped on each early return and after an
        // exception.
        DLTimer->stop();
        const weatherdownload::HRESULT r = download->TimerMethod(keepPolling);
        if (r < 0 && download->RequestPending && !download->ResponseTaken) {
            // The data centre failed the poll: the request is not lost with it, as the transfer
            // file keeps it; once the message is read the sheet offers to continue or cancel it.
            ShowDownloadError();
            if (!WDAldsTimerActive->isHidden()) WDAldsTimerActive->hide();
            // RequestPending is still set, so this shows the continue state and not the file list.
            // The timer waits for WDAbtnLoadContinueClick.
            ShowRequestActive(false);
            return;
        }
        if (r < 0) {
            // The answer came and the request is over (refused by the data centre, or its files
            // not taken): the forecast files sheet stands behind the message.
            if (!WDAldsTimerActive->isHidden()) WDAldsTimerActive->hide();
            // Cleared before the message is shown, so nothing that runs meanwhile takes the
            // finished request for a running one.
            download->SubRequestPending = download->RequestPending = false;
            PageControlData->setCurrentWidget(TabDataLoad);
            FillFileList();
            ShowDownloadError();
            return;
        } else {
            // Read while the flag is still set, because it is cleared at the end of this method
            // and decides which record the values come from.
            const bool subscription = download->SubRequestPending;
            const int32_t percentage = subscription ? download->SubRequest.Percentage : download->DataResponse.Percentage;
            const int32_t state = subscription ? download->SubRequest.State : download->DataResponse.State;
            const std::string& error = subscription ? download->SubRequest.Error : download->DataResponse.Error;
            const bool email = SendsRequestFiles(*download);
            // A progress bar repaints itself at once when its value changes: for the poll that
            // ends the request, it is set once its sheet has given way to the completion sheet.
            const bool awaitsMoreReplyFiles = state == kResponseReceived && email && percentage < kPollingPercentage;
            // With keepPolling false, a finished request at 100 percent ends, while an e-mail
            // reply at 60 percent does not and has its bar updated at once.
            const bool ends = !keepPolling && !awaitsMoreReplyFiles;
            if (!ends) WDAprbProgress->setValue(std::clamp(percentage, 0, 100));
            if (state == kResponseArriving)
                WDAlblCaption->setText(email ? "Response file(s) loaded, wating for more..." : "Response received from server, downloading...");
            if (!error.empty()) ShowMessagePage(error);
            if (awaitsMoreReplyFiles) {
                if (PageControlData->currentWidget() == TabDataReqActive && !WDAldsTimerActive->isHidden()) WDAldsTimerActive->hide();
                // Leaves the timer stopped and both pending flags set, even if keepPolling is
                // still true. The next step comes from WDLRbtnSelectClick, which hands over
                // further files and restarts the timer from 90 percent.
                return;
            }
            if (!keepPolling) {
                ShowDownloadComplete();  // filled before it is shown: laid out once
                PageControlData->setCurrentWidget(TabDataReqComplete);
                // The clamp keeps the value in the bar's range, so a reported 104 is shown as 100.
                WDAprbProgress->setValue(std::clamp(percentage, 0, 100));
            }
        }
        // Restarted after the work is done, so a full interval passes between the end of one poll
        // and the next.
        if (keepPolling) DLTimer->start();
        if (!keepPolling) {
            if (PageControlData->currentWidget() == TabDataReqActive && !WDAldsTimerActive->isHidden()) WDAldsTimerActive->hide();
            // Cleared after the completion sheet is filled; from here ShowRequestActive treats the
            // request as over.
            download->SubRequestPending = download->RequestPending = false;
        }
    } catch (const std::exception& e) {
        // The sheet stays as it was.
        win::LogError("TWeatherDlg2::DLTimerTimer", e.what());
    }
}

// Fills the completion sheet from LatestDownloads. An empty list is taken to mean a subscription,
// which is imported here; otherwise up to two forecasts are listed and can be loaded.
void TWeatherDlg2::ShowDownloadComplete()
{
    weatherdownload::WeatherDLManager* download = MainWindow() ? MainWindow()->Download() : nullptr;
    if (!download || !download->Initialised) return;
    WDRClblFilesCaption->setText(
        "The following weather forecasts have been successfully downloaded. Press 'Load and Return' to load these forecasts and  return.");
    const std::vector<weatherdownload::WeatherFileInfo>& files = download->LatestDownloads;
    WDRClblFilesCaption->show();
    if (files.empty()) {
        // The import counts when the file was read and the subscription then reports itself
        // loaded. Loaded is tested second, so it reflects this import and not an earlier one.
        const bool imported = download->Subscription.LoadFromFile(std::filesystem::path(download->WeatherFolder) / "Subscription" / "Subscription.xml") &&
                              download->Subscription.Loaded;
        WDRClblFilesCaption->setText(imported ? "The subscription data was successfully downloaded."
                                              : "The subscription data was successfully downloaded, but import of the data failed!");
        // A subscription has no forecast to load, so the file lines and the load button go.
        for (QWidget* w : std::initializer_list<QWidget*>{WDRClblFile1, WDRClblFile2, WDRCbtnLoadReturn}) w->hide();
        return;
    }
    // An earlier subscription may have hidden the button and the first line, so both are shown
    // again.
    WDRCbtnLoadReturn->show();
    WDRClblFile1->setText(FileLine(files[0]));
    WDRClblFile1->show();
    // With one file the second line is hidden; a third or later file is not listed, and
    // WDRCbtnLoadReturnClick does not load it either.
    WDRClblFile2->setVisible(files.size() >= 2);
    if (files.size() >= 2) WDRClblFile2->setText(FileLine(files[1]));
}

void TWeatherDlg2::WDRCbtnReturnClick()
{
    PageControlData->setCurrentWidget(TabDataLoad);
    FillFileList();
}

// Loads what was downloaded and leaves the data page. Of two files, a cyclone file is loaded first
// and the other then goes to the load thread if it counts as a forecast; without a cyclone file
// just the first that counts as a forecast is loaded.
void TWeatherDlg2::WDRCbtnLoadReturnClick()
{
    const weatherdownload::WeatherDLManager* download = MainWindow() ? MainWindow()->Download() : nullptr;
    if (!download || !download->Initialised || !WeatherManagerInstance) return;
    try {
        // A copy, so the name references taken below stay valid even if the manager's list changes
        // during the loading.
        const std::vector<weatherdownload::WeatherFileInfo> files = download->LatestDownloads;
        // Closing the page and releasing its button belong together, or the button would still
        // show the data page as open.
        const auto leaveDataMode = [this] {
            HideDataPage();
            optionGroup_->SetDown(sbtData, false);
        };
        // A forecast loads on its thread after the cyclones loaded here; only one load at a time.
        const auto forecast = [this](const std::string& file) {
            if (!WeatherManagerInstance->IsLoading()) LoadOnThread(file);
        };
        if (files.size() >= 2) {
            leaveDataMode();
            const std::string& first = files[0].FileName;
            const std::string& second = files[1].FileName;
            if (IsCycloneFile(first) || IsCycloneFile(second)) {
                const std::string& cyclones = IsCycloneFile(first) ? first : second;
                // For "a.grb" and "b.xml", cyclones is b and other is a. If both are cyclone files
                // the second becomes other, and it goes to the load thread just from
                // kAnyFileEngineVersion on.
                const std::string& other = IsCycloneFile(first) ? second : first;
                LoadCyclonesHere(cyclones);
                if (LoadsAsForecast(other)) forecast(other);
            } else if (LoadsAsForecast(first)) {
                forecast(first);
            } else if (LoadsAsForecast(second)) {
                forecast(second);
            }
        } else if (files.size() == 1 && !files[0].FileName.empty()) {
            // A single file is tested before the page is left, so one that cannot be loaded keeps
            // the completion sheet open; with two files the page is left first.
            if (IsCycloneFile(files[0].FileName)) {
                leaveDataMode();
                LoadCyclonesHere(files[0].FileName);
            } else if (LoadsAsForecast(files[0].FileName)) {
                leaveDataMode();
                forecast(files[0].FileName);
            }
        }
    } catch (const std::exception& e) {
        // The sheet stays as it was.
        win::LogError("TWeatherDlg2::WDRCbtnLoadReturnClick", e.what());
    }
}

}  // namespace korvan::weather
