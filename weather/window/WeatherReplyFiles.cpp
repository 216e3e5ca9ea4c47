// The Data page's e-mail path: the folder the request file is saved in before the download
// manager writes it, and the reply files the operator brings back, handed to the manager one
// after another until the request is done.

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <filesystem>

#include "platform/win/Trace.h"
#include "platform/vcl/DirectoryTree.h"
#include "platform/win/Paths.h"
#include "weather/window/TWeatherDlg2.h"
#include "weather/window/WeatherFileKinds.h"
#include "weather/window/WeatherWindowNeeds.h"
#include "weatherdownload/WeatherDLManager.h"

namespace korvan::weather {

namespace {


// "a/b" becomes "a/b/" and "a/b/" stays as it is. An empty folder stays empty, because a lone "/"
// would mean the root.
std::string WithSeparator(const std::string& folder)
{
    return folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

}  // namespace

void TWeatherDlg2::PrepareSaveFolderControl()
{
    WDSVaxdDirectory->setFont(font());
    // The folder of the last request is offered again while it still exists; otherwise the tree
    // starts at the program's folder.
    const std::string start = !RequestFolder.empty() && std::filesystem::is_directory(RequestFolder) ? RequestFolder
                                                                                                     : win::ProgramFolder().string();
    WDSVaxdDirectory->SetDirectory(start);
}

void TWeatherDlg2::PrepareReplyFolderControl()
{
    const weatherdownload::WeatherDLManager* download = MainWindow() ? MainWindow()->Download() : nullptr;
    if (!download || !download->Initialised) return;
    WDLRaxdDirectory->setFont(font());
    if (WDLRaxdDirectory->Directory().empty()) WDLRaxdDirectory->SetDirectory(win::ProgramFolder().string());
    // Called even when the folder has not changed, so reply files saved there since the last visit
    // are listed.
    WDLRaxdDirectoryChange();
}

// Sends the request prepared on the setup sheet. A failure returns to that sheet with the error
// shown; success moves on to the progress sheet.
void TWeatherDlg2::WDSVbtnSelectClick()
{
    weatherdownload::WeatherDLManager* download = MainWindow() ? MainWindow()->Download() : nullptr;
    if (!download) return;
    try {
        // Set before the request is made. The trailing separator lets ShowRequestActive join
        // folder and file name by plain concatenation.
        RequestFolder = WithSeparator(WDSVaxdDirectory->Directory());
        const weatherdownload::HRESULT hr =
            SubscriptionRequest ? download->RequestSubscription() : download->RequestData(*PendingRequest);
        if (hr < 0) {
            ShowDownloadError();
            PageControlData->setCurrentWidget(TabDataSetupReq);
            ShowRequestSetup();
            return;
        }
        PageControlData->setCurrentWidget(TabDataReqActive);
        // This call goes back to the file list by itself if the manager reports no pending
        // request.
        ShowRequestActive(true);
    } catch (const std::exception& e) {
        // The sheet stays as it was.
        win::LogError("TWeatherDlg2::WDSVbtnSelectClick", e.what());
    }
}

void TWeatherDlg2::WDSVbtnCancelClick()
{
    PageControlData->setCurrentWidget(TabDataSetupReq);
    ShowRequestSetup();
}

void TWeatherDlg2::WDLRaxdDirectoryChange()
{
    WDLRlsbFiles->clear();
    const QDir folder(QString::fromStdString(WDLRaxdDirectory->Directory()));
    // One pass per pattern puts the .jwp files ahead of the .dat files, and WDLRbtnSelectClick
    // hands them over in this order. Hidden and system files are listed too.
    for (const char* pattern : {"*.jwp", "*.dat"})
        WDLRlsbFiles->addItems(folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted));
}

// Hands the listed files to the manager until one fails, one completes the request or the list
// ends. In the last case the progress sheet stays up and the request remains pending.
void TWeatherDlg2::WDLRbtnSelectClick()
{
    weatherdownload::WeatherDLManager* download = MainWindow() ? MainWindow()->Download() : nullptr;
    if (!download || !download->Initialised) return;
    try {
        PageControlData->setCurrentWidget(TabDataReqActive);
        const std::string folder = WithSeparator(WDLRaxdDirectory->Directory());
        // Every listed file in list order, whatever is selected.
        for (int i = 0; i < WDLRlsbFiles->count(); ++i) {
            const weatherdownload::HRESULT r = download->ContinueRequest(folder + WDLRlsbFiles->item(i)->text().toStdString());
            if (r < 0) {
                ShowDownloadError();
                return;
            }
            // The file gave the manager nothing to do, so the progress and error fields are not
            // read for it.
            if (r == weatherdownload::kNothingToDo) continue;
            if (download->RequestPending) {
                // A subscription reports in SubRequest, a forecast in DataResponse; error,
                // percentage and state must all come from the same one.
                const bool subscription = download->SubRequestPending;
                const std::string& error = subscription ? download->SubRequest.Error : download->DataResponse.Error;
                if (!error.empty()) {
                    ShowMessagePage(error);
                    return;
                }
                const int32_t percentage = subscription ? download->SubRequest.Percentage : download->DataResponse.Percentage;
                WDAprbProgress->setValue(std::clamp(percentage, 0, 100));
                if ((subscription ? download->SubRequest.State : download->DataResponse.State) == kResponseArriving)
                    WDAlblCaption->setText("Response file(s) loaded, wating for more...");
                // At 60 percent the next reply file is awaited; at 90 the timer starts polling for
                // the rest, while the loop still goes on to the next file.
                if (percentage >= kPollingPercentage) DLTimer->start();
                continue;
            }
            // No request is pending any more, so both records are searched for an error, the
            // subscription's first.
            const std::string& error = !download->SubRequest.Error.empty() ? download->SubRequest.Error : download->DataResponse.Error;
            if (!error.empty()) {
                ShowMessagePage(error);
                return;
            }
            // An earlier file in this loop may have started the timer at 90 percent. Files after
            // the completing one are not handed over.
            DLTimer->stop();
            PageControlData->setCurrentWidget(TabDataReqComplete);
            ShowDownloadComplete();
            return;
        }
    } catch (const std::exception& e) {
        // The sheet stays as it was.
        win::LogError("TWeatherDlg2::WDLRbtnSelectClick", e.what());
    }
}

// The request is not cancelled by this; the reply files can be loaded later.
void TWeatherDlg2::WDLRbtnCancelClick() { PageControlData->setCurrentWidget(TabDataReqActive); }

}  // namespace korvan::weather
