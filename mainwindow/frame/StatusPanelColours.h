#pragma once
// A status panel of the main window (the dead-reckoning panel pnDR, the harbour-mode panel
// AlarmOffPanel) and the lines on it in the status panel colours of the colour scheme in force:
// when the panel is shown, and again at each change of the scheme while it shows, so that a
// panel never lights up in its day colours at night.

namespace korvan::vcl {
class Panel;
}

namespace korvan::mainwindow {

void TakeStatusPanelColours(vcl::Panel& panel);

}  // namespace korvan::mainwindow
