#include "mainwindow/links/aio/ForAioInspector.h"

#include <QToolButton>
#include <QWidget>

#include "chartmanager/MapManager.h"
#include "chartmanager/Objinspctor.h"
#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"
#include "objects/windows/TQueryDlg.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::mainwindow {

chartview::MapView* MainWindowForAioInspectorOfForm::MainView() const { return form_.MainView.get(); }

int MainWindowForAioInspectorOfForm::MainWindowHeight() const { return form_.height(); }

void MainWindowForAioInspectorOfForm::LayoutPanels() { form_.LayoutPanels(); }

void MainWindowForAioInspectorOfForm::SetDisplayRefreshCountdown(int32_t seconds) { form_.DisplayRefreshCountdown = seconds; }

void MainWindowForAioInspectorOfForm::SetChartQueryPosition(const ce::GeoPoint& at) { form_.ChartQueryPosition = at; }

void MainWindowForAioInspectorOfForm::ShowChartObjects(const std::vector<chartview::goGUID>& objects, const ce::GeoPoint& at)
{
    chartmanager::TCM93Inspector* inspector = form_.CM93Inspector.get();
    if (inspector == nullptr) return;
    inspector->show();
    inspector->ShowObjects(objects, nullptr, false);
    form_.PickPosition = at;  // the overlay marks it while the inspector is shown
}

std::optional<int32_t> MainWindowForAioInspectorOfForm::ColourScheme() const
{
    if (!form_.ChartManager) return std::nullopt;
    return form_.ChartManager->colourScheme();
}

AioInspectorOfWindow::AioInspectorOfWindow(TForm1& form)
    : QObject(&form), side_(form), window(std::make_unique<navtor::TNavtorAIOInspector>(side_, &form)), form_(form)
{
    setObjectName("AioInspector");
}

AioInspectorOfWindow::~AioInspectorOfWindow() = default;

bool AioInspectorOfWindow::TakeChartClick(QPoint at, const ce::GeoPoint& position)
{
    chartview::MapView* view = form_.MainView.get();
    if (viewinggroups::AioSdkVersion < 1 || view == nullptr || !view->aioAttached() || !view->aioShown()) return false;
    std::vector<sdk::gdb::IFeatureSP> features;
    sdk::gdb::ObjectID picked = sdk::gdb::kNullObjectID;
    if (view->PickAioFeatures(at, features, picked) && !features.empty() && picked != sdk::gdb::kNullObjectID) {
        if (QWidget* query = form_.findChild<objects::TQueryDlg*>("QueryDlg"); query != nullptr && query->isVisible()) query->hide();
        if (form_.CM93Inspector && form_.CM93Inspector->isVisible()) form_.CM93Inspector->hide();
        form_.ChartQueryPosition = position;
        window->ShowFeatures(form_.ChartQueryPosition, features, picked);
        window->show();
        window->raise();
        return true;
    }
    if (window->isVisible()) window->hide();
    return false;
}

bool AioInspectorOfWindow::ShowDrawnNotices()
{
    chartview::MapView* view = form_.MainView.get();
    if (view == nullptr) return false;
    std::vector<sdk::gdb::IFeatureSP> features;
    sdk::gdb::ObjectID picked = sdk::gdb::kNullObjectID;
    if (!view->PickAioFeatures(QPoint(0, 0), features, picked)) return false;
    if (features.empty()) window->ClearFeatures();
    else window->ShowFeatures(view->center(), features, picked);
    window->SetDown(window->ButtonDetails, false);
    window->SetDown(window->ButtonOptions, true);
    window->show();
    window->ButtonDetailsClick(window->ButtonDetails);
    window->ButtonOptionsClick();
    for (QToolButton* query : {form_.QueryBtn, form_.QueryBtn2})
        if (query != nullptr) query->setChecked(true);
    return true;
}

AioInspectorOfWindow* AioInspectorOf(const TForm1& form)
{
    return form.findChild<AioInspectorOfWindow*>("AioInspector", Qt::FindDirectChildrenOnly);
}

}  // namespace korvan::mainwindow
