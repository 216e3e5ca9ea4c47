// The Data page's request set-up sheet: the subscribed models with their parameters, periods
// and time steps, the cyclone forecast, the download area that follows the chart window within
// the model's coverage, the estimated size, and the start of a subscription or data request.
// The last data request's selections are kept in DCAM/PrevRequest.xml and offered again.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/colours/ColourScheme.h"
#include "outside/chartengine/geo/CoordText.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/Trace.h"
#include "weather/WeatherManager2.h"
#include "weather/window/DownloadArea.h"
#include "weather/window/TWeatherDlg2.h"
#include "weather/window/WeatherFileKinds.h"
#include "weather/window/WeatherWindowNeeds.h"
#include "weatherdownload/WeatherDLManager.h"

namespace korvan::weather {

namespace {

// Fills the request sheet from the loaded subscription, keeps area, start button and size estimate
// in step with the selections, and turns these into a request. Choosing a model refills the lists
// in WDScmbModelClick and goes on to UpdateDownloadArea, which sets AreaRect and RequestArea, then
// to UpdateStartButton and UpdateSizeEstimate; each step uses what the one before it left in the
// members. FillingRequest and a signal blocker keep the handlers quiet while the lists are half
// filled. Start checks the selections, saves them to file and only then passes the request to the
// save page or the download manager.
constexpr int32_t kSubscriptionItem = -99;
constexpr double kMinimumRequestScale = 500000;  // the main view at least 1:500 000
// The cyclone forecast when it is added beside another model; its period, time step and parameter
// are fixed, as the sheet's lists then belong to the other model.
constexpr int32_t kCyclonePeriodDays = 3, kCycloneTimeStepHours = 1, kCycloneParameter = 13;
// Cyclone requests use these limits in place of AreaRect, so they need no area on the chart.
constexpr double kWorldNorth = 80, kWorldSouth = -80, kWorldWest = -180, kWorldEast = 180;
const char* const kSubscriptionDescription = "Download weather subscription data";
const char* const kSubscriptionSize = "Estimated Size: 27 kb";

// Both the saving in WDSbtnStartClick and the reading in ShowRequestSetup take the path from here,
// so the two cannot drift apart.
std::filesystem::path PreviousRequestFile(const weatherdownload::WeatherDLManager& download)
{
    return std::filesystem::path(download.WeatherFolder) / "DCAM" / "PrevRequest.xml";
}

QString DaysText(int32_t days) { return days == 1 ? QString("1 day") : QString::asprintf("%d days", days); }
QString HoursText(int32_t hours) { return hours == 1 ? QString("1 hour") : QString::asprintf("%d hours", hours); }

// The label's text in the warning colour of the colour scheme in force, or in the window's own
// text colour, which follows the scheme.
void ShowAsWarning(QLabel* label)
{
    // Red is in the lowest byte, blue in the third: 0x1020C0 gives red 192, green 32, blue 16.
    const uint32_t bgr = core::CurrentColours().samples.red;
    QPalette palette;
    palette.setColor(QPalette::WindowText, QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)));
    label->setPalette(palette);
}

// An empty palette sets no colour of its own, so it also undoes an earlier ShowAsWarning.
void ShowAsNormal(QLabel* label) { label->setPalette(QPalette()); }

// The value a list's selected item stands for in the product's list; none without both.
std::optional<int32_t> SelectedValue(const QComboBox* list, const std::vector<int32_t>& values)
{
    const int index = list->currentIndex();
    // Works only while the list is filled in the order of the values: with values 1, 3, 7 and
    // index 1 the result is 3. An index of -1 or one past the values gives none.
    if (index < 0 || index >= int(values.size())) return std::nullopt;
    return values[size_t(index)];
}

}  // namespace

std::optional<int32_t> TWeatherDlg2::SelectedModel() const
{
    // Without this test the missing item's data would turn into 0 and pass for a model id.
    if (WDScmbModel->currentIndex() < 0) return std::nullopt;
    return WDScmbModel->currentData().toInt();
}

