// The course deviation panel of route monitoring (WpPanel): course to steer and next course,
// distance and time to go, cross-track error with its side, course deviation, and the route
// name or waypoint information line. Its labels are made in the panel the first time it shows
// values.

#include <QLabel>

#include "mainwindow/TForm1.h"
#include "platform/vcl/Panel.h"
#include "routemonitor/RoutePanelTexts.h"

namespace korvan::mainwindow {

namespace {

constexpr int kRouteMonitorPanelHeight = 118;

struct LabelPlace {
    const char* name;
    int x, y, w, h, pixelSize;
    bool bold;
    Qt::Alignment align;
};

// The panel's labels, left to right and top to bottom.
constexpr LabelPlace kLabels[] = {
    {"boxCTS", 6, 2, 90, 18, 12, false, Qt::AlignLeft},
    {"txCTS", 6, 18, 120, 30, 26, true, Qt::AlignLeft},
    {"txCTS2", 150, 24, 100, 20, 14, false, Qt::AlignRight},
    {"txDTGwp", 6, 50, 80, 20, 14, true, Qt::AlignLeft},
    {"txTTG", 90, 50, 160, 20, 12, false, Qt::AlignRight},
    {"txXTEwp", 6, 72, 70, 20, 12, false, Qt::AlignLeft},
    {"txXTE", 76, 72, 60, 20, 14, true, Qt::AlignRight},
    {"txXTEUnit", 140, 72, 30, 20, 12, false, Qt::AlignLeft},
    {"txDev", 180, 72, 70, 20, 12, false, Qt::AlignRight},
    {"pnRouteName", 6, 94, 244, 20, 12, false, Qt::AlignLeft},
};

QLabel* RouteLabel(QWidget& panel, const LabelPlace& place)
{
    if (auto* label = panel.findChild<QLabel*>(QString::fromLatin1(place.name))) return label;
    auto* label = new QLabel(&panel);
    label->setObjectName(QString::fromLatin1(place.name));
    label->setGeometry(place.x, place.y, place.w, place.h);
    QFont font = label->font();
    font.setPixelSize(place.pixelSize);
    font.setBold(place.bold);
    label->setFont(font);
    label->setAlignment(place.align | Qt::AlignVCenter);
    label->show();
    return label;
}

}  // namespace

void TForm1::ShowRouteMonitorValues(const routemonitor::RoutePanelTexts& texts)
{
    if (WpPanel == nullptr) return;
    if (WpPanel->height() != kRouteMonitorPanelHeight) {
        WpPanel->resize(WpPanel->width(), kRouteMonitorPanelHeight);
        LayoutPanels();  // it stands on the side panel's foot
    }
    const std::string* values[] = {&texts.ctsCaption, &texts.cts,     &texts.nextCts,  &texts.dtg,       &texts.ttg,
                                   &texts.xteSide,    &texts.xte,     &texts.xteUnit,  &texts.deviation, &texts.routeName};
    static_assert(std::size(values) == std::size(kLabels));
    for (std::size_t i = 0; i < std::size(kLabels); ++i)
        RouteLabel(*WpPanel, kLabels[i])->setText(QString::fromStdString(*values[i]));
}

}  // namespace korvan::mainwindow
