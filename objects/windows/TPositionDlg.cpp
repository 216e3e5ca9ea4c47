/*
 * Turns the chart's centre into editable latitude and longitude texts, and the typed texts back
 * into a chart position. Showing the window runs FormShow, which fills both fields and sets step_
 * to 0; typing moves step_ to 1, and OKBtnClick then leads through centring, placing and
 * finishing. Format, the input masks and the offsets in TypedDegrees share one character layout
 * per format, so they have to change together. The fields' keys pass through eventFilter to
 * FormKeyDown before the fields see them.
 */
#include "objects/windows/TPositionDlg.h"

#include <QKeyEvent>
#include <QMargins>
#include <QPalette>
#include <QWheelEvent>

#include <cmath>

#include "core/frame/FrameDecorator.h"
#include "objects/windows/RefusedEntryColour.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/KeyBoard.h"
#include "platform/vcl/PlaceControl.h"

namespace korvan::objects {

using vcl::Place;

namespace {

// Heights of the client area. The keypad starts at 92, just where the folded window ends; open, it
// gets 300 - 92 - 8 = 200 pixels.
constexpr int kFoldedHeight = 92, kOpenHeight = 300;
constexpr int kKeypadTop = 92;

// The keypad's keys: Tab, "NSEW" (the Up key, which turns the hemisphere), the arrows, the
// digits, Bksp, Enter and the point, with their virtual key codes.
const vcl::KeyRows& PositionKeys() {
    using vcl::NumpadDigit;
    static const vcl::KeyRows rows{
        {{"Tab", vcl::vk::Tab}, {"NSEW", vcl::vk::Up}, {"Left", vcl::vk::Left}, {"Right", vcl::vk::Right}},
        {NumpadDigit(7), NumpadDigit(8), NumpadDigit(9), {"Bksp", vcl::vk::Back}},
        {NumpadDigit(4), NumpadDigit(5), NumpadDigit(6)},
        {NumpadDigit(1), NumpadDigit(2), NumpadDigit(3), {"Enter", vcl::vk::Return}},
        {NumpadDigit(0, 2), vcl::PointKey()},
    };
    return rows;
}
constexpr int kKeyEsc = 27, kKeyInsert = 45, kKeyUp = 38, kKeyScrollLock = 145;

// The fields' masks and the format button's caption, by format.
struct FieldFormat {
    const char* lat;
    const char* lon;
    const char* caption;
    // The letter's index in the displayed text, not in the mask: '>' only switches to capitals and
    // takes no place, so " 59°30.500' N" has its letter at 12 and " 59°30'30" N" at 11.
    int hemisphereAt;
};
const FieldFormat kDecimal{" 99\u00B099.999' >A;_", "999\u00B099.999' >A;_", "\u00B0 ' /100", 12};
const FieldFormat kSeconds{" 99\u00B099'99\" >A;_", "999\u00B099'99\" >A;_", "\u00B0  '  \"", 11};

// Reads a number from a fixed place in a displayed text. A place left blank shows '_' and counts
// as 0, so "5_" gives 50 and "_5" gives 5; a part that is no number gives 0.
int Digits(const QString& text, int from, int count) {
    bool ok = false;
    const int v = text.mid(from, count).trimmed().replace('_', '0').toInt(&ok);
    return ok ? v : 0;
}

double Number(const QString& text, int from, int count) {
    bool ok = false;
    const double v = text.mid(from, count).trimmed().replace('_', '0').toDouble(&ok);
    return ok ? v : 0;
}

// The virtual key code of the keys the window acts on; 0 for any other key.
int VirtualKeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Escape: return kKeyEsc;
    case Qt::Key_Insert: return kKeyInsert;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_ScrollLock: return kKeyScrollLock;
    default: return 0;
    }
}

constexpr int kClientWidth = 200;

// The fold button's arrows: down while the keypad is folded in, up while it is out.
const QString kKeypadFolded = QStringLiteral("\u25BC"), kKeypadOpen = QStringLiteral("\u25B2");

}  // namespace

