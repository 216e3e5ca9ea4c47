#pragma once
// The weather window "Weather": the operator's control panel of the weather overlay, made once
// at program start and shown while the main window's weather tool button is down. It sits at
// the bottom edge of the screen; its left part holds the forecast time controls, the easy and
// the custom view and the option buttons (481 x 255), or the message sheet in their place; each
// option button opens a page on the right that widens it: the legend (954), the units (847) and
// the forecast files of the Data page (1080 x 308). From the Data page the operator also asks
// the weather download for its subscription and for forecasts: a request set up for the chart
// window's area, sent (or saved as a request file for e-mail), polled every 500 ms until it is
// done, and its forecasts loaded. The overlay is on while the window shows with data loaded. A forecast file loads on its load thread, which posts WM_WEATHER_FILE_LOADED
// to the window's bus window. Main thread only.

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/route/RouteWeatherPoint.h"
#include "outside/chartengine/geo/GeoTypes.h"
#include "platform/vcl/FileDialogs.h"
#include "weather/AlarmRecords.h"
#include "weather/TWGraphParam.h"
#include "weather/TWParam.h"
#include "weather/ViewRules.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTimeEdit;
class QTimer;
class QToolButton;

namespace ce::weather {
class ArrayProvider;
class FixedPointProvider;
class IWeatherGraph;
class TCMapWeatherGraph;
}  // namespace ce::weather

namespace korvan::core {
class FrameDecorator;
}
namespace korvan::iocomp {
class ILedSpiral;
}
namespace korvan::vcl {
struct GridDrawState;
class UpDown;
class DirectoryTree;
class SpeedButtonGroup;
class StringGrid;
}  // namespace korvan::vcl
namespace korvan::win {
class BusWindow;
class IniFile;
}  // namespace korvan::win

namespace korvan::weatherdownload {
struct WeatherRequest;
}

namespace korvan::weather {

class WeatherManager2;
class MainWindowForWeatherWindow;

class TWeatherDlg2 : public QWidget {
public:
    static constexpr int kBaseWidth = 481, kBaseHeight = 255;
    static constexpr int kLegendWidth = 954, kUnitsWidth = 847;
    static constexpr int kDataWidth = 1080, kDataHeight = 308;
    static constexpr double kOldForecastDays = 14.0;

    explicit TWeatherDlg2(QWidget* parent = nullptr);
    ~TWeatherDlg2() override;

    // ---- Frame (its message sheet and the scheme of pages and sizes) ----
    void FormShow();
    void FormHide();
    void InitView();
    void ShowMessagePage(const std::string& text);
    void ShowErrorPage(const std::string& text);
    void ShowMainPage();
    void btnMessageOkClick();
    // The window's stored texts of the [WeatherDlg] section of a language file (none: as they
    // are): the view button's two captions and the cursor information items.
    void ApplyLanguage(const win::IniFile* language);
    // Message 1051: a forecast load has ended.
    void WeatherFileLoaded();
    // The handle the load thread posts to.
    uint64_t Handle() const;

    // ---- Views ----
    void FillViewControls(bool easy, bool custom);
    void ApplyEasyView();
    void ApplyCustomView();
    void btnViewModeClick();
    // The easy view's theme buttons.
    void sbtEasyPresClick();
    void sbtEasyWindClick();
    void sbtEasyAlarmsClick();
    void sbtEasyCyclonesClick();
    void sbtEasyWavesClick();
    void sbtEasyTempClick();
    void sbtEasyCloudsClick();
    void sbtEasyRainClick();
    void EasyButtonClick(int button);  // index into kEasyButtonClass
    // The custom view's lists and check boxes.
    void cmbCustomAreaChange();
    void cmbCustomLines1Change();
    void cmbCustomLines2Change();
    void cmbCustomValuesChange();
    void chbCustomAlarmsClick();
    void chbCustomCyclonesClick();
    void chbCustomWindClick();
    void chbCustomTotalWavesClick();
    void chbCustomSwellClick();
    void CustomChoiceChange();

    // ---- Forecast time ----
    void InitTimeControls();
    void SetForecastTime(bool fromTrackBar, double time);
    void WbtnTimeStepPrevDayClick();
    void WbtnTimeStepPrevClick();
    void WbtnTimeStepNextClick();
    void WbtnTimeStepNextDayClick();
    void StepTime(double days);  // the four step buttons
    void WdtpDateChange();
    void WdtpTimeChange();
    void WdtpChange();  // either picker
    void WbtnTimeNowClick();
    void WtbTimeChange();

