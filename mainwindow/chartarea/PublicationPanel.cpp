// The publication programs' panel: its buttons, the "ADP" box that shows it, and the
// once-a-second enabling of the buttons.

#include "mainwindow/chartarea/PublicationPanel.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QToolButton>

#include "core/settings/IniGlobals.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/messages/ADPManager.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/PlaceControl.h"

namespace korvan::mainwindow {

namespace {

constexpr int kMargin = 4;         // pixels around the buttons
constexpr int kButtonHeight = 26;  // pixels
constexpr int kButtonGap = 2;      // pixels between two buttons

// Program indexes of the link.
constexpr int kTideTables = 0;
constexpr int kListOfLights = 1;
constexpr int kRadioSignals2 = 2;
constexpr int kRadioSignals6 = 3;
constexpr int kRadioSignals1345 = 4;

// One row per button, so that a single loop can build them all. The member pointers say which
// field of the form receives the button and which handler its click calls.
struct PublicationButton {
    QToolButton* TForm1::*button;
    const char* name;
    const char* caption;
    const char* hint;
    int program;
    void (TForm1::*click)(QObject*);
};

// Top to bottom on the panel.
constexpr PublicationButton kButtons[] = {
    {&TForm1::btnADPShowTT, "btnADPShowTT", "ATT", "Admiralty TotalTide", kTideTables, &TForm1::btnADPShowTTClick},
    {&TForm1::btnADPShowLL, "btnADPShowLL", "ALL", "Admiralty Digital List of Lights", kListOfLights,
     &TForm1::btnADPShowLLClick},
    {&TForm1::btnADPShowRS2, "btnADPShowRS2", "RS2", "Admiralty Digital List of Radio Signals vol. 2", kRadioSignals2,
     &TForm1::btnADPShowRS2Click},
    {&TForm1::btnADPShowRS6, "btnADPShowRS6", "RS6", "Admiralty Digital List of Radio Signals vol. 6", kRadioSignals6,
     &TForm1::btnADPShowRS6Click},
    {&TForm1::btnADPShowRS1345, "btnADPShowRS1345", "RS1345", "Admiralty Digital List of Radio Signals vol. 1,3,4,5",
     kRadioSignals1345, &TForm1::btnADPShowRS1345Click},
};

}  // namespace

// AdpPanel must exist and have its final width, which is read once here. The buttons start at y =
// 4, 32, 60, 88 and 116; the last ends at 142, so an equal margin below needs a panel 146 pixels
// high.
void CreatePublicationButtons(TForm1& form)
{
    const int width = form.AdpPanel->width() - 2 * kMargin;
    int y = kMargin;
    for (const PublicationButton& b : kButtons) {
        auto* button = vcl::Place(new QToolButton(form.AdpPanel), b.name, kMargin, y, width, kButtonHeight);
        button->setText(QString::fromLatin1(b.caption));
        button->setToolTip(QString::fromLatin1(b.hint));
        button->setEnabled(false);
        // The row and the button pointer are captured by value, the form by reference. Passing the
        // form as the context object ends the connection when the form is destroyed, so the
        // reference can't outlive it.
        QObject::connect(button, &QToolButton::clicked, &form, [&form, b, button] { (form.*b.click)(button); });
        form.*b.button = button;
        y += kButtonHeight + kButtonGap;
    }
}

// With no program available the tick is taken back and the panel hidden, but the stored setting
// keeps its value, because the return comes before it is written.
void TForm1::ckAdpClick(QObject*)
{
    if (!TheADPManager.IsProgramAvailable(ADPManager::kAnyProgram)) {
        // setChecked would otherwise emit toggled for a change the operator did not make.
        const QSignalBlocker quiet(ckAdp);
        ckAdp->setChecked(false);
        AdpPanel->hide();
        return;
    }
    const bool shown = ckAdp->isChecked();
    core::IniGlobals.adp_panel = shown;
    AdpPanel->setVisible(shown);
    // Laid out after the visibility has changed, so that the stacking works from the panel's new
    // state.
    LayoutPanels();
    // Only clearing the box hides the programs; ticking it starts none.
    if (!shown) TheADPManager.HideAll();
}

// Each handler passes its own fixed program index and ignores the sender, so it can be called
// without a button.
void TForm1::btnADPShowTTClick(QObject*) { TheADPManager.ShowProgram(kTideTables, true); }
void TForm1::btnADPShowLLClick(QObject*) { TheADPManager.ShowProgram(kListOfLights, true); }
void TForm1::btnADPShowRS2Click(QObject*) { TheADPManager.ShowProgram(kRadioSignals2, true); }
void TForm1::btnADPShowRS6Click(QObject*) { TheADPManager.ShowProgram(kRadioSignals6, true); }
void TForm1::btnADPShowRS1345Click(QObject*) { TheADPManager.ShowProgram(kRadioSignals1345, true); }

// While the panel is hidden the buttons keep their last state, and a newly shown panel is brought
// up to date by the next pass. CreatePublicationButtons must have run before the panel is shown,
// since the button pointers are used unchecked.
void TForm1::RefreshPublicationButtons()
{
    if (AdpPanel->isHidden()) return;
    // The order the buttons are refreshed in.
    const struct {
        QToolButton* button;
        int program;
    } order[] = {{btnADPShowTT, kTideTables},
                 {btnADPShowLL, kListOfLights},
                 {btnADPShowRS1345, kRadioSignals1345},
                 {btnADPShowRS2, kRadioSignals2},
                 {btnADPShowRS6, kRadioSignals6}};
    // When showing is not allowed, the button is disabled without its program's availability being
    // asked.
    for (const auto& o : order)
        o.button->setEnabled(TheADPManager.IsShowAllowed() && TheADPManager.IsProgramAvailable(o.program));
}

}  // namespace korvan::mainwindow
