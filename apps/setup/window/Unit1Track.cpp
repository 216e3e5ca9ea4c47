// The "Track Control" page: the track-control limits and new-route defaults, the waypoint
// warning times of the chosen autopilot, the two autopilot groups, and the main page switch
// that saves changed settings.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>

#include "apps/setup/settings/SetupValues.h"
#include "apps/setup/track/TrackControlRules.h"
#include "apps/setup/window/Unit1.h"
#include "core/settings/SettingsBlock.h"
#include "platform/vcl/UpDown.h"

namespace korvan::setup {

namespace {

core::SettingsBlock_typ& B = core::SettingsBlock;

constexpr int kAutopilotPositionSlot = SlotIndex(Slot::AutopilotPositionOutput);

QString RotText(int position) { return QString::asprintf("%d °/min.", position * 10); }

}  // namespace

void TForm1::BuildTrackControlPage()
{
    QWidget* t = TabSheet4;
    int y = 12;
    for (const TrackSpinRow& row : TrackSpinRows()) {
        auto* label = new QLabel(row.caption, t);
        label->move(80, y + 3);
        auto* spin = new QSpinBox(t);
        spin->setObjectName(row.name);
        spin->setGeometry(8, y, 64, 22);
        spin->setRange(row.min, row.max);
        spin->setValue(row.formDefault);
        TrackSpins.push_back(spin);
        connect(spin, &QSpinBox::valueChanged, this, [this, &row, spin](int v) {
            if (showingTrack_) return;
            *row.field = static_cast<uint8_t>(v);
            if (spin->objectName() == "seRadiusMin") seRadiusMinChange(v);
            Changed = true;
        });
        y += 28;
    }
    auto* lane = new QLabel("max lane deviation", t);
    lane->move(80, y + 3);
    cbLaneDelta = new QComboBox(t);
    cbLaneDelta->setObjectName("cbLaneDelta");
    cbLaneDelta->setGeometry(8, y, 64, 22);
    cbLaneDelta->addItems({"x 1", "x 1.5", "x 2", "x 3", "x 4", "x 5"});
    y += 28;
    auto* warning = new QLabel("WP warning and alarm time", t);
    warning->move(230, y + 3);
    cbWpWarning = new QComboBox(t);
    cbWpWarning->setObjectName("cbWpWarning");
    cbWpWarning->setGeometry(8, y, 216, 22);
    y += 28;
    lbCourseDiff = new QLabel("Course difference alert limit ( ° )", t);
    lbCourseDiff->move(80, y + 3);
    seCourseDiffAlertLimit = new QSpinBox(t);
    seCourseDiffAlertLimit->setObjectName("seCourseDiffAlertLimit");
    seCourseDiffAlertLimit->setGeometry(8, y, 64, 22);
    seCourseDiffAlertLimit->setRange(5, 90);
    seCourseDiffAlertLimit->setValue(90);
    y += 28;
    ckAW = new QCheckBox("Class AW", t);
    ckAW->setObjectName("ckAW");
    ckAW->move(8, y);

    auto* types = new QGroupBox(" Autopilot ", t);
    types->setGeometry(520, 12, 340, 160);
    for (std::size_t i = 0; i < kAutopilotNames.size(); ++i) {
        auto* name = new QLabel(QString::fromLatin1(kAutopilotNames[i].data(), static_cast<int>(kAutopilotNames[i].size())), types);
        name->setObjectName(QString("lbAutopilot%1").arg(i));
        name->move(12, 24 + 26 * static_cast<int>(i));
        AutopilotLabel[i] = name;
    }
    gb2025 = new QGroupBox("Anschutz 2025", t);
    gb2025->setObjectName("gb2025");
    gb2025->setGeometry(520, 184, 340, 90);
    auto* rot = new QLabel("max Remote Control ROT", gb2025);
    rot->move(12, 28);
    edRotMax = new QLineEdit(gb2025);
    edRotMax->setObjectName("edRotMax");
    edRotMax->setReadOnly(true);
    edRotMax->setGeometry(180, 24, 90, 22);
    udRotMax = new vcl::UpDown(gb2025);
    udRotMax->setObjectName("udRotMax");
    udRotMax->setGeometry(270, 24, 18, 22);
    udRotMax->SetMin(2);
    udRotMax->SetMax(35);
    gbNP5500 = new QGroupBox("Anschutz NP5500", t);
    gbNP5500->setObjectName("gbNP5500");
    gbNP5500->setGeometry(520, 184, 340, 112);
    auto* rev = new QLabel("Autopilot software revision", gbNP5500);
    rev->move(12, 28);
    cbNP5500Version = new QComboBox(gbNP5500);
    cbNP5500Version->setObjectName("cbNP5500Version");
    cbNP5500Version->setGeometry(230, 24, 90, 22);
    cbNP5500Version->addItems({"< 303", "= 303", ">= 304"});
    auto* gga = new QLabel("Output port common position $GPGGA nmea to AP", gbNP5500);
    gga->move(12, 56);
    cbGGAoutport = PortRoleList(gbNP5500, "cbGGAoutport", "", 12, 76);
    cbGGAoutport->move(12, 76);

    connect(cbLaneDelta, &QComboBox::activated, this, [this](int i) {
        B.tc_lane_delta = static_cast<uint8_t>(i);
        Changed = true;
    });
    connect(cbWpWarning, &QComboBox::activated, this, [this](int i) {
        B.tc_warning = static_cast<uint8_t>(i);
        Changed = true;
    });
    connect(seCourseDiffAlertLimit, &QSpinBox::valueChanged, this, [this](int v) {
        if (showingTrack_) return;
        Values.off_course_alarm_limit = v;
        Changed = true;
    });
    connect(ckAW, &QCheckBox::clicked, this, [this](bool on) {
        B.tc_class_AW = on ? 1 : 0;
        Changed = true;
    });
    udRotMax->OnChangingEx = [this](bool&, int v, vcl::UpDownDirection) {
        B.tc_rot_max = static_cast<uint8_t>(std::clamp(v, 2, 35));
        edRotMax->setText(RotText(v));
        Changed = true;
    };
    connect(cbNP5500Version, &QComboBox::activated, this, [this](int i) {
        Values.tc_np5000_update_state = std::max(i, 0);
        Changed = true;
    });
    connect(cbGGAoutport, &QComboBox::activated, this, [this](int i) { cbGGAoutportChange(i); });
}

void TForm1::seRadiusMinChange(int r)
{
    QSpinBox* turn = TrackSpin("seTurnStd");
    const int limit = TurnRadiusLowerLimit(r);
    turn->setMinimum(limit);  // raises the value to the limit when it lies below
    B.tc_turn_std = static_cast<uint8_t>(turn->value());
}

void TForm1::cbGGAoutportChange(int item)
{
    uint8_t& stored = B.sensor_port[kAutopilotPositionSlot];
    if (const auto refusal = RoleChoiceRefusal(OutputRole::AutopilotPosition, item, stored, FreeOutputPorts())) {
        // A refused port keeps the output on the port it had.
        ShowSetupWarning(refusal->text, refusal->caption);
        cbGGAoutport->setCurrentIndex(stored <= kComPorts ? stored : 0);
        return;
    }
    stored = static_cast<uint8_t>(item);
    Changed = true;
}

QSpinBox* TForm1::TrackSpin(const char* name) const
{
    for (QSpinBox* spin : TrackSpins)
        if (spin->objectName() == name) return spin;
    return nullptr;
}

void TForm1::ShowTrackControlPage()
{
    showingTrack_ = true;
    std::size_t i = 0;
    // A stored value outside a field's range is kept as the field shows it, and saved so.
    for (const TrackSpinRow& row : TrackSpinRows()) {
        QSpinBox* spin = TrackSpins[i++];
        spin->setValue(*row.field);
        *row.field = static_cast<uint8_t>(spin->value());
    }
    QSpinBox* turn = TrackSpin("seTurnStd");
    turn->setMinimum(TurnRadiusLowerLimit(B.tc_radius_min));
    turn->setValue(B.tc_turn_std);
    B.tc_turn_std = static_cast<uint8_t>(turn->value());
    cbLaneDelta->setCurrentIndex(B.tc_lane_delta < 6 ? B.tc_lane_delta : -1);
    seCourseDiffAlertLimit->setValue(Values.off_course_alarm_limit);
    ShowAutopilotChoice();
    ckAW->setChecked(B.tc_class_AW != 0);
    udRotMax->SetPosition(B.tc_rot_max);
    B.tc_rot_max = static_cast<uint8_t>(udRotMax->Position());
    edRotMax->setText(RotText(udRotMax->Position()));
    cbNP5500Version->setCurrentIndex(std::clamp(Values.tc_np5000_update_state, 0, 2));
    const int gga = B.sensor_port[kAutopilotPositionSlot];
    cbGGAoutport->setCurrentIndex(gga <= kComPorts ? gga : 0);
    showingTrack_ = false;
}

// The chosen autopilot's label enabled, the others not; the course difference alert limit shown
// for the autopilots from the NP5500 on, or when the off-course alarm is enabled.
void TForm1::ShowAutopilotChoice()
{
    for (std::size_t i = 0; i < AutopilotLabel.size(); ++i) AutopilotLabel[i]->setEnabled(i == B.tc_ap_type);
    const bool courseDiff = B.tc_ap_type >= kAutopilotNp5500 || Values.off_course_alarm_enabled;
    seCourseDiffAlertLimit->setVisible(courseDiff);
    lbCourseDiff->setVisible(courseDiff);
}

void TForm1::TabSheet5Show()
{
    gb2025->setVisible(B.tc_ap_type == kAutopilotNp2025);
    gbNP5500->setVisible(B.tc_ap_type == kAutopilotNp5500);
    for (std::size_t i = 0; i < AutopilotLabel.size(); ++i) AutopilotLabel[i]->setEnabled(i == B.tc_ap_type);
}

void TForm1::PageControl1Change()
{
    if (PageControl1->currentWidget() == TabSheet4) {
        cbWpWarning->clear();
        for (std::string_view item : WaypointWarningItems(B.tc_ap_type))
            cbWpWarning->addItem(QString::fromLatin1(item.data(), static_cast<int>(item.size())));
        // An index past the end of the shorter list selects nothing.
        cbWpWarning->setCurrentIndex(B.tc_warning < cbWpWarning->count() ? B.tc_warning : -1);
        TabSheet5Show();
    }
    if (Changed) {
        Changed = false;
        SaveSetupSettings();
    }
}

}  // namespace korvan::setup
