#include "mainwindow/ownship/DeadReckoningPanelColours.h"

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

void TakeStatusPanelColours(vcl::Panel& pnDR)
{
    const core::DerivedColours& colours = core::CurrentColours();
    pnDR.SetColor(core::ToQColor(colours.StatusPanelFace));
    pnDR.SetFontColor(core::ToQColor(colours.StatusPanelText));
}

}  // namespace korvan::mainwindow
