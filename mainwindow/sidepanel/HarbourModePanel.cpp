/*
 * Writes a contour depth into a label found by name inside the panel; without that label nothing
 * happens.
 */
#include "mainwindow/sidepanel/HarbourModePanel.h"

#include <QLabel>
#include <QWidget>

namespace korvan::mainwindow {

void ShowHarbourContourLine(QWidget& panel, int32_t contourMetres)
{
    if (auto* line = panel.findChild<QLabel*>(QStringLiteral("AlarmOffTxt")))
        line->setText(QString::asprintf("Safety contour %d m", int(contourMetres)));
}

}  // namespace korvan::mainwindow