    // ---- Data page ----
    void sbtDataClick();
    void ShowDataPage();
    void HideDataPage();
    void FillFileList();
    void WDLsgrFilesSelectCell(int row);
    // Each cell of the list; its rows coloured by the age of their forecasts.
    void WDLsgrFilesDrawCell(class QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state);
    void WDLbtnLoadClick();
    void WDLbtnImportClick();
    void WDLbtnDeleteClick();
    void WDLbtnDelOldClick();
    void WDLbtnDownloadClick();
    void WDLbtnSelInfoClick();
    void WDLbtnCurInfoClick();

    // ---- Forecast details sheet ----
    // The forecast shown on the chart (current) or the one selected in the list, its area drawn.
    void ShowForecastDetails(const bool& current);
    void WDDbtnBackClick();

    // ---- Download request set-up sheet ----
    void ShowRequestSetup();
    void WDScmbModelClick();
    void WDSclbParamsClickCheck();
    void UpdateStartButton();
    void UpdateSizeEstimate();
    // The period, time step and cyclones choices: each estimates the size again.
    void WDScmbPeriodChange();
    void WDScmbTimeStepChange();
    void WDSchbCyclonesClick();
    void WDSbtnStartClick();
    void WDSbtnBackClick();
    void WDSbtnShowSubClick();
    void WDSbtnConfigClick();
    // The download area from the main chart window's area, within the chosen model's coverage.
    void UpdateDownloadArea(const ce::GeoRect& screenRect);
    // The download area taken from the chart: "Select on Map" starts the selection, the chart
    // hands the rectangle while it is drawn and when its second corner is clicked, and "Select
    // Screen" goes back to the chart window's area.
    void WDSbtnMapCoverageClick();
    void SetDownloadArea(const ce::GeoRect& rect);
    void EndMapAreaSelection(bool accept);
    // The weather rectangles off the chart; a selection on the chart that runs is cancelled.
    void ClearChartMarks();

    // ---- Subscription and connection sheets ----
    void ShowSubscription();
    void ShowConnectionConfig();
    void WDCrgpProtocolClick();
    void WDCrgpProxyTypeClick();
    void WDCchbProxyManualClick();
    void WDCbtnSaveClick();
    // Back from the subscription and the connection sheets.
    void WDSSbtnBackClick();
    void WDCbtnBackClick();
    void BackToRequestSetup();

    // ---- Request progress and completion sheets ----
    void ShowRequestActive(bool justStarted);
    void WDAbtnLoadContinueClick();
    void WDAbtnCancelClick();
    void DLTimerTimer();
    void ShowDownloadComplete();
    void WDRCbtnReturnClick();
    void WDRCbtnLoadReturnClick();
    // The request file's folder for the e-mail path, and the reply files brought back.
    void PrepareSaveFolderControl();
    void PrepareReplyFolderControl();
    void WDSVbtnSelectClick();
    void WDSVbtnCancelClick();
    void WDLRaxdDirectoryChange();
    void WDLRbtnSelectClick();
    void WDLRbtnCancelClick();

    // ---- Route weather ----
    // Both routes' route weather points over the loaded forecast (at most its first 10 days),
    // each with the verdict of the alarm conditions there; without a loaded forecast, or when
    // its period cannot be read, the lists stay as they are.
    void UpdateRouteWeather();
    std::vector<core::TWRoutePoint> Route1WeatherPoints, Route2WeatherPoints;
    bool RouteWeatherShown() const;  // either list holds points

    // ---- Legend and units ----
    void sbtLegendClick();
    void ShowLegendPage();
    void HideLegendPage();
    void ShowLegendPicture(int32_t weatherClass, int32_t unit);
    void cmbLegendChange();
    void sbtUnitsClick();
    void ShowUnitsPage();
    void HideUnitsPage();
    // The units page's lists, in the order of UnitLists().
    void WUcmbPressureChange();
    void WUcmbTempChange();
    void WUcmbSpeedWindChange();
    void WUcmbSpeedCurrentChange();
    void WUcmbRainChange();
    void WUcmbHeightsChange();
    void WUcmbCycloneChange();
    void UnitListChange(int list);  // index into UnitLists()
    void WUchbWindKnotsClick();