// The ids come from each item's user data, in list order; the item's text plays no part.
std::vector<int32_t> TWeatherDlg2::CheckedParamIds() const
{
    std::vector<int32_t> ids;
    for (int i = 0; i < WDSclbParams->count(); ++i)
        if (WDSclbParams->item(i)->checkState() == Qt::Checked) ids.push_back(WDSclbParams->item(i)->data(Qt::UserRole).toInt());
    return ids;
}

bool TWeatherDlg2::ZoomedInTooFar() const
{
    const MainWindowForWeatherWindow* main = MainWindow();
    const std::optional<double> scale = main ? main->MainChartScale() : std::nullopt;
    // The scale is the denominator, so a smaller number is closer in: 250000 is too far in, 500000
    // is just allowed. An unknown scale blocks nothing.
    return scale && *scale < kMinimumRequestScale;
}

// The text is cleared once it has been shown, so a later failure does not bring up an old message.
void TWeatherDlg2::ShowDownloadError()
{
    weatherdownload::WeatherDLManager* download = MainWindow() ? MainWindow()->Download() : nullptr;
    if (!download) return;
    ShowMessagePage(download->LastError);
    download->LastError.clear();
}

void TWeatherDlg2::WDLbtnDownloadClick()
{
    // Nothing below tests the main window or its download manager for null, so this check has to
    // stay first.
    if (!BothReady()) return;
    MainWindowForWeatherWindow* main = MainWindow();
    main->HideWeatherRequestArea();
    main->HideWeatherModelCoverage();
    if (main->Download()->RequestPending) {
        PageControlData->setCurrentWidget(TabDataReqActive);
        ShowRequestActive(false);
    } else {
        // The page must be current before ShowRequestSetup runs: restoring the last request leads
        // to UpdateDownloadArea, which works out an area only while this page is showing.
        PageControlData->setCurrentWidget(TabDataSetupReq);
        ShowRequestSetup();
    }
}

