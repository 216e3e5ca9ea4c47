// The "Track Control" page: the track-control limits and new-route defaults, the waypoint
// warning times of the chosen autopilot, the two autopilot groups, and the main page switch
// that saves changed settings.

#include <algorithm>
#include <iterator>
#include <string_view>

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

// Alias for the one shared settings block: a write through B changes the program's settings at
// once, while saving waits until PageControl1Change finds Changed set.
core::SettingsBlock_typ& B = core::SettingsBlock;

// Index into B.sensor_port of the output that cbGGAoutport edits; the stored value is a port
// number, and 0 is also the entry shown for a number above kComPorts.
constexpr int kAutopilotPositionSlot = SlotIndex(Slot::AutopilotPositionOutput);

// One step of the up-down control is ten degrees per minute, so position 2 reads "20 °/min." and
// position 35 reads "350 °/min.".
QString RotText(int position) { return QString::asprintf("%d °/min.", position * 10); }

// The spin fields' change handlers by control name (seRadiusMin has its own rule).
struct SpinChange {
    const char* name;
    void (TForm1::*change)(int);
};
// BuildTrackControlPage looks up each TrackSpinRows name here. A row without an entry still gets
// its spin box, but no handler, so its edits would never reach the settings; a new row needs an
// entry too.
constexpr SpinChange kSpinChanges[] = {
    {"seCrsDelta", &TForm1::seCrsDeltaChange},
    {"seSpeedMin", &TForm1::seSpeedMinChange},
    {"seSpdStd", &TForm1::seSpdStdChange},
    {"seIndexStd", &TForm1::seIndexStdChange},
    {"seTurnStd", &TForm1::seTurnStdChange},
    {"seRadiusMin", &TForm1::seRadiusMinChange},
    {"seMaxWol", &TForm1::seMaxWolChange},
    {"seHDTdifference", &TForm1::seHDTdifferenceChange},
    {"sePosDifference", &TForm1::sePosDifferenceChange},
};

}  // namespace

// Creates the controls and only then connects them, so that filling in form defaults does not
// count as a user's edit. The stored settings come in later, through ShowTrackControlPage.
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
        // The range goes before the value: a new QSpinBox runs from 0 to 99 and would cut a larger
        // default down to 99.
        spin->setRange(row.min, row.max);
        spin->setValue(row.formDefault);
        // TrackSpins keeps the order of TrackSpinRows; ShowTrackControlPage pairs the two by
        // position.
        TrackSpins.push_back(spin);
        // Compared as string_view so that the characters decide and not the pointers.
        const auto handler = std::find_if(std::begin(kSpinChanges), std::end(kSpinChanges),
                                          [&row](const SpinChange& c) { return std::string_view(c.name) == row.name; });
        if (handler != std::end(kSpinChanges)) connect(spin, &QSpinBox::valueChanged, this, handler->change);
        y += 28;
    }
    auto* lane = new QLabel("max lane deviation", t);
    lane->move(80, y + 3);
    cbLaneDelta = new QComboBox(t);
    cbLaneDelta->setObjectName("cbLaneDelta");
    cbLaneDelta->setGeometry(8, y, 64, 22);
    // The position in this list is what tc_lane_delta stores, for example 2 for "x 2", so
    // reordering the items would change the meaning of saved settings.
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
    // The label's index is the autopilot type: ShowAutopilotChoice and TabSheet5Show enable the
    // label whose index equals tc_ap_type.
    for (std::size_t i = 0; i < kAutopilotNames.size(); ++i) {
        // The length is passed along because a string_view need not end in a null character.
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
    // The same limits, 2 to 35, are applied again in udRotMaxChangingEx; change both together.
    udRotMax->SetMin(2);
    udRotMax->SetMax(35);
    gbNP5500 = new QGroupBox("Anschutz NP5500", t);
    gbNP5500->setObjectName("gbNP5500");
    // Takes the same place on the page as gb2025. TabSheet5Show makes each group visible only for
    // its own autopilot type, so they do not cover each other.
    gbNP5500->setGeometry(520, 184, 340, 112);
    auto* rev = new QLabel("Autopilot software revision", gbNP5500);
    rev->move(12, 28);
    cbNP5500Version = new QComboBox(gbNP5500);
    cbNP5500Version->setObjectName("cbNP5500Version");
    cbNP5500Version->setGeometry(230, 24, 90, 22);
    // The item index 0 to 2 is stored as tc_np5000_update_state, so the order of the items is part
    // of the saved setting.
    cbNP5500Version->addItems({"< 303", "= 303", ">= 304"});
    auto* gga = new QLabel("Output port common position $GPGGA nmea to AP", gbNP5500);
    gga->move(12, 56);
    cbGGAoutport = PortRoleList(gbNP5500, "cbGGAoutport", "", 12, 76);
    cbGGAoutport->move(12, 76);

    // The signals activated and clicked come only from the user, so these handlers need no
    // showingTrack_ test. valueChanged also fires when the program sets a value, which is why the
    // spin box handlers do test it.
    connect(cbLaneDelta, &QComboBox::activated, this, &TForm1::cbLaneDeltaChange);
    connect(cbWpWarning, &QComboBox::activated, this, &TForm1::cbWpWarningChange);
    connect(seCourseDiffAlertLimit, &QSpinBox::valueChanged, this, &TForm1::seCourseDiffAlertLimitChange);
    connect(ckAW, &QCheckBox::clicked, this, &TForm1::ckAWClick);
    udRotMax->OnChangingEx = [this](bool& allow, int v, vcl::UpDownDirection d) { udRotMaxChangingEx(allow, v, d); };
    connect(cbNP5500Version, &QComboBox::activated, this, &TForm1::cbNP5500VersionChange);
    connect(cbGGAoutport, &QComboBox::activated, this, &TForm1::cbGGAoutportChange);
}

