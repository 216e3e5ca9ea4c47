// The chart loading window's hooks of the main window: the colour scheme and the switches of
// the chart update monitor.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>

#include "chartloading/pages/SourcePages.h"
#include "chartloading/window/TCIMainWin.h"
#include "core/settings/IniGlobals.h"

namespace korvan::chartloading {

void TCIMainWin::ApplyPalette(int paletteNumber)
{
    Colours = StatusColoursFor(paletteNumber, QApplication::palette());
    // The notice of cells that cannot be loaded is drawn in the warning pair.
    for (QLabel* notice : findChildren<QLabel*>("LabelEncrypted")) {
        QPalette palette = notice->palette();
        palette.setColor(QPalette::Window, Colours.WarnBackColour);
        palette.setColor(QPalette::WindowText, Colours.WarnTextColour);
        notice->setPalette(palette);
    }
    // The "About..." links are navy by day; on the dark windows of dusk and night navy cannot be
    // read, so they take the window text colour there, still underlined.
    const QColor link = paletteNumber > 1 ? QApplication::palette().color(QPalette::WindowText) : QColor(Qt::darkBlue);
    for (QLabel* about : {Label8, Label12})
        if (about != nullptr) about->setStyleSheet(QString("color: %1; text-decoration: underline").arg(link.name()));
    update();
}

void TCIMainWin::cbUpdateMonitorDisableClick() { core::IniGlobals.disable_chart_update_monitor = ChartS63->cbUpdateMonitorDisable->isChecked(); }

void TCIMainWin::cbUpdateMonitorDisable2Click()
{
    core::IniGlobals.disable_chart_update_monitor = ChartNavSync->cbUpdateMonitorDisable2->isChecked();
}

}  // namespace korvan::chartloading
