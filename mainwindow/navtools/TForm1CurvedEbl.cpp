// The curved EBL panel: ckCEBL on the own-ship page shows CEBLPanel at the right of the chart,
// whose caption cycles the mode and whose three editors set the curve's course, turn radius and
// length.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsRegistry.h"
#include "mainwindow/links/navtools/ForRouteController.h"
#include "mainwindow/sidepanel/SetupPanels.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/form/NumericEdit.h"
#include "mainwindow/loop/MainLoopState.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/PlaceControl.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/IniFile.h"
#include "sentences/decoder/SensorAcceptance.h"

namespace korvan::mainwindow {

namespace {

using overlay::CeblMode;

constexpr char kSection[] = "CEBL";
constexpr int kCourseFullCircle = 3600;      // tenths of a degree
constexpr int kCourseBelowNorth = 3590;      // a step below 0.0
constexpr int kCourseStep = 10;
constexpr int kTurnMax = 1000, kTurnStep = 5;          // hundredths of a NM
constexpr int kDistanceMax = 100, kDistanceStep = 5;   // tenths of a NM
constexpr int kAutopilotTrackControlType = 2;           // [Setup] tc_ap_type

const char* ModeCaption(CeblMode mode)
{
    switch (mode) {
    case CeblMode::Off: return "Curved EBL - Off";
    case CeblMode::Autopilot: return "Curved EBL - AP";
    case CeblMode::Manual: return "Curved EBL - Manual";
    }
    return "";
}

// An autopilot source can give the curve its course and radius: the second track-control unit
// speaks one of the autopilot sentence families (or the autopilot is of type 2), and that unit
// or the autopilot port has an input channel.
bool AutopilotSourcePresent()
{
    const int kind = sentences::SlotKind(sentences::kSlotTrackControl2);
    const bool family = kind == sentences::kKindPessFamilyA || kind == sentences::kKindPanzFamily ||
                        core::SettingsBlock.tc_ap_type == kAutopilotTrackControlType;
    const bool channel = sentences::SlotPort(sentences::kSlotTrackControl2) != 0 ||
                         sentences::SlotPort(sentences::kSlotAutopilot) != 0;
    return family && channel;
}

// The panel and box as the manager says: after the settings are read and after a mode change.
void ShowCurvedEblState(TForm1& form)
{
    const overlay::CEBLManager& m = form.CeblManager;
    form.ckCEBL->setChecked(m.show);
    form.CEBLPanel->setVisible(m.show);
    form.lblCEBLtop->setText(ModeCaption(m.mode));
    const bool operatorValues = m.mode != CeblMode::Autopilot;
    for (QLineEdit* edit : {form.edCEBLcrs, form.edCEBLturn}) edit->setReadOnly(!operatorValues);
    for (vcl::UpDown* upDown : {form.udCEBLcrs, form.udCEBLturn}) upDown->setEnabled(operatorValues);
}

}  // namespace

void CreateCurvedEblPanel(TForm1& form)
{
    form.ckCEBL = vcl::Place(new QCheckBox("Curved EBL", form.TabBoat), "ckCEBL", 8, 302, 200, 22);
    form.ckCEBL->setToolTip("Show Curved EBL");
    QObject::connect(form.ckCEBL, &QCheckBox::clicked, &form, [&form] { form.ckCEBLClick(form.ckCEBL); });

    vcl::Panel* panel = form.CEBLPanel;
    form.lblCEBLtop = vcl::Place(new QLabel(panel), "lblCEBLtop", 4, 2, panel->width() - 8, 20);
    new form::EventHook(form.lblCEBLtop, QEvent::MouseButtonRelease, [&form](QEvent*) { form.lblCEBLtopClick(form.lblCEBLtop); });
    const struct {
        QLineEdit*& edit;
        vcl::UpDown*& upDown;
        const char *editName, *upDownName, *caption;
        int min, max, step;
        void (TForm1::*handler)(QObject*, bool&, int, vcl::UpDownDirection);
        void (TForm1::*keyUp)(QObject*);
    } rows[] = {
        {form.edCEBLcrs, form.udCEBLcrs, "edCEBLcrs", "udCEBLcrs", "Course", -kCourseStep, kCourseFullCircle, kCourseStep,
         &TForm1::udCEBLcrsChangingEx, &TForm1::edCEBLcrsKeyUp},
        {form.edCEBLturn, form.udCEBLturn, "edCEBLturn", "udCEBLturn", "Turn", 0, kTurnMax, kTurnStep, &TForm1::udCEBLturnChangingEx,
         &TForm1::edCEBLturnKeyUp},
        {form.edCEBLdist, form.udCEBLdist, "edCEBLdist", "udCEBLdist", "Distance", 0, kDistanceMax, kDistanceStep,
         &TForm1::udCEBLdistChangingEx, &TForm1::edCEBLdistKeyUp},
    };
    int top = 26;
    for (const auto& r : rows) {
        vcl::Place(new QLabel(QString::fromLatin1(r.caption), panel), (std::string("lbl") + r.editName).c_str(), 4, top + 3, 64, 20);
        r.edit = vcl::Place(new QLineEdit(panel), r.editName, 70, top, 90, 25);
        r.upDown = vcl::Place(new vcl::UpDown(panel), r.upDownName, 160, top, 18, 25);
        r.upDown->SetMin(r.min);
        r.upDown->SetMax(r.max);
        r.upDown->SetIncrement(r.step);
        r.upDown->OnChangingEx = [&form, upDown = r.upDown, handler = r.handler](bool& allow, int value, vcl::UpDownDirection d) {
            (form.*handler)(upDown, allow, value, d);
        };
        new form::EventHook(r.edit, QEvent::KeyRelease, [&form, edit = r.edit, keyUp = r.keyUp](QEvent*) { (form.*keyUp)(edit); });
        top += 27;
    }
    ShowCurvedEblState(form);
}

void RegisterCurvedEblSettings(TForm1& form, core::SettingsRegistry& registry)
{
    registry.sections[kSection] = {
        [&form](win::IniFile& ini) {
            form.CeblManager.LoadSettings(ini, kSection);
            form.udCEBLcrs->SetPosition(int(std::lround(form.CeblManager.courseDeg * 10)));
            form.udCEBLturn->SetPosition(int(std::lround(form.CeblManager.turnNm * 100)));
            form.udCEBLdist->SetPosition(int(std::lround(form.CeblManager.distanceNm * 10)));
            ShowCurvedEblState(form);
        },
        [&form](win::IniFile& ini) { form.CeblManager.SaveSettings(ini, kSection); }};
}

void UnregisterCurvedEblSettings(core::SettingsRegistry& registry) { registry.sections.erase(kSection); }

void TForm1::ckCEBLClick(QObject*)
{
    // With the Brunvoll ACR the box shows its path and panel instead.
    if (RouteControllerOfWindow* controller = RouteControllerOf(*this); controller && controller->ckCEBLClick()) return;
    CeblManager.show = ckCEBL->isChecked();
    if (CEBLPanel->isVisible() == CeblManager.show) return;
    CEBLPanel->setVisible(CeblManager.show);
    loop::RequestFullRedraw();
    LayoutPanels();
}

void TForm1::lblCEBLtopClick(QObject*)
{
    auto next = CeblMode((int(CeblManager.mode) + 1) % 3);
    if (next == CeblMode::Autopilot && !AutopilotSourcePresent()) next = CeblMode::Manual;
    CeblManager.SetMode(next);
    SyncCeblPanel(1);
    loop::RequestFullRedraw();
    ShowCurvedEblState(*this);
}

void TForm1::SyncCeblPanel(int32_t) {}

void TForm1::edCEBLcrsKeyUp(QObject*) { NumericEditKeyUp(edCEBLcrs, udCEBLcrs, form::kCourseUnit); }
void TForm1::edCEBLturnKeyUp(QObject*) { NumericEditKeyUp(edCEBLturn, udCEBLturn, form::kTurnUnit); }
void TForm1::edCEBLdistKeyUp(QObject*) { NumericEditKeyUp(edCEBLdist, udCEBLdist, form::kDistanceUnit); }

void TForm1::udCEBLcrsChangingEx(QObject*, bool& allowChange, int newValue, vcl::UpDownDirection)
{
    const int position = newValue < 0 ? kCourseBelowNorth : newValue >= kCourseFullCircle ? 0 : newValue;
    if (position != newValue) {
        // The course wraps round north: the up-down takes the wrapped position instead.
        allowChange = false;
        udCEBLcrs->SetPosition(position);
        return;
    }
    CeblManager.SetParameters(position / 10.0, CeblManager.turnNm, CeblManager.distanceNm, false);
    if (NumericEditSettled()) edCEBLcrs->setText(QString::asprintf("%03.1f \u00B0", position / 10.0));
}

void TForm1::udCEBLturnChangingEx(QObject*, bool&, int newValue, vcl::UpDownDirection)
{
    const int position = std::clamp(newValue, 0, kTurnMax);
    CeblManager.SetParameters(CeblManager.courseDeg, position / 100.0, CeblManager.distanceNm, false);
    if (NumericEditSettled()) edCEBLturn->setText(QString::asprintf("%01.2f NM", position / 100.0));
}

void TForm1::udCEBLdistChangingEx(QObject*, bool&, int newValue, vcl::UpDownDirection)
{
    const int position = std::clamp(newValue, 0, kDistanceMax);
    CeblManager.SetParameters(CeblManager.courseDeg, CeblManager.turnNm, position / 10.0, false);
    if (NumericEditSettled()) edCEBLdist->setText(QString::asprintf("%2.1f NM", position / 10.0));
}

}  // namespace korvan::mainwindow