    // ---- Graph page ----
    // The forecast as time series at a position (the chart centre, the vessel, the chart cursor)
    // or along route 1 or 2, with the parameter grid beside the graph.
    void sbtTimelineClick();
    void ShowGraphPage();
    void HideGraphPage();
    void SyncGraphTime();
    void ApplyGraphUnits();
    void SetGraphDays(int days);
    void ShowPointGraph(const ce::GeoPoint* position, bool passAlarmExpression);
    void cmbGraphTypeChange(QObject* sender);
    void sbtFullGraphClick();
    void WGedtDaysChange();
    void cmbCursorInfoChange();
    void SaveGraphPicture();
    // Ctrl+S saves the graph's picture; every key counts as operator activity.
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    // The parameter grid.
    void BuildGraphParams();
    void FillParamGrid();
    void ApplyCurveVisibility();
    void CMWGraphMouseAction(double time);
    void ShowChartCursorValues(const ce::GeoPoint& position);
    void sgParamsDrawCell(QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state);
    void sgParamsMouseDown(Qt::MouseButton button, int x, int y);
    void sgParamsKeyPress(char16_t& key);
    // The route departures of the graph page: the pickers filled from the route editor's
    // departures (an unset one gets the next full hour), the operator's choice written back.
    void SetupRouteDepartures(bool recompute);
    void dtpRouteChange(QObject* sender);
    // The graph control's interface; null when the control offers none.
    ce::weather::IWeatherGraph* GraphInterface() const;

    // ---- Alarm editor page ----
    void sbtAlarmsClick();
    void ShowAlarmPage();
    void HideAlarmPage();
    void FillAlarmSetList();
    void FillAlarmTermList();
    void LoadTermEditor(const TWAlarmTerm* term);  // none: a new term
    void CheckTermEditor();
    // The term editor's operator, value and unit: each checks the editor.
    void WArbtCondAboveClick();
    void WArbtCondBelowClick();
    void WAedtCondValueChange();
    void WAcmbCondUnitChange();
    void WAclbSetsClick();
    void WAlstTermsClick();
    void WAclbSetsDblClick();
    void WAlstTermsDblClick();
    void CloseSetEditor();
    void WAsbtAddSetClick();
    void WAsbtEditSetClick();
    void WAsbtAddTermClick();
    void WAsbtEditTermClick();
    void WAclbSetsClickCheck();
    void WAcmbCondParamChange();
    void WAchbCondAllParamsClick();
    void WAbtnCondOkClick();
    void WAbtnDeleteTermClick();
    void WAbtnDeleteSetClick();

    // ---- Controls ----
    QStackedWidget* PageControlLeft = nullptr;
    QWidget* TabSheetLeftMain = nullptr;
    QWidget* TabSheetMessage = nullptr;
    QLabel* StaticTextMessage = nullptr;
    QWidget* PanelMessageButtons = nullptr;
    QPushButton* btnMessageOk = nullptr;

    QLabel *WlblStartTime = nullptr, *WlblEndTime = nullptr;
    QPushButton *WbtnTimeStepPrevDay = nullptr, *WbtnTimeStepPrev = nullptr;
    QPushButton *WbtnTimeStepNext = nullptr, *WbtnTimeStepNextDay = nullptr;
    QPushButton* WbtnTimeNow = nullptr;
    QDateEdit* WdtpDate = nullptr;
    QTimeEdit* WdtpTime = nullptr;
    QSlider* WtbTime = nullptr;

    QStackedWidget* PageControlVisibility = nullptr;
    QWidget* TabSheetVisEasy = nullptr;
    QWidget* TabSheetVisCustom = nullptr;
    // Pressure, Wind, Waves, Cyclones, Alarms, Temp., Clouds, Rain/Snow.
    QToolButton* EasyButtons[kEasyButtonCount] = {};
    QComboBox *cmbCustomArea = nullptr, *cmbCustomLines1 = nullptr, *cmbCustomLines2 = nullptr,
              *cmbCustomValues = nullptr;
    QCheckBox *chbCustomWind = nullptr, *chbCustomTotalWaves = nullptr, *chbCustomSwell = nullptr,
              *chbCustomAlarms = nullptr, *chbCustomCyclones = nullptr;

    QWidget* PanelOptions = nullptr;
    class QHBoxLayout *OptionsRow = nullptr, *OptionsSheetRow = nullptr;
    QPushButton* btnViewMode = nullptr;
    QLabel* lblCursorInfo = nullptr;
    QComboBox* cmbCursorInfo = nullptr;
    QToolButton *sbtLegend = nullptr, *sbtData = nullptr, *sbtUnits = nullptr, *sbtTimeline = nullptr,
                *sbtAlarms = nullptr;