// Common path of the plain spin fields: finds the row by name and writes the value through the
// row's field pointer. The fields are one byte wide, so a row's range has to stay within 0 to 255.
void TForm1::TrackSpinChange(const char* name, int value)
{
    // While ShowTrackControlPage fills the fields, their signals must neither write back nor mark
    // the settings as changed.
    if (showingTrack_) return;
    for (const TrackSpinRow& row : TrackSpinRows())
        if (std::string_view(row.name) == name) *row.field = static_cast<uint8_t>(value);
    Changed = true;
}
void TForm1::seCrsDeltaChange(int value) { TrackSpinChange("seCrsDelta", value); }
void TForm1::seSpeedMinChange(int value) { TrackSpinChange("seSpeedMin", value); }
void TForm1::seSpdStdChange(int value) { TrackSpinChange("seSpdStd", value); }
void TForm1::seIndexStdChange(int value) { TrackSpinChange("seIndexStd", value); }
void TForm1::seTurnStdChange(int value) { TrackSpinChange("seTurnStd", value); }
void TForm1::seMaxWolChange(int value) { TrackSpinChange("seMaxWol", value); }
void TForm1::seHDTdifferenceChange(int value) { TrackSpinChange("seHDTdifference", value); }
void TForm1::sePosDifferenceChange(int value) { TrackSpinChange("sePosDifference", value); }

void TForm1::cbLaneDeltaChange(int item)
{
    B.tc_lane_delta = static_cast<uint8_t>(item);
    Changed = true;
}

// Stores the position in the list, whose texts depend on the autopilot type; PageControl1Change
// rebuilds them for the type in force.
void TForm1::cbWpWarningChange(int item)
{
    B.tc_warning = static_cast<uint8_t>(item);
    Changed = true;
}

void TForm1::seCourseDiffAlertLimitChange(int value)
{
    if (showingTrack_) return;
    // Kept in Values and not in the block B, unlike the limits of the table-driven spin fields.
    Values.off_course_alarm_limit = value;
    Changed = true;
}

void TForm1::ckAWClick(bool checked)
{
    B.tc_class_AW = checked ? 1 : 0;
    Changed = true;
}

void TForm1::udRotMaxChangingEx(bool&, int newValue, vcl::UpDownDirection)
{
    B.tc_rot_max = static_cast<uint8_t>(std::clamp(newValue, 2, 35));
    edRotMax->setText(RotText(newValue));
    Changed = true;
}

void TForm1::cbNP5500VersionChange(int item)
{
    // Qt gives -1 for no selection; that is stored as 0, the "< 303" entry.
    Values.tc_np5000_update_state = std::max(item, 0);
    Changed = true;
}

// Stores the minimum turn radius r (0.01 NM) and raises the new-route turn radius to at least
// r / 10, rounded up.
void TForm1::seRadiusMinChange(int r)
{
    // ShowTrackControlPage sets the turn radius limit itself once all fields are loaded, so
    // nothing is derived here during loading.
    if (showingTrack_) return;
    B.tc_radius_min = static_cast<uint8_t>(r);
    Changed = true;
    QSpinBox* turn = TrackSpin("seTurnStd");
    // For r = 25 the limit is 3: a turn radius of 2 goes up to 3, one of 5 stays. Lowering r later
    // lowers only the limit and leaves the turn radius as it is.
    const int limit = TurnRadiusLowerLimit(r);
    turn->setMinimum(limit);  // raises the value to the limit when it lies below
    B.tc_turn_std = static_cast<uint8_t>(turn->value());
}

void TForm1::cbGGAoutportChange(int item)
{
    // A reference, so the assignment at the end writes straight into the block, while a refusal
    // can still read the port held before.
    uint8_t& stored = B.sensor_port[kAutopilotPositionSlot];
    if (const auto refusal = RoleChoiceRefusal(OutputRole::AutopilotPosition, item, stored, FreeOutputPorts())) {
        // A refused port keeps the output on the port it had.
        ShowSetupWarning(refusal->text, refusal->caption);
        // setCurrentIndex does not emit activated, so putting the old entry back does not call
        // this handler again.
        cbGGAoutport->setCurrentIndex(stored <= kComPorts ? stored : 0);
        return;
    }
    stored = static_cast<uint8_t>(item);
    Changed = true;
}

