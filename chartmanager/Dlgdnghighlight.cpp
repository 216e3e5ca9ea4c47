/*
 * Edits two global highlight words, one for each tab, through a shared set of check boxes. A click
 * rebuilds the current tab's word from the boxes in ApplyControls, which also informs the main
 * window, and UpdateControls then sets the boxes from the stored word. The Updating flag makes the
 * click handlers return while code is setting boxes. There is no confirm step: each click takes
 * effect at once in the words.
 */
#include "chartmanager/Dlgdnghighlight.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QTabBar>
#include <algorithm>
#include <exception>

#include "chartview/MapView.h"
#include "core/frame/FrameDecorator.h"
#include "core/settings/IniGlobals.h"
#include "platform/vcl/FormFont.h"
#include "platform/win/Trace.h"

namespace korvan::chartmanager {

// These words hold the state, not the dialog: they keep their values when it is closed and are
// changed even when it has no main window.
int32_t RouteHighlightFlags = kHighlightAll;
int32_t AgndHighlightFlags = kHighlightAll;

namespace {

constexpr int kRouteTab = 0;
constexpr int kApplyDelaySeconds = 2;
constexpr QSize kClientSize(199, 344);
constexpr const char* kFontFace = "Haettenschweiler";
constexpr int kDesignedFontPixels = 20;
constexpr int kSmallestFontPixels = 9;
constexpr int kCheckBoxPitch = 18;  // the designed distance between the area check boxes
constexpr int kLineGap = 2;

// The designed condensed face at the largest size up to the designed one whose lines stay apart
// in the designed rows of check boxes: the substitute for a missing face runs taller.
QFont DialogFont()
{
    QFont font = vcl::FormFont(kFontFace, kDesignedFontPixels);
    // A font fits when its height is at most 16, since 2 pixels of gap must stay within the pitch
    // of 18. Sizes from 20 down to 10 are tried, and if none fits the 10 pixel font is returned.
    for (int pixels = kDesignedFontPixels; pixels > kSmallestFontPixels; --pixels) {
        font = vcl::FormFont(kFontFace, pixels);
        if (QFontMetrics(font).height() + kLineGap <= kCheckBoxPitch) break;
    }
    return font;
}

QCheckBox* Box(QWidget* parent, const char* name, const char* caption, int x, int y)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->move(x, y);
    box->adjustSize();
    return box;
}

// Sets a flag for as long as it lives: cleared again however the block ends.
class FlagWhile {
public:
    explicit FlagWhile(bool& flag) : flag_(flag) { flag_ = true; }
    // Clears to false instead of restoring the earlier value, so two of these on the same flag
    // must not be nested: the inner one would end the protection early.
    ~FlagWhile() { flag_ = false; }
    FlagWhile(const FlagWhile&) = delete;
    FlagWhile& operator=(const FlagWhile&) = delete;

private:
    bool& flag_;
};

}  // namespace

// The conditional covers the whole "or" expression. A visible deviation panel blocks the "always"
// option but not an alarm window showing the route. Without a window the panel counts as hidden
// and the option alone decides.
int32_t RouteWordForView(const DngHighlightWindow* window)
{
    const bool panelHidden = !window || !window->CourseDeviationPanelVisible();
    const bool alarmShowsRoute = window && window->AlarmDlgVisible() && window->AlarmDlgShowsRoute();
    return (core::IniGlobals.route_highlight_always && panelHidden) || alarmShowsRoute ? RouteHighlightFlags : 0;
}

