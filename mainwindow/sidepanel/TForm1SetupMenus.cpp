// The "Setup" and auxiliary drop-down menus, the function-key panel, the time zone and
// wheel-over editors, the tool pages' change and the notice area.

#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "mainwindow/links/chartmanager/ForChartLegendWindows.h"
#include "chartmanager/Setupdate.h"
#include "core/helpers/AcknowledgeAction.h"
#include "core/helpers/ShipTime.h"
#include "core/settings/MainIni.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/StartupState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/sidepanel/SetupPanels.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "tides/TTManager.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/form/NumericEdit.h"
#include "mainwindow/form/SidePagesChoices.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/PlaceControl.h"
#include "platform/vcl/UpDown.h"
#include "mainwindow/links/chartlibrary/ForChartLibrary.h"
#include "mainwindow/links/manualupdates/ForManualUpdates.h"
#include "mainwindow/links/navtools/ForDbExport.h"
#include "navtools/dbexport/TdlgDBexport.h"
#include "mainwindow/links/reports/ForReportWindow.h"
#include "mainwindow/links/tides/ForTideWindow.h"
#include "chartloading/window/TCIMainWin.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "sentences/input/InputReading.h"
#include "sentences/monitor/MonitorCommands.h"
#include "targets/radar/window/TRadarDlg.h"

