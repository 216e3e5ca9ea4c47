/*
 * Builds the small window that corrects the radar overlay's heading and range and picks the radar
 * source. A change of a control runs its handler, which writes the setting of the selected radar,
 * passes it to the manager if there is one and, for the bars, renews the label. The two radar
 * buttons load a radar's stored values into the controls, so loading takes the same path as a
 * change by hand. Showing the window places it and sets what service mode allows.
 */
#include "targets/radar/window/TRadarDlg.h"

#include <QButtonGroup>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

#include <cstdio>

#include "core/frame/FrameDecorator.h"
#include "core/settings/SettingsBlock.h"
#include "platform/vcl/FormFont.h"
#include "targets/radar/RadarManager3.h"

namespace korvan::targets {
namespace {

// The designed area without any frame; the constructor adds the frame's margins to it.
constexpr QSize kClientSize(322, 113);
// The heading bar counts whole tenths, as a slider holds integers: position 25 is 2.5 degrees.
constexpr double kTenthsOfDegree = 0.1;

QLabel* Label(QWidget* parent, const char* name, const char* caption, QRect at)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(at);
    return label;
}

QFont SmallBold()
{
    QFont font("MS Sans Serif");
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

// Makes a bar that runs from -range to range with 0 in the middle. Page and single step are both
// 1, so a click beside the handle moves it as finely as an arrow key.
QSlider* TrackBar(QWidget* parent, const char* name, QRect at, int range, int tick)
{
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setGeometry(at);
    bar->setRange(-range, range);
    bar->setValue(0);
    bar->setPageStep(1);
    bar->setSingleStep(1);
    bar->setTickInterval(tick);
    bar->setTickPosition(QSlider::TicksBelow);
    return bar;
}

QToolButton* SpeedButton(QWidget* parent, const char* name, const char* caption, QRect at)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setGeometry(at);
    button->setCheckable(true);
    button->hide();
    return button;
}

// The format must take exactly one double. Text beyond 31 characters would be cut off; the longest
// correction texts stay far below that.
std::string Format(const char* format, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

TRadarDlg::TRadarDlg(WindowForRadarDlg& window, QWidget* parent) : QDialog(parent), window_(window)
{
    setObjectName("RadarDlg");
    setWindowTitle("Radar overlay correction");
    // setWindowFlags replaces the whole set, and CustomizeWindowHint drops the default title bar
    // buttons, so title and close button have to be named here.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Closing this window must not count as closing the last window of the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(vcl::FormFont("Haettenschweiler", 19));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    // The labels size to their texts as the designed ones did: they are laid out wide enough for
    // the longest text in the substitute fonts ("-10.0 °", "-200 m.", "9999 ms.", right edges
    // kept), and the source box is wide enough for its arrows and a digit.
    Label1 = Label(this, "Label1", "Heading", {8, 16, 60, 21});
    Label2 = Label(this, "Label2", "Range", {8, 64, 60, 21});
    txHead = Label(this, "txHead", " 0.0 \u00b0", {72, 16, 60, 21});
    txRange = Label(this, "txRange", " 0 m.", {72, 64, 60, 21});
    txTime = Label(this, "txTime", "--- ms.", {262, 68, 54, 16});
    txTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txTime->setFont(SmallBold());
    txTime->hide();
    Label3 = Label(this, "Label3", "Radar", {232, 4, 44, 21});
    txSkip = Label(this, "txSkip", "skip: --", {162, 68, 60, 16});
    txSkip->setFont(SmallBold());
    txSkip->hide();
    btnRadar1 = SpeedButton(this, "btnRadar1", "1", {136, 2, 23, 24});
    btnRadar2 = SpeedButton(this, "btnRadar2", "2", {160, 2, 23, 24});
    // RadarOne reads this button, so radar 1 is the selected one from the start although both
    // buttons are hidden.
    btnRadar1->setChecked(true);
    auto* group = new QButtonGroup(this);  // group 1: one of the two is down
    group->setExclusive(true);
    group->addButton(btnRadar1);
    group->addButton(btnRadar2);
    // The ends are 10.0 degrees and 200 m either way, with a tick at every full degree and every
    // 20 m.
    tbHead = TrackBar(this, "tbHead", {0, 36, 321, 33}, 100, 10);
    tbRange = TrackBar(this, "tbRange", {1, 84, 320, 33}, 200, 20);
    csSelect = new QSpinBox(this);
    csSelect->setObjectName("csSelect");
    csSelect->setGeometry(276, 2, 40, 26);
    csSelect->setRange(1, 8);
    csSelect->setValue(1);
    csSelect->setFont(SmallBold());
    // Bound only after the controls have their first values. The spin box starts at 0 and
    // setRange(1, 8) lifts it to 1, a change that would otherwise overwrite the stored source.
    BindEvents();
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    // Read after Install, which may have widened the margins for its own frame. Without that frame
    // the window stays 322 by 113.
    const QMargins frame = contentsMargins();
    setFixedSize(kClientSize.grownBy(frame));
}

void TRadarDlg::BindEvents()
{
    connect(tbHead, &QSlider::valueChanged, this, [this] { tbHeadChange(); });
    connect(tbRange, &QSlider::valueChanged, this, [this] { tbRangeChange(); });
    connect(csSelect, &QSpinBox::valueChanged, this, [this] { csSelectChange(); });
    // clicked comes from a user's click but not from setChecked, so checking a button in code does
    // not load values.
    connect(btnRadar1, &QToolButton::clicked, this, [this] { btnRadar1Click(); });
    connect(btnRadar2, &QToolButton::clicked, this, [this] { btnRadar2Click(); });
}

bool TRadarDlg::RadarOne() const { return btnRadar1->isChecked(); }

void TRadarDlg::tbHeadChange()
{
    core::SettingsBlock_typ& b = core::SettingsBlock;
    const int position = tbHead->value();
    // The manager's channels count from 0, so radar 1 is channel 0.
    const int radar = RadarOne() ? 0 : 1;
    (radar == 0 ? b.radar_head : b.radar_head2) = position;
    // The manager takes both corrections in one call, so the stored range goes along unchanged.
    // With heading position 25 and a stored range of -40 it gets 2.5 degrees and -40 m.
    if (RadarManager3* m = window_.RadarManager())
        m->SetRadarCorrection(radar, position * kTenthsOfDegree, radar == 0 ? b.radar_range : b.radar_range2);
    txHead->setText(QString::fromStdString(Format(" %.1f \u00b0", position * kTenthsOfDegree)));
}

void TRadarDlg::tbRangeChange()
{
    core::SettingsBlock_typ& b = core::SettingsBlock;
    const int position = tbRange->value();
    const int radar = RadarOne() ? 0 : 1;
    (radar == 0 ? b.radar_range : b.radar_range2) = position;
    if (RadarManager3* m = window_.RadarManager())
        m->SetRadarCorrection(radar, (radar == 0 ? b.radar_head : b.radar_head2) * kTenthsOfDegree, position);
    txRange->setText(QString::fromStdString(Format(" %.0f m.", position)));
}

void TRadarDlg::csSelectChange()
{
    core::SettingsBlock_typ& b = core::SettingsBlock;
    // The spin box keeps the value within 1 to 8, so the narrowing loses nothing.
    const uint8_t selection = uint8_t(csSelect->value());
    const int radar = RadarOne() ? 0 : 1;
    (radar == 0 ? b.radar_select : b.radar_select2) = selection;
    if (RadarManager3* m = window_.RadarManager()) m->SelectRadarSource(radar, selection);
}

// The values are passed as copies, so a handler that writes the settings while the first control
// is set cannot alter those still to come.
void TRadarDlg::LoadValues(int head, int range, int select)
{
    // Each control's change event applies its value.
    tbHead->setValue(head);
    tbRange->setValue(range);
    csSelect->setValue(select);
}

// The exclusive group has already switched when clicked arrives, so RadarOne names the new radar
// and the handlers write to its settings, not to those of the radar just left.
void TRadarDlg::btnRadar1Click()
{
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    LoadValues(b.radar_head, b.radar_range, b.radar_select);
}

void TRadarDlg::btnRadar2Click()
{
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    LoadValues(b.radar_head2, b.radar_range2, b.radar_select2);
}

void TRadarDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Runs at every show, so a changed service mode or main window height takes effect when the window
// is opened again. With a height of 1024 and no frame the top lies at 911.
void TRadarDlg::FormShow()
{
    move(x(), window_.MainWindowHeight() - height());
    csSelect->setEnabled(window_.ServiceMode());
    txTime->setVisible(true);
    if (tbHead->isVisible() && tbRange->isVisible()) {
        tbRange->setFocus();
        tbRange->update();
        // The heading bar takes the focus last and so keeps it: the arrow keys turn the heading
        // first.
        tbHead->setFocus();
        tbHead->update();
    }
}

void TRadarDlg::ShowRenderTime(uint32_t ms) { txTime->setText(QString::number(ms) + " ms."); }

}  // namespace korvan::targets
