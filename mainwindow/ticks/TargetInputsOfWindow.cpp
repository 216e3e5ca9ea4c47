/*
 * Copies the main window's button states, settings and target count into the shared
 * sentences::TargetInputs, so its readers need no access to the form. The whole set is rewritten
 * by one call.
 */
#include "mainwindow/ticks/TargetInputsOfWindow.h"

#include <QComboBox>
#include <QToolButton>

#include "core/helpers/TargetDisplayFilter.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetLinks.h"

namespace korvan::mainwindow {

namespace {

constexpr int kOrientationFollowsRadar2 = 4;  // DispMode's fifth entry

// A button that does not exist counts as up.
bool Down(const QToolButton* button) { return button != nullptr && button->isChecked(); }

// The used target slots, as the chart painter counts them.
int32_t UsedTargetSlots()
{
    // A slot is free when its Number is -1; the whole table is scanned, so gaps between used slots
    // do not matter.
    int32_t used = 0;
    for (int slot = 0; slot < sentences::kTargetSlots; ++slot)
        if (sentences::TargetTable[size_t(slot)].Number != -1) ++used;
    return used;
}

}  // namespace

void PublishTargetInputs(const TForm1& form)
{
    sentences::TargetInputsState& in = sentences::TargetInputs;
    in.aisShown = in.aisDisplayOn = Down(form.AisBtn);
    in.arpa1Shown = Down(form.Arpa1Btn);
    in.arpa2Shown = Down(form.Arpa2Btn);
    in.aisDisplayRangeNm = core::AisDisplayRangeNm();
    in.courseVectorMinutes = form.OwnVectorMinutes;  // the minutes of the chosen item
    in.radarSelectionSwapped = form.RadarSelectionFlag();
    // Without the orientation box this is false, as for any entry but index 4.
    in.radarDisplayFromRadar2 = form.DispMode != nullptr && form.DispMode->currentIndex() == kOrientationFollowsRadar2;
    in.followRadar = form.RadarOrientation;
    in.UsedTargetCount = UsedTargetSlots();
}

}  // namespace korvan::mainwindow
