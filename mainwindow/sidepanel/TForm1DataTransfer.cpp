// The "Data" tab: the user's mariner objects copied out to a zip file, in from a zip or LST
// file, to another chart station over FTP, or deleted; and the upload to the other station with
// its countdown and the acknowledgement link's idle countdown.

#include <QCheckBox>
#include <QCursor>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "chartmanager/clicks/ChartClicks.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/StartupState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/objects/ForTextWindow.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/form/SidePagesChoices.h"
#include "mainwindow/form/SidePagesRadioGroup.h"
#include "mainwindow/ftp/DataCopyOptions.h"
#include "mainwindow/ftp/StationFtpClient.h"
#include "mainwindow/ftp/TransferAccount.h"
#include "mainwindow/ftp/UserDataForTransfer.h"
#include "mainwindow/loop/MainLoopState.h"
#include "platform/net/WSocketTcp.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Paths.h"
#include "platform/win/PlatformIni.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {
// Drives the Data tab from the choice of function to the finished transfer. A change of function,
// selection or kind passes through UpdateDataCopyOptions, which decides what may be ticked, and
// Execute turns the controls into one request for UserDataExchange. With the area box ticked,
// Execute runs twice: the first run only sets DataAreaSelectionPending, and the second, called
// with a null sender, does the work. An upload goes on after Execute returns: the FTP client's
// replies and errors and CountDownTransfer share FtpTransferCountdown, which is above zero only
// while an upload is being timed.
constexpr const char* kWhere = "TForm1::StationTransfer";
constexpr const char* kTransferFileName = "TransferData.zip";
constexpr int kTransferSeconds = 60;
constexpr int kEntryFromFile = 1;
constexpr int kEntryThirdStation = 3;
constexpr int kListWithBothStations = 5;
// The row position doubles as the DataKind index when Execute reads the ticks and when the options
// enable rows, so this order must agree with that enum.
constexpr const char* kKindNames[] = {"Routes", "Tracks", "Symbols", "Line/areas"};
}  // namespace

void TForm1::CreateDataTransferControls()
{
    cklDataCopy = new QListWidget(TabData);
    cklDataCopy->setObjectName("cklDataCopy");
    cklDataCopy->setGeometry(4, 236, 248, 100);
    for (const char* name : kKindNames) {
        auto* item = new QListWidgetItem(name, cklDataCopy);
        // These flags replace the default ones, so a row can be ticked but not selected.
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Checked);
    }
    ckOldFormat = new QCheckBox("Old format", TabData);
    ckOldFormat->setObjectName("ckOldFormat");
    ckOldFormat->setToolTip("Brisline / KORVAN < ver.4.7.1.10");
    ckOldFormat->setGeometry(8, 338, 200, 22);
    btnDataExecute = new QPushButton("Execute", TabData);
    btnDataExecute->setObjectName("btnDataExecute");
    btnDataExecute->setGeometry(8, 362, 110, 28);
    btnDataInfo = new QPushButton("File Info", TabData);
    btnDataInfo->setObjectName("btnDataInfo");
    btnDataInfo->setGeometry(134, 362, 110, 28);
    sbRTZTransfer = new QToolButton(TabData);
    sbRTZTransfer->setObjectName("sbRTZTransfer");
    sbRTZTransfer->setText("RTZ Route transfer");
    sbRTZTransfer->setCheckable(true);
    sbRTZTransfer->setGeometry(4, 1, 248, 24);
    sbRTZTransfer->hide();  // until Network.ini turns route transfer on

    connect(rgDataData, &form::RadioGroup::Click, this, [this] { rgDataDataClick(rgDataData); });
    // The clicked signal comes from the operator only; setChecked calls in the code do not run
    // rbDataAllClick. That is why Execute works out the selection bits again.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{rbDataAll, rbDataShown, ckDataArea})
        connect(b, &QAbstractButton::clicked, this, [this, b] { rbDataAllClick(b); });
    // Connected after the rows are filled, so that ticking them above does not run the handler.
    connect(cklDataCopy, &QListWidget::itemChanged, this, [this] { cklDataCopyClick(cklDataCopy); });
    connect(btnDataExecute, &QPushButton::clicked, this, [this] { btnDataExecuteClick(btnDataExecute); });
    connect(btnDataInfo, &QPushButton::clicked, this, [this] { btnDataInfoClick(btnDataInfo); });
    connect(sbRTZTransfer, &QToolButton::clicked, this, [this] { sbRTZTransferClick(sbRTZTransfer); });

    FtpClient1 = std::make_unique<StationFtpClient>();
    FtpClient1->Port = win::LoadPlatformSettings().ftpPort;  // the other station's server
    FtpClient1->OnReply = [this](int code) { FtpClient1RequestDone(code); };
    FtpClient1->OnError = [this](const std::string& why) { FtpClient1Error(why); };
}

