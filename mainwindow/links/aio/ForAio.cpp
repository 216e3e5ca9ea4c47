#include "mainwindow/links/aio/ForAio.h"

#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"
#include "outside/chartengine/draw/PresentationLibrary.h"

namespace korvan::mainwindow {

std::optional<std::string> ChartOfWindowForAio::MainViewPresentationLibrary() const
{
    if (!form_.MainView) return std::nullopt;
    const auto library = form_.MainView->presentationLibrary();
    return library ? library->name() : std::string();
}

std::optional<uint32_t> ChartOfWindowForAio::MainViewColor(int32_t index, int32_t scheme) const
{
    if (!form_.MainView) return std::nullopt;
    return form_.MainView->GetColor(index, scheme);
}

std::optional<int32_t> ChartOfWindowForAio::ColourScheme() const
{
    if (!form_.ChartManager) return std::nullopt;
    return form_.ChartManager->colourScheme();
}

std::optional<int32_t> ChartOfWindowForAio::PresentationValue() const
{
    if (!form_.ChartManager) return std::nullopt;
    return form_.ChartManager->presentationSize().first;
}

}  // namespace korvan::mainwindow
