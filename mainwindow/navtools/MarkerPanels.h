#pragma once
// The EBL and VRM panels at the chart's edges: each panel's lamp (lit: the knob turns that
// marker), the EBL panels' bearing texts, and what the keypad does with them: the selection
// and on/next keys, the offset key that moves the active marker's origin to the chart cursor,
// and the EBL and VRM knobs. The bearings, ranges, origins and the active marker are the
// window's markers, which the overlay draws; the VRM range texts and unit buttons are the
// bearing controls'.
//
// Made by the settings stage after the bearing controls; a child of the main window. Main
// thread only.

#include <QObject>

#include <array>

#include "overlay/navtools/BearingRangeMarkers.h"

class QLabel;

namespace korvan::vcl {
class Led;
class Panel;
}  // namespace korvan::vcl

namespace korvan::mainwindow {

class TForm1;
class BearingControls;

class MarkerPanels final : public QObject {
    Q_OBJECT
public:
    MarkerPanels(TForm1& form, BearingControls& bearingControls);

    // Keypad 10 / 30: the lit EBL (VRM) closes and its twin takes the lamp; with neither lit,
    // the lit marker of the other kind becomes the active one.
    void EblSelection();
    void VrmSelection();
    // Keypad 11 / 31: opens EBL (VRM) 1, then 2, each from own ship at 0; with both open the
    // lamp passes between them.
    void EblOnNext();
    void VrmOnNext();
    // Keypad W: the active marker's origin moves to the chart position under the chart cursor,
    // or back to own ship. False when no marker is active (the key then centres the chart).
    bool OffsetActiveMarker();
    // The knobs: the lit EBL's bearing by `stepDeg` (wrapped into 0..360), the lit VRM's range
    // by `stepNm` (not below 0).
    void TurnEbl(double stepDeg);
    void TurnVrm(double stepNm);

    vcl::Led *iLedEBL1 = nullptr, *iLedEBL2 = nullptr, *iLedVRM1 = nullptr, *iLedVRM2 = nullptr;
    QLabel *txEBL1 = nullptr, *txEBL2 = nullptr;

private:
    // One kind of marker: its two panels, lamps and the active-marker values of 1 and 2.
    struct Pair {
        std::array<vcl::Panel*, 2> panels;
        std::array<vcl::Led*, 2> leds;
        std::array<overlay::ActiveMarker, 2> markers;
    };
    void MakeControls();
    void Selection(const Pair& pair, const Pair& other);
    void OnNext(const Pair& pair);
    void Reset(overlay::ActiveMarker marker);
    // The index (0 or 1) of the pair's marker whose panel is shown and lamp lit, -1 for none.
    static int TurnedMarker(const Pair& pair);
    Pair Ebls() const;
    Pair Vrms() const;

    TForm1& form_;
    BearingControls& bearingControls_;
};

}  // namespace korvan::mainwindow