    QStackedWidget* PageControlClient = nullptr;
    QWidget *TabSheetLegend = nullptr, *TabSheetUnits = nullptr, *TabSheetAlarms = nullptr,
            *TabSheetGraph = nullptr, *TabSheetData = nullptr;
    QComboBox* cmbLegend = nullptr;
    QLabel* ImageLegend = nullptr;
    QComboBox* UnitCombos[7] = {};
    QLabel* UnitLabels[7] = {};
    QCheckBox* WUchbWindKnots = nullptr;

    QStackedWidget* PageControlData = nullptr;
    QWidget* TabDataLoad = nullptr;
    vcl::StringGrid* WDLsgrFiles = nullptr;
    QLabel* WDLlblNoFiles = nullptr;
    QPushButton *WDLbtnDownload = nullptr, *WDLbtnImport = nullptr, *WDLbtnDelOld = nullptr;
    QWidget* WDLgrpSelected = nullptr;
    QPushButton *WDLbtnLoad = nullptr, *WDLbtnDelete = nullptr, *WDLbtnSelInfo = nullptr,
                *WDLbtnCurInfo = nullptr;
    QTimer* DLTimer = nullptr;

    QWidget* TabDataDetails = nullptr;
    QGroupBox* WDDgrpDetails = nullptr;
    QLabel *WDDlblModelCap = nullptr, *WDDlblModel = nullptr, *WDDlblDescCap = nullptr, *WDDlblDescription = nullptr,
           *WDDlblPeriodCap = nullptr, *WDDlblPeriod = nullptr, *WDDlblParamsCap = nullptr, *WDDlblParams = nullptr,
           *WDDlblAreaCap = nullptr, *WDDlblCovNorthCap = nullptr, *WDDlblCovNorth = nullptr, *WDDlblCovSouthCap = nullptr,
           *WDDlblCovSouth = nullptr, *WDDlblCovWestCap = nullptr, *WDDlblCovWest = nullptr, *WDDlblCovEastCap = nullptr,
           *WDDlblCovEast = nullptr, *WDDlblCycloneCap = nullptr, *WDDlblCyclone = nullptr;
    QPushButton* WDDbtnBack = nullptr;

    QWidget* TabDataSetupReq = nullptr;
    QComboBox *WDScmbModel = nullptr, *WDScmbPeriod = nullptr, *WDScmbTimeStep = nullptr;
    QLabel *WDSlblModelDesc = nullptr, *WDSlblParams = nullptr, *WDSlblPeriod = nullptr, *WDSlblResolution = nullptr;
    QListWidget* WDSclbParams = nullptr;
    QCheckBox* WDSchbCyclones = nullptr;
    QWidget* WDSpnlArea = nullptr;
    QLabel *WDSlblAreaCaption = nullptr, *WDSlblCovNorth = nullptr, *WDSlblCovSouth = nullptr, *WDSlblCovWest = nullptr,
           *WDSlblCovEast = nullptr, *WDSlblAreaDegrees = nullptr;
    QPushButton* WDSbtnMapCoverage = nullptr;
    QLabel* WDSlblEstimatedSize = nullptr;
    QPushButton *WDSbtnStart = nullptr, *WDSbtnBack = nullptr, *WDSbtnConfig = nullptr, *WDSbtnShowSub = nullptr;

    QWidget* TabDataSubscription = nullptr;
    QLabel* WDSSlblSubCap = nullptr;
    QPlainTextEdit* WDSSmemSub = nullptr;
    QPushButton* WDSSbtnBack = nullptr;

    QWidget* TabDataConfig = nullptr;
    QLabel* WDClblEditManually = nullptr;
    QWidget *WDCpnlCommon = nullptr, *WDCpnlHTTP = nullptr, *WDCpnlHTTPManual = nullptr, *WDCpnlHTTPManualBasic = nullptr;
    // The radio groups: the index of the item chosen is the button id.
    QButtonGroup *WDCrgpProtocol = nullptr, *WDCrgpHost = nullptr, *WDCrgpProxyType = nullptr;
    QGroupBox* WDCgrpHost = nullptr;
    QLineEdit *WDCledTimeout = nullptr, *WDCledAttSize = nullptr, *WDCledProxyServer = nullptr, *WDCledProxyPort = nullptr,
              *WDCledProxyUser = nullptr, *WDCledProxyPassword = nullptr;
    QCheckBox* WDCchbProxyManual = nullptr;
    QPushButton *WDCbtnSave = nullptr, *WDCbtnBack = nullptr;