// Resets the sheet, lists the subscribed models and replays the last request by selecting its
// model and running the same handlers a user's choices would. With no usable last request the
// sheet is left with no model chosen.
void TWeatherDlg2::ShowRequestSetup()
{
    if (!BothReady()) return;
    try {
        weatherdownload::WeatherDLManager& download = *MainWindow()->Download();
        {
            // The blocker silences only the parameter list. The combo boxes can still signal, and
            // UpdateSizeEstimate returns while this flag is up.
            FillingRequest = true;
            const QSignalBlocker quiet(WDSclbParams);
            WDScmbModel->clear();
            WDScmbPeriod->clear();
            WDScmbTimeStep->clear();
            WDSclbParams->clear();
            FillingRequest = false;
        }
        WDSlblModelDesc->clear();
        WDSlblAreaCaption->setText("Area (Screen)");
        WDSbtnMapCoverage->setText("Select on Map");
        // Until an area is picked on the map, UpdateDownloadArea takes the chart window's
        // rectangle.
        AreaFromMap = false;
        WDSchbCyclones->setChecked(false);
        // Hiding the area panel also keeps UpdateDownloadArea from working out an area before a
        // model is chosen.
        for (QWidget* w : std::initializer_list<QWidget*>{WDSlblEstimatedSize, WDSlblParams, WDSlblPeriod, WDSlblResolution,
                                                         WDSpnlArea, WDSchbCyclones, WDScmbPeriod, WDScmbTimeStep, WDSclbParams})
            w->hide();
        WDSbtnStart->setText(SendsRequestFiles(download) ? "Save Request File" : "Start Download");

        const weatherdownload::WeatherSub& sub = download.Subscription;
        WDSbtnShowSub->setEnabled(sub.Loaded);
        // With no subscription there are no models to offer, so the single entry is the download
        // of the subscription itself, ready to start at once.
        if (!sub.Loaded) {
            WDScmbModel->addItem("Subscription", kSubscriptionItem);
            WDScmbModel->setCurrentIndex(0);
            WDSlblModelDesc->setText(kSubscriptionDescription);
            WDSlblEstimatedSize->setText(kSubscriptionSize);
            ShowAsNormal(WDSlblEstimatedSize);
            WDSlblEstimatedSize->show();
            WDSbtnStart->setEnabled(true);
            return;
        }
        // ProductIds sets the order of the list; an id without a product is left out.
        for (const int32_t id : sub.ProductIds)
            if (const auto it = sub.Products.find(id); it != sub.Products.end())
                WDScmbModel->addItem(QString::fromStdString(it->second.Name), id);
        WDScmbModel->addItem("Subscription", kSubscriptionItem);
        // Adding the first item to an empty combo box makes it current, so the choice is taken
        // back here.
        WDScmbModel->setCurrentIndex(-1);

        weatherdownload::WeatherRequest previous;
        const std::filesystem::path previousFile = PreviousRequestFile(download);
        if (!previous.LoadFromFile(previousFile)) {
            // A missing file is the normal state before the first request and is not logged; only
            // a file that exists but fails to load is. The error code form of exists does not
            // throw.
            std::error_code ec;
            if (std::filesystem::exists(previousFile, ec))
                win::LogError("TWeatherDlg2::ShowRequestSetup", previousFile.string() + " cannot be read; the last request's selections are not offered");
            return;
        }
        if (previous.Products.empty()) return;
        bool cyclones = false;
        // Each model found is selected in turn and refills the lists, so with several ordinary
        // models the last one stays selected.
        for (const weatherdownload::WeatherRequestProduct& product : previous.Products) {
            const auto subscribed = sub.Products.find(product.Id);
            if (subscribed == sub.Products.end()) {
                win::LogError("TWeatherDlg2::ShowRequestSetup", previousFile.string() + " names model " + std::to_string(product.Id) +
                                                                     ", which the subscription does not offer; passed over");
                continue;
            }
            // Beside another model the cyclone forecast is the check box, alone it is the selected
            // model. A saved pair of some model and cyclones selects that model and ticks the box;
            // a saved cyclone request alone selects the cyclone entry.
            if (product.Id == kCycloneModel && previous.Products.size() > 1) {
                cyclones = true;
                continue;
            }
            const int item = WDScmbModel->findData(product.Id);
            if (item < 0) continue;
            WDScmbModel->setCurrentIndex(item);
            // Fills the period, time step and parameter lists, so it must come before the saved
            // values are looked up in them.
            WDScmbModelClick();
            const auto& periods = subscribed->second.Periods;
            // The position in Periods is also the row in the list: a saved 3 in 1, 3, 7 selects
            // row 1. A period no longer offered leaves the default from WDScmbModelClick; time
            // steps work the same way.
            if (const auto at = std::find(periods.begin(), periods.end(), product.Period); at != periods.end()) {
                WDScmbPeriod->setCurrentIndex(int(at - periods.begin()));
                UpdateSizeEstimate();
            }
            const auto& steps = subscribed->second.TimeSteps;
            if (const auto at = std::find(steps.begin(), steps.end(), product.TimeStep); at != steps.end()) {
                WDScmbTimeStep->setCurrentIndex(int(at - steps.begin()));
                UpdateSizeEstimate();
            }
            bool checked = false;
            {
                // Ticking in silence lets the handler run once, after the loop, and not for each
                // parameter.
                const QSignalBlocker quiet(WDSclbParams);
                for (int i = 0; i < WDSclbParams->count(); ++i) {
                    QListWidgetItem* param = WDSclbParams->item(i);
                    const int32_t id = param->data(Qt::UserRole).toInt();
                    if (std::find(product.Objects.begin(), product.Objects.end(), id) == product.Objects.end()) continue;
                    param->setCheckState(Qt::Checked);
                    checked = true;
                }
            }
            // Called by hand because the blocked list sent no signal; it brings the start button
            // and the estimate up to date with the new ticks.
            if (checked) WDSclbParamsClickCheck();
        }
        if (cyclones) {
            // Ticked after the model's own values are in place, so the estimate that follows
            // covers both.
            WDSchbCyclones->setChecked(true);
            UpdateSizeEstimate();
        }
    } catch (const std::exception& e) {
        // The sheet stays as it was.
        win::LogError("TWeatherDlg2::ShowRequestSetup", e.what());
    }
}

