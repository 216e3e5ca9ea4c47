// The Data page's subscription sheet (what the loaded subscription offers, as text) and its
// connection sheet (the communication type, server region, time-out, attachment size and HTTP
// proxy of the download configuration; other configurations are left to the control's file).

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>

#include <algorithm>
#include <exception>

#include "platform/win/Trace.h"
#include "outside/chartengine/geo/CoordText.h"
#include "outside/chartengine/geo/Units.h"
#include "viewinggroups/ComponentVersions.h"
#include "weather/window/TWeatherDlg2.h"
#include "weather/window/WeatherWindowNeeds.h"
#include "weatherdownload/WeatherDLManager.h"

namespace korvan::weather {

namespace {

// Opens, fills and saves the two sheets, taking its data from the download manager owned by the
// main window. Opening a sheet clears the chart marks, switches the page and then fills the
// controls from the manager. On the connection sheet the hidden state of the panels is shared
// state: the load sets it, the click handlers change it, and the save reads it to decide which
// settings to write. A successful save and both Back buttons end in BackToRequestSetup, while a
// refused or failed save does not go back.
const char* const kWorldAreaGuid = "{00000000-0000-0000-0000-000000000001}";
constexpr int32_t kSingleRegionEngineVersion = 405;  // from here only "Europe" is offered
constexpr int32_t kInternet = 1, kEmail = 5;
constexpr int kInternetItem = 0, kEmailItem = 1;
// The position is the radio item and the value is what HTTPProxyType holds, so Manual is item 2
// but is stored as 3. A stored 2 has no item and counts as a configuration this sheet cannot show.
constexpr int32_t kProxyCodes[] = {0, 1, 3};  // Auto, Direct, Manual by item
constexpr int kManualProxyItem = 2;
constexpr int32_t kLoginWithUser = 1, kNoLogin = 2;
constexpr int32_t kDefaultTimeoutS = 30, kDefaultAttachmentKb = 1000, kDefaultProxyPort = 3128;
constexpr int32_t kLowestPort = 1, kHighestPort = 65535;
const char* const kProxyPortRefused = "Proxy Port must be a number from 1 to 65535.";
constexpr int kLongestStepShownH = 24;

// crd2str works on the chart engine's normalised coordinates, so the degrees are converted first.
// The hemispheres and range arguments must both be for latitude or both for longitude.
QString Edge(double degrees, int hemispheres, uint32_t range)
{
    return QString::fromStdString(ce::geo::crd2str(ce::geo::deg2nrm(degrees), hemispheres, range));
}

// Empty text, stray characters and a number too large for an int all give the fallback. With a
// fallback of 30, " 45 " gives 45 while "45s" and "" give 30. The range is not checked here; the
// save does that for the port.
int32_t NumberOr(const QLineEdit* edit, int32_t fallback)
{
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// An id without a button is ignored. setChecked does not raise idClicked, so panels that depend on
// the choice must be shown or hidden by the caller.
void Choose(QButtonGroup* group, int item)
{
    if (QAbstractButton* button = group->button(item)) button->setChecked(true);
}

}  // namespace

void TWeatherDlg2::WDSbtnShowSubClick()
{
    ClearChartMarks();
    PageControlData->setCurrentWidget(TabDataSubscription);
    ShowSubscription();
}

void TWeatherDlg2::WDSbtnConfigClick()
{
    ClearChartMarks();
    PageControlData->setCurrentWidget(TabDataConfig);
    ShowConnectionConfig();
    // Has to follow ShowConnectionConfig, because the width needed depends on which panels that
    // call left showing.
    FitDataSheet();
}

void TWeatherDlg2::FitDataSheet()
{
    // The data page's width, wider where the shown sheet's captions need it, never past the screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The left page control stays beside the sheet, so its width counts too. Hidden panels add
    // nothing to the layout's minimum, which is why the click handlers measure again after each
    // change.
    const int needed = PageControlLeft->width() + PageControlData->currentWidget()->minimumSizeHint().width();
    const int screenWidth = screen ? screen->geometry().width() : needed;
    // The inner max keeps the upper bound from falling below kDataWidth on a narrow screen, as
    // std::clamp requires. Without a screen the needed width is its own limit, so the result is
    // the larger of needed and kDataWidth.
    SetWindowSize(std::clamp(needed, kDataWidth, std::max(kDataWidth, screenWidth)), kDataHeight);
}

void TWeatherDlg2::WDSSbtnBackClick() { BackToRequestSetup(); }
void TWeatherDlg2::WDCbtnBackClick() { BackToRequestSetup(); }

// Entries that were not saved are dropped, since the connection sheet is filled again from the
// configuration at its next opening. The size is reset because FitDataSheet may have widened the
// window.
void TWeatherDlg2::BackToRequestSetup()
{
    PageControlData->setCurrentWidget(TabDataSetupReq);
    SetWindowSize(kDataWidth, kDataHeight);
    ShowRequestSetup();
}

void TWeatherDlg2::ShowSubscription()
{
    const weatherdownload::WeatherDLManager* download = MainWindow() ? MainWindow()->Download() : nullptr;
    QStringList lines;
    if (!download || !download->Subscription.Loaded) {
        lines << "No subscription data has been loaded.";
    } else {
        const weatherdownload::WeatherSub& sub = download->Subscription;
        // ProductIds sets the order of the text, and an id with no entry in Products is skipped.
        for (const int32_t id : sub.ProductIds) {
            const auto found = sub.Products.find(id);
            if (found == sub.Products.end()) continue;
            const weatherdownload::WeatherSub_Product& p = found->second;
            lines << QString::fromStdString(p.Name) << QString::fromStdString(p.Description);
            if (p.GUID == kWorldAreaGuid) {
                lines << "Area: Worldwide";
            } else {
                QString area = "Area:";
                // A bound at its limit of 80, -80, 180 or -180 is left out. North 60, South -80,
                // East 30 and West -180 therefore list just North and East.
                if (p.North != 80) area += " North: " + Edge(p.North, ce::geo::kLatHemispheres, ce::geo::kLatRange);
                if (p.South != -80) area += " South: " + Edge(p.South, ce::geo::kLatHemispheres, ce::geo::kLatRange);
                if (p.East != 180) area += " East: " + Edge(p.East, ce::geo::kLonHemispheres, ce::geo::kLonRange);
                if (p.West != -180) area += " West: " + Edge(p.West, ce::geo::kLonHemispheres, ce::geo::kLonRange);
                lines << area;
            }
            // max_element on an empty list returns the end iterator, which must not be
            // dereferenced, so a product without periods shows 0 days.
            const int32_t days = p.Periods.empty() ? 0 : *std::max_element(p.Periods.begin(), p.Periods.end());
            // Starting at 24 caps the result: steps 6 and 3 give 3, while a single step of 48, or
            // no step, gives 24. With periods 3 and 7 the line then reads up to 7 days with 3
            // hours resolution.
            int32_t hours = kLongestStepShownH;
            for (const int32_t step : p.TimeSteps) hours = std::min(hours, step);
            lines << QString::asprintf("Forecast period up to %d %s with %d %s resolution", days, days == 1 ? "day" : "days", hours,
                                       hours == 1 ? "hour" : "hours");
            lines << "Available Parameters:";
            for (const auto& [parameterId, param] : p.Objects)
                lines << QString::asprintf("    - %s  (%s)", param.Name.c_str(), param.Description.c_str());
            lines << "";
        }
    }
    WDSSmemSub->setPlainText(lines.join('\n'));
}

void TWeatherDlg2::ShowConnectionConfig()
{
    const weatherdownload::WeatherDLManager* download = MainWindow() ? MainWindow()->Download() : nullptr;
    if (!download || !download->Initialised) return;
    // Whatever this sheet cannot show leaves the fixed text in its place.
    struct FixedText {
        TWeatherDlg2& w;
        // Being a destructor, this runs at each return below. isHidden tests the panel's own flag,
        // so the result is right even while the sheet around it is not on screen.
        ~FixedText() { w.WDClblEditManually->setVisible(w.WDCpnlCommon->isHidden()); }
    } fixedText{*this};
    // Everything is hidden and saving disabled before the checks, so a return halfway leaves no
    // stale values open to a save.
    for (QWidget* panel : {WDCpnlCommon, WDCpnlHTTP, WDCpnlHTTPManual, WDCpnlHTTPManualBasic}) panel->hide();
    WDCbtnSave->setEnabled(false);
    const weatherdownload::WeatherDLConfig& c = download->Config;
    if (!c.ConfigLoaded || (c.ProtocolType != kInternet && c.ProtocolType != kEmail)) return;
    bool shown = true;
    const bool singleRegion = viewinggroups::CMapEngineVersion >= kSingleRegionEngineVersion;
    // Items 1 and 2 are Americas and Asia. They are shown again when the version is lower, so the
    // result does not depend on an earlier call.
    for (int item = 1; item < 3; ++item) WDCrgpHost->button(item)->setVisible(!singleRegion);
    // Host counts from 1 and the items from 0, so Host 3 selects item 2. With a single region the
    // stored Host is not looked at; item 0 is chosen, and a save then writes Host 1.
    if (singleRegion)
        Choose(WDCrgpHost, 0);
    else if (c.Host >= 1 && c.Host <= 3)
        Choose(WDCrgpHost, c.Host - 1);
    else
        shown = false;
    const auto* proxy = std::find(std::begin(kProxyCodes), std::end(kProxyCodes), c.HTTPProxyType);
    // The check box can express just these two login types, so another value makes the whole
    // configuration unsupported.
    if (proxy == std::end(kProxyCodes) || (c.HTTPProxyAuthType != kLoginWithUser && c.HTTPProxyAuthType != kNoLogin)) shown = false;
    if (!shown) return;
    WDCpnlCommon->show();
    WDCbtnSave->setEnabled(true);
    WDCledTimeout->setText(QString::number(c.HttpTimeout));
    // The engine version decides which field is displayed. The save writes one number to all the
    // attachment sizes, so both sources agree afterwards.
    WDCledAttSize->setText(QString::number(singleRegion ? c.FileAttachmentSize : c.AttachmentSize));
    Choose(WDCrgpProtocol, c.ProtocolType == kEmail ? kEmailItem : kInternetItem);
    WDCpnlHTTP->setVisible(c.ProtocolType == kInternet);
    // The distance from the start of the table is the radio item: code 3 was found at index 2, so
    // Manual is chosen.
    Choose(WDCrgpProxyType, int(proxy - std::begin(kProxyCodes)));
    // Set even when the HTTP panel around it is hidden; the panel keeps its own flag and appears
    // correctly if the operator switches to Internet.
    WDCpnlHTTPManual->setVisible(c.HTTPProxyType == kProxyCodes[kManualProxyItem]);
    WDCledProxyServer->setText(QString::fromStdString(c.HTTPProxyServer));
    WDCledProxyPort->setText(QString::number(c.HTTPProxyPort));
    WDCchbProxyManual->setChecked(c.HTTPProxyAuthType == kLoginWithUser);
    WDCpnlHTTPManualBasic->setVisible(c.HTTPProxyAuthType == kLoginWithUser);
    WDCledProxyUser->setText(QString::fromStdString(c.HTTPProxyUser));
    WDCledProxyPassword->setText(QString::fromStdString(c.HTTPProxyPassword));
}

void TWeatherDlg2::WDCrgpProtocolClick()
{
    WDCpnlHTTP->setVisible(WDCrgpProtocol->checkedId() == kInternetItem);
    FitDataSheet();
}

void TWeatherDlg2::WDCrgpProxyTypeClick()
{
    WDCpnlHTTPManual->setVisible(WDCrgpProxyType->checkedId() == kManualProxyItem);
    FitDataSheet();
}

void TWeatherDlg2::WDCchbProxyManualClick()
{
    WDCpnlHTTPManualBasic->setVisible(WDCchbProxyManual->isChecked());
    FitDataSheet();
}

void TWeatherDlg2::WDCbtnSaveClick()
{
    weatherdownload::WeatherDLManager* download = MainWindow() ? MainWindow()->Download() : nullptr;
    if (!download || !download->Initialised) return;
    try {
        // Both flags are needed, because the manual panel keeps its state while E-Mail hides the
        // HTTP panel around it.
        const bool manualProxy = !WDCpnlHTTP->isHidden() && !WDCpnlHTTPManual->isHidden();
        const int32_t port = NumberOr(WDCledProxyPort, kDefaultProxyPort);
        // An entry of 70000 is refused, while an empty or unreadable one has already become 3128
        // and passes. The check precedes the first write, since c below refers to the manager's
        // own configuration and not to a copy.
        if (manualProxy && (port < kLowestPort || port > kHighestPort)) {
            // Nothing is taken over: the sheet stays with the operator's entries.
            ShowMessagePage(kProxyPortRefused);
            return;
        }
        weatherdownload::WeatherDLConfig& c = download->Config;
        c.ProtocolType = WDCrgpProtocol->checkedId() == kEmailItem ? kEmail : kInternet;
        // checkedId is -1 when nothing is selected, and the stored host is then kept.
        if (WDCrgpHost->checkedId() >= 0) c.Host = WDCrgpHost->checkedId() + 1;
        c.HttpTimeout = NumberOr(WDCledTimeout, kDefaultTimeoutS);
        const int32_t attachment = NumberOr(WDCledAttSize, kDefaultAttachmentKb);
        c.AttachmentSize = c.SmtpAttachmentSize = c.MapiAttachmentSize = c.FolderAttachmentSize = c.FileAttachmentSize = attachment;
        // With E-Mail chosen the HTTP panel is hidden and the stored proxy settings stay as they
        // are.
        if (!WDCpnlHTTP->isHidden()) {
            if (WDCrgpProxyType->checkedId() >= 0) c.HTTPProxyType = kProxyCodes[WDCrgpProxyType->checkedId()];
            if (manualProxy) {
                c.HTTPProxyServer = WDCledProxyServer->text().toStdString();
                c.HTTPProxyPort = port;
                c.HTTPProxyAuthType = WDCchbProxyManual->isChecked() ? kLoginWithUser : kNoLogin;
                // Clearing Manual Login changes the login type but leaves the stored user and
                // password in place.
                if (!WDCpnlHTTPManualBasic->isHidden()) {
                    c.HTTPProxyUser = WDCledProxyUser->text().toStdString();
                    c.HTTPProxyPassword = WDCledProxyPassword->text().toStdString();
                }
            }
        }
        // A negative result is a failure: the error is shown and the return skips the way back to
        // the request set-up.
        if (download->SetConfig() < 0) {
            ShowDownloadError();
            return;
        }
        BackToRequestSetup();
    } catch (const std::exception& e) {
        // The sheet stays as it was.
        win::LogError("TWeatherDlg2::WDCbtnSaveClick", e.what());
    }
}

}  // namespace korvan::weather
