#pragma once
// The waypoint tide-window panel beside the chart (pnTTWin): for the safe tide window that the
// officer selected in the tide window for a waypoint of route 1, its start and end in ship
// time, the ETA there between them in the order of time, coloured by where it falls, and the
// speeds needed to arrive at the start and at the end. Its caption opens the tide window on the
// window's station.

#include <QObject>

#include <array>
#include <string>

#include "core/colours/ColourScheme.h"

class QLabel;

namespace korvan::tides::windows {
class TTotalTideWin;
}

namespace korvan::mainwindow {

class TForm1;

// The speed to cover `restNm` from `base` to `target` (day numbers): "--.- kn" without a
// distance, for a target passed or reached, or for 0; "> 99 kn" above 99.
std::string NeededSpeedText(double target, double base, double restNm);

enum class EtaPlace { None, BeforeStart, InsideNearStart, InsideNearEnd, AfterEnd };
EtaPlace PlaceOfEta(double eta, double start, double end);  // eta 0: none
// The left edges of the start, ETA and end boxes: the ETA first before the start, last after
// the end, else between them.
std::array<int, 3> BoxLefts(EtaPlace place);
// The ETA box's background and text: outside the window the message panel's second notice
// colours (as its level 2), inside and nearer the start the third pair, else the window's own.
struct BoxColours {
    core::ColorRef face, text;
};
BoxColours EtaBoxColours(EtaPlace place, const core::DerivedColours& colours);

class WaypointTideWindow final : public QObject {
    Q_OBJECT
public:
    explicit WaypointTideWindow(TForm1& form);
    // Shows, fills or hides the panel from the tide window's selected window.
    void Update(tides::windows::TTotalTideWin* window);

    QLabel* txTTWinCap = nullptr;
    std::array<QLabel*, 3> dates{}, times{};  // start, ETA, end
    QLabel *txTTWinStartDate = nullptr, *txTTWinStartTime = nullptr;  // dates[0], times[0]
    QLabel *txTTWinEndDate = nullptr, *txTTWinEndTime = nullptr;      // dates[2], times[2]
    QLabel *txTTWinStartSpd = nullptr, *txTTWinEndSpd = nullptr;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void txTTWinCapClick();
    TForm1& form_;
    tides::windows::TTotalTideWin* window_ = nullptr;
};

}  // namespace korvan::mainwindow
