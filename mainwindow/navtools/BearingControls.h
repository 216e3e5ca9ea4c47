#pragma once
// The side panel's bearing controls: the EBL knob, up-down and edit and the VRM up-down and edit
// of the compact bearing panel, the true/relative and wind unit switches, the bearing tool
// button, the event-mark tool that drops a mark at own ship (F10, F11, F12) and the cycling of
// the cursor, bearing and position panels. The EBL bearing and VRM range are the chart clicks'
// values, which the bearing tool's layers and the read-outs draw.
//
// Made by the settings stage once the mariner objects' store is open; a child of the main
// window, so it lives as long as the controls it serves. Main thread only.

#include <QObject>

#include <array>
#include <cstdint>

#include "platform/vcl/UpDown.h"

class QDial;
class QLabel;
class QLineEdit;
class QToolButton;

namespace korvan::overlay {
class WindowForOverlay;
}

namespace korvan::mainwindow {

class TForm1;
class MainWindowForCursorPanels;
struct MarinerObjects;

// The keys that place marks at own ship.
enum class MarkKey : int32_t { F10 = 121, F11 = 122, F12 = 123 };

// Which EBL control the operator touched last; only a knob the operator turns sets the up-down.
enum class EblControl : int { None = 0, Knob = 1, UpDown = 2, Edit = 3 };

class BearingControls final : public QObject {
    Q_OBJECT
public:
    BearingControls(TForm1& form, MarinerObjects& objects, MainWindowForCursorPanels& readouts,
                    const overlay::WindowForOverlay& overlayWindow);

    // EBL: the bearing (degrees 0..359.9) from the knob, the up-down (tenths) or the edit.
    void iKnobEBLPositionChange(QObject* sender);
    void udEBLChangingEx(QObject* sender, bool& allow, int newValue, vcl::UpDownDirection direction);
    void edEBLKeyUp(QObject* sender);
    void iKnobEBLMouseDown(QObject* sender);
    void udEBLMouseDown(QObject* sender);
    void edEBLMouseDown(QObject* sender);
    // VRM: one step up or down by the size of the range, or the typed range.
    void udVRMChangingEx(QObject* sender, bool& allow, int newValue, vcl::UpDownDirection direction);
    void edVRMKeyUp(QObject* sender);

    // True/relative switches of the cursor bearings and of the EBL; relative only while a
    // heading is available.
    void btnBearTRClick(QObject* sender);
    void btnEblTrueXClick(QObject* sender);
    // The range of VRM 1 or 2 in metres or nautical miles.
    void btnVRM1Click(QObject* sender);
    void btnVRM2Click(QObject* sender);
    // VRM 1 or 2 (`ring` 0 or 1): its range in txVRM1/2 in the ring's unit, and the unit button
    // "m" when the text is metric, else "NM".
    void ShowRingRange(int ring);
    // Wind speeds in knots or metres per second.
    void btnWindKnotClick(QObject* sender);
    // The hints of the true/relative and wind unit switches for their state, in the language
    // in use; also after each language switch.
    void ApplyHintTexts();

    // The bearing tool on or off (BearingBtn, BearingBtn2); `sender` null: not from a button.
    void BearingExecute(QObject* sender);
    // A right click records operator activity and shows or hides the bearing list window.
    void BearingBtnMouseDown(QObject* sender, Qt::MouseButton button);
    // F10 at own ship; the button held down keeps the bearing from the mark for 20 seconds.
    void EventMarkExecute(QObject* sender);
    // A right click places the F12 mark.
    void EventMarkBtnMouseDown(QObject* sender, Qt::MouseButton button);
    // A mark at own ship for key F10, F11, F12 or any other key (the chosen symbol); nothing
    // before own ship's position is established.
    void PlaceMarkAtShip(int32_t key);

    // Panel cycling of the side panel.
    void CursPanelXClick(QObject* sender);
    void BrgPanelXClick(QObject* sender);
    void GpsPanelClick(QObject* sender);

    // Seconds left of the bearing from the last mark; -1 while the mark button is up.
    int EventMarkCountdown() const { return eventMarkCountdown_; }
    // The once-a-second tick: the event mark's countdown, and its button put up at its end.
    void CountDownEventMark();
    int32_t LastMarkId() const { return lastMarkId_; }
    EblControl LastEblControl() const { return lastEblControl_; }

    QDial* iKnobEBL = nullptr;
    vcl::UpDown* udEBL = nullptr;
    vcl::UpDown* udVRM = nullptr;
    QLineEdit* edEBL = nullptr;
    QLineEdit* edVRM = nullptr;
    QToolButton *btnBrgTrue = nullptr, *btnBrgTrueX = nullptr, *btnBrgTrueY = nullptr;
    QToolButton *btnEblTrue = nullptr, *btnEblTrueX = nullptr, *btnEblTrueY = nullptr;
    QToolButton *btnVRM1 = nullptr, *btnVRM2 = nullptr;
    QLabel *txVRM1 = nullptr, *txVRM2 = nullptr;

private:
    void MakeControls();
    void BindEvents();
    void SetEblBearing(double degrees);
    void ToggleRingUnit(int ring, QToolButton* button);
    void SwitchBearingFromMarkOff();
    bool HeadingAvailable() const;

    TForm1& form_;
    MarinerObjects& objects_;
    MainWindowForCursorPanels& readouts_;
    const overlay::WindowForOverlay& overlayWindow_;
    EblControl lastEblControl_ = EblControl::None;
    std::array<bool, 2> ringMetres_{};  // VRM 1 and VRM 2 in metres
    int eventMarkCountdown_ = -1;
    int32_t lastMarkId_ = 0;
};

}  // namespace korvan::mainwindow