// Rebuilds the sheet for the chosen entry. The subscription entry needs no lists or area, the
// cyclone model needs lists but no area, and the others need both; the last two end in
// UpdateDownloadArea.
void TWeatherDlg2::WDScmbModelClick()
{
    MainWindowForWeatherWindow* main = MainWindow();
    weatherdownload::WeatherDLManager* download = main ? main->Download() : nullptr;
    if (!download) return;
    {
        FillingRequest = true;
        const QSignalBlocker quiet(WDSclbParams);
        WDScmbPeriod->clear();
        WDScmbTimeStep->clear();
        WDSclbParams->clear();
        FillingRequest = false;
    }
    const std::optional<int32_t> model = SelectedModel();
    // The lists are already empty here, so all that is left of the former model is its coverage on
    // the chart.
    if (!model) {
        main->HideWeatherModelCoverage();
        return;
    }
    if (*model == kSubscriptionItem) {
        for (QWidget* w : std::initializer_list<QWidget*>{WDSpnlArea, WDSlblParams, WDSlblPeriod, WDSlblResolution,
                                                         WDSchbCyclones, WDScmbPeriod, WDScmbTimeStep, WDSclbParams})
            w->hide();
        WDSlblModelDesc->setText(kSubscriptionDescription);
        WDSlblEstimatedSize->setText(kSubscriptionSize);
        ShowAsNormal(WDSlblEstimatedSize);
        WDSlblEstimatedSize->show();
        // The subscription takes no parameters or area, so nothing else has to be chosen first.
        WDSbtnStart->setEnabled(true);
        main->HideWeatherModelCoverage();
        main->HideWeatherRequestArea();
        return;
    }
    if (!download->Subscription.Loaded) {
        WDSlblModelDesc->clear();
        return;
    }
    const bool cyclones = *model == kCycloneModel;
    WDSchbCyclones->setVisible(!cyclones);
    // For the cyclone model the hidden panel makes UpdateDownloadArea skip the area, as the
    // request covers fixed limits.
    WDSpnlArea->setVisible(!cyclones);
    if (cyclones) main->HideWeatherRequestArea();
    for (QWidget* w : std::initializer_list<QWidget*>{WDSlblParams, WDSlblPeriod, WDSlblResolution, WDScmbPeriod,
                                                     WDScmbTimeStep, WDSclbParams})
        w->show();
    const auto found = download->Subscription.Products.find(*model);
    if (found == download->Subscription.Products.end()) {
        WDSlblModelDesc->clear();
        WDSbtnStart->setEnabled(false);
        return;
    }
    const weatherdownload::WeatherSub_Product& product = found->second;
    WDSlblModelDesc->setText(QString::fromStdString(product.Description));
    // Has to be set before the UpdateDownloadArea call at the end, which cuts the area to this
    // coverage.
    ModelCoverage = CoverageRect(product.North, product.South, product.West, product.East);
    ModelLargestArea = product.Area;
    main->ShowWeatherModelCoverage(ModelCoverage);
    {
        FillingRequest = true;
        const QSignalBlocker quiet(WDSclbParams);
        // Filled in the product's own order, without sorting or skipping, because SelectedValue
        // finds the number by row.
        for (const int32_t days : product.Periods) WDScmbPeriod->addItem(DaysText(days));
        for (const int32_t hours : product.TimeSteps) WDScmbTimeStep->addItem(HoursText(hours));
        for (const auto& [id, param] : product.Objects) {
            auto* item = new QListWidgetItem(QString::fromStdString(param.Name), WDSclbParams);
            item->setData(Qt::UserRole, id);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Ticks carry over between models by id: with 2 and 5 remembered, a model offering 5
            // and 8 opens with 5 ticked.
            const bool kept = std::find(SelectedParamIds.begin(), SelectedParamIds.end(), id) != SelectedParamIds.end();
            item->setCheckState(kept ? Qt::Checked : Qt::Unchecked);
        }
        // With one parameter there is nothing to choose, so it is ticked and the list hidden; left
        // unticked, it would keep the start button disabled with no visible way to change that.
        if (WDSclbParams->count() == 1) {
            WDSclbParams->item(0)->setCheckState(Qt::Checked);
            WDSlblParams->hide();
            WDSclbParams->hide();
        }
        // Defaults to the last period and the first time step. An empty list gives index -1, which
        // UpdateSizeEstimate and WDSbtnStartClick both test for.
        WDScmbPeriod->setCurrentIndex(WDScmbPeriod->count() - 1);
        WDScmbTimeStep->setCurrentIndex(WDScmbTimeStep->count() > 0 ? 0 : -1);
        FillingRequest = false;
    }
    // Runs after FillingRequest is down, or the estimate would be skipped. Without a chart
    // rectangle an empty one is passed.
    UpdateDownloadArea(main->MainChartRect().value_or(ce::GeoRect{}));
}