namespace korvan::mainwindow {

namespace {

// The box reports only the row number of the chosen item, so these values and the texts in
// kSetupItems must keep the same order: row 7 is both kRadarCorrection and "Radar overlay
// correction". A new entry goes into both lists at the same place.
enum SetupEntry : int { kSetupHeading, kChartLibrary, kChartLoading, kManualUpdate, kChartEngineUpdate, kEncUpdateStatus,
                        kInt1Dictionary, kRadarCorrection };
constexpr const char* kSetupItems[] = {"Setup", "Chart library", "Load Charts", "Manual update", "Chart engine update",
                                       "ENC update status", "INT 1 dictionary", "Radar overlay correction"};

// Rows of kAuxItems, again matched by position. The two conning entries differ only in the bit
// they flip, so cmbAuxChange handles them in one case.
enum AuxEntry : int { kAuxHeading, kReloadMonitor, kConningBit0, kConningBit1, kExportDbStatus, kFunctionKeys };
constexpr const char* kAuxItems[] = {"Aux", "Reload monitor configuration", "Conning flag 1", "Conning flag 2",
                                     "Export DB Status", "Function keys"};

// The actions a function key can have, in the list's order.
constexpr const char* kFunctionKeyActions[] = {
    "Scale W 1:100M", "Scale W 1:20M", "Scale A: 1:3M", "Scale B: 1:1M", "Scale C: 1:300.000", "Scale D: 1:100.000",
    "Scale E: 1:30.000", "Scale F: 1:10.000", "Scale G: 1:3.000", "Chart Legend", "Chart Base", "Chart selection 1",
    "Chart selection 2", "Chart selection 3", "ESCAPE function", "Enter manual Position", "Next menu Page",
    "Toggle Display Video", "Day / dusk / night", "Show/hide Wp list", "Position Mark", "Route options"};

constexpr int kMonitorSchemeCommand = 2;        // + scheme: 2 day, 3 dusk, 4 night (monitor type 2)
constexpr int kMonitorSettingsFirst = 12;       // brightness, contrast, colour levels ...
constexpr int kMonitorSettingsLast = 18;
constexpr int kMonitorCommandGapMs = 100;
constexpr int kMonitorTypeWithSchemes = 2;
constexpr char kSkippedPageCaption[] = "- - - -";
constexpr int kNumericEditHeight = 25;
constexpr int kWheeloverApplyDelay = 2;  // seconds

// The items come as a reference to the array itself, so its length is known to the loop and lists
// of different length can share this function. Row numbers in the box are positions in the array,
// and the parent owns the box.
QComboBox* Menu(QWidget* parent, const char* name, const auto& items, int x, int y)
{
    auto* box = vcl::Place(new QComboBox(parent), name, x, y, 120, 24);
    for (const char* item : items) box->addItem(QString::fromUtf8(item));
    return box;
}

// Commands first .. last to the monitor, 100 ms apart.
void SendMonitorSettings(int command, QObject* context)
{
    // Sends one command and leaves the rest to a timer, so the window is not blocked meanwhile: 12
    // goes out at once and 18 about 600 ms later, seven commands in all. If the context object is
    // destroyed in between, Qt drops the pending call and the run ends there.
    sentences::SendMonitorCommand(command);
    if (command < kMonitorSettingsLast)
        QTimer::singleShot(kMonitorCommandGapMs, context, [command, context] { SendMonitorSettings(command + 1, context); });
}

}  // namespace

void CreateSetupMenus(TForm1& form)
{
    form.cmbSetup = Menu(form.TabSetup, "cmbSetup", kSetupItems, 8, 100);
    form.cmbAux = Menu(form.TabSetup, "cmbAux", kAuxItems, 134, 100);
    // QComboBox::activated comes from a choice by the user, not from setCurrentIndex. The handlers
    // can therefore put their box back to its heading without being called again, which
    // currentIndexChanged would not allow.
    QObject::connect(form.cmbSetup, &QComboBox::activated, &form, [&form] { form.cmbSetupChange(form.cmbSetup); });
    QObject::connect(form.cmbAux, &QComboBox::activated, &form, [&form] { form.cmbAuxChange(form.cmbAux); });

    form.pnF1F2 = vcl::Place(new vcl::Panel(&form), "pnF1F2", 0, 0, 220, 92);
    form.pnF1F2->hide();
    form.rbF1 = vcl::Place(new QRadioButton("F1", form.pnF1F2), "rbF1", 8, 8, 50, 22);
    form.rbF2 = vcl::Place(new QRadioButton("F2", form.pnF1F2), "rbF2", 64, 8, 50, 22);
    form.btnX = vcl::Place(new QToolButton(form.pnF1F2), "btnX", 190, 6, 24, 24);
    form.btnX->setText("X");
    form.cbF1F2 = Menu(form.pnF1F2, "cbF1F2", kFunctionKeyActions, 8, 40);
    form.cbF1F2->resize(204, 24);
    // setChecked does not emit clicked, so code that selects a key itself must also call the click
    // handler to load that key's action, as cmbAuxChange does.
    QObject::connect(form.rbF1, &QRadioButton::clicked, &form, [&form] { form.rbF1Click(form.rbF1); });
    QObject::connect(form.rbF2, &QRadioButton::clicked, &form, [&form] { form.rbF2Click(form.rbF2); });
    QObject::connect(form.btnX, &QToolButton::clicked, &form, [&form] { form.btnXClick(form.btnX); });
    QObject::connect(form.cbF1F2, &QComboBox::activated, &form, [&form] { form.cbF1F2Change(form.cbF1F2); });

    form.udTimeZone->OnChangingEx = [&form](bool& allow, int value, vcl::UpDownDirection direction) {
        form.udTimeZoneChangingEx(form.udTimeZone, allow, value, direction);
    };
    form.udWheelover->OnChangingEx = [&form](bool& allow, int value, vcl::UpDownDirection direction) {
        form.udWheeloverChangingEx(form.udWheelover, allow, value, direction);
    };
    new form::EventHook(form.edWheelover, QEvent::KeyRelease,
                        [&form](QEvent*) { form.NumericEditKeyUp(form.edWheelover, form.udWheelover, form::kWheeloverUnit); });
    QObject::connect(form.ToolDlg, &QTabWidget::currentChanged, &form, [&form] { form.ToolDlgChange(form.ToolDlg); });
    new form::EventHook(form.TabBoat, QEvent::Show, [&form](QEvent*) { form.TabBoatShow(form.TabBoat); });
    new form::EventHook(form.TabSetup, QEvent::Show, [&form](QEvent*) { form.TabSetupShow(form.TabSetup); });
    new form::EventHook(form.Notice, QEvent::MouseButtonRelease, [&form](QEvent*) { form.NoticeClick(form.Notice); });
}

void TForm1::cmbSetupChange(QObject*)
{
    const int entry = cmbSetup->currentIndex();
    // The choice has to be read before this reset, or every pick would look like the heading.
    // Picking the heading itself ends in the default case and does nothing.
    cmbSetup->setCurrentIndex(kSetupHeading);
    // The chart windows stay closed while charts are being loaded.
    const chartloading::TCIMainWin* loadingWindow = CompositionRoot::ChartLoadingWindowOf(*this);
    const bool chartsLoading = loadingWindow != nullptr && loadingWindow->isVisible();
    // Load Charts is not part of this test, so the loading window can still be brought to the
    // front while it works; the dictionary and the radar correction stay available too.
    if (chartsLoading && (entry == kChartLibrary || entry == kManualUpdate || entry == kChartEngineUpdate ||
                          entry == kEncUpdateStatus))
        return;
    switch (entry) {
    case kChartEngineUpdate:
        if (Cm93Update) {
            Cm93Update->show();
            Cm93Update->raise();
        }
        return;
    case kRadarCorrection:
        if (RadarDlg == nullptr) return;
        // Hiding the open window needs no service mode; only showing it does.
        if (RadarDlg->isVisible()) {
            RadarDlg->hide();
        } else if (CheckServiceMode()) {
            RadarDlg->show();
        } else {
            PointAtMessageBoxes();
            vcl::ShowMessageBox("Option only allowed in Servicemode!", "Note !",
                                vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL);
        }
        return;
    case kInt1Dictionary:
        root_->ChartLegends().ShowInt1Dictionary();
        return;
    case kEncUpdateStatus:
        if (ReportWindow* report = ReportWindowOf(*this)) report->OpenChartReport();
        return;
    case kChartLibrary:
        if (ChartLibraryWindow* library = ChartLibraryOf(*this)) library->Open();
        return;
    case kChartLoading:
        if (chartloading::TCIMainWin* loading = CompositionRoot::ChartLoadingWindowOf(*this)) {
            loading->show();
            loading->raise();
        }
        return;
    case kManualUpdate:
        CheckServiceMode();  // the window allows rejecting in service mode only
        if (ManualUpdateWindow* updates = ManualUpdateWindowOf(*this)) updates->Open();
        return;
    default:
        return;
    }
}

void TForm1::cmbAuxChange(QObject*)
{
    const int entry = cmbAux->currentIndex();
    cmbAux->setCurrentIndex(kAuxHeading);
    core::SettingsBlock_typ& b = core::SettingsBlock;
    switch (entry) {
    case kReloadMonitor:
        core::ReloadMonitorConfig(win::ProgramFolder(), {ScreenW(), ScreenH()});
        // The reference b leads to the live block, so Screentype is read after the reload. With
        // type 2 and Daylight at row 1 the single command 3 is sent; any other type gets the whole
        // run from 12 to 18.
        if (b.Screentype == kMonitorTypeWithSchemes) sentences::SendMonitorCommand(kMonitorSchemeCommand + Daylight->currentIndex());
        else SendMonitorSettings(kMonitorSettingsFirst, this);
        return;
    case kConningBit0:
    case kConningBit1:
        // Exclusive or flips just the chosen flag: starting from 3, the first entry gives 2 and
        // the second gives 1. Higher bits of ConningStatusWord are left as they are and are not
        // copied to the settings.
        ConningStatusWord ^= entry == kConningBit0 ? 1 : 2;
        b.conning = ConningStatusWord & 3;
        return;
    case kExportDbStatus:
        if (const DbExportWindow* exporter = DbExportWindowOf(*this)) exporter->Dialog()->StartExport();
        return;
    case kFunctionKeys:
        // The panel's right edge meets the left edge of MainPanel. The place is worked out at each
        // opening, so it follows a MainPanel that has moved.
        pnF1F2->move(MainPanel->x() - pnF1F2->width(), MainPanel->y());
        rbF1->setChecked(true);
        rbF1Click(rbF1);
        pnF1F2->show();
        pnF1F2->raise();
        return;
    default:
        return;
    }
}

// Shows the stored action without storing it again, because setCurrentIndex does not emit
// activated. The stored number is a row of kFunctionKeyActions, so reordering that list would
// change what saved keys do.
void TForm1::rbF1Click(QObject*) { cbF1F2->setCurrentIndex(core::SettingsBlock.F1_sel); }

void TForm1::rbF2Click(QObject*) { cbF1F2->setCurrentIndex(core::SettingsBlock.F2_sel); }

void TForm1::cbF1F2Change(QObject*)
{
    const int action = cbF1F2->currentIndex();
    // Without a selection the index is -1, which the cast to uint8_t would store as 255.
    if (action < 0) return;
    (rbF1->isChecked() ? core::SettingsBlock.F1_sel : core::SettingsBlock.F2_sel) = uint8_t(action);
}

void TForm1::btnXClick(QObject*) { pnF1F2->hide(); }

void TForm1::udTimeZoneChangingEx(QObject*, bool&, int newValue, vcl::UpDownDirection)
{
    // The control counts in steps of ten minutes: a new value of -6 is stored and given to the
    // tides as -6, while SetTimeZoneBias gets -60 minutes.
    core::SettingsBlock.time_zone = int16_t(newValue);
    if (TideManager) {
        TideManager->SetShipTimeZone(newValue);
        if (TideWindowOfWindow* tides = root_ ? root_->TideWindow() : nullptr) tides->ShipTimeZoneChanged();
    }
    if (!core::SetTimeZoneBias(newValue * 10)) return;
    // The clocks and the charts' date follow at the next second: its minute work runs anew.
    MainLoopWork().lastMinute = -1;
    edTimeZone->setText(QString::fromStdString(form::TimeZoneText(newValue)));
}

void TForm1::udWheeloverChangingEx(QObject*, bool&, int newValue, vcl::UpDownDirection)
{
    core::SettingsBlock.wol_dist = int16_t(newValue);
    // The distance is stored in every case, but the text is rewritten only when NumericEditSettled
    // allows it.
    if (NumericEditSettled()) edWheelover->setText(QString::fromStdString(form::WheeloverText(newValue)));
    StartSettingsApplyCountdown(kWheeloverApplyDelay);  // the wheel-over marks follow with the settings
}

void TForm1::ToolDlgChange(QObject*)
{
    // A placeholder tab passes the user on to page 1. setCurrentIndex emits currentChanged again,
    // so this handler runs nested for page 1 before the outer call goes on; when page 1 is already
    // current nothing is emitted, so this cannot loop.
    if (ToolDlg->tabText(ToolDlg->currentIndex()) == kSkippedPageCaption) ToolDlg->setCurrentIndex(1);
    KeepNumericEditsHigh();
}

namespace {
void FocusFirstTrackBar(QWidget& page, QTabWidget& pages)
{
    for (QSlider* bar : page.findChildren<QSlider*>()) {
        // isVisibleTo asks whether the slider would show once the page does, so the answer does
        // not depend on the page itself being on screen yet.
        if (!bar->isVisibleTo(&page)) continue;
        bar->setFocus();
        bar->update();
        break;
    }
    // The tab widget ends up with the focus in every case, whether or not a visible slider was
    // found.
    pages.setFocus();
}
}  // namespace

void TForm1::TabBoatShow(QObject*) { FocusFirstTrackBar(*TabBoat, *ToolDlg); }

void TForm1::TabSetupShow(QObject*) { FocusFirstTrackBar(*TabSetup, *ToolDlg); }

void TForm1::KeepNumericEditsHigh()
{
    for (QLineEdit* edit : {edDraught, edSafetyContour, edSafetyDepth, edTimeZone, edXfact, edWheelover})
        edit->resize(edit->width(), kNumericEditHeight);
}

void TForm1::NoticeClick(QObject*)
{
    // Activity is registered first, then the click takes the same path as the acknowledge key.
    sentences::RegisterOperatorActivity(0);
    core::HandleAcknowledgeKey(false, false, 0);
}

}  // namespace korvan::mainwindow