    QWidget* TabDataReqActive = nullptr;
    QLabel *WDAlblCaption = nullptr, *WDAlblReqFileInfo = nullptr, *WDAlblInstructions = nullptr;
    QProgressBar* WDAprbProgress = nullptr;
    iocomp::ILedSpiral* WDAldsTimerActive = nullptr;  // the activity indicator, ten positions
    QPushButton *WDAbtnLoadContinue = nullptr, *WDAbtnCancel = nullptr;

    QWidget* TabDataSaveReq = nullptr;
    QLabel *WDSVlblCaption = nullptr, *WDSVlblInstructions = nullptr;
    vcl::DirectoryTree* WDSVaxdDirectory = nullptr;
    QPushButton *WDSVbtnSelect = nullptr, *WDSVbtnCancel = nullptr;

    QWidget* TabDataLoadResponse = nullptr;
    QLabel* WDLRlblCaption = nullptr;
    vcl::DirectoryTree* WDLRaxdDirectory = nullptr;
    QListWidget* WDLRlsbFiles = nullptr;
    QPushButton *WDLRbtnSelect = nullptr, *WDLRbtnCancel = nullptr;

    QWidget* TabDataReqComplete = nullptr;
    QLabel* WDRClblCaption = nullptr;
    QLabel *WDRClblFilesCaption = nullptr, *WDRClblFile1 = nullptr, *WDRClblFile2 = nullptr;
    QPushButton *WDRCbtnLoadReturn = nullptr, *WDRCbtnReturn = nullptr;

    // Graph page.
    QComboBox* cmbGraphType = nullptr;
    QLineEdit* WGedtDays = nullptr;
    vcl::UpDown* WGudDays = nullptr;
    QToolButton* sbtFullGraph = nullptr;
    QWidget* PanelGraphClient = nullptr;
    ce::weather::TCMapWeatherGraph* CMWGraph = nullptr;
    vcl::StringGrid* sgParams = nullptr;
    QWidget* pnlRouteTime = nullptr;
    QLabel *lblRoute1Time = nullptr, *lblRoute2Time = nullptr;
    QDateEdit *dtpRoute1Date = nullptr, *dtpRoute2Date = nullptr;
    QTimeEdit *dtpRoute1Time = nullptr, *dtpRoute2Time = nullptr;
    double Route1TimeBefore = 0, Route2TimeBefore = 0;  // time picker values (1.0 + time of day)

    // Alarm editor page.
    QLabel* LabelAlarmsTitle = nullptr;
    QListWidget* WAclbSets = nullptr;
    QToolButton *WAsbtAddSet = nullptr, *WAsbtEditSet = nullptr, *WAsbtAddTerm = nullptr, *WAsbtEditTerm = nullptr;
    QPushButton *WAbtnDeleteSet = nullptr, *WAbtnDeleteTerm = nullptr, *WAbtnCondOk = nullptr;
    QWidget *WApnlRight = nullptr, *WApnlBottom = nullptr;
    QListWidget* WAlstTerms = nullptr;
    QCheckBox* WAchbCondAllParams = nullptr;
    QComboBox *WAcmbCondParam = nullptr, *WAcmbCondUnit = nullptr;
    class QRadioButton *WArbtCondAbove = nullptr, *WArbtCondBelow = nullptr;
    QLineEdit* WAedtCondValue = nullptr;
    QLabel* WAlblCondUnit = nullptr;

    // The file dialogs of the Import button and of the graph picture's save (Ctrl+S), with
    // their titles and filters; the folder and file name are set when each is opened.
    vcl::FileDialogRequest OpenDialog{.title = "Select weather data file", .filter = "Weather Data|*.grb;*.xml",
                                      .fileMustExist = true};
    vcl::FileDialogRequest SaveGraphDialog{.title = "Save Weather Graph Image", .filter = "JPEG Image|*.jpg",
                                           .defaultExt = "jpg"};

