// The course deviation panel of route monitoring (WpPanel): course to steer with the course
// deviation arrow and next course, distance and time to go, cross-track error with its side and
// the cross-track bar, course deviation, the route name or waypoint information line, and the
// ETA waypoint's button, arrival time and distance. Its controls are made in the panel the first
// time it shows values.

#include <QLabel>
#include <QPainter>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "mainwindow/RouteMonitorPictures.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "platform/vcl/Panel.h"
#include "routemonitor/RoutePanelTexts.h"

namespace korvan::mainwindow {

namespace {

constexpr int kRouteMonitorPanelHeight = 152;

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
    {"txCTS2", 176, 24, 80, 20, 14, false, Qt::AlignRight},
    {"txDTGwp", 6, 50, 80, 20, 14, true, Qt::AlignLeft},
    {"txTTG", 90, 50, 166, 20, 12, false, Qt::AlignRight},
    {"txXTEwp", 6, 72, 70, 20, 12, false, Qt::AlignLeft},
    {"txXTE", 76, 72, 60, 20, 14, true, Qt::AlignRight},
    {"txXTEUnit", 140, 72, 30, 20, 12, false, Qt::AlignLeft},
    {"txDev", 180, 72, 76, 20, 12, false, Qt::AlignRight},
    {"pnRouteName", 6, 108, 250, 20, 12, false, Qt::AlignLeft},
    {"btnWpEta", 6, 130, 60, 20, 12, false, Qt::AlignHCenter},
    {"txETA", 70, 130, 110, 20, 14, true, Qt::AlignLeft},
    {"txDTGend", 184, 130, 72, 20, 12, false, Qt::AlignRight},
};
constexpr QRect kArrowBox{128, 4, kCourseDeviationArrowSize, kCourseDeviationArrowSize};
constexpr QRect kBarBox{6, 94, 250, 10};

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

QColor SchemeColour(int element) { return core::ToQColor(core::CurrentColours().Sys(element)); }

// A picture of the panel; it keeps the values of the last pass as properties of its box.
form::PaintBox* PictureBox(QWidget& panel, const char* name, QRect place)
{
    if (auto* box = panel.findChild<form::PaintBox*>(QString::fromLatin1(name))) return box;
    auto* box = new form::PaintBox(&panel);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    box->show();
    return box;
}

}  // namespace

void TForm1::ShowRouteMonitorValues(const routemonitor::RoutePanelTexts& texts)
{
    if (WpPanel == nullptr) return;
    if (WpPanel->height() != kRouteMonitorPanelHeight) {
        WpPanel->resize(WpPanel->width(), kRouteMonitorPanelHeight);
        LayoutPanels();  // it stands on the side panel's foot
    }
    const std::string* values[] = {&texts.ctsCaption, &texts.cts,     &texts.nextCts,   &texts.dtg,
                                   &texts.ttg,        &texts.xteSide, &texts.xte,       &texts.xteUnit,
                                   &texts.deviation,  &texts.routeName, &texts.etaButton, &texts.eta,
                                   &texts.dtgEnd};
    static_assert(std::size(values) == std::size(kLabels));
    for (std::size_t i = 0; i < std::size(kLabels); ++i)
        RouteLabel(*WpPanel, kLabels[i])->setText(QString::fromStdString(*values[i]));

    // The waypoint's remark stands out in the route name panel's colours; the route name keeps
    // the panel's own.
    QLabel* name = WpPanel->findChild<QLabel*>(QStringLiteral("pnRouteName"));
    name->setAutoFillBackground(texts.waypointInfo);
    if (texts.waypointInfo) {
        QPalette palette = name->palette();
        palette.setColor(QPalette::Window, core::ToQColor(core::CurrentColours().RouteNameFace));
        palette.setColor(QPalette::WindowText, core::ToQColor(core::CurrentColours().RouteNameText));
        name->setPalette(palette);
    } else {
        name->setPalette(QPalette());
    }
    QLabel* button = WpPanel->findChild<QLabel*>(QStringLiteral("btnWpEta"));
    button->setFrameStyle(QFrame::Panel | QFrame::Raised);

    form::PaintBox* arrow = PictureBox(*WpPanel, "PaintCrs", kArrowBox);
    form::PaintBox* bar = PictureBox(*WpPanel, "paintXTE", kBarBox);
    if (!arrow->OnPaint) {
        arrow->OnPaint = [arrow](QPainter& canvas) {
            PaintCourseDeviationArrow(canvas, arrow->property("deviationDeg").toFloat(),
                                      SchemeColour(core::COLOR_BTNFACE), SchemeColour(core::COLOR_WINDOWTEXT));
        };
        bar->OnPaint = [bar](QPainter& canvas) {
            // The bar takes the blue of the route name panel's text, which follows the scheme.
            PaintCrossTrackBar(canvas, bar->size(), bar->property("xteNm").toDouble(),
                               bar->property("xteLimitNm").toFloat(), SchemeColour(core::COLOR_BTNFACE),
                               core::ToQColor(core::CurrentColours().RouteNameText), SchemeColour(core::COLOR_WINDOWTEXT));
        };
    }
    arrow->setProperty("deviationDeg", texts.deviationDeg);
    bar->setProperty("xteNm", texts.xteNm);
    bar->setProperty("xteLimitNm", texts.xteLimitNm);
    arrow->update();
    bar->update();
}

}  // namespace korvan::mainwindow