TPositionDlg::TPositionDlg(MainWindowForPositionWindow& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), main_(mainWindow) {
    setObjectName("PositionDlg");
    setWindowTitle("Enter position");
    resize(kClientWidth, kFoldedHeight);
    // The fields hold their 13 characters; the step button the longest of its captions.
    edLat = Place(new QLineEdit(this), "edLat", 8, 8, 104, 24);
    edLon = Place(new QLineEdit(this), "edLon", 8, 36, 104, 24);
    SecBtn = Place(new QPushButton(this), "SecBtn", 116, 8, 78, 24);
    OKBtn = Place(new QPushButton(this), "OKBtn", 116, 36, 78, 24);
    btnKbd = Place(new QPushButton(kKeypadFolded, this), "btnKbd", 8, 64, 24, 22);
    iKeyBoard1 = Place(new vcl::IKeyBoard(this), "iKeyBoard1", 8, kKeypadTop, 184, kOpenHeight - kKeypadTop - 8);
    iKeyBoard1->SetKeyPadKeys(PositionKeys());
    btnKbd->setFocusPolicy(Qt::NoFocus);  // folding the keypad out leaves the field typed into
    iKeyBoard1->setVisible(false);
    edLat->installEventFilter(this);
    edLon->installEventFilter(this);
    SetMasks();
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(SecBtn, &QPushButton::clicked, this, [this] { SecBtnClick(); });
    connect(btnKbd, &QPushButton::clicked, this, [this] { btnKbdClick(); });
    // textEdited comes from the user's editing, not from setText, so FormKeyDown, which uses
    // setText, calls edLatChange itself. One handler serves both fields.
    connect(edLat, &QLineEdit::textEdited, this, [this] { edLatChange(); });
    connect(edLon, &QLineEdit::textEdited, this, [this] { edLatChange(); });
    // With the program's own frame its border and caption go around the client area.
    core::FrameDecorator::Install(this, core::FormBorderStyle::ToolWindow,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    ResizeClient(kFoldedHeight);
}

void TPositionDlg::ResizeClient(int clientHeight) {
    const QMargins frame = contentsMargins();
    resize(kClientWidth + frame.left() + frame.right(), clientHeight + frame.top() + frame.bottom());
}

void TPositionDlg::SetMasks() {
    const FieldFormat& f = seconds_ ? kSeconds : kDecimal;
    edLat->setInputMask(QString::fromUtf8(f.lat));
    edLon->setInputMask(QString::fromUtf8(f.lon));
    SecBtn->setText(QString::fromUtf8(f.caption));
}

// Units are ten-thousandths of a minute, 600000 to a degree. -35705000 splits into 59 degrees and
// 305000, that is 30 minutes with 5000 left: " 59°30.500' S", or, with 500 * 0.06 = 30 seconds, "
// 59°30'30" S". The mask's literal characters are written too, so text and mask line up. Zero
// counts as north or east.
QString TPositionDlg::Format(int32_t units, bool lon) const {
    const int32_t a = std::abs(units);
    const int degrees = a / 600000;
    const int tenThousandths = a % 600000;  // of a minute
    const QChar hemisphere = lon ? (units < 0 ? 'W' : 'E') : (units < 0 ? 'S' : 'N');
    QString text = lon ? QString::asprintf("%03d", degrees) : QString::asprintf(" %02d", degrees);
    text += QChar(0x00B0);
    if (!seconds_) {
        text += QString::asprintf("%02d.%03d' ", tenThousandths / 10000, (tenThousandths % 10000) / 10);
    } else {
        const double seconds = std::floor((tenThousandths % 10000) / 10 * 0.06 + 0.5);
        text += QString::asprintf("%02d'%02.0f\" ", tenThousandths / 10000, seconds);
    }
    return text + hemisphere;
}

void TPositionDlg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TPositionDlg::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    FormHide();
}

// Runs on showing and after a format change: typed text gives way to the chart's centre and the
// steps start over. lround keeps a centre of 59.5 degrees from slipping to 59°29.999' when Format
// cuts off digits.
void TPositionDlg::FormShow() {
    step_ = 0;
    OKBtn->setText("");
    main_.PositionWindowShown(true);
    const ce::GeoPoint centre = main_.ChartCentre();
    filling_ = true;
    edLat->setText(Format(int32_t(std::lround(ce::geo::nrm2deg(centre.lat) * 600000)), false));
    edLon->setText(Format(int32_t(std::lround(ce::geo::nrm2deg(centre.lon) * 600000)), true));
    filling_ = false;
    edLat->setFocus();
}

void TPositionDlg::FormHide() { main_.PositionWindowShown(false); }

// An edit after step 2 or 3 leads back to step 1, so a changed position has to be centred again
// before it can be placed.
void TPositionDlg::edLatChange() {
    if (filling_ || step_ == 1) return;
    step_ = 1;
    OKBtn->setText(main_.StepCaption(1));
}

// displayText() keeps the blanks of unfilled places, which text() drops, so the fixed offsets
// hold. Longitude has three digits from 0, latitude two from 1. 59 degrees and 30.500 minutes give
// 59 + 30.5 / 60 = 59.5083.
double TPositionDlg::TypedDegrees(const QLineEdit* field) const {
    const QString t = field->displayText();
    const int degrees = field == edLon ? Digits(t, 0, 3) : Digits(t, 1, 2);
    if (seconds_) return degrees + Digits(t, 4, 2) / 60.0 + Digits(t, 7, 2) / 3600.0;
    return degrees + Number(t, 4, 6) / 60.0;
}

bool TPositionDlg::Refused(const QLineEdit* field) const {
    return TypedDegrees(field) > (field == edLon ? 180.0 : 90.0);
}

