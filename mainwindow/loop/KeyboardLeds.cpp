/*
 * Folds the display states into one bit mask and sends it to each of two keyboards when it differs
 * from the mask last recorded for that keyboard. KeyboardLedState carries those masks and the busy
 * flags between calls.
 */
#include "mainwindow/loop/KeyboardLeds.h"

namespace korvan::mainwindow::loop {

uint32_t BuildKeyboardLedMask(const KeyboardLedInputs& in)
{
    // The last two rows exclude each other: a lit alarm indicator keeps the warning LED dark.
    const struct {
        bool lit;
        KeyboardLed led;
    } table[] = {
        {in.bearingMarkAtShip, kLedBearingAtShip},
        {in.dayScheme, kLedDayScheme},
        {in.standardDisplay, kLedStandardDisplay},
        {in.marinerObjectsShown, kLedMarinerObjects},
        {in.queryDown, kLedQuery},
        {in.textEntryFocused, kLedTextEntry},
        {in.targetsShown, kLedTargets},
        {in.bearingDown, kLedBearing},
        {in.alertIndicatorState == kAlarmIndicatorLit, kLedAlarmIndicator},
        {in.alertIndicatorState != kAlarmIndicatorLit && in.warningActive, kLedWarning},
    };
    uint32_t mask = 0;
    for (const auto& row : table)
        if (row.lit) mask |= row.led;
    return mask;
}

void SendKeyboardLedsIfChanged(KeyboardLedState& state, const std::array<bool, 2>& present,
                               const KeyboardLedInputs& in, SendKeyboardLeds send)
{
    const bool any = (present[0] && !state.busy[0]) || (present[1] && !state.busy[1]);
    if (!any) return;
    const uint32_t mask = BuildKeyboardLedMask(in);
    for (size_t k = 0; k < 2; ++k) {
        // A busy keyboard keeps its old recorded mask, so a later call still sees the difference
        // and sends it.
        if (!present[k] || state.busy[k]) continue;
        if (state.lastMask[k] == mask) continue;
        state.lastMask[k] = mask;
        send(static_cast<int>(k) + 1, mask);
    }
}

}  // namespace korvan::mainwindow::loop