TDngHighlightDlg::TDngHighlightDlg(DngHighlightWindow* window, QWidget* parent) : QDialog(parent), window_(window)
{
    setObjectName("DngHighlightDlg");
    setWindowTitle("Danger Highlights");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Closing this dialog must not count as closing the application's last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Set before the check boxes are created, because each is sized to its caption in the font it
    // inherits.
    setFont(DialogFont());
    tabMain = new QTabBar(this);
    tabMain->setObjectName("tabMain");
    tabMain->addTab("Route check");
    tabMain->addTab("Anti grounding");
    tabMain->setUsesScrollButtons(false);
    tabMain->setExpanding(true);
    tabMain->setElideMode(Qt::ElideRight);  // never cut a caption at the dialog's edge
    tabMain->setDocumentMode(true);
    tabMain->move(0, 0);
    tabMain->setFixedWidth(kClientSize.width());
    ckSfCnt = Box(this, "ckSfCnt", "Crossing safety contour", 7, 38);
    ckNavHaz = Box(this, "ckNavHaz", "Navigational hazards", 7, 60);
    ckSpecialCondAll = Box(this, "ckSpecialCondAll", "All special condition areas", 7, 82);
    pnSpecialCond = new QFrame(this);
    pnSpecialCond->setObjectName("pnSpecialCond");
    pnSpecialCond->setFrameShape(QFrame::Panel);
    pnSpecialCond->setFrameShadow(QFrame::Sunken);
    pnSpecialCond->setGeometry(4, 104, 190, 235);
    int y = 1;
    auto area = [&](const char* name, const char* caption) {
        QCheckBox* box = Box(pnSpecialCond, name, caption, 3, y);
        // Counts on through the captured y: the first box is at 1 and the twelfth at 1 + 11 * 18 =
        // 199.
        y += kCheckBoxPitch;
        return box;
    };
    ckCTNARE = area("ckCTNARE", "caution areas");
    ckRESARE = area("ckRESARE", "restricted areas");
    ckACHARE = area("ckACHARE", "anchorage area");
    ckTSEZNE = area("ckTSEZNE", "traffic separation zones");
    ckISTZNE = area("ckISTZNE", "inshore traffic zones");
    ckAVOARE = area("ckAVOARE", "areas to be avoided");
    ckOSPARE = area("ckOSPARE", "offshore production areas");
    ckMARCUL = area("ckMARCUL", "marine farm / aquaculture");
    ckMIPARE = area("ckMIPARE", "military practice area");
    ckSPLARE = area("ckSPLARE", "seaplane landing area");
    ckSUBTLN = area("ckSUBTLN", "submarine transit lane");
    ckPSSA = area("ckPSSA", "particularly sensitive sea");
    lbPSSA = new QLabel("area (PSSA)", pnSpecialCond);
    lbPSSA->setObjectName("lbPSSA");
    // Below the caption of its check box, which the substitute face sets taller than designed.
    lbPSSA->move(23, std::max(212, ckPSSA->geometry().bottom() - 3));
    // Needs all the check boxes to exist, as it connects the pointers that Options returns.
    BindEvents();
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    // Read after the decorator is installed so that margins set by then are added around the
    // client area and the controls keep their designed room.
    const QMargins frame = contentsMargins();
    setFixedSize(kClientSize.width() + frame.left() + frame.right(), kClientSize.height() + frame.top() + frame.bottom());
}

std::array<TDngHighlightDlg::Option, 14> TDngHighlightDlg::Options() const
{
    // Each box owns one bit, so a word of 0x20010 ticks ckSfCnt and ckCTNARE. ckSpecialCondAll has
    // no bit of its own and is derived from the others.
    return {{{ckSfCnt, 0x20000}, {ckNavHaz, 0x10000}, {ckCTNARE, 0x10}, {ckRESARE, 0x8}, {ckACHARE, 0x400}, {ckTSEZNE, 0x2},
             {ckISTZNE, 0x4}, {ckAVOARE, 0x40}, {ckOSPARE, 0x20}, {ckMARCUL, 0x800}, {ckMIPARE, 0x80}, {ckSPLARE, 0x100},
             {ckSUBTLN, 0x200}, {ckPSSA, 0x1000}}};
}

std::array<QCheckBox*, 12> TDngHighlightDlg::AreaBoxes() const
{
    // The boxes of Options without ckSfCnt and ckNavHaz. An area added to one list belongs in the
    // other too, or the "all" box will not switch it.
    return {ckCTNARE, ckRESARE, ckACHARE, ckTSEZNE, ckISTZNE, ckAVOARE, ckOSPARE, ckMARCUL, ckMIPARE, ckSPLARE, ckSUBTLN, ckPSSA};
}

void TDngHighlightDlg::BindEvents()
{
    for (const auto& option : Options()) connect(option.box, &QCheckBox::clicked, this, [this] { ckOptionClick(); });
    connect(ckSpecialCondAll, &QCheckBox::clicked, this, [this] { ckSpecialCondAllClick(ckSpecialCondAll); });
    connect(tabMain, &QTabBar::currentChanged, this, [this] { tabMainChange(); });
}