void TWeatherDlg2::WDSclbParamsClickCheck()
{
    // While the lists are being filled the ticks are incomplete, and reading them would overwrite
    // SelectedParamIds with a partial set.
    if (!FillingRequest) UpdateStartButton();
}

// AreaRect and RequestArea must be set before a call with true, which prints them. A call with
// false hides the four edges but leaves the square degrees label alone, so the "no data" text
// stays readable.
void TWeatherDlg2::SetAreaLabels(bool visible)
{
    for (QLabel* label : {WDSlblCovNorth, WDSlblCovSouth, WDSlblCovWest, WDSlblCovEast}) label->setVisible(visible);
    if (!visible) return;
    WDSlblCovNorth->setText(QString::fromStdString(ce::geo::crd2str(AreaRect.north, ce::geo::kLatHemispheres, ce::geo::kLatRange)));
    WDSlblCovSouth->setText(QString::fromStdString(ce::geo::crd2str(AreaRect.south, ce::geo::kLatHemispheres, ce::geo::kLatRange)));
    WDSlblCovWest->setText(QString::fromStdString(ce::geo::crd2str(AreaRect.west, ce::geo::kLonHemispheres, ce::geo::kLonRange)));
    WDSlblCovEast->setText(QString::fromStdString(ce::geo::crd2str(AreaRect.east, ce::geo::kLonHemispheres, ce::geo::kLonRange)));
    WDSlblAreaDegrees->setText(QString::asprintf("%.0f sq.deg", RequestArea));
    ShowAsNormal(WDSlblAreaDegrees);
}

// Cuts the map selection or the chart window to the model's coverage and shows the result on the
// sheet and the chart. AreaRect and RequestArea then hold what a request would cover.
void TWeatherDlg2::UpdateDownloadArea(const ce::GeoRect& screenRect)
{
    // Kept even when the sheet is not showing, so the latest chart window is at hand once it is
    // needed.
    ScreenRect = screenRect;
    MainWindowForWeatherWindow* main = MainWindow();
    try {
        // isHidden tells whether the panel itself was hidden, not whether it can be seen at the
        // moment, so a panel whose parent is not yet shown still counts. A selection running on
        // the chart is left undisturbed.
        if (sbtData->isChecked() && PageControlData->currentWidget() == TabDataSetupReq && !WDSpnlArea->isHidden() && main &&
            !main->ChartAreaSelectionRunning()) {
            const std::optional<ce::GeoRect> area = AreaWithinCoverage(AreaFromMap ? AreaRect : ScreenRect, ModelCoverage);
            if (!area) {
                WDSlblAreaDegrees->setText("The Model has no data here!!");
                ShowAsWarning(WDSlblAreaDegrees);
                // The empty rectangle makes UpdateStartButton disable the start, and the zero
                // RequestArea makes UpdateSizeEstimate hide the size.
                AreaRect = ce::GeoRect{};
                SetAreaLabels(false);
                main->HideWeatherRequestArea();
                RequestArea = 0;
            } else if (AreaFromMap) {
                AreaRect = *area;
                SetDownloadArea(AreaRect);
                main->ShowWeatherRequestArea(AreaRect);
                main->RequestChartRepaint();
            } else {
                AreaRect = *area;
                RequestArea = GeoRectAreaSqDeg(AreaRect);
                SetAreaLabels(true);
                const std::optional<int32_t> model = SelectedModel();
                if (model && *model == kCycloneModel)
                    main->HideWeatherRequestArea();
                else if (model)
                    main->ShowWeatherRequestArea(AreaRect);
                main->RequestChartRepaint();
            }
        }
    } catch (const std::exception& e) {
        // The sheet stays as it was.
        win::LogError("TWeatherDlg2::UpdateDownloadArea", e.what());
    }
    // Runs even when no area was worked out, since a change of chart scale alone can allow or
    // forbid the start.
    UpdateStartButton();
}