// Puts the other controls in the state that suits the newly chosen function. An area still waiting
// to be drawn is given up first, and the choice then falls back to the file import, whatever entry
// was clicked.
void TForm1::rgDataDataClick(QObject*)
{
    if (DataAreaSelectionPending) {
        DataAreaSelectionPending = false;
        pnBrgHint->hide();
        rgDataData->SetItemIndex(kEntryFromFile);
    }
    // Read after the possible reset above, so that the stored function is the one the list now
    // shows.
    const int32_t function = DataTransferFunction();
    core::SettingsBlock.data_selection = function;
    ckDataArea->setChecked(function != kDataFromFile);
    // An import takes everything in the file: no area and no "shown only".
    if (function == kDataFromFile) rbDataAll->setChecked(true);
    UpdateDataCopyOptions();
    ckOldFormat->setChecked(false);
}

namespace {
// The selection bits as the controls show them.
int SelectionBits(const QAbstractButton& all, const QAbstractButton& shown, const QAbstractButton& area)
{
    // The area bit is independent of the other two: with "all" and the area ticked the result is
    // kSelectArea | kSelectAll.
    return (area.isChecked() ? kSelectArea : 0) | (shown.isChecked() ? kSelectShown : 0) | (all.isChecked() ? kSelectAll : 0);
}
}  // namespace

void TForm1::rbDataAllClick(QObject*)
{
    // Stored before the options are updated, which may still tick other boxes; Execute stores the
    // bits once more for that reason.
    core::SettingsBlock.data_selection_all = SelectionBits(*rbDataAll, *rbDataShown, *ckDataArea);
    UpdateDataCopyOptions();
}

void TForm1::cklDataCopyClick(QObject*) { UpdateDataCopyOptions(); }

// Collects the state of the tools and controls, lets DataCopyOptionsFor decide, and applies the
// answer. The rules themselves belong there; this method only reads and sets controls.
void TForm1::UpdateDataCopyOptions()
{
    if (!core::StartupComplete) return;
    // Looks the button up by object name; one that does not exist counts as not pressed.
    const auto down = [this](const char* name) {
        const auto* button = findChild<QAbstractButton*>(QString::fromLatin1(name));
        return button != nullptr && button->isChecked();
    };
    DataCopyInputs in;
    in.function = DataTransferFunction();
    in.allChecked = rbDataAll->isChecked();
    in.allEnabled = rbDataAll->isEnabled();
    // An active route without an id, that is with routeId 0, counts as no route.
    in.activeRouteHasId = core::ActiveRoute != nullptr && core::ActiveRoute->routeId != 0;
    in.routePickDown = down("btnPickRt");
    in.trackToolDown = TrackBtn != nullptr && TrackBtn->isChecked();
    in.symbolToolDown = SymbolBtn != nullptr && SymbolBtn->isChecked();
    const DataCopyOptions o = DataCopyOptionsFor(in);

    // Changing flags or ticks emits itemChanged, whose handler calls this method again; without
    // the blocker it would re-enter itself in the middle of the loop.
    const QSignalBlocker quiet(cklDataCopy);
    for (int k = 0; k < cklDataCopy->count(); ++k) {
        QListWidgetItem* item = cklDataCopy->item(k);
        const bool enabled = o.kindEnabled[std::size_t(k)];
        item->setFlags(enabled ? (item->flags() | Qt::ItemIsEnabled) : (item->flags() & ~Qt::ItemIsEnabled));
        // A kind that is switched off also loses its tick, so Execute cannot include it. It is not
        // ticked again here when it becomes available.
        if (!enabled) item->setCheckState(Qt::Unchecked);
    }
    rbDataShown->setEnabled(o.shownEnabled);
    dtCopyFrom->setVisible(o.datePickerVisible);
    ckOldFormat->setVisible(o.oldFormatVisible);
    // An empty checkAll leaves the operator's choice between all and shown as it is.
    if (o.checkAll) (*o.checkAll ? rbDataAll : rbDataShown)->setChecked(true);
    ckDataArea->setEnabled(o.areaEnabled);
    // The options can tick the area box but never untick it here.
    if (o.areaChecked) ckDataArea->setChecked(true);
}

