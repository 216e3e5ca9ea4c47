// The ship data page (the tab TabSheet2): the ship's dimensions and the positions on board with their
// diagram, the draught, safe depth and transducer rules with their typed boxes, the monitor
// and alarm switches, the other stations' names and addresses, and the identity and video
// fields.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "apps/setup/SetupMessages.h"
#include "apps/setup/settings/SetupValues.h"
#include "apps/setup/window/ShipDiagram.h"
#include "apps/setup/window/Unit1.h"
#include "core/settings/SettingsBlock.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/TextCodec.h"

namespace korvan::setup {

namespace {

// An alias of the one shared settings block. The handlers below write straight into it, so an
// accepted change is in the settings at once and the page keeps no copy of its own to cancel.
core::SettingsBlock_typ& B = core::SettingsBlock;

QString Q(const std::string& text) { return QString::fromStdString(text); }

constexpr const char* kValueRefusedCaption = "Value not taken !";
// What a typed depth box keeps while it is typed into: the value before the typing, and
// whether the text last typed lies beyond the range.
constexpr const char* kBeforeTyping = "valueBeforeTyping";
// Both names are dynamic properties set on the box itself, so the typing handler and the leaving
// handler share them without a member per box. An invalid valueBeforeTyping means that nothing has
// been typed since the box was last left.
constexpr const char* kTypedOutOfRange = "typedOutOfRange";

// The video sources of each monitor protocol.
const std::vector<std::vector<const char*>>& VideoSources()
{
    // The place of a name in its list is the source number stored in Values.other_video_source, so
    // reordering a list changes what a stored number selects.
    static const std::vector<const char*> older = {" VGA", " Composite", " S-Video", " RGB", " DVI",
                                                    " input 6", " input 7", " input 8", " input 9"};
    // Indexed by the protocol number, which is also the item index in cmbVideoProtocol. The first
    // two protocols share one list of nine; the third has seven entries and the fourth sixteen.
    // Both callers clamp the protocol to 0-3 before indexing.
    static const std::vector<std::vector<const char*>> lists = {
        older,
        older,
        {" DVI 1", " DVI 2", " RGB 1", " RGB 2", " Composite 1", " Composite 2", " Composite 3"},
        {" DVI-I 1", " DVI-1 2", " DVI 3", " DVI 4", " RGB 1", " RGB 2", " RGB 3", " RGB 4", " CVIDEO/HDMI 1",
         " CVIDEO/HDMI 2", " CVIDEO/HDMI 3", " CVIDEO/HDMI 4", " DP 1", " DP 2", " DP 3", " DP 4"},
    };
    return lists;
}

// A row points at a 16-bit or a 32-bit setting, and the 16-bit pointer is tried first. A row with
// neither would be dereferenced as null, so each must carry one.
int BlockValue(const ShipValueRow& row) { return row.field16 != nullptr ? *row.field16 : *row.field32; }
void StoreValue(const ShipValueRow& row, int v)
{
    // The cast keeps the low 16 bits only, so the limits of a row with a 16-bit field have to fit
    // in int16_t.
    if (row.field16 != nullptr)
        *row.field16 = static_cast<int16_t>(v);
    else
        *row.field32 = v;
}

}  // namespace

// Builds one line of a group: box, up-down and caption. With a null edit the pair is fully wired
// here for whole numbers. With an edit pointer the box is handed back unwired, because the depth
// boxes and the ECDIS id have their own texts and rules, bound in BindShipDataPage.
vcl::UpDown* TForm1::AddUpDown(QWidget* parent, const char* name, const char* caption, int x, int y, int min, int max,
                               QLineEdit** edit)
{
    auto* label = new QLabel(caption, parent);
    label->move(x + 70, y + 4);
    auto* box = new QLineEdit(parent);
    // The first two letters of the up-down's name are replaced, so udHeight gets the box edHeight.
    box->setObjectName(QString(name).replace(0, 2, "ed"));
    box->setGeometry(x, y, 44, 22);
    auto* ud = new vcl::UpDown(parent);
    ud->setObjectName(name);
    ud->setGeometry(x + 44, y, 18, 22);
    ud->SetMin(min);
    ud->SetMax(max);
    if (edit != nullptr) {
        *edit = box;
        return ud;
    }
    ud->SetAssociate(box);
    // A typed number within the range is taken as the position while it is typed. A box left
    // with a text that is not such a number gets back the value it had before the typing (the
    // digits on the way to it, the 60 of a 600, are not kept), and the refusal is said.
    const auto* group = qobject_cast<QGroupBox*>(parent);
    const QString what = (group != nullptr ? group->title().trimmed() + ", " : QString()) + caption;
    // Both lambdas outlive this call and need the same variable, so it lives on the heap and goes
    // when the last of them is destroyed. Empty means no typing is under way.
    auto before = std::make_shared<std::optional<int>>();
    connect(box, &QLineEdit::textEdited, this, [ud, before](const QString& text) {
        // Only the first edit records the position; later keystrokes would otherwise overwrite it
        // with a half-typed number.
        if (!*before) *before = ud->Position();
        bool ok = false;
        const int v = text.trimmed().toInt(&ok);
        if (ok && v >= ud->Min() && v <= ud->Max()) ud->SetPosition(v);
    });
    connect(box, &QLineEdit::editingFinished, this, [ud, box, before, what] {
        // Taken and cleared in one step before any message is shown, so a second editingFinished
        // without new typing finds nothing to refuse. A box left untouched has no kept value and
        // skips the refusal.
        const std::optional<int> kept = std::exchange(*before, std::nullopt);
        const QString typed = box->text().trimmed();
        bool ok = false;
        const int v = typed.toInt(&ok);
        // An emptied box fails toInt as well, so it is refused like a number out of range and gets
        // its old value back.
        if (kept && !(ok && v >= ud->Min() && v <= ud->Max())) {
            ud->SetPosition(*kept);
            box->setText(QString::number(ud->Position()));
            ShowSetupWarning(QStringLiteral("%1: \"%2\" is not a whole number from %3 to %4; the value stays %5.")
                                 .arg(what, typed)
                                 .arg(ud->Min())
                                 .arg(ud->Max())
                                 .arg(ud->Position())
                                 .toStdString(),
                             kValueRefusedCaption);
            return;
        }
        // The text is rewritten from the position, which tidies what was typed: 007 becomes 7.
        box->setText(QString::number(ud->Position()));
    });
    return ud;
}

// Creates the widgets in fixed pixel positions and fills none of them with settings;
// ShowShipDataPage does that. The plain rows come from the PlainShipValues table, while the depth
// values, which depend on one another, are added by hand.
void TForm1::BuildShipDataPage()
{
    QWidget* t = TabSheet2;
    auto group = [t](const char* caption, int x, int y, int w, int h) {
        auto* g = new QGroupBox(caption, t);
        g->setGeometry(x, y, w, h);
        return g;
    };
    // Keyed by the full caption, outer blanks included. The group text of a row must match it
    // exactly, since at() throws for an unknown key.
    std::map<std::string, QGroupBox*> groups;
    groups[" Ship size (m.) "] = group(" Ship size (m.) ", 8, 8, 250, 186);
    groups[" Conning position "] = group(" Conning position ", 8, 200, 250, 100);
    groups[" Position sensor 1 "] = group(" Position sensor 1 ", 266, 8, 250, 74);
    groups[" Position sensor 2 "] = group(" Position sensor 2 ", 266, 86, 250, 74);
    groups[" Radar antenna 1 "] = group(" Radar antenna 1 ", 266, 164, 250, 74);
    groups[" Radar antenna 2 "] = group(" Radar antenna 2 ", 266, 242, 250, 74);
    groups[" Anchor "] = group(" Anchor ", 266, 320, 250, 74);
    groups[" Depth transducer "] = group(" Depth transducer ", 8, 306, 250, 74);
    groups[" Monitor size,  main menu "] = group(" Monitor size,  main menu ", 8, 386, 250, 100);
    std::map<std::string, int> nextY;
    for (const ShipValueRow& row : PlainShipValues()) {
        QGroupBox* g = groups.at(row.group);
        // A group not met before starts at 0 in the map, which serves as the mark for its first
        // row. Rows then follow at 20, 46, 72 and so on.
        int& y = nextY[row.group];
        if (y == 0) y = 20;
        // The ship size group holds the draughts and the safe depth between beam and height.
        if (std::string(row.name) == "udHeight") y += 3 * 26;
        vcl::UpDown* ud = AddUpDown(g, row.name, row.caption, 8, y, row.min, row.max, nullptr);
        y += 26;
        // The order of this vector is the order of PlainShipValues(), and ShowShipDataPage pairs
        // the two by index. A row skipped here would shift every later value to the wrong box.
        ShipUpDowns.push_back(ud);
        // The row is captured by reference, so the table must live as long as the page. The value
        // is stored before the drawing, because DrawShipDiagram reads the settings and not the
        // up-downs.
        ud->OnChangingEx = [this, &row](bool&, int v, vcl::UpDownDirection) {
            StoreValue(row, v);
            if (row.redraws) DrawShipDiagram();
            Changed = true;
        };
    }
    QGroupBox* size = groups.at(" Ship size (m.) ");
    // Draughts and transducer height count in tenths of a metre, the safe depth in whole metres.
    // The limit 500 is therefore 50.0 m, the same depth as the safe depth's 50, and the
    // transducer's 200 is 20.0 m. These rows fill the gap of three left above the height, at 72,
    // 98 and 124.
    udDepthMin = AddUpDown(size, "udDepthMin", "Draught min.", 8, 72, 0, 500, &edDepthMin);
    udDepthMax = AddUpDown(size, "udDepthMax", "Draught max.", 8, 98, 0, 500, &edDepthMax);
    udSafeDepth = AddUpDown(size, "udSafeDepth", "Safe dpt. min.", 8, 124, 0, 50, &edSafeDepth);
    udTransducer = AddUpDown(groups.at(" Depth transducer "), "udTransducer", "m. above keel", 8, 46, 0, 200,
                             &edTransducer);
    QGroupBox* monitor = groups.at(" Monitor size,  main menu ");
    cbMenu = new QComboBox(monitor);
    cbMenu->setObjectName("cbMenu");
    cbMenu->setGeometry(120, 20, 120, 22);
    // The item index is what goes into B.menu_toolbar, so the order of these entries is part of
    // the stored format.
    cbMenu->addItems({"topbar (3:4)", "sidebar (9:16)", "auto "});
    ckBackward = new QCheckBox("backward (gyro - 180°)", monitor);
    ckBackward->setObjectName("ckBackward");
    ckBackward->move(8, 50);

    auto* alarm = group(" Alarm ", 8, 492, 250, 96);
    ckHarbour = new QCheckBox("Allow Harbour mode", alarm);
    ckHarbour->move(8, 20);
    ckHdtAlarm = new QCheckBox("Alarm if HDT1-HDT2>2.5°", alarm);
    ckHdtAlarm->setObjectName("ckHdtAlarm");
    ckHdtAlarm->move(8, 44);
    ckRemoteSilence = new QCheckBox("Remote silence only", alarm);
    ckRemoteSilence->move(8, 68);
    ckTrueRadar = new QCheckBox("Radar use true EBL reference", t);
    ckTrueRadar->move(266, 404);
    ckConningRadar = new QCheckBox("Radar targets are conning referenced", t);
    ckConningRadar->move(266, 428);
    ckWpAccess = new QCheckBox("Allow route activation entry lane", t);
    ckWpAccess->move(266, 452);
    ckUnit3 = new QCheckBox("This unit is KORVAN3 (or above)", t);
    ckUnit3->move(266, 476);
    btnEraseTrack = new QPushButton("Erase Secondary past track", t);
    btnEraseTrack->setObjectName("btnEraseTrack");
    btnEraseTrack->setGeometry(266, 504, 200, 28);

    btnReadDefaults = new QPushButton("Restore saved default values", t);
    btnReadDefaults->setObjectName("btnReadDefaults");
    btnReadDefaults->setGeometry(266, 540, 200, 28);

    Diagram = new ShipDiagram(t);
    Diagram->move(530, 16);

    auto* others = new QLabel("Other KORVAN station(s) data export:", t);
    others->move(600, 16);
    for (int i = 0; i < 2; ++i) {
        auto* n = new QLabel("Name:", t);
        n->move(600, 42 + 56 * i);
        edExportName[static_cast<std::size_t>(i)] = new QLineEdit(t);
        edExportName[static_cast<std::size_t>(i)]->setGeometry(640, 38 + 56 * i, 120, 22);
        auto* ip = new QLabel("IP:", t);
        ip->move(600, 68 + 56 * i);
        edExportIp[static_cast<std::size_t>(i)] = new QLineEdit(t);
        edExportIp[static_cast<std::size_t>(i)]->setGeometry(640, 64 + 56 * i, 120, 22);
        // Fifteen characters hold the longest dotted IPv4 address and leave one byte of the
        // 16-byte field for the terminator.
        edExportIp[static_cast<std::size_t>(i)]->setMaxLength(15);
    }

    // The identity and video fields.
    auto* id = new QLabel("ECDIS id", t);
    id->move(600, 164);
    udEcdisId = AddUpDown(t, "udEcdisId", "", 680, 160, 0, 9, &edEcdisId);
    const auto field = [t](const char* caption, const char* name, int y, int width, int maxLength) {
        auto* label = new QLabel(caption, t);
        label->move(600, y + 4);
        auto* edit = new QLineEdit(t);
        edit->setObjectName(name);
        edit->setGeometry(680, y, width, 22);
        // A maxLength of 0 leaves the line edit at its default limit, as the AIS password does;
        // passing 0 on would let nothing be typed.
        if (maxLength > 0) edit->setMaxLength(maxLength);
        return edit;
    };
    edMmsi = field("MMSI", "edMmsi", 188, 120, 9);
    edName = field("Name", "edName", 216, 180, 20);
    edAisPassword = field("AIS password", "edAisPassword", 244, 120, 0);
    edAisPassword->setEchoMode(QLineEdit::Password);
    ckVideo = new QCheckBox("Video toggle", t);
    ckVideo->setObjectName("ckVideo");
    ckVideo->move(600, 280);
    cmbVideoProtocol = new QComboBox(t);
    cmbVideoProtocol->setObjectName("cmbVideoProtocol");
    cmbVideoProtocol->setGeometry(600, 306, 120, 22);
    cmbVideoProtocol->addItems({"Older", "HD xxT1x", "HD xxT21", "Newer"});
    cbVideoSource = new QComboBox(t);
    cbVideoSource->setObjectName("cbVideoSource");
    cbVideoSource->setGeometry(726, 306, 130, 22);
    ckCTSTrackCourse = new QCheckBox("Show Track Course as CTS", t);
    ckCTSTrackCourse->setObjectName("ckCTSTrackCourse");
    ckCTSTrackCourse->move(600, 340);

    // Comes last because the binding dereferences the widgets made above.
    BindShipDataPage();
}

// Connects the controls to the settings. User signals such as textEdited, clicked and activated
// are used, which Qt does not emit for setText, setChecked or setCurrentIndex. ShowShipDataPage
// can thus fill the controls without its writes coming back through these connections.
void TForm1::BindShipDataPage()
{
    // The rules live in the Change functions, which get the new value and whether the keys have
    // been quiet, and return a decision. ApplyDepthChange carries it out. The last argument says
    // whether the box shows tenths as metres or a whole number.
    udDepthMin->OnChangingEx = [this](bool& allow, int v, vcl::UpDownDirection) {
        const DepthChange c = ChangeDraughtMin(v, KeyQuiet(false));
        ApplyDepthChange(c, allow, edDepthMin, v, true);
    };
    udDepthMax->OnChangingEx = [this](bool& allow, int v, vcl::UpDownDirection) {
        ApplyDepthChange(ChangeDraughtMax(v, KeyQuiet(false)), allow, edDepthMax, v, true);
    };
    udSafeDepth->OnChangingEx = [this](bool& allow, int v, vcl::UpDownDirection) {
        ApplyDepthChange(ChangeSafeDepth(v, KeyQuiet(true)), allow, edSafeDepth, v, false);
    };
    udTransducer->OnChangingEx = [this](bool& allow, int v, vcl::UpDownDirection) {
        ApplyDepthChange(ChangeTransducer(v, KeyQuiet(false)), allow, edTransducer, v, true);
    };
    // A box left after typing shows the value kept, which a refused entry did not change. A
    // number beyond the up-down's range is said when the box is left, and the value goes back
    // to what it was before the typing. `stored` reads the kept value: the settings block is
    // packed, so its fields are read by value, never bound by reference.
    const auto typed = [this](QLineEdit* box, vcl::UpDown* ud, bool wholeMetres, const QString& what, auto stored) {
        connect(box, &QLineEdit::editingFinished, this, [box, ud, wholeMetres, what, stored] {
            const auto text = [wholeMetres](int v) { return wholeMetres ? QString::number(v) : Q(DecimetreText(v)); };
            const QVariant before = box->property(kBeforeTyping);
            const bool outOfRange = box->property(kTypedOutOfRange).toBool();
            // Both marks are cleared before the warning, so the next typing starts afresh and
            // leaving the box again does not repeat the message.
            box->setProperty(kBeforeTyping, QVariant());
            box->setProperty(kTypedOutOfRange, false);
            if (outOfRange && before.isValid()) {
                const QString typedText = box->text().trimmed();
                // The digits on the way may have been taken already. In a draught box at 4.5,
                // typing 60 first gives 6.0 and then 60.0, above 50.0; going back to the position
                // 45 undoes the 6.0 too.
                ud->SetPosition(before.toInt());
                box->setText(text(stored()));
                ShowSetupWarning(QStringLiteral("%1: \"%2\" is not from %3 to %4; the value stays %5.")
                                     .arg(what, typedText, text(ud->Min()), text(ud->Max()), text(stored()))
                                     .toStdString(),
                                 kValueRefusedCaption);
                return;
            }
            box->setText(text(stored()));
        });
    };
    typed(edDepthMin, udDepthMin, false, "Ship size (m.), Draught min.", [] { return int(B.draught_min); });
    typed(edDepthMax, udDepthMax, false, "Ship size (m.), Draught max.", [] { return int(B.draught_max); });
    typed(edSafeDepth, udSafeDepth, true, "Ship size (m.), Safe dpt. min.", [] { return int(B.safe_depth); });
    typed(edTransducer, udTransducer, false, "Depth transducer, m. above keel", [] { return int(B.boat_transducer); });
    connect(edDepthMin, &QLineEdit::textEdited, this, &TForm1::edDepthMinKeyUp);
    connect(edDepthMax, &QLineEdit::textEdited, this, &TForm1::edDepthMaxKeyUp);
    connect(edSafeDepth, &QLineEdit::textEdited, this, &TForm1::edSafeDepthKeyUp);
    connect(edTransducer, &QLineEdit::textEdited, this, [this] { DepthBoxKeyUp(edTransducer, udTransducer, false); });

    connect(cbMenu, &QComboBox::activated, this, [this](int i) {
        B.menu_toolbar = static_cast<int16_t>(i);
        Changed = true;
    });
    // Ties a check box to a one-byte flag of the block. A byte has no alignment need, so its
    // address inside the packed block can be kept in the lambda.
    const auto tick = [this](QCheckBox* box, uint8_t* field) {
        connect(box, &QCheckBox::clicked, this, [this, field](bool on) {
            *field = on ? 1 : 0;
            Changed = true;
        });
    };
    tick(ckBackward, &B.backward);
    tick(ckHarbour, &B.alarm_lane);
    tick(ckHdtAlarm, &B.HDTalarm);
    tick(ckRemoteSilence, &B.remote_silence);
    tick(ckTrueRadar, &B.true_radar);
    tick(ckConningRadar, &B.conning_radar);
    tick(ckWpAccess, &B.select_wp_access);
    connect(btnReadDefaults, &QPushButton::clicked, this, [this] { btnReadDefaultsClick(); });
    connect(btnEraseTrack, &QPushButton::clicked, this, [this] {
        EraseOwnTrack();
        Changed = true;
    });

    udEcdisId->OnChangingEx = [this](bool& allow, int v, vcl::UpDownDirection d) { udEcdisIdChangingEx(allow, v, d); };
    connect(edEcdisId, &QLineEdit::textEdited, this, &TForm1::edEcdisIdChange);
    // A typed id outside 0-9 is not taken: the field shows the id kept once it is left.
    connect(edEcdisId, &QLineEdit::editingFinished, this, [this] {
        // Id 0 is shown as an empty box, here and wherever else the id is displayed.
        const int v = udEcdisId->Position();
        edEcdisId->setText(v == 0 ? QString() : QString::number(v));
    });
    connect(edMmsi, &QLineEdit::textEdited, this, &TForm1::edMmsiChange);
    connect(edName, &QLineEdit::textEdited, this, &TForm1::edNameChange);
    connect(edAisPassword, &QLineEdit::textEdited, this, &TForm1::edAisPasswordChange);
    connect(ckVideo, &QCheckBox::clicked, this, &TForm1::ckVideoClick);
    connect(cbVideoSource, &QComboBox::activated, this, [this](int i) {
        Values.other_video_source = i;
        Changed = true;
    });
    connect(cmbVideoProtocol, &QComboBox::activated, this, [this](int i) { cmbVideoProtocolChange(i); });
    connect(ckCTSTrackCourse, &QCheckBox::clicked, this, &TForm1::ckCTSTrackCourseClick);
}

void TForm1::edDepthMinKeyUp() { DepthBoxKeyUp(edDepthMin, udDepthMin, false); }
void TForm1::edDepthMaxKeyUp() { DepthBoxKeyUp(edDepthMax, udDepthMax, false); }
void TForm1::edSafeDepthKeyUp() { DepthBoxKeyUp(edSafeDepth, udSafeDepth, true); }

void TForm1::udEcdisIdChangingEx(bool&, int newValue, vcl::UpDownDirection)
{
    // The stored id is held to one digit, the range given to the up-down.
    Values.ecdis_id = std::clamp(newValue, 0, 9);
    edEcdisId->setText(newValue == 0 ? QString() : QString::number(newValue));
    Changed = true;
}

void TForm1::edEcdisIdChange(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    // Only a whole number from 0 to 9 moves the up-down. Typing 12 sets 1 with the first digit;
    // the second makes 12, which is passed over, so the id stays 1. An emptied box also leaves the
    // id alone.
    if (ok && v >= 0 && v <= 9) udEcdisId->SetPosition(v);
    // Read back from the up-down rather than from v, so that a text not taken leaves the setting
    // equal to the position.
    Values.ecdis_id = udEcdisId->Position();
    Changed = true;
}

// Marks the change only. The MMSI and the name stay in their boxes until StoreShipDataFields
// copies them at a save.
void TForm1::edMmsiChange() { Changed = true; }
void TForm1::edNameChange() { Changed = true; }

void TForm1::edAisPasswordChange(const QString& text)
{
    // Kept at each keystroke, so unlike the MMSI and the name it needs no copying at the save.
    Values.ais_password = text.toStdString();
    Changed = true;
}

void TForm1::ckVideoClick(bool checked)
{
    cbVideoSource->setEnabled(checked);
    if (!checked) {
        cbVideoSource->setCurrentIndex(-1);
        // The source number doubles as the switch: -1 means no video, and ShowShipDataPage ticks
        // the box only for 0 or more. Ticking it again enables an empty list; unless a source is
        // then chosen, the page shows it unticked next time.
        Values.other_video_source = -1;
    }
    Changed = true;
}

void TForm1::ckCTSTrackCourseClick(bool checked)
{
    Values.track_course_as_cts = checked;
    Changed = true;
}

// Tells whether the last keystroke in a depth box is old enough. The two forms differ only at an
// age of exactly kQuietAfterKeyMs, which is quiet for the plain form and not yet for the strict
// one used by the safe depth. The steady clock keeps the age right when the system time is set.
bool TForm1::KeyQuiet(bool strict) const
{
    const auto age = std::chrono::steady_clock::now() - LastKeyTime;
    const auto quiet = std::chrono::milliseconds(kQuietAfterKeyMs);
    return strict ? age > quiet : age >= quiet;
}

void TForm1::ApplyDepthChange(const DepthChange& c, bool& allow, QLineEdit* box, int v, bool decimetres)
{
    // Done before the refusal is looked at, so a change can move the safe depth and still be
    // turned down itself.
    if (c.safeDepthTo) udSafeDepth->SetPosition(*c.safeDepthTo);
    if (c.refused) {
        // The reference leads back to the up-down that asked. Leaving here also keeps Changed and
        // the box text as they were.
        allow = false;
        return;
    }
    Changed = true;
    if (c.rewriteBox) box->setText(decimetres ? Q(DecimetreText(v)) : QString::number(v));
}

// Runs at each keystroke in a depth box. It notes the key time, remembers the value from before
// the typing, and moves the up-down when the text is a number in range; the verdict on a number
// out of range waits until the box is left.
void TForm1::DepthBoxKeyUp(QLineEdit* box, vcl::UpDown* ud, bool wholeMetres)
{
    // Set before SetPosition below, so that a change handler run by it sees a key just pressed.
    LastKeyTime = std::chrono::steady_clock::now();
    if (!box->property(kBeforeTyping).isValid()) box->setProperty(kBeforeTyping, ud->Position());
    const std::optional<double> number = ReadTypedDepth(box->text().toStdString());
    // A text that gives no number, such as one half typed, changes neither the position nor the
    // out-of-range mark.
    if (!number) return;
    // The small addend keeps a typed 2.3 from reading as 22.99999 tenths.
    const double tenths = std::floor(wholeMetres ? *number + 1e-9 : *number * 10 + 1e-9);
    // Compared as a double, before the cast: converting a number too large for an int would be
    // undefined behaviour.
    const bool outOfRange = tenths < ud->Min() || tenths > ud->Max();
    box->setProperty(kTypedOutOfRange, outOfRange);
    if (outOfRange) return;
    const int v = static_cast<int>(tenths);
    ud->SetPosition(v);
    Changed = true;
}

void TForm1::cmbVideoProtocolChange(int protocol)
{
    Values.video_source_alt_protocol = protocol;
    // Read before clear(), which drops the selection.
    const int before = cbVideoSource->currentIndex();
    cbVideoSource->clear();
    for (const char* source : VideoSources()[static_cast<std::size_t>(std::clamp(protocol, 0, 3))])
        cbVideoSource->addItem(source);
    // The number is kept, not the name. Source 3 stays 3 when going from the first protocol to the
    // third, though it now reads RGB 2 instead of RGB. Source 8 does not exist among the third's
    // seven entries, so it becomes -1.
    const int kept = before >= 0 && before < cbVideoSource->count() ? before : -1;
    // Needed even for -1, because a combo box that was empty selects its first item when items are
    // added.
    cbVideoSource->setCurrentIndex(kept);
    Values.other_video_source = kept;
    Changed = true;
}

// Places the markers from the stored settings, scaled by the ship's length and beam, so a new
// value has to be stored before this is called.
void TForm1::DrawShipDiagram()
{
    const int len = B.boat_length;
    const int beam = B.boat_width;
    std::array<DiagramPoint, kShipMarkers> points{};
    points[static_cast<std::size_t>(ShipMarker::Conning)] = DiagramPosition(B.conn_bow, B.conn_stbd, len, beam);
    points[static_cast<std::size_t>(ShipMarker::Position1)] = DiagramPosition(B.gps_bow1, B.gps_stbd1, len, beam);
    points[static_cast<std::size_t>(ShipMarker::Position2)] = DiagramPosition(B.gps_bow2, B.gps_stbd2, len, beam);
    // The transducer has no sideways setting and is drawn with 0 there.
    points[static_cast<std::size_t>(ShipMarker::Transducer)] = DiagramPosition(B.dpt_bow, 0, len, beam);
    points[static_cast<std::size_t>(ShipMarker::Radar1)] = DiagramPosition(B.radar_bow1, B.radar_stbd1, len, beam);
    points[static_cast<std::size_t>(ShipMarker::Radar2)] = DiagramPosition(B.radar_bow2, B.radar_stbd2, len, beam);
    points[static_cast<std::size_t>(ShipMarker::Anchor)] =
        DiagramPosition(Values.anchor_bow, Values.anchor_stbd, len, beam);
    Diagram->SetMarkers(points);
}

// Fills the page from the settings. It also corrects plain values outside their limits in the
// settings themselves, so showing the page can alter what is saved later.
void TForm1::ShowShipDataPage()
{
    std::size_t i = 0;
    for (const ShipValueRow& row : PlainShipValues()) {
        vcl::UpDown* ud = ShipUpDowns[i++];
        ud->SetPosition(BlockValue(row));
        // A stored value outside the row's range shows as the nearest one it allows: that is
        // the value kept and saved.
        if (ud->Position() != BlockValue(row)) StoreValue(row, ud->Position());
    }
    // The boxes show the values: the last key lies 10 s back.
    LastKeyTime = std::chrono::steady_clock::now() - std::chrono::seconds(10);
    // All four are copied before the first SetPosition, as a change handler run for one depth
    // could move another under the rules.
    const int dmin = B.draught_min, dmax = B.draught_max, safe = B.safe_depth, trans = B.boat_transducer;
    udDepthMax->SetPosition(dmax);
    udDepthMin->SetPosition(dmin);
    udSafeDepth->SetPosition(safe);
    udTransducer->SetPosition(trans);
    // The texts are taken from the block again, after the positions are set, so they show the
    // values that were really kept.
    edDepthMin->setText(Q(DecimetreText(B.draught_min)));
    edDepthMax->setText(Q(DecimetreText(B.draught_max)));
    edSafeDepth->setText(QString::number(B.safe_depth));
    edTransducer->setText(Q(DecimetreText(B.boat_transducer)));
    cbMenu->setCurrentIndex(B.menu_toolbar);
    ckBackward->setChecked(B.backward != 0);
    ckHarbour->setChecked(B.alarm_lane != 0);
    ckHdtAlarm->setChecked(B.HDTalarm != 0);
    ckRemoteSilence->setChecked(B.remote_silence != 0);
    ckTrueRadar->setChecked(B.true_radar != 0);
    ckConningRadar->setChecked(B.conning_radar != 0);
    ckWpAccess->setChecked(B.select_wp_access != 0);
    ckUnit3->setChecked(Values.unit_3);
    for (std::size_t s = 0; s < 2; ++s) {
        edExportName[s]->setText(Q(Values.exportIds[s]));
        edExportIp[s]->setText(Q(win::LoadFixedText(ExportAddressField(static_cast<int>(s)), 16)));
    }
    udEcdisId->SetPosition(Values.ecdis_id);
    edEcdisId->setText(Values.ecdis_id == 0 ? QString() : QString::number(Values.ecdis_id));
    // An MMSI of 0 stands for none and leaves the box empty.
    edMmsi->setText(B.mmsi != 0 ? QString::number(B.mmsi) : QString());
    edName->setText(Q(win::LoadFixedText(B.name, sizeof B.name)));
    edAisPassword->setText(Q(Values.ais_password));
    const int source = Values.other_video_source;
    cmbVideoProtocol->setCurrentIndex(Values.video_source_alt_protocol);
    cbVideoSource->clear();
    for (const char* s : VideoSources()[static_cast<std::size_t>(std::clamp(Values.video_source_alt_protocol, 0, 3))])
        cbVideoSource->addItem(s);
    // Replaces the first item, which the refilled list selects by itself; -1 leaves the list
    // without a selection.
    cbVideoSource->setCurrentIndex(source);
    ckVideo->setChecked(source >= 0);
    cbVideoSource->setEnabled(source >= 0);
    ckCTSTrackCourse->setChecked(Values.track_course_as_cts);
    DrawShipDiagram();
}

// Returns a pointer into the settings block, so the same function serves the reading in
// ShowShipDataPage and the writing in StoreShipDataFields. Station 0 maps to entry 5, the other to
// entry 4.
char* TForm1::ExportAddressField(int station)
{
    // The first station's address follows the second's in the block.
    return station == 0 ? B.tcp_adr[5] : B.tcp_adr[4];
}

// Collects the fields that have no handler storing them while they are edited. It has to run
// before the settings are written, as SaveSetupSettings does, or the typed names, addresses, MMSI
// and ship name would be missing from the file.
void TForm1::StoreShipDataFields()
{
    for (std::size_t s = 0; s < 2; ++s) {
        Values.exportIds[s] = edExportName[s]->text().toStdString();
        win::StoreFixedText(ExportAddressField(static_cast<int>(s)), 16, edExportIp[s]->text().left(15).toStdString());
    }
    Values.unit_3 = ckUnit3->isChecked();
    B.mmsi = LeadingNumber(edMmsi->text().toStdString());
    win::StoreFixedText(B.name, sizeof B.name, edName->text().toStdString());
}

}  // namespace korvan::setup
