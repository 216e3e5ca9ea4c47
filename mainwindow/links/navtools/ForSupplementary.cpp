/*
 * Offers the supplementary layers window from the Chart page and supplies it with what it needs
 * from the main window. The dialog asks its questions through WindowForSupplementary, which looks
 * up the chart manager, chart view, tide manager or piracy window at each call and answers false,
 * empty or nothing when that part does not exist. SupplementaryWindow owns the dialog and makes
 * the "Layers" button, and its methods keep the button down while the dialog shows and up while it
 * is hidden. ArrangeChartTabButtons() decides whether the button is offered at all.
 */
#include "mainwindow/links/navtools/ForSupplementary.h"

#include <QToolButton>

#include "chartloading/window/TCIMainWin.h"
#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "core/startup/Splash.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/aio/ForAioInspector.h"
#include "mainwindow/links/navtools/ForPiracy.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "navtools/layers/SupplementaryLines.h"
#include "navtools/layers/TSupplementaryDlg.h"
#include "platform/vcl/Panel.h"
#include "tides/TTManager.h"

namespace korvan::mainwindow {

namespace {

constexpr const char* kObjectName = "SupplementaryWindow";
// The Chart page's row under the S 52 / INT 1 buttons (pixels).
constexpr int kRowTop = 364, kRowHeight = 26, kRowLeft = 4;
// The lowest engine version for which "More" is enabled: 501 leaves it disabled, 502 enables it.
constexpr int kMoreSettingsEngineVersion = 502;
// Both layouts end at the same right edge: "Layers" covers 4 to 79 and "More" beside it 82 to 157,
// while "More" alone covers 4 to 157. A change to one width has to be matched in the others.
constexpr int kLayersWidth = 75, kMoreBesideLayersLeft = 82, kMoreBesideLayersWidth = 75, kMoreAloneWidth = 153;

}  // namespace

bool WindowForSupplementary::ChartManagerExists() const { return form_.ChartManager != nullptr; }

std::vector<std::string> WindowForSupplementary::CheckedChartSetLines() const
{
    std::vector<std::string> lines;
    for (const auto& [line, checked] : form_.ChartSetList)
        if (checked) lines.push_back(line);
    return lines;
}

std::vector<chartmanager::TMapSupplementaryData> WindowForSupplementary::SupplementaryData(const std::string& database)
{
    std::vector<chartmanager::TMapSupplementaryData> layers;
    // With no chart manager the list stays empty, which the caller sees as a database without
    // layers.
    if (form_.ChartManager) form_.ChartManager->GetSupplementaryData(database, &layers);
    return layers;
}

bool WindowForSupplementary::SetSupplementaryLayer(const std::string& database, int32_t id, bool on, bool store)
{
    return form_.ChartManager && form_.ChartManager->SetSupplementaryLayer(database, id, on, store);
}

bool WindowForSupplementary::OverlayLayersAttached() const { return form_.MainView && form_.MainView->aioAttached(); }

bool WindowForSupplementary::TideServerPresent() const { return form_.TideManager && form_.TideManager->ServerPresent; }

int WindowForSupplementary::ChartEngineVersion() const { return core::CurrentChartEngineVersion(); }

bool WindowForSupplementary::PiracyWindowExists() const { return PiracyWindowOf(form_) != nullptr; }

void WindowForSupplementary::ShowPiracyWindowWithoutIncidents()
{
    if (PiracyWindow* piracy = PiracyWindowOf(form_)) piracy->LayerSwitched(true);
}

void WindowForSupplementary::HidePiracyWindow()
{
    if (PiracyWindow* piracy = PiracyWindowOf(form_)) piracy->LayerSwitched(false);
}

bool WindowForSupplementary::AioInspectorExists() const
{
    // The chart view is required as well as the inspector's window, so an inspector alone does not
    // count.
    const AioInspectorOfWindow* inspector = AioInspectorOf(form_);
    return inspector != nullptr && inspector->window != nullptr && form_.MainView != nullptr;
}

bool WindowForSupplementary::ShowAioFeaturesInInspector()
{
    AioInspectorOfWindow* inspector = AioInspectorOf(form_);
    return inspector != nullptr && inspector->ShowDrawnNotices();
}

int WindowForSupplementary::MainWindowHeight() const { return form_.frameGeometry().height(); }

int WindowForSupplementary::ChartPanelWidth() const
{
    return form_.MapPanel != nullptr ? form_.MapPanel->width() : form_.width();
}

void WindowForSupplementary::ReleaseLayersButton()
{
    // button_ refers to the owner's pointer, which is still null when this object is made, so the
    // test sees the button as soon as it is created. setChecked() does not emit clicked, so
    // btnSupDataClick() is not run again from here.
    if (button_ != nullptr) button_->setChecked(false);
}

void WindowForSupplementary::RequestChartRedraw() { loop::RequestFullRedraw(); }

SupplementaryWindow::SupplementaryWindow(TForm1& form)
    : QObject(&form), form_(form), window_(form, btnSupData),
      dialog_(std::make_unique<navtools::TSupplementaryDlg>(window_, &form))
{
    setObjectName(kObjectName);
    // Without the Chart page there is no button and Connected() stays false, though the dialog has
    // already been made.
    if (form.TabChart == nullptr) return;
    btnSupData = new QToolButton(form.TabChart);
    btnSupData->setObjectName("btnSupData");
    btnSupData->setText("Layers");
    btnSupData->setToolTip("Supplementary chart data");
    btnSupData->setCheckable(true);
    btnSupData->setFocusPolicy(Qt::NoFocus);
    btnSupData->setGeometry(kRowLeft, kRowTop, kLayersWidth, kRowHeight);
    // Stays hidden until ArrangeChartTabButtons() finds a checked database with layers.
    btnSupData->hide();
    connect(btnSupData, &QToolButton::clicked, this, [this] { btnSupDataClick(); });
}

// Defined here, where TSupplementaryDlg is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
SupplementaryWindow::~SupplementaryWindow() = default;

void SupplementaryWindow::btnSupDataClick()
{
    const chartloading::TCIMainWin* loading = CompositionRoot::ChartLoadingWindowOf(form_);
    if (loading != nullptr && loading->isVisible()) {
        // A click has already toggled the checkable button, so its state is set back to match the
        // dialog. With the dialog hidden, the click puts the button down and this line lifts it
        // again.
        btnSupData->setChecked(dialog_->isVisible());
        return;
    }
    if (dialog_->isVisible()) {
        dialog_->hide();
        btnSupData->setChecked(false);
    } else {
        dialog_->show();
        dialog_->raise();
        btnSupData->setChecked(true);
    }
}

void SupplementaryWindow::ArrangeChartTabButtons()
{
    bool offered = false;
    for (const std::string& line : window_.CheckedChartSetLines())
        if (!window_.SupplementaryData(navtools::DatabaseOfChartSetLine(line)).empty()) {
            // One database with layers is enough, so the remaining ones are not queried.
            offered = true;
            break;
        }
    // Uses the button without a null test, so this method may be called only when the constructor
    // made one.
    btnSupData->setVisible(offered);
    auto* more = form_.TabChart->findChild<QToolButton*>("btnChartMore");
    if (more == nullptr) return;
    if (offered) more->setGeometry(kMoreBesideLayersLeft, kRowTop, kMoreBesideLayersWidth, kRowHeight);
    else more->setGeometry(kRowLeft, kRowTop, kMoreAloneWidth, kRowHeight);
    more->show();
    // The further chart settings need the newer chart engine.
    if (core::CurrentChartEngineVersion() < kMoreSettingsEngineVersion) {
        more->setEnabled(false);
        more->setToolTip(QStringLiteral("Requires version 4.7.2"));
    } else if (!more->isEnabled()) {
        // Reached only when "More" was disabled before, so the tooltip of an enabled button is
        // left as it is.
        more->setEnabled(true);
        more->setToolTip(QStringLiteral("Chart viewing groups"));
    }
}

void SupplementaryWindow::HideWindow()
{
    if (!dialog_->isVisible()) return;
    dialog_->hide();
    btnSupData->setChecked(false);
}

void SupplementaryWindow::PresentationChosen(bool s52)
{
    dialog_->S52Mode = s52;
    ArrangeChartTabButtons();
    // Closing goes through the click handler, so its rule for a visible chart loading window
    // applies here too.
    if (dialog_->isVisible()) btnSupDataClick();
}

SupplementaryWindow* SupplementaryWindowOf(const TForm1& form) { return form.findChild<SupplementaryWindow*>(kObjectName); }

}  // namespace korvan::mainwindow