// Searches by object name and gives nullptr for an unknown one. The callers use the result
// unchecked, so the seTurnStd row must stay in TrackSpinRows.
QSpinBox* TForm1::TrackSpin(const char* name) const
{
    for (QSpinBox* spin : TrackSpins)
        if (spin->objectName() == name) return spin;
    return nullptr;
}

// Loads the stored settings into the controls. Values adjusted to a field's range go back into the
// block without setting Changed, so they are written with the next save that another edit causes.
void TForm1::ShowTrackControlPage()
{
    showingTrack_ = true;
    std::size_t i = 0;
    // A stored value outside a field's range is kept as the field shows it, and saved so.
    for (const TrackSpinRow& row : TrackSpinRows()) {
        // Relies on TrackSpins having been filled in the order of TrackSpinRows.
        QSpinBox* spin = TrackSpins[i++];
        spin->setValue(*row.field);
        *row.field = static_cast<uint8_t>(spin->value());
    }
    // Done after the loop, so that the limit follows from the minimum radius as the loop left it.
    // With a minimum radius of 25 the limit is 3, and a stored turn radius of 2 becomes 3 in the
    // field and in the block.
    QSpinBox* turn = TrackSpin("seTurnStd");
    turn->setMinimum(TurnRadiusLowerLimit(B.tc_radius_min));
    turn->setValue(B.tc_turn_std);
    B.tc_turn_std = static_cast<uint8_t>(turn->value());
    // Six items, so 0 to 5 are valid; a larger stored number selects nothing and stays in the
    // block until the user picks an entry.
    cbLaneDelta->setCurrentIndex(B.tc_lane_delta < 6 ? B.tc_lane_delta : -1);
    seCourseDiffAlertLimit->setValue(Values.off_course_alarm_limit);
    ShowAutopilotChoice();
    ckAW->setChecked(B.tc_class_AW != 0);
    udRotMax->SetPosition(B.tc_rot_max);
    // Read back so that the block, the control and the text beside it agree on one position.
    B.tc_rot_max = static_cast<uint8_t>(udRotMax->Position());
    edRotMax->setText(RotText(udRotMax->Position()));
    // Limits only the index shown; the number in Values stays as it is.
    cbNP5500Version->setCurrentIndex(std::clamp(Values.tc_np5000_update_state, 0, 2));
    const int gga = B.sensor_port[kAutopilotPositionSlot];
    cbGGAoutport->setCurrentIndex(gga <= kComPorts ? gga : 0);
    showingTrack_ = false;
}

// The chosen autopilot's label enabled, the others not; the course difference alert limit shown
// for the autopilots from the NP5500 on, or when the off-course alarm is enabled.
void TForm1::ShowAutopilotChoice()
{
    // A type number beyond the last label matches none, and all labels are then disabled.
    for (std::size_t i = 0; i < AutopilotLabel.size(); ++i) AutopilotLabel[i]->setEnabled(i == B.tc_ap_type);
    // Compares by order, so the autopilot numbers from kAutopilotNp5500 upwards must be the types
    // that use this limit.
    const bool courseDiff = B.tc_ap_type >= kAutopilotNp5500 || Values.off_course_alarm_enabled;
    seCourseDiffAlertLimit->setVisible(courseDiff);
    lbCourseDiff->setVisible(courseDiff);
}

// Shows the settings group that belongs to the autopilot type, or neither for other types.
// PageControl1Change calls it whenever the track page TabSheet4 comes to the front.
void TForm1::TabSheet5Show()
{
    gb2025->setVisible(B.tc_ap_type == kAutopilotNp2025);
    gbNP5500->setVisible(B.tc_ap_type == kAutopilotNp5500);
    for (std::size_t i = 0; i < AutopilotLabel.size(); ++i) AutopilotLabel[i]->setEnabled(i == B.tc_ap_type);
}

void TForm1::PageControl1Change()
{
    if (PageControl1->currentWidget() == TabSheet4) {
        // Rebuilt on each visit because the autopilot type may have changed since. Neither
        // clearing nor filling emits activated, so tc_warning keeps its value.
        cbWpWarning->clear();
        for (std::string_view item : WaypointWarningItems(B.tc_ap_type))
            cbWpWarning->addItem(QString::fromLatin1(item.data(), static_cast<int>(item.size())));
        // An index past the end of the shorter list selects nothing.
        cbWpWarning->setCurrentIndex(B.tc_warning < cbWpWarning->count() ? B.tc_warning : -1);
        TabSheet5Show();
    }
    // Every page switch saves, whichever page is entered. The flag is cleared before the call, so
    // a change flagged during the save stays set for the next switch.
    if (Changed) {
        Changed = false;
        SaveSetupSettings();
    }
}

}  // namespace korvan::setup
