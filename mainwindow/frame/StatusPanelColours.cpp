/*
 * Reads the current scheme's two status colours and copies them onto the panel and its direct
 * labels, so a later scheme change has no effect until the next call.
 */
#include "mainwindow/frame/StatusPanelColours.h"

#include <QColor>
#include <QLabel>
#include <QPalette>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

void TakeStatusPanelColours(vcl::Panel& panel)
{
    const core::DerivedColours& colours = core::CurrentColours();
    const QColor face = core::ToQColor(colours.StatusPanelFace), text = core::ToQColor(colours.StatusPanelText);
    panel.SetColor(face);
    panel.SetFontColor(text);
    for (QLabel* line : panel.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // The palette is a copy, so it must be set back.
        QPalette lineColours = line->palette();
        lineColours.setColor(QPalette::WindowText, text);
        line->setPalette(lineColours);
    }
}

}  // namespace korvan::mainwindow