    // ---- Members ----
    bool GraphConfigured = false;
    int GraphSource = 0;
    bool RelativeDirections = false;
    bool ChartCursorValues = false;
    QColor ChartCursorColour = QColor(0, 0x80, 0);
    QColor AlarmColour, AlarmRowColour;
    std::vector<TWGraphParam> GraphParams;
    std::shared_ptr<ce::weather::FixedPointProvider> FixedPointProvider;
    std::shared_ptr<ce::weather::ArrayProvider> ArrayProvider;
    // The chart centre the graph shows with source "Map Center", marked on the chart.
    std::optional<ce::GeoPoint> MarkedPosition;
    std::vector<int32_t> TermUnitCodes;
    int32_t CursorInfoMode = 1;
    bool UpdatingTimeBar = false;
    bool FillingViews = false;
    std::vector<TWParam> LoadedParams;
    bool GraphPageActive = false;
    std::string RequestFileName, RequestFolder;
    // The request set-up sheet's state: the parameters checked last (kept over a model change),
    // the chosen model's coverage and the largest area a request of it may cover, the download
    // area (all edges 0: none) and its size, the chart window's area it follows, and the kind of
    // the request being started.
    std::vector<int32_t> SelectedParamIds;
    ce::GeoRect ModelCoverage{}, AreaRect{}, ScreenRect{};
    double ModelLargestArea = 0;  // square degrees; 0 no limit
    double RequestArea = 0;  // square degrees
    bool AreaFromMap = false;
    bool SubscriptionRequest = false;
    bool FillingRequest = false;
    // The data request kept while the operator chooses where its request file goes.
    std::unique_ptr<weatherdownload::WeatherRequest> PendingRequest;  // the set-up sheet is being refilled: its handlers wait
    // The view button's captions; a language file may replace them.
    std::string EasyCaption = "Easy", CustomCaption = "Custom";
    // The frame painter while the program paints its windows' frames; null otherwise.
    core::FrameDecorator* FrameLook = nullptr;

protected:
    void showEvent(class QShowEvent* event) override;
    void hideEvent(class QHideEvent* event) override;
    void keyPressEvent(class QKeyEvent* event) override;

private:
    void BuildForm();
    QWidget* BuildTimePanel();
    QWidget* BuildViews();
    QWidget* BuildOptions();
    void FitOptions();
    void FitDataSheet();
    QWidget* BuildLegendPage();
    QWidget* BuildUnitsPage();
    QWidget* BuildDataPage();
    QWidget* BuildGraphPage();
    QWidget* BuildRouteTimePanel();
    QWidget* BuildAlarmPage();
    void BindGraphEvents();
    void BindAlarmEvents();
    // The alarm page's apply step: the alarm expression rebuilt and drawn, the route weather
    // recomputed and the chart repainted when a route shows it.
    void ApplyAlarmChange();
    // "OR: " in front of every set item but the first ticked one's, or none without a ticked one.
    void RestoreOrPrefixes();
    // Term editing left: the term list and its buttons back, the editor hidden.
    void LeaveTermEditing();
    void SetTermsPanelWidth();
    void ShowTermUnits();
    const std::vector<TWAttribute>& EditorAttributes() const;
    bool FillingAlarms = false;
    QWidget* BuildRequestSetupSheet();
    QWidget* BuildRequestActiveSheet();
    QWidget* BuildRequestCompleteSheet();
    QWidget* BuildSaveRequestSheet();
    QWidget* BuildDetailsSheet();
    QWidget* BuildSubscriptionSheet();
    QWidget* BuildConnectionSheet();
    QWidget* BuildLoadResponseSheet();
    void BindDownloadEvents();
    void BindConnectionEvents();
    // The model chosen on the set-up sheet; none without a selection.
    std::optional<int32_t> SelectedModel() const;
    std::vector<int32_t> CheckedParamIds() const;
    void ShowDownloadError();
    void SetAreaLabels(bool visible);
    // The main chart view is zoomed in beyond the scale at which weather data is requested.
    bool ZoomedInTooFar() const;
    void BindEvents();
    // The window's size with its bottom on the bottom of the screen.
    void SetWindowSize(int width, int height);
    // The page switch step: the graph page's state left.
    void LeaveGraphPage();
    void RaiseOptionButtons();
    // Both managers exist and are ready (the download manager initialised).
    bool BothReady() const;
    // Leaves the Data page and loads a forecast file on the load thread.
    void LoadOnThread(const std::string& fileName);
    void LoadCyclonesHere(const std::string& fileName);
    MainWindowForWeatherWindow* MainWindow() const;
    // The chart image redrawn, with the route weather along the routes.
    void RequestRouteWeatherRepaint();

    std::unique_ptr<vcl::SpeedButtonGroup> optionGroup_;
    std::unique_ptr<win::BusWindow> busWindow_;
};

// The one weather window; null until it is made.
TWeatherDlg2* WeatherDlg2();

}  // namespace korvan::weather