// out stays as it was when false is returned. Only 'S' and 'W' turn the sign; another letter or a
// blank counts as north or east. The point takes longitude first.
bool TPositionDlg::TypedPosition(ce::GeoPoint& out) const {
    const FieldFormat& f = seconds_ ? kSeconds : kDecimal;
    if (Refused(edLat) || Refused(edLon)) return false;
    const QString lat = edLat->displayText(), lon = edLon->displayText();
    double latDeg = TypedDegrees(edLat), lonDeg = TypedDegrees(edLon);
    if (lat.size() > f.hemisphereAt && lat[f.hemisphereAt] == 'S') latDeg = -latDeg;
    if (lon.size() > f.hemisphereAt && lon[f.hemisphereAt] == 'W') lonDeg = -lonDeg;
    out = {ce::geo::deg2nrm(lonDeg), ce::geo::deg2nrm(latDeg)};
    return true;
}

void TPositionDlg::MarkRefused(QLineEdit* field) {
    if (!Refused(field)) {
        field->setPalette(QPalette());  // the window's colours again
        return;
    }
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, RefusedEntryColour());
    field->setPalette(palette);
}

void TPositionDlg::OKBtnClick() {
    ce::GeoPoint typed{};
    switch (step_) {
    case 3:
        main_.FinishEdit();
        step_ = 0;
        OKBtn->setText("");
        return;
    case 1:
        // No position beyond a pole or the date line: the field that holds it is marked.
        MarkRefused(edLat);
        MarkRefused(edLon);
        // Both fields are marked before this test, so two refused angles show together. A refused
        // position leaves step_ at 1 and the chart where it is.
        if (!TypedPosition(typed)) return;
        main_.ReleaseAutoButtons();
        main_.CentreChartAt(typed);
        // Stored already here, not only when the point is placed: the entered-position cross
        // drawn while this window shows would otherwise stand on an older position.
        main_.SetEnteredPosition(typed);
        // With nothing being placed or edited the step stays at 1, and a further click centres the
        // chart again.
        if (main_.PlacingOrEditing()) {
            step_ = 2;
            OKBtn->setText(main_.StepCaption(2));
        }
        return;
    case 2:
        if (!TypedPosition(typed)) return;
        main_.SetEnteredPosition(typed);
        // The point is placed through the chart's click, so the typed position is turned into
        // screen coordinates now, by the present view and not by that of step 1.
        main_.ChartClickAt(main_.GeoToScreen(typed));
        step_ = 3;
        OKBtn->setText(main_.StepCaption(3));
        return;
    default: return;
    }
}

void TPositionDlg::SecBtnClick() {
    seconds_ = !seconds_;
    SetMasks();
    FormShow();
}

// The height itself tells the state; contentsRect() leaves out a frame's margins, so 92 means
// folded under either frame.
void TPositionDlg::btnKbdClick() {
    const bool folded = contentsRect().height() == kFoldedHeight;
    ResizeClient(folded ? kOpenHeight : kFoldedHeight);
    btnKbd->setText(folded ? kKeypadOpen : kKeypadFolded);
    iKeyBoard1->setVisible(folded);
}

void TPositionDlg::edLatEnter() { iKeyBoard1->SetTypingTarget(edLat); }
void TPositionDlg::edLonEnter() { iKeyBoard1->SetTypingTarget(edLon); }

bool TPositionDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == edLat) edLatEnter();
        if (watched == edLon) edLonEnter();
    }
    // Key preview: the window sees the fields' keys first.
    if (event->type() == QEvent::KeyPress && (watched == edLat || watched == edLon) &&
        FormKeyDown(VirtualKeyOf(static_cast<QKeyEvent*>(event)->key())))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Keys without a code arrive as 0 and still reach RestoreMonitorInput, which uses up the key when
// it returns true; otherwise they go on to the field.
bool TPositionDlg::FormKeyDown(int key) {
    if (key != kKeyScrollLock && main_.RestoreMonitorInput()) return true;
    if (key == kKeyEsc || key == kKeyInsert) {
        main_.ClosePositionWindow();
        return true;
    }
    if (key != kKeyUp) return false;
    const FieldFormat& f = seconds_ ? kSeconds : kDecimal;
    QLineEdit* field = edLon->hasFocus() ? edLon : edLat;
    const bool lon = field == edLon;
    QString text = field->displayText();
    if (text.size() <= f.hemisphereAt) return true;
    const QChar now = text[f.hemisphereAt];
    // 'N' becomes 'S', and whatever is not 'N', a blank included, becomes 'N'; longitude does the
    // same with 'E' and 'W'.
    text[f.hemisphereAt] = lon ? (now == 'E' ? 'W' : 'E') : (now == 'N' ? 'S' : 'N');
    field->setText(text);
    edLatChange();
    return true;
}

void TPositionDlg::keyPressEvent(QKeyEvent* event) {
    if (FormKeyDown(VirtualKeyOf(event->key()))) return;
    QWidget::keyPressEvent(event);
}

void TPositionDlg::wheelEvent(QWheelEvent* event) { event->accept(); }

}  // namespace korvan::objects
