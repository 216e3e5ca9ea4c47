#include "targets/TSimDlg.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QWheelEvent>

#include <algorithm>

#include "core/frame/FrameDecorator.h"
#include "core/startup/StartupState.h"
#include "platform/vcl/DialogButtonKeys.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/Trace.h"
#include "sentences/targets/ArpaRecord.h"
#include "targets/FieldNumbers.h"
#include "targets/FormControls.h"
#include "targets/SpeedSteps.h"
#include "targets/TArpaDlg.h"
#include "targets/TargetSelection.h"
#include "targets/TargetWindowNeeds.h"

namespace korvan::targets {

using sentences::Arpa_typ;
using sentences::TargetTable;

namespace {

TSimDlg* g_window = nullptr;
constexpr int kClientWidth = 200;
constexpr int kClientHeight = 150;
constexpr int kMaxHours = 95;
constexpr const char* kTableFullText = "No free target slot: the simulated target was not set up.";
constexpr const char* kMessageCaption = "Simulated target";
constexpr const char* kNotWholeNumberText = "'%1' is not a valid integer value";

// The course, hour and minute fields take digits only; an emptied one holds no number.
bool HoldsWholeNumber(const QLineEdit* field) {
    const QString text = field->text().trimmed();
    return !text.isEmpty() && text.front().isDigit();
}

}  // namespace

TSimDlg* SimDlg() { return g_window; }

TSimDlg::TSimDlg(QWidget* parent) : QWidget(parent) {
    setObjectName("SimDlg");
    setWindowTitle("Simulated target");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    QFont font = vcl::FormFont("MS Sans Serif", 11);
    font.setBold(true);
    setFont(font);
    setAutoFillBackground(true);
    QPalette teal = palette();
    teal.setColor(QPalette::Window, QColor(0, 128, 128));
    teal.setColor(QPalette::WindowText, Qt::white);
    setPalette(teal);
    txTop = Place(new QLabel("From chart centre:", this), "txTop", 8, 4, 184, 20);
    Place(new QLabel("Course", this), "txCourse", 8, 28, 60, 22);
    edCourse = Place(new QLineEdit(this), "edCourse", 70, 28, 44, 22);
    udCourse = Place(new vcl::UpDown(this), "udCourse", 114, 28, 16, 22);
    Place(new QLabel("Speed", this), "txSpeed", 8, 54, 60, 22);
    edSpeed = Place(new QLineEdit(this), "edSpeed", 70, 54, 44, 22);
    udSpeed = Place(new vcl::UpDown(this), "udSpeed", 114, 54, 16, 22);
    auto* age = Place(new QLabel("Age", this), "txAge", 8, 80, 60, 22);
    age->setToolTip("Last known position");
    edHour = Place(new QLineEdit(this), "edHour", 70, 80, 30, 22);
    udHour = Place(new vcl::UpDown(this), "udHour", 100, 80, 16, 22);
    Place(new QLabel("h", this), "Label4", 118, 80, 12, 22);
    edMin = Place(new QLineEdit(this), "edMin", 132, 80, 30, 22);
    udMin = Place(new vcl::UpDown(this), "udMin", 162, 80, 16, 22);
    Place(new QLabel("m", this), "Label5", 180, 80, 14, 22);
    OKBtn = Place(new QPushButton("OK", this), "OKBtn", 20, 116, 76, 26);
    OKBtn->setDefault(true);
    CancelBtn = Place(new QPushButton("Cancel", this), "CancelBtn", 104, 116, 76, 26);
    const struct {
        vcl::UpDown* upDown;
        QLineEdit* edit;
        int max;
        bool wrap;
        void (TSimDlg::*keyUp)(QObject*);
    } tied[] = {{udCourse, edCourse, 359, true, &TSimDlg::edCourseKeyUp},
                {udHour, edHour, kMaxHours, false, &TSimDlg::edHourKeyUp},
                {udMin, edMin, 59, true, &TSimDlg::edMinKeyUp}};
    for (const auto& t : tied) {
        t.upDown->SetMin(0);
        t.upDown->SetMax(t.max);
        t.upDown->SetWrap(t.wrap);
        t.upDown->SetAssociate(t.edit);
        t.edit->setValidator(new QIntValidator(0, 999, t.edit));
        connect(t.edit, &QLineEdit::textEdited, this, [this, edit = t.edit, keyUp = t.keyUp] { (this->*keyUp)(edit); });
    }
    // The speed's own position stays put: each arrow is one speed step.
    udSpeed->SetMin(-1);
    udSpeed->SetMax(1);
    udSpeed->SetPosition(0);
    udSpeed->OnChangingEx = [this](bool& allow, int /*value*/, vcl::UpDownDirection direction) {
        allow = false;
        if (direction != vcl::UpDownDirection::None) udSpeedChangingEx(direction == vcl::UpDownDirection::Up);
    };
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(OKBtn); });
    vcl::DialogButtonKeys(*this, OKBtn, CancelBtn);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(CancelBtn); });
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = false, .minimize = false, .maximize = false});
    const QMargins frame = contentsMargins();
    setFixedSize(kClientWidth + frame.left() + frame.right(), kClientHeight + frame.top() + frame.bottom());
    g_window = this;
}

TSimDlg::~TSimDlg() {
    if (g_window == this) g_window = nullptr;
}

void TSimDlg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow(this);
}

int TSimDlg::shownSimulatedSlot() const {
    const TArpaDlg* target = ArpaDlg();
    if (target == nullptr || !target->isVisible() || !sentences::IsUsedTargetSlot(SelectedTarget)) return -1;
    return TargetTable[static_cast<size_t>(SelectedTarget)].Kind == sentences::kKindSimulated ? SelectedTarget : -1;
}

