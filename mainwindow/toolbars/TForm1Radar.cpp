// The radar overlay button and the overlay's echo colour and transparency sliders.

#include <QSlider>
#include <QToolButton>

#include "core/colours/ColourScheme.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/loop/RadarEchoLook.h"
#include "platform/vcl/Panel.h"

#include "mainwindow/links/targets/ForRadarOverlay.h"
#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"
#include "targets/radar/RadarManager3.h"

namespace korvan::mainwindow {

// The twin is in step before this runs. Down: the echoes are laid over the main chart view as
// soon as the radar transmits; up: they go.
void TForm1::RadarExecute(QObject*)
{
    // The start-up makes the radar overlay manager whether or not a networked radar is set up
    // (one that never connects shows its lost-connection notice), so the button is always the
    // radar overlay's: the video picture is the right button's (RadarBtnMouseDown). Before the
    // managers are made and after they are gone the button does nothing.
    if (!RadarManager || !RadarOverlay_) return;
    if (RadarBtn && RadarBtn->isChecked()) {
        if (WeatherBtn->isChecked()) {  // the radar and weather overlays exclude each other
            WeatherBtn->setChecked(false);
            WeatherBtn2->setChecked(false);
            WeatherExecute(nullptr);
        }
        // The echoes would hide under the chart engine's danger highlights: they go.
        if (MainView) MainView->SetDangerHighlightOptions(false, false);
        RadarManager->Start(RadarOverlay_.get(), "");
        ColourRadarPanel();
        slRadarHiLiPositionChangeUser(nullptr);
        pnRadar->show();
        pnRadar->raise();
        LayoutPanels();
    } else {
        RadarManager->Stop();
        if (RadarDlg) RadarDlg->hide();
        pnRadar->hide();
        pnRadarMsg->hide();
    }
}

void TForm1::ColourRadarPanel()
{
    static const QColor kFuchsia(0xFF, 0x00, 0xFF), kGreen(0x00, 0x80, 0x00);
    if (pnRadarCol != nullptr) pnRadarCol->SetColor(core::SettingsBlock.pres_mode != core::kPresS52 ? kFuchsia : kGreen);
}

void TForm1::slRadarHiLiPositionChangeUser(QObject*)
{
    core::SettingsBlock_typ& b = core::SettingsBlock;
    const loop::RadarEchoLook look =
        loop::RadarEchoLookOf(slRadarHiLi->value(), slRadarTrans->value(), b.pres_mode == core::kPresInt1);
    b.radar_multicol = look.multiColour ? 1 : 0;
    b.radar_hicol = look.highColours ? 1 : 0;
    if (RadarManager) {
        RadarManager->SetEchoColourHigh(look.highColours);
        RadarManager->SetEchoColourLow(look.multiColour);
    }
    slRadarTransPositionChangeFinished(nullptr);
}

void TForm1::slRadarTransPositionChangeFinished(QObject*)
{
    const loop::RadarEchoLook look =
        loop::RadarEchoLookOf(slRadarHiLi->value(), slRadarTrans->value(), core::SettingsBlock.pres_mode == core::kPresInt1);
    core::SettingsBlock.radar_transp = look.transpSetting;
    if (RadarManager) RadarManager->SetTransparency(look.transparency);
}

}  // namespace korvan::mainwindow
