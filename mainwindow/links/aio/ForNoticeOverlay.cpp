#include "mainwindow/links/aio/ForNoticeOverlay.h"

#include "aio/NavtorAIOLayerManager.h"
#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"

namespace korvan::mainwindow {

std::optional<std::string> ChartOfWindow::MainViewPresentationLibrary() const
{
    if (!form_.MainView) return std::nullopt;
    return form_.MainView->presentationName() == "S52" || form_.MainView->presentationName().empty() ? "S52" : "C-Map";
}

std::optional<uint32_t> ChartOfWindow::MainViewColor(int32_t index, int32_t scheme) const
{
    if (!form_.MainView) return std::nullopt;
    return form_.MainView->GetColor(index, scheme);
}

std::optional<int32_t> ChartOfWindow::ColourScheme() const
{
    if (!form_.ChartManager) return std::nullopt;
    return form_.ChartManager->colourScheme();
}

std::optional<int32_t> ChartOfWindow::PresentationValue() const
{
    if (!form_.ChartManager) return std::nullopt;
    return form_.ChartManager->presentationSize().first;
}

sdk::SDKRefPtr<chartview::AioLayerManager> NewAioLayerManager()
{
    return sdk::SDKRefPtr<chartview::AioLayerManager>(new navtor::NavtorAIOLayerManager);
}

}  // namespace korvan::mainwindow
