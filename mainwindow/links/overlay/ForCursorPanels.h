#pragma once
// The cursor, bearing tool and route read-outs of the main window's side panels, as the cursor
// panels write them: the labels and unit buttons they fill, and the chart box's mouse moves that
// show the cursor's position. A bearing typed into the cross-bearing panel turns the bearing
// tool's end (the end the chart clicks keep). While a line of position of the maritime
// calculations window awaits its second click, the tool's read-out is that LOP's value.

#include <QPointer>
#include <QString>

#include <array>
#include <vector>

#include "overlay/cursor/CursorPanels.h"

class QLabel;
class QToolButton;
class QWidget;

namespace korvan::overlay {
class WindowForOverlay;
}

namespace korvan::mainwindow {

class TForm1;
class CrossBearingPanel;

// Gives the keyboard to the scale panel of the tool bar shown, as the unit switches do.
void FocusScalePanel(TForm1& form);

// The hint of a distance unit button, in the language in use: metres or nautical miles.
QString DistanceUnitHint(bool metres);

class MainWindowForCursorPanels final : public overlay::ProgramForCursorPanels {
public:
    MainWindowForCursorPanels(TForm1& form, const overlay::WindowForOverlay& overlayWindow, CrossBearingPanel& crossPanel);
    ~MainWindowForCursorPanels() override;  // stops following the mouse
    MainWindowForCursorPanels(const MainWindowForCursorPanels&) = delete;
    MainWindowForCursorPanels& operator=(const MainWindowForCursorPanels&) = delete;

    // Makes the read-outs in the side panels and follows the mouse over the chart box.
    void Attach(overlay::CursorPanels& panels);

    overlay::CursorPanelInputs CursorInputs() const override;
    void SetReadout(overlay::CursorReadout readout, const QString& text, bool highlighted) override;
    QString UnitCaption(overlay::BearingDistanceKind kind) const override;
    void SetUnitCaption(overlay::BearingDistanceKind kind, const QString& caption) override;
    void SetEditedVrmUnit(const QString& caption) override;
    void MoveLongitudeLabel(int dx) override;
    void ClearCrossBearing() override;
    void SetToolEnd(const ce::GeoPoint& end) override;
    void ShowEtaInsteadOfCpa() override;
    void SetCalcValue(int slot, const QString& text) override;
    bool LocalHourMinute(int64_t time, int& hour, int& minute) const override;

    // The unit choices of the read-outs: distances in metres (per kind, toggled by the unit
    // buttons) and bearings relative to the heading (cursor and bearing tool).
    bool Metres(overlay::BearingDistanceKind kind) const;
    bool Relative(overlay::BearingDistanceKind kind) const;
    void SetRelative(overlay::BearingDistanceKind kind, bool relative);
    // The maritime calculations window's slot awaiting a value (LopPickMode) while the window is
    // shown, else -1: from slot 7 a number typed into the cross-bearing panel is that value, from
    // slot 10 a range.
    int CalcValueSlot() const;
    // The read-outs of a kind show "---" until the next pass fills them.
    void ClearReadouts(overlay::BearingDistanceKind kind);
    // The hints of the cursor, bearing tool and route unit buttons by their unit: the language's
    // text for metres or for nautical miles.
    void ApplyUnitHints();

    // The chart position under a chart box pixel went to the panels; false when the main view
    // cannot convert it.
    bool ChartMouseMove(QPoint pixel);

private:
    void MakeReadouts();
    // The unit buttons of the cursor read-outs (btnBrgNm, btnBrgNmB, btnBrgNmX, btnBrgNmY,
    // btnBearNm2), of the bearing tool (btnEblNm, btnEblNmX, btnEblNmY) and of a route leg.
    void btnBrgNmXClick();
    void btnEblNmXClick();
    void btnRouteNmClick();
    void ToggleMetres(size_t kind);

    TForm1& form_;
    const overlay::WindowForOverlay& overlayWindow_;
    CrossBearingPanel& crossPanel_;
    overlay::CursorPanels* panels_ = nullptr;
    QPointer<QObject> mouseHook_;
    ce::GeoPoint cursor_{};
    // Per read-out: the labels while the main panel is shown, and the slave panel's label.
    struct Labels {
        std::vector<QWidget*> main;  // labels, and the edit boxes of the compact bearing panel
        QLabel* slave = nullptr;
    };
    std::array<Labels, 13> readouts_{};
    std::array<std::vector<QToolButton*>, 3> unitButtons_{};
    // The metres choice of each kind, toggled by its unit buttons.
    std::array<bool, 3> metres_{};
    std::array<bool, 3> relative_{};
    QWidget* etaPanel_ = nullptr;
    QWidget* cpaPanel_ = nullptr;
};

}  // namespace korvan::mainwindow
