/*
 * Joins the Manual Update form and its manager to the main window's charts, object inspector,
 * overlay and mouse clicks. ManualUpdateWindow owns both and is found again by its object name, so
 * code elsewhere holds no pointer to it. Form and manager reach the charts through two adapters,
 * which test for a missing chart manager or main view at each call. Clicks and pointer moves go
 * the other way, from the chart to the form, and count only while the form is visible.
 */
#include "mainwindow/links/manualupdates/ForManualUpdates.h"

#include <cmath>
#include <vector>

#include <QListWidget>

#include "platform/vcl/Panel.h"

#include "chartmanager/MapManager.h"
#include "chartmanager/Objinspctor.h"
#include "chartview/Legend.h"
#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/chartmanager/clicks/ForChartClicks.h"
#include "overlay/OverlayPainter.h"
#include "sentences/input/InputReading.h"

namespace korvan::mainwindow {

namespace {

constexpr int kInspectorPickPixels = 10;

}  // namespace

QRect WindowForManualUpdateForm::MainWindowRect() const { return form_.frameGeometry(); }

QRect WindowForManualUpdateForm::ChartPanelRect() const
{
    const QRect panel = form_.MapPanel->geometry();
    // The panel's position is relative to its parent, so mapping it through the form is right as
    // long as the panel sits directly in the form. With the form's client area at (100, 50) and
    // the panel at (0, 40), the result starts at (100, 90).
    return QRect(form_.mapToGlobal(panel.topLeft()), panel.size());
}

void WindowForManualUpdateForm::EnableDataSetList(bool on)
{
    QListWidget* list = form_.cklDataSet;
    // An unchanged state returns early, which spares the list a needless repaint.
    if (list == nullptr || list->isEnabled() == on) return;
    list->setEnabled(on);
    list->update();
}

bool WindowForManualUpdateForm::InspectorVisible() const { return form_.CM93Inspector && form_.CM93Inspector->isVisible(); }

int WindowForManualUpdateForm::InspectorHeight() const { return form_.CM93Inspector ? form_.CM93Inspector->frameGeometry().height() : 0; }

void WindowForManualUpdateForm::MoveInspectorTop(int top)
{
    // move() places a window by its frame, so the left edge has to come from frameGeometry() too;
    // geometry() would shift the inspector sideways by the border width at each call.
    if (form_.CM93Inspector) form_.CM93Inspector->move(form_.CM93Inspector->frameGeometry().left(), top);
}

void WindowForManualUpdateForm::RefreshObjectInspector()
{
    chartmanager::TCM93Inspector* inspector = form_.CM93Inspector.get();
    chartview::MapView* view = form_.MainView.get();
    // A hidden inspector is left hidden: the refresh only renews what the operator already has
    // open.
    if (inspector == nullptr || !inspector->isVisible() || view == nullptr) return;
    std::vector<chartview::goGUID> objects;
    // A failed pick may leave entries in the vector; clearing it makes the inspector show no
    // objects instead of a partial result.
    if (!view->GetObjectsAt(form_.PickPosition, kInspectorPickPixels, objects)) objects.clear();
    inspector->show();
    inspector->ShowObjects(objects, nullptr, false);
}

void WindowForManualUpdateForm::RequestOverlayRepaint() { form_.PaintOverlay(false); }

void WindowForManualUpdateForm::RegisterOperatorActivity() { sentences::RegisterOperatorActivity(0); }

bool WindowForManualUpdateForm::MainViewGeoToScreen(const ce::GeoPoint& position, QPoint& out) const
{
    return form_.MainView != nullptr && form_.MainView->GeoToScreen(position, out);
}

bool WindowForManualUpdateForm::MainViewScreenToGeo(QPoint pixel, ce::GeoPoint& out) const
{
    return form_.MainView != nullptr && form_.MainView->ScreenToGeo(pixel, out);
}

bool ChartsOfForm::Ready() const { return form_.ChartManager != nullptr && form_.ChartManager->initialised(); }

std::vector<std::string> ChartsOfForm::OpenDatabaseNames() const
{
    return form_.ChartManager ? OpenDatabaseNamesByPlace(*form_.ChartManager) : std::vector<std::string>{};
}

std::shared_ptr<ce::Database> ChartsOfForm::Database(const std::string& name) const
{
    return form_.ChartManager ? form_.ChartManager->GetBaseInterfaces(name) : nullptr;
}

void ChartsOfForm::HighlightObjectInViews(manualupdates::ViewKind kind, const std::string& keyText, bool redraw)
{
    // An empty key text is handed on as a null pointer, not as an empty string. The pointer from
    // c_str() is good only during this call.
    if (form_.ChartManager) form_.ChartManager->HighlightObjectInViews(static_cast<int32_t>(kind), keyText.empty() ? nullptr : keyText.c_str(), redraw);
}

void ChartsOfForm::RedrawAllViews()
{
    if (form_.ChartManager) form_.ChartManager->RedrawAllViews();
}

int ChartsOfForm::InstalledDatabaseCount() const { return form_.ChartManager ? form_.ChartManager->GetDatabaseCount() : 0; }

int ChartsOfForm::ShowDatasetInViews(manualupdates::ViewKind kind, const std::string& databaseName, const ce::GeoId& dataSetKey)
{
    // Without a chart manager the answer is 1 and no view is touched.
    if (!form_.ChartManager) return 1;
    return form_.ChartManager->ShowDatasetInViews(static_cast<int32_t>(kind), databaseName, dataSetKey);
}

std::vector<manualupdates::LegendCell> ChartsOfForm::LegendCells() const
{
    std::vector<manualupdates::LegendCell> cells;
    std::vector<chartview::TMapLegendData> records;
    // No main view and a failed legend query both give an empty list, so the caller can't tell
    // them apart.
    if (!form_.MainView || !form_.MainView->GetLegendData(&records, nullptr, false, false)) return cells;
    for (const chartview::TMapLegendData& r : records) cells.push_back({r.databaseName, r.cellName, r.atPosition, r.dataType});
    return cells;
}

// Members are built in the order the class declares them, not the order written here. The adapters
// must come first, as the form and the manager keep to them, and the form before the manager,
// which receives its pointer. The adapters therefore take the form parameter and not form_, which
// is set last.
ManualUpdateWindow::ManualUpdateWindow(TForm1& form)
    : QObject(&form), side_(form), charts_(form), window(std::make_unique<manualupdates::TFormMU>(side_, &form)),
      manager(std::make_unique<manualupdates::ManualUpdateManager>(charts_, window.get())), form_(form)
{
    // ManualUpdateWindowOf searches for exactly this text. Until the name is set the search finds
    // nothing, so the form and manager are complete before others can reach them.
    setObjectName("ManualUpdateWindow");
    window->SetManager(manager.get());
    window->hide();
}

ManualUpdateWindow::~ManualUpdateWindow()
{
    // Form and manager point at each other. The form's pointer is cleared first so that it never
    // refers to a deleted manager, and the manager goes before the form it was given.
    window->SetManager(nullptr);
    manager.reset();
    window.reset();
}

void ManualUpdateWindow::Open()
{
    // Service mode is copied at each opening; if it changes while the form is open, this
    // permission stays as it was until the next Open.
    window->RejectAllowed = form_.ServiceMode;
    window->show();
    window->raise();
}

void ManualUpdateWindow::Hide()
{
    if (window->isVisible()) window->hide();
}

int ManualUpdateWindow::ShownHeight() const { return window->isVisible() ? window->frameGeometry().height() : 0; }

overlay::ManualUpdateGeometryForOverlay ManualUpdateGeometryOfForm::EditedGeometry() const
{
    overlay::ManualUpdateGeometryForOverlay geometry;
    const ManualUpdateWindow* updates = ManualUpdateWindowOf(form_);
    // Outside metrics editing the untouched default geometry is returned, without vertices or
    // density being filled in.
    if (updates == nullptr || !updates->window->IsEditingMetrics()) return geometry;
    const manualupdates::TFormMU& mu = *updates->window;
    geometry.editing = true;
    geometry.vertices = mu.Vertices;
    geometry.kind = static_cast<int>(mu.ObjectKind);
    geometry.selected = mu.SelectedVertex;
    constexpr float kDefaultPixelsPerMm = 3.7f;
    const float pixelsPerMm = form_.OverlayPainter_ ? form_.OverlayPainter_->Frame().pixelsPerMm : kDefaultPixelsPerMm;
    // The density is passed as a whole number of thousandths: 3.7 pixels per millimetre becomes
    // 3700. Rounding instead of cutting off keeps a float product just below 3700 from becoming
    // 3699.
    geometry.pixelDensity = static_cast<int>(std::lround(pixelsPerMm * 1000));
    return geometry;
}

bool WindowForChartClicks::ManualUpdateTakesClick(chartmanager::clicks::MouseButton button, const ce::GeoPoint& at)
{
    const ManualUpdateWindow* updates = ManualUpdateWindowOf(form_);
    // The order of the tests matters: MetricsMouseDown acts on the click, so it may run only for a
    // visible form. Its result decides whether the click is taken from the chart.
    return updates != nullptr && updates->window->isVisible() && updates->window->MetricsMouseDown(static_cast<int>(button), at);
}

bool WindowForChartClicks::ManualUpdateVertexFollowsPointer(const ce::GeoPoint& at)
{
    const ManualUpdateWindow* updates = ManualUpdateWindowOf(form_);
    // The move itself is the last test, so a vertex shifts only when the form is visible and a
    // vertex is selected. False means the pointer move wasn't used here.
    return updates != nullptr && updates->window->isVisible() && updates->window->IsVertexSelected() &&
           updates->window->MoveSelectedVertex(&at);
}

// The class has no Q_OBJECT macro, so the search can't tell its type from other QObjects and the
// name alone identifies it. No other direct child of the form may carry this name. The result is
// null before the window is made, and callers have to test for that.
ManualUpdateWindow* ManualUpdateWindowOf(const TForm1& form) { return form.findChild<ManualUpdateWindow*>("ManualUpdateWindow", Qt::FindDirectChildrenOnly); }

}  // namespace korvan::mainwindow