void TDngHighlightDlg::SetChecked(QCheckBox* box, bool on)
{
    if (box->isChecked() != on) box->setChecked(on);
}

void TDngHighlightDlg::UpdateControls()
{
    const int32_t word = tabMain->currentIndex() == kRouteTab ? RouteHighlightFlags : AgndHighlightFlags;
    const FlagWhile updating(Updating);
    // Needs every bit of the mask; one missing area unticks the "all" box.
    SetChecked(ckSpecialCondAll, (word & kSpecialConditionMask) == kSpecialConditionMask);
    for (const auto& option : Options()) SetChecked(option.box, (word & option.mask) != 0);
}

void TDngHighlightDlg::ApplyControls()
{
    // Built from zero, so bits that belong to no box are dropped, apart from the replacement
    // below.
    int32_t word = 0;
    for (const auto& option : Options())
        if (option.box->isChecked()) word |= option.mask;
    // A complete selection is stored as kHighlightAll, not as the sum of the single bits. With all
    // fourteen boxes ticked that sum is 0x31FFE.
    if (word == kHighlightOptionsMask) word = kHighlightAll;
    if (tabMain->currentIndex() == kRouteTab) {
        RouteHighlightFlags = word;
        if (window_) {
            // The route word is not sent to the view here: the countdown is started, and a visible
            // alarm window refreshes its results at once.
            window_->SetDisplayApplyCountdown(kApplyDelaySeconds);
            if (window_->AlarmDlgVisible()) window_->RefreshAlarmResults();
        }
    } else {
        // Returns before the status update as well, so an unchanged anti-grounding word has no
        // effect on the window.
        if (word == AgndHighlightFlags) return;
        AgndHighlightFlags = word;
        if (window_) {
            window_->SetDisplayApplyCountdown(kApplyDelaySeconds);
            if (auto* view = window_->MainView()) {
                // The view takes both words in one call, so the route word must be passed again
                // under the same display rule, or the route highlight would change with an
                // anti-grounding click.
                view->SetDangerHighlight(AgndHighlightFlags, RouteWordForView(window_));
                window_->RequestChartRedraw();
            }
        }
    }
    if (window_) window_->UpdateHighlightStatus();
}

void TDngHighlightDlg::ckOptionClick()
{
    if (Updating) return;
    ApplyControls();
    // Brings the "all" box in line: unticking one area clears it, and ticking the last missing one
    // sets it.
    UpdateControls();
}

void TDngHighlightDlg::ckSpecialCondAllClick(QObject* sender)
{
    if (Updating || sender != ckSpecialCondAll) return;
    {
        // The inner block ends the flag before UpdateControls raises it again. The boxes are all
        // set first, so the word is built and applied once instead of once per area.
        const FlagWhile updating(Updating);
        for (QCheckBox* box : AreaBoxes()) SetChecked(box, ckSpecialCondAll->isChecked());
    }
    ApplyControls();
    UpdateControls();
}

// Nothing has to be saved on leaving a tab, as each click has already stored its word.
void TDngHighlightDlg::tabMainChange() { UpdateControls(); }

void TDngHighlightDlg::showEvent(QShowEvent* event)
{
    if (window_) {
        window_->SetDangerHighlightButton(true);
        const QRect main = window_->MainWindowRect();
        // Puts the right edge at the main panel and the bottom edge at the top of the alert
        // windows. With a main window at 0, 0 and 1920 wide, a panel of 300, alerts at 900 and a
        // dialog of 205 by 370, the corner is at 1415, 530.
        move(main.left() + main.width() - window_->MainPanelWidth() - frameGeometry().width(),
             main.top() + window_->AlertWindowsTop() - frameGeometry().height());
        UpdateControls();
    }
    QDialog::showEvent(event);
}

void TDngHighlightDlg::hideEvent(QHideEvent* event)
{
    // Undoes the button state set on showing, however the dialog was hidden.
    if (window_) window_->SetDangerHighlightButton(false);
    QDialog::hideEvent(event);
}

}  // namespace korvan::chartmanager
