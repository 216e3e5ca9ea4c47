#pragma once
// The autopilot panel: a small borderless panel over the chart with the autopilot's heading, the
// set course and the set rate of turn, a knob for a course change of up to 60 degrees either way,
// two arrows that step the course while held, and a slider for the rate of turn. A change goes to
// the autopilot once the operator has let go and 0.7 s have passed (ApCourseCommit). Dragging the
// panel moves it over the chart. Main thread only.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <string_view>

#include "mainwindow/autopilot/ApCourseCommit.h"
#include "mainwindow/autopilot/KnobDial.h"
#include "mainwindow/autopilot/ScaleSlider.h"

class QDial;
class QLabel;
class QTimer;
class QToolButton;

namespace korvan::mainwindow::autopilot {

// What the panel needs of the program: the command to the autopilot, the re-layout of the main
// window's panels, the operator's activity, and the chart under a drag of the panel.
class ProgramForApPanel {
public:
    virtual ~ProgramForApPanel() = default;
    virtual void SendToAutopilot(const ApSend& command) = 0;
    virtual void LayoutPanels() = 0;
    virtual void RegisterOperatorActivity() = 0;
    virtual int DayNightMode() const = 0;  // 0 day, 1 dusk, 2 night
    // While the panel is dragged: the outline of where it would land (screen coordinates) drawn
    // over the chart; none: the drag ended and the chart is drawn again without it.
    virtual void ShowDragOutline(std::optional<QRect> globalRect) = 0;
};

class TAPForm final : public QWidget {
    Q_OBJECT
public:
    TAPForm(QWidget* parent, ProgramForApPanel& program);

    // The background picture and the colours of the day or the dusk and night scheme.
    void ApplySkin();
    // The panel's shape from the mask entry `entry` of the skin archive `archive`: white is
    // outside. Without the archive or the entry the panel keeps its rectangle.
    void LoadSkinRegion(const std::filesystem::path& archive, std::string_view entry);
    void SetBrightness(int step);  // 10 day, 7 dusk, 6 night
    void SetLabelColour(const QColor& colour);

    // The autopilot's heading as the autopilot port reports it (degrees).
    void ShowHeading(float degrees);
    // A set course or rate of turn the autopilot reports while the operator leaves the panel alone.
    void ShowSetCourse(float degrees);
    void MoveRateSlider(int rate);
    // The rate-of-turn slider's scale from the track control's largest rate of turn: 0 to
    // `maximum` (degrees a minute times 10), `majorTicks` marks across it and `minorTicks`
    // between each pair of them.
    void SetRateOfTurnScale(int maximum, int majorTicks, int minorTicks);
    bool CourseChangePending() const { return commit_.CoursePending(); }
    bool SliderIdle() const { return !commit_.RotActive() && commit_.Countdown() < 0; }

    void FormShow(QObject* sender);
    void FormHide();
    // Every paint: the skin of the day/night mode now in force, so that a change of the mode
    // while the panel is shown takes effect (ApplySkin only when the mode changed).
    void FormPaint();
    void iKnobPositionChange();
    void iKnobMouseDown();
    void iKnobMouseUp();
    void iSlider1PositionChange();
    void iSlider1PositionChangeFinished();
    void iSlider1MouseDown();
    void iSlider1MouseUp();
    void iLedStbdMouseDown();
    void iLedStbdMouseUp();
    void iLedPortMouseDown();
    void iLedPortMouseUp();
    void iTimers1Timer1();  // every 100 ms: the commit countdown
    void iTimers1Timer2();  // every 400 ms while the starboard arrow is held
    void iTimers1Timer3();  // every 400 ms while the port arrow is held
    void imgAPMouseDown(QPoint global);
    void imgAPMouseMove(QPoint global);
    void imgAPMouseUp(QPoint global);

    KnobDial* iKnob = nullptr;
    QLabel *iHdg = nullptr, *iSetCourse = nullptr, *iSetRot = nullptr;
    QLabel *iLabel1 = nullptr, *iLabel2 = nullptr, *iLabel3 = nullptr;
    ScaleSlider* iSlider1 = nullptr;
    QToolButton *iLedStbd = nullptr, *iLedPort = nullptr;
    QLabel* imgAP = nullptr;  // the skin picture; empty without the skin archive
    QTimer *timer1 = nullptr, *timer2 = nullptr, *timer3 = nullptr;

    QColor NormalColour, ActiveColour, DisplayColour;
    float Heading = 0.0f;  // the autopilot's heading, degrees

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void MakeControls();
    void BindEvents();
    void Send(const std::vector<ApSend>& commands);
    void ShowDisplay(QLabel* display, const QString& text, const QColor& colour);
    // The slider's pointer: lime while the operator holds it, red otherwise.
    void ShowSliderPointer(bool held);
    void SetKnobQuietly(int position);

    ProgramForApPanel& program_;
    ApCourseCommit commit_;
    QPoint DragStart;
    bool dragging_ = false;
    bool knobSetByPanel_ = false;
    int skinnedMode_ = -1;  // the day/night mode of the skin applied last
};

}  // namespace korvan::mainwindow::autopilot