void TWeatherDlg2::UpdateStartButton()
{
    const std::optional<int32_t> model = SelectedModel();
    if (!model) return;
    // Neither needs an area on the chart, so the scale and AreaRect are not looked at.
    if (*model == kCycloneModel || *model == kSubscriptionItem) {
        WDSbtnStart->setEnabled(true);
    } else if (AreaRect != ce::GeoRect{}) {
        // Remembered for WDScmbModelClick, which ticks the same ids when another model is chosen.
        SelectedParamIds = CheckedParamIds();
        // Two ticked parameters at 1:600 000 enable the start; at 1:400 000, or with nothing
        // ticked, it stays disabled.
        WDSbtnStart->setEnabled(!SelectedParamIds.empty() && !ZoomedInTooFar());
    } else {
        WDSbtnStart->setEnabled(false);
    }
    UpdateSizeEstimate();
}

void TWeatherDlg2::WDScmbPeriodChange() { UpdateSizeEstimate(); }
void TWeatherDlg2::WDScmbTimeStepChange() { UpdateSizeEstimate(); }
void TWeatherDlg2::WDSchbCyclonesClick() { UpdateSizeEstimate(); }

// Recomputes the size from the current selections and stores none of them, so any handler may call
// it at any time. Where no size can be given, the label is hidden, left as it is or used for the
// zoom warning.
void TWeatherDlg2::UpdateSizeEstimate()
{
    // The subscription entry leaves the period and time step lists empty, so it returns here and
    // keeps its fixed size text.
    if (FillingRequest || WDScmbModel->currentIndex() < 0 || WDScmbPeriod->currentIndex() < 0 || WDScmbTimeStep->currentIndex() < 0)
        return;
    const weatherdownload::WeatherDLManager* download = MainWindow() ? MainWindow()->Download() : nullptr;
    if (!download) return;
    ShowAsNormal(WDSlblEstimatedSize);
    if (ZoomedInTooFar()) {
        WDSlblEstimatedSize->setText("Zoom out to a minimum of 1:500 000 to download weather data");
        ShowAsWarning(WDSlblEstimatedSize);
        WDSlblEstimatedSize->show();
        return;
    }
    // SelectedModel has a value here, as the model's index was tested above.
    const int32_t model = *SelectedModel();
    if (model == kCycloneModel) {
        // Replaces the area of the chart window, and stays in RequestArea until UpdateDownloadArea
        // works out another.
        RequestArea = kCycloneAreaSqDeg;
    } else if (RequestArea == 0) {
        WDSlblEstimatedSize->hide();
        return;
    }
    const auto found = download->Subscription.Products.find(model);
    if (found == download->Subscription.Products.end()) {
        WDSlblEstimatedSize->hide();
        return;
    }
    const std::optional<int32_t> days = SelectedValue(WDScmbPeriod, found->second.Periods);
    const std::optional<int32_t> step = SelectedValue(WDScmbTimeStep, found->second.TimeSteps);
    if (!days || !step) return;
    const double kb = EstimatedSizeKb(found->second, *days, *step, CheckedParamIds(), RequestArea, WDSchbCyclones->isChecked());
    WDSlblEstimatedSize->setText(QString::asprintf("Estimated Size: %.0f kb", kb));
    WDSlblEstimatedSize->setVisible(kb != 0);
}