// Runs the chosen function. A press of the button passes the button as sender; a null sender means
// that the area has been drawn and the waiting run may go on.
void TForm1::btnDataExecuteClick(QObject* sender)
{
    const int32_t function = DataTransferFunction();
    // A second press while the area is awaited cancels the wait and does nothing else.
    if (DataAreaSelectionPending && sender != nullptr) {
        DataAreaSelectionPending = false;
        pnBrgHint->hide();
        return;
    }
    if (ckDataArea->isChecked() && !DataAreaSelectionPending) {
        if (function == kDataDelete && ApplicationHints) {
            // The chart buttons while the area is drawn, on the hint panel's two labels.
            if (auto* middle = pnBrgHint->findChild<QLabel*>("txBrgHintC")) middle->setText("Pan");
            if (auto* right = pnBrgHint->findChild<QLabel*>("txBrgHintR")) right->setText("Cancel");
            QPalette info = pnBrgHint->palette();
            info.setColor(QPalette::Window, palette().color(QPalette::ToolTipBase));
            info.setColor(QPalette::WindowText, palette().color(QPalette::ToolTipText));
            pnBrgHint->setPalette(info);
            pnBrgHint->show();
            pnBrgHint->raise();
        }
        PointAtMessageBoxes();
        const int answer = vcl::ShowMessageBox(form::LanguageText(form::kTextMarkTheArea, "Draw the area on the chart."), "Area",
                                               vcl::MB_OKCANCEL | vcl::MB_TOPMOST | vcl::MB_SYSTEMMODAL | vcl::MB_ICONWARNING);
        // Only OK starts the wait; after Cancel the next press asks again.
        if (answer == vcl::IDOK) DataAreaSelectionPending = true;
        return;  // the chart's area drawing calls again when the area is drawn
    }
    if (function != kDataDelete) {
        DataAreaSelectionPending = false;
        pnBrgHint->hide();
    }

    // Emptied first, so that a cancelled dialog does not leave the path of an earlier run behind.
    UserDataFilePath.clear();
    const std::filesystem::path data = win::ProgramFolder() / "Data";
    vcl::FileDialogRequest ask;
    ask.initialDir = data.string();
    if (function == kDataToFile) {
        ask.filter = "Brisline data|*.zip";
        const std::optional<std::string> chosen = vcl::FileDialogService().Save(ask);
        if (!chosen) return;
        // The extension is added when missing: "plans" becomes "plans.zip", while "plans.zip"
        // stays.
        UserDataFilePath = chosen->find(".zip") == std::string::npos ? *chosen + ".zip" : *chosen;
    } else if (function == kDataFromFile) {
        ask.filter = "Brisline data|*.zip|PZRVx text data|*.lst";
        ask.fileMustExist = true;
        const std::optional<std::string> chosen = vcl::FileDialogService().Open(ask);
        if (!chosen) return;
        UserDataFilePath = *chosen;
    } else if (function == kDataToStation) {
        // Must be the same path that SendTransferFile builds, as that method does not read
        // UserDataFilePath.
        UserDataFilePath = win::ProgramFolder() / "Temp" / kTransferFileName;
        std::error_code ec;
        std::filesystem::create_directories(UserDataFilePath.parent_path(), ec);
    }
    // Deleting is the one function that needs no file.
    if (function != kDataDelete && UserDataFilePath.empty()) return;

    // The function may have checked boxes since the operator's last choice: the bits follow them.
    const int bits = core::SettingsBlock.data_selection_all = SelectionBits(*rbDataAll, *rbDataShown, *ckDataArea);
    const auto checked = [this](DataKind k) { return cklDataCopy->item(k)->checkState() == Qt::Checked; };
    UserDataBackupRequest request;
    request.file = UserDataFilePath;
    request.deleteObjects = function == kDataDelete;
    // Sending to a station is an export to the temporary zip followed by an upload. For an import
    // both this and deleteObjects are false.
    request.exportObjects = function == kDataToFile || function == kDataToStation;
    request.displaySelectionOnly = (bits & kSelectShown) != 0;
    // Only a file name picked by the operator is worth a question; the transfer zip has a fixed
    // name and is written anew for each sending.
    request.askBeforeOverwrite = function == kDataToFile;
    request.limitedArea = (bits & kSelectArea) != 0;
    // A rectangle equal to a default GeoRect counts as not drawn and is not copied into the
    // request.
    if (request.limitedArea && ChartClicks != nullptr && ChartClicks->State.AreaRect.rect != ce::GeoRect{}) {
        const chartmanager::clicks::SelectedArea& drawn = ChartClicks->State.AreaRect;
        request.area = objects::LimitedArea{.south = drawn.south, .north = drawn.north, .west = drawn.west, .east = drawn.east};
    }
    request.tracks = checked(kDataTracks);
    request.routes = checked(kDataRoutes);
    request.symbols = checked(kDataSymbols);
    request.linesAndAreas = checked(kDataLinesAreas);
    // Dates are kept as days since 30 December 1899, the day count of VCL and OLE dates: 1 January
    // 1900 gives 2.
    request.fromDate = core::SettingsBlock.copy_after = double(QDate(1899, 12, 30).daysTo(dtCopyFrom->date()));
    request.oldFormat = ckOldFormat->isChecked();
    UserDataExchange->BackupUserData(request);
    ckOldFormat->setChecked(false);  // each run of an older archive is chosen anew
    if (function != kDataToFile) loop::RequestFullRedraw();
    // Comes last because the upload reads the zip that BackupUserData writes.
    if (function == kDataToStation) OpenTransferFtp();
}

