/*
 * Ties two page buttons to the legend and viewing groups windows, and lets other parts of the
 * program open, refresh or hide the four windows. The legend has one visible state but two modes,
 * ordinary and pick report, and PickReportMode tells which applies. Its data sets are renewed
 * after view changes even while it is hidden, because the scale steps' legend status reads the
 * same list.
 */
#include "mainwindow/links/chartmanager/ForChartLegendWindows.h"

#include <QToolButton>

#include "chartloading/window/TCIMainWin.h"
#include "chartview/MapView.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/startup/Splash.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"

namespace korvan::mainwindow {

namespace {

// On the Chart page, right of "Tide" in the row under S 52 / INT 1 (that row ends with the size
// factor and "Pos.").
constexpr QRect kLegendButtonRect{224, 364, 30, 26};
// Same top (364) and height (26) as the legend button, so both stand in one row: this one starts
// at x 4 and is 60 wide, the other starts at x 224.
constexpr QRect kChartMoreButtonRect{4, 364, 60, 26};

// The page owns the button as its Qt parent. Being checkable, it flips its own state before
// clicked is emitted, which is why the click handlers set the state explicitly. The show() is
// needed because a child added to a page that is already visible stays hidden otherwise.
QToolButton* NewPageButton(QWidget* page, const char* name, const char* caption, const char* hint, QRect at)
{
    auto* b = new QToolButton(page);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromLatin1(caption));
    b->setToolTip(QString::fromLatin1(hint));
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(at);
    b->show();
    return b;
}

}  // namespace

ChartLegendWindows::ChartLegendWindows(TForm1& form, chartmanager::LegendWindow& forLegend,
                                       chartmanager::Int1DicSource& forDictionary,
                                       chartmanager::ViewGroupsDlgWindow& forViewGroups, navtools::ZocDlgWindow& forZoc)
    : legend(std::make_unique<chartmanager::TLegend>(&forLegend, &form)),
      int1Dictionary(std::make_unique<chartmanager::TInt1Dic>(&forDictionary, &form)),
      viewGroups(std::make_unique<chartmanager::TViewGroupsDlg>(&forViewGroups, &form)),
      zocDlg(std::make_unique<navtools::TZocDlg>(&forZoc, &form)),
      form_(form), forLegend_(forLegend)
{
    btnLegend = NewPageButton(form.TabChart, "btnLegend", "?", "Chart legend", kLegendButtonRect);
    btnChartMore = NewPageButton(form.TabChart, "btnChartMore", "More", "Chart viewing groups", kChartMoreButtonRect);
    // The form is the context object, so destroying this object doesn't cut the connection: it has
    // to live as long as the buttons can be clicked.
    QObject::connect(btnLegend, &QToolButton::clicked, &form, [this] { btnLegendClick(); });
    QObject::connect(btnChartMore, &QToolButton::clicked, &form, [this] { btnChartMoreClick(); });
    // The viewing groups' list takes the window colours of the day, dusk or night scheme.
    const auto listColours = [this](const core::DerivedColours& c) {
        viewGroups->SetColours(core::ToQColor(c.WindowFace), core::ToQColor(c.WindowText));
    };
    // Run once by hand, so the list has its colours without waiting for a scheme change.
    listColours(core::CurrentColours());
    colourListener_ = core::AddColourSchemeListener(listColours);
}

// The listener uses viewGroups through this object, so it goes before the members are destroyed.
ChartLegendWindows::~ChartLegendWindows() { core::RemoveColourSchemeListener(colourListener_); }

void ChartLegendWindows::btnLegendClick()
{
    if (!legend->isVisible() || legend->PickReportMode) {
        legend->PickReportMode = false;
        // show() does nothing on a window already visible, so the switch out of pick report fills
        // it directly.
        if (legend->isVisible()) legend->FormShow();
        else legend->show();
        // With the button down and the legend in pick report, the click has just released the
        // button; this presses it again.
        btnLegend->setChecked(true);
    } else {
        legend->hide();
        btnLegend->setChecked(false);
    }
}

void ChartLegendWindows::btnChartMoreClick()
{
    // While the chart loading window shows, the button neither opens nor closes the window.
    const chartloading::TCIMainWin* loading = CompositionRoot::ChartLoadingWindowOf(form_);
    const bool loadingShown = loading != nullptr && loading->isVisible();
    if (core::CurrentChartEngineVersion() < kFirstEngineWithViewGroups || loadingShown) {
        // Undoes the flip the click made: with engine version 501 the button would otherwise stay
        // down with no window open.
        btnChartMore->setChecked(false);
        return;
    }
    if (viewGroups->isVisible()) {
        viewGroups->hide();
        btnChartMore->setChecked(false);
    } else {
        viewGroups->show();
        viewGroups->raise();
        btnChartMore->setChecked(true);
    }
}

void ChartLegendWindows::ShowInt1Dictionary()
{
    int1Dictionary->show();
    int1Dictionary->raise();
}

void ChartLegendWindows::ShowZoneOfConfidence()
{
    zocDlg->show();
    zocDlg->raise();
}

bool ChartLegendWindows::LegendVisible() const { return legend->isVisible(); }

void ChartLegendWindows::ShowLegendInPickReport()
{
    // The mode is set before the window is filled or shown. The legend button keeps its state.
    legend->PickReportMode = true;
    if (legend->isVisible()) legend->FormShow();
    else legend->show();
}

void ChartLegendWindows::RefreshLegend()
{
    if (legend->isVisible()) legend->FormShow();
}

void ChartLegendWindows::HideLegend() { legend->hide(); }

void ChartLegendWindows::RefreshDataSets(chartview::MapView& view)
{
    const ce::GeoPoint ownShip = forLegend_.OwnShipGeoPoint();
    // Latitude 0 with longitude 0 stands for no position, and the view centre is used then; 0 with
    // 5 still counts as a position.
    const bool atOwnShip = forLegend_.FollowsOwnShip() && (ownShip.lat != 0 || ownShip.lon != 0);
    const bool shown = legend->isVisible();
    // A failed query empties the list, so sets from an earlier position don't remain.
    if (!view.GetLegendData(&legend->DataSets, atOwnShip ? &ownShip : nullptr, shown, false)) legend->DataSets.clear();
    if (shown) legend->UpdateDataSets();
}

void ChartLegendWindows::RefreshViewGroups(bool force)
{
    if (viewGroups->isVisible()) viewGroups->RefreshTree(force);
}

}  // namespace korvan::mainwindow