void TSimDlg::FormShow(QObject* /*Sender*/) {
    const QRect chart = TargetWindowMain("TSimDlg::FormShow").ChartAreaOnScreen();
    const TArpaDlg* target = ArpaDlg();
    const bool beside = target != nullptr && target->isVisible();
    move(beside ? target->frameGeometry().right() + 1 : chart.right() + 1 - frameGeometry().width(), chart.top());
    int course = 0, hours = 0, minutes = 0;
    speed_ = 0.0;
    if (beside && SelectedTarget >= 0 && SelectedTarget < sentences::kTargetSlots) {
        const Arpa_typ& t = TargetTable[static_cast<size_t>(SelectedTarget)];
        course = t.Cog >= sentences::kNotAvailable ? 0 : static_cast<int>(t.Cog);
        speed_ = t.Sog >= sentences::kNotAvailable ? 0.0 : t.Sog;
        const long long age = std::max<long long>(0, core::PcClockTime - t.TrackTime[sentences::kTrackHistoryPoints]);
        hours = static_cast<int>(std::min<long long>(age / 3600, kMaxHours));
        minutes = static_cast<int>(age % 3600 / 60);
        txTop->setText("From start");
        CancelBtn->setText("Delete");
    } else {
        txTop->setText("From chart centre");
        CancelBtn->setText("Cancel");
    }
    udCourse->SetPosition(course);
    edCourse->setText(QString::number(udCourse->Position()));
    edSpeed->setText(QString::asprintf("%.1f", speed_));
    udHour->SetPosition(hours);
    edHour->setText(QString::number(udHour->Position()));
    udMin->SetPosition(minutes);
    edMin->setText(QString::number(udMin->Position()));
}

void TSimDlg::udSpeedChangingEx(bool up) {
    speed_ = SpeedStep(speed_, up);
    edSpeed->setText(QString::asprintf("%.1f", speed_));
}

vcl::UpDown* TSimDlg::UpDownOf(const QLineEdit* field) const {
    return field == edCourse ? udCourse : field == edHour ? udHour : field == edMin ? udMin : nullptr;
}

void TSimDlg::edCourseKeyUp(QObject* /*Sender*/) { TakeFieldNumber(edCourse); }
void TSimDlg::edHourKeyUp(QObject* /*Sender*/) { TakeFieldNumber(edHour); }
void TSimDlg::edMinKeyUp(QObject* /*Sender*/) { TakeFieldNumber(edMin); }

void TSimDlg::TakeFieldNumber(QLineEdit* field) {
    vcl::UpDown* upDown = UpDownOf(field);
    if (upDown == nullptr) return;
    upDown->SetPosition(LeadingWholeNumber(field->text()));
    const QString shown = QString::number(upDown->Position());
    if (field->text() != shown) field->setText(shown);
}

void TSimDlg::FormMouseWheel(int delta) {
    for (QLineEdit* field : {edCourse, edHour, edMin})
        if (field->hasFocus()) UpDownOf(field)->Step(delta > 0 ? vcl::UpDownButton::Next : vcl::UpDownButton::Prev);
}

void TSimDlg::wheelEvent(QWheelEvent* event) {
    if (event->angleDelta().y() != 0) FormMouseWheel(event->angleDelta().y());
    event->accept();
}

void TSimDlg::OKBtnClick(QObject* /*Sender*/) {
    MainWindowForTargetWindow& main = TargetWindowMain("TSimDlg::OKBtnClick");
    // A field without a number stops the whole action before anything is written.
    for (QLineEdit* field : {edCourse, edHour, edMin}) {
        if (HoldsWholeNumber(field)) continue;
        vcl::ShowMessageBox(QString(kNotWholeNumberText).arg(field->text()).toStdString(), kMessageCaption,
                            vcl::MB_OK | vcl::MB_ICONERROR | vcl::MB_TOPMOST);
        field->setFocus();
        return;
    }
    int slot = shownSimulatedSlot();
    if (slot < 0) slot = sentences::TakeSimulatedTargetSlot(main.ChartCentre());
    if (slot < 0) {
        // The table is full: nothing is set up and the window stays for another try.
        vcl::ShowMessageBox(kTableFullText, kMessageCaption, vcl::MB_OK | vcl::MB_ICONWARNING | vcl::MB_TOPMOST);
        return;
    }
    Arpa_typ& t = TargetTable[static_cast<size_t>(slot)];
    t.Cog = static_cast<float>(LeadingWholeNumber(edCourse->text()) % 360);
    const double typedSpeed = LeadingDecimal(edSpeed->text());
    // A speed the table would read as "not available" is taken as the highest the arrows step from.
    const double speed = typedSpeed < sentences::kNotAvailable ? typedSpeed : kHighestStepSpeedKnots;
    if (speed != typedSpeed)
        win::LogError("TSimDlg::OKBtnClick", QString::asprintf("speed %.1f kn typed, %.1f kn taken", typedSpeed, speed).toStdString());
    t.Sog = static_cast<float>(speed);
    const int age = 3600 * std::min(LeadingWholeNumber(edHour->text()), kMaxHours) + 60 * std::min(LeadingWholeNumber(edMin->text()), 59);
    t.TrackTime[sentences::kTrackHistoryPoints] = static_cast<int32_t>(core::PcClockTime - age);
    main.ShowRadarTargetButtons();
    hide();
}

void TSimDlg::CancelBtnClick(QObject* /*Sender*/) {
    if (const int slot = shownSimulatedSlot(); slot >= 0) {
        sentences::FreeTargetSlot(slot);
        if (TArpaDlg* target = ArpaDlg()) target->btnOKClick(target->btnOK);
    }
    hide();
}

}  // namespace korvan::targets