// Checks the selections from model to parameters, saves them, then sends or hands over the
// request. A failed check shows its message and ends the attempt before the chart marks are
// touched.
void TWeatherDlg2::WDSbtnStartClick()
{
    MainWindowForWeatherWindow* main = MainWindow();
    weatherdownload::WeatherDLManager* download = main ? main->Download() : nullptr;
    if (!download) {
        ShowMessagePage("Weather download components not initialized!");
        return;
    }
    try {
        // Cleared before the first check, so an attempt that ends early leaves nothing of an
        // earlier request behind.
        RequestFileName.clear();
        RequestFolder.clear();
        SubscriptionRequest = false;
        const std::optional<int32_t> model = SelectedModel();
        if (!model) return;
        const bool subscription = *model == kSubscriptionItem;
        if (!subscription && (WDScmbPeriod->currentIndex() < 0 || WDScmbTimeStep->currentIndex() < 0)) {
            ShowMessagePage("Invalid values selected for model, period or timestep!");
            return;
        }
        // The subscription and the cyclone model have no area of their own on the chart, so only
        // the other models are held to this.
        if (!subscription && *model != kCycloneModel && !HasSize(AreaRect)) {
            ShowMessagePage("No area is selected for download!");
            return;
        }
        const auto started = [&](weatherdownload::HRESULT hr) {
            // Negative results are failures; 0 and positive ones count as started. Only then does
            // the page change and the timer run.
            if (hr < 0) {
                ShowDownloadError();
                return;
            }
            PageControlData->setCurrentWidget(TabDataReqActive);
            ShowRequestActive(true);
            DLTimer->start();
        };
        if (subscription) {
            SubscriptionRequest = true;
            ClearChartMarks();
            // When requests go out as files nothing is downloaded yet, so the save page opens and
            // the timer is not started.
            if (SendsRequestFiles(*download)) {
                PageControlData->setCurrentWidget(TabDataSaveReq);
                PrepareSaveFolderControl();
                return;
            }
            started(download->RequestSubscription());
            return;
        }
        const auto found = download->Subscription.Products.find(*model);
        if (found == download->Subscription.Products.end()) {
            ShowMessagePage("The selected model was not found!");
            return;
        }
        const weatherdownload::WeatherSub_Product& product = found->second;
        weatherdownload::WeatherRequest request;
        request.Clear();
        weatherdownload::WeatherRequestProduct wanted;
        // The rows were found to be 0 or more above, so -1 can only come from a row beyond the
        // product's own values.
        wanted.Period = SelectedValue(WDScmbPeriod, product.Periods).value_or(-1);
        wanted.TimeStep = SelectedValue(WDScmbTimeStep, product.TimeSteps).value_or(-1);
        wanted.Id = *model;
        if (*model == kCycloneModel) {
            wanted.North = kWorldNorth, wanted.South = kWorldSouth, wanted.West = kWorldWest, wanted.East = kWorldEast;
        } else {
            // AreaRect is not in the units of the request, so each edge is converted; the cyclone
            // limits are written as they stand.
            wanted.North = ce::geo::nrm2deg(AreaRect.north);
            wanted.South = ce::geo::nrm2deg(AreaRect.south);
            wanted.West = ce::geo::nrm2deg(AreaRect.west);
            wanted.East = ce::geo::nrm2deg(AreaRect.east);
        }
        wanted.Objects = CheckedParamIds();
        // The start button is enabled for the cyclone model whatever is ticked, so this test is
        // what stops an empty cyclone request.
        if (wanted.Objects.empty()) {
            ShowMessagePage("No parameters were selected!");
            return;
        }
        request.Products.push_back(wanted);
        // Added as a second product, the form ShowRequestSetup recognises when it ticks the box
        // again.
        if (WDSchbCyclones->isChecked())
            request.Products.push_back({kCyclonePeriodDays, kCycloneTimeStepHours, kCycloneModel, kWorldNorth, kWorldSouth,
                                        kWorldWest, kWorldEast, {kCycloneParameter}});
        // Saved before anything is sent, so the selections are offered again even if the download
        // fails; if saving fails, no request is made.
        if (!request.SaveToFile(PreviousRequestFile(*download))) {
            ShowMessagePage("Could not save selections to file!");
            return;
        }
        ClearChartMarks();
        if (SendsRequestFiles(*download)) {
            *PendingRequest = request;
            PageControlData->setCurrentWidget(TabDataSaveReq);
            PrepareSaveFolderControl();
            return;
        }
        started(download->RequestData(request));
    } catch (const std::exception& e) {
        // The sheet stays as it was.
        win::LogError("TWeatherDlg2::WDSbtnStartClick", e.what());
    }
}

void TWeatherDlg2::WDSbtnBackClick()
{
    if (!BothReady()) return;
    ClearChartMarks();
    PageControlData->setCurrentWidget(TabDataLoad);
}

}  // namespace korvan::weather