void TForm1::btnDataInfoClick(QObject*)
{
    vcl::FileDialogRequest ask;
    ask.initialDir = (win::ProgramFolder() / "Data").string();
    ask.filter = "Data info files|*.txt";
    ask.fileMustExist = true;
    const std::optional<std::string> chosen = vcl::FileDialogService().Open(ask);
    if (!chosen) return;
    // This puts a text file's path in the shared member, one more reason why the upload builds its
    // own path.
    UserDataFilePath = *chosen;
    ShowTextFile(*this, UserDataFilePath, QSize(735, 250), true, 0);
}

bool TForm1::OpenTransferFtp()
{
    // Entry 3 means the third station only when the list has all five entries; in a shorter list
    // the file goes to the second station.
    const bool third = rgDataData->ItemIndex() == kEntryThirdStation && rgDataData->Items().size() == kListWithBothStations;
    return SendTransferFile(third ? kThirdStationSlot : kSecondStationSlot);
}

// Starts the upload of the transfer zip to one station. True means only that the client took the
// job; success or failure arrives later through FtpClient1RequestDone or FtpClient1Error.
bool TForm1::SendTransferFile(int stationSlot)
{
    // One upload at a time: a running countdown means the previous one has not ended.
    if (FtpTransferCountdown > 0) return false;
    const std::string address = StationAddress(stationSlot);
    if (!form::StationAddressUsable(address)) return false;
    const std::optional<TransferAccount> account = ReadTransferAccount(win::ProgramFolder());
    if (!account) {
        win::LogError(kWhere, "no transfer account is set: nothing is sent");
        return false;
    }
    // Taken afresh for each sending, so a changed own address applies from the next upload.
    FtpClient1->LocalAddr = FurunoNetOwnIp;
    // Never the user-data path: it may name a file received from a station or one the operator chose.
    const std::filesystem::path file = win::ProgramFolder() / "Temp" / kTransferFileName;
    if (!FtpClient1->Upload(address, account->user, account->password, file)) {
        win::LogError(kWhere, "the transfer file could not be sent to " + address);
        return false;
    }
    return true;
}

// Follows the upload by the server's reply codes. 220 is the server's greeting and starts the
// countdown at 60; 226 reports the file as transferred and stops it. Other codes change nothing
// here.
void TForm1::FtpClient1RequestDone(int replyCode)
{
    if (replyCode == 220) FtpTransferCountdown = kTransferSeconds;
    if (replyCode == 226) {
        FtpTransferCountdown = 0;
        // Back to the import entry, so that another press of Execute does not send the file again.
        rgDataData->SetItemIndex(kEntryFromFile);
        rgDataDataClick(rgDataData);
    }
}

void TForm1::FtpClient1Error(const std::string& why)
{
    win::LogError(kWhere, why);
    // An error before the greeting, or after the transfer has ended, is logged and nothing more.
    if (FtpTransferCountdown <= 0) return;
    // Cleared before the box is shown, so that a tick while it is open does not report the same
    // failure again.
    FtpTransferCountdown = 0;
    if (ServiceMode) vcl::ShowMessageBox(why, form::LanguageText(form::kTextTransferFailed, "Transfer failed"), vcl::MB_ICONWARNING | vcl::MB_TOPMOST);
}

// One call takes one off each running countdown. Zero means idle, and the action belongs to the
// step from 1 to 0, so it happens once per start.
void TForm1::CountDownTransfer()
{
    if (FtpTransferCountdown > 0 && --FtpTransferCountdown == 0) {
        FtpClient1->Quit();
        // The operator is told only if the page is still set to sending; the connection is ended
        // in either case.
        if (DataTransferFunction() == kDataToStation)
            vcl::ShowMessageBox(form::LanguageText(form::kTextTransferFailed, "Transfer failed"), "Warning !", vcl::MB_ICONWARNING | vcl::MB_TOPMOST);
    }
    if (WSocket6IdleCountdown > 0 && --WSocket6IdleCountdown == 0) WSocket6->Close();
    // A remote view client's picture request that no drawing served ends with its "IP" mark.
    if (int32_t& requests = loop::MainLoop.counters.screenImageRequestCount; requests > 0 && --requests == 0) IpRqPanel->hide();
}

}  // namespace korvan::mainwindow
