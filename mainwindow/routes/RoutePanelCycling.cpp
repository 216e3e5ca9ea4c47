#include "mainwindow/routes/RoutePanelCycling.h"

#include "mainwindow/TForm1.h"
#include "platform/vcl/Panel.h"
#include "routemonitor/RoutePanelTexts.h"

namespace korvan::mainwindow {

int32_t NextRoutePanelLayout(int32_t current)
{
    constexpr int32_t kLayouts = int32_t(routemonitor::RoutePanelLayout::SecondEta) + 1;
    return (int32_t(routemonitor::RoutePanelLayoutOf(current)) + 1) % kLayouts;
}

RoutePanelCycling::RoutePanelCycling(TForm1& form) : QObject(&form)
{
    setObjectName("RoutePanelCycling");
    // A click on any of the layouts reaches the panel: their labels take no mouse presses.
    connect(form.WpPanel, &vcl::Panel::Click, this, [&form] { WpPanelClick(form); });
}

}  // namespace korvan::mainwindow
