// The panels that stand over the chart: placed around the chart area by LayoutPanels, and the
// message panel with its notice, buttons and count-down.

#include "mainwindow/TForm1.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>

#include "core/colours/ColourScheme.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {

constexpr int kMessageButtonWidth = 91;
// The button column ends at 400 + 91 = 491, within the panel's width of 500.
constexpr int kMessageButtonLeft = 400;
constexpr int kMessagePanelWidth = 500;
constexpr int kMessageTwoRows = 73;
constexpr int kMessageOneRow = 41;
// LayoutPanels uses this timer's enabled state as its sign that panels may be placed.
constexpr int kMainLoopTimer = 1;
constexpr int kScrollHalf = 65;  // half the scroll pad's size

// Asks for the widget's own hidden flag, not isVisible(), which is false for every child of a
// hidden parent. ShowMessagePanel depends on this, as it tests its labels and buttons while the
// panel itself may still be hidden.
bool Shown(const QWidget* w) { return !w->isHidden(); }

QColor ToQColor(core::ColorRef c) { return QColor(core::RedOf(c), core::GreenOf(c), core::BlueOf(c)); }

}  // namespace

// Places the panels from the current sizes and visibility, so it has to run again after either
// changes. Horizontal and vertical positions are set in separate steps, each keeping the other
// coordinate. Nothing moves while the main loop timer is disabled.
void TForm1::LayoutPanels()
{
    if (!iTimers1->Enabled(kMainLoopTimer)) return;
    const int W = ScreenW();
    const int H = ScreenH();
    const bool vertical = VerticalToolBarMode();

    // Top row.
    const int c = Shown(ToolBar1) && !vertical ? ToolBar1->height() : 0;
    // The casts give the list one element type; without them the differing panel classes would not
    // deduce.
    for (QWidget* w : {static_cast<QWidget*>(RouteBar), static_cast<QWidget*>(SymbBar),
                       static_cast<QWidget*>(LineBar), static_cast<QWidget*>(MainPanel),
                       static_cast<QWidget*>(SlavePanel), static_cast<QWidget*>(pnBrill)})
        w->move(w->x(), c);
    MainPanel->resize(MainPanel->width(), H - c);
    // The overview is only marked here; this method does not resize it.
    OverviewResizePending = true;

    // Left column.
    const int h = vertical && Shown(ToolBar2) ? ToolBar2->width() : 0;
    // Right edge for the bottom stack: the side panel if shown, otherwise the window's edge.
    const int r = Shown(MainPanel) ? MainPanel->x() : W;
    for (QWidget* bar : {RouteBar, SymbBar, LineBar}) bar->move(h, bar->y());
    const bool editBar = Shown(RouteBar) || Shown(SymbBar) || Shown(LineBar);
    // RouteBar's width stands for whichever edit bar is shown, which holds because
    // CreateEditBarButtons gives all of them the same width.
    const int l = h + (editBar ? RouteBar->width() : 0);
    pnBrill->move(l, pnBrill->y());
    SymbSelection->move(l, c);
    const int m = h;
    pnRadar->move(m, pnRadar->y());
    // The radar message stands to the right of the radar panel and moves to the column's left edge
    // when that panel is hidden.
    pnRadarMsg->move(m + (Shown(pnRadar) ? pnRadar->width() : 0), pnRadarMsg->y());

    // Bottom stacks, upward from the bottom line.
    const int y0 = H;
    if (Shown(PanelMessage)) PanelMessage->move(PanelMessage->x(), y0 - PanelMessage->height());
    const int y = y0;
    pnRadar->move(pnRadar->x(), y - pnRadar->height());
    pnRadarMsg->move(pnRadarMsg->x(), y - pnRadarMsg->height());
    // z is the top of the stack so far. With H = 800 and a shown panel 40 high, it goes from 800
    // to 760 and the panel sits there; a hidden panel takes no room.
    int z = y0;
    for (QWidget* w : {ServiceModePanel}) {
        if (!Shown(w)) continue;
        z -= w->height();
        w->move(r - w->width(), z);
    }

    // The scroll pad in the middle of the window.
    pnScroll->move((width() + 1) / 2 - kScrollHalf, (height() + 1) / 2 - kScrollHalf);
}

// Builds the panel hidden. Texts, rows and colours are set by ShowMessagePanel, while hiding the
// panel or asking whether it is shown needs this method to have run first.
void TForm1::CreateMessagePanel()
{
    PanelMessage = new vcl::Panel(this);
    PanelMessage->setObjectName("PanelMessage");
    PanelMessage->resize(kMessagePanelWidth, kMessageOneRow);
    PanelMessageLine1 = new QLabel(PanelMessage);
    PanelMessageLine1->setObjectName("PanelMessageLine1");
    PanelMessageLine2 = new QLabel(PanelMessage);
    PanelMessageLine2->setObjectName("PanelMessageLine2");
    // The labels end at 8 + 388 = 396, 4 pixels before the buttons.
    for (QLabel* line : {PanelMessageLine1, PanelMessageLine2}) line->setGeometry(8, 0, kMessageButtonLeft - 12, 24);
    PanelMessageButton1 = new QPushButton(PanelMessage);
    PanelMessageButton1->setObjectName("PanelMessageButton1");
    PanelMessageButton2 = new QPushButton(PanelMessage);
    PanelMessageButton2->setObjectName("PanelMessageButton2");
    PanelMessage->hide();
    connect(PanelMessageButton1, &QPushButton::clicked, this, [this] { PanelMessageButton1Click(PanelMessageButton1); });
    connect(PanelMessageButton2, &QPushButton::clicked, this, [this] { PanelMessageButton2Click(PanelMessageButton2); });
}

// Replaces whatever message is showing. An empty second line or button text hides that control,
// and a countdownSeconds of 0 or less leaves the panel up until something hides it.
void TForm1::ShowMessagePanel(const QString& line1, const QString& line2, const QString& button1,
                              const QString& button2, int level, bool centred, int countdownSeconds, int kind)
{
    if (PanelMessage == nullptr) return;
    MessagePanelKind = kind;
    SetMessagePanelLevel(level);
    MessagePanelCountdown = countdownSeconds;
    for (QPushButton* b : {PanelMessageButton1, PanelMessageButton2})
        b->setGeometry(kMessageButtonLeft, b->y(), kMessageButtonWidth, 26);
    PanelMessageLine1->setText(line1);
    PanelMessageLine2->setText(line2);
    PanelMessageButton1->setText(button1);
    PanelMessageButton2->setText(button2);
    PanelMessageButton1->setVisible(!button1.isEmpty());
    PanelMessageButton2->setVisible(!button2.isEmpty());
    PanelMessageLine2->setVisible(!line2.isEmpty());
    const Qt::Alignment align = (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    PanelMessageLine1->setAlignment(align);
    PanelMessageLine2->setAlignment(align);

    // Either a second line or a second button is enough for the tall layout.
    const bool twoRows = Shown(PanelMessageLine2) || Shown(PanelMessageButton2);
    const struct {
        int height, line1, line2, button1, button2;
    } rows = twoRows ? decltype(rows){kMessageTwoRows, 12, 38, 8, 40} : decltype(rows){kMessageOneRow, 9, 46, 8, 56};
    PanelMessage->resize(PanelMessage->width(), rows.height);
    PanelMessageLine1->move(PanelMessageLine1->x(), rows.line1 - 4);
    PanelMessageLine2->move(PanelMessageLine2->x(), rows.line2 - 4);
    PanelMessageButton1->move(PanelMessageButton1->x(), rows.button1);
    PanelMessageButton2->move(PanelMessageButton2->x(), rows.button2);

    // Centred on the chart area: left of the side panel, right of the vertical tool bar.
    const int x = MainPanel->x() - (Shown(ToolBar2) ? ToolBar2->width() : 0);
    // With MainPanel at 1000 and a tool bar 60 wide, x is 940 and left is 470 - 250 + 60 = 280.
    // The panel then spans 280 to 780, centred between 60 and 1000.
    const int left = x / 2 - PanelMessage->width() / 2 + (Shown(ToolBar2) ? ToolBar2->width() : 0);
    PanelMessage->move(left, height() - PanelMessage->height());
    PanelMessage->show();
    PanelMessage->raise();
    // Runs after show(), because LayoutPanels puts only a shown message panel on the bottom line.
    LayoutPanels();
}

// A negative level keeps the current one and just applies the present colours again; values above
// 2 count as 2.
void TForm1::SetMessagePanelLevel(int level)
{
    if (level >= 0) MessagePanelLevel = std::clamp(level, 0, 2);
    const core::DerivedColours& colours = core::CurrentColours();
    switch (MessagePanelLevel) {
    case 1:
        PanelMessage->SetColor(ToQColor(colours.CautionCounterFace));
        PanelMessage->SetFontColor(ToQColor(colours.CautionCounterText));
        break;
    case 2:
        PanelMessage->SetColor(ToQColor(colours.AlarmCounterFace));
        PanelMessage->SetFontColor(ToQColor(colours.AlarmCounterText));
        break;
    default:
        PanelMessage->SetParentColor();
        PanelMessage->SetParentFontColor();
        break;
    }
    // The labels get a palette of their own, with the text colour of the level, or the window's
    // palette at level 0.
    QPalette text = PanelMessage->palette();
    if (MessagePanelLevel == 0) text = palette();
    else text.setColor(QPalette::WindowText, MessagePanelLevel == 1 ? ToQColor(colours.CautionCounterText)
                                                                    : ToQColor(colours.AlarmCounterText));
    PanelMessageLine1->setPalette(text);
    PanelMessageLine2->setPalette(text);
}

void TForm1::HideMessagePanel()
{
    // Stops the count, so later calls of CountDownMessagePanel return at once. MessagePanelKind
    // stays as it is, since the timeout and the first button read it after hiding.
    MessagePanelCountdown = -1;
    PanelMessage->hide();
}

bool TForm1::IsMessagePanelShown() const { return Shown(PanelMessage); }

// Takes one step per call. Starting from 3, the first two calls leave 2 and 1, and the third
// reaches 0, hides the panel and runs the timeout.
void TForm1::CountDownMessagePanel()
{
    if (MessagePanelCountdown <= 0) return;
    if (--MessagePanelCountdown > 0) return;
    HideMessagePanel();
    MessagePanelTimeout();
}

void TForm1::MessagePanelTimeout()
{
    // An unanswered chart load offer is put off as "Later" would; other offers are dropped.
    constexpr int kChartLoadOffer = 3;
    if (MessagePanelKind == kChartLoadOffer) PanelMessageButton2Click(nullptr);
}

void TForm1::PanelMessageButton1Click(QObject*)
{
    HideMessagePanel();
    // The same value as in MessagePanelTimeout; the two must change together.
    constexpr int kChartLoadOffer = 3;
    if (MessagePanelKind != kChartLoadOffer) return;
    std::error_code error;
    const bool folderFound = std::any_of(MessagePanelChartFolders.begin(), MessagePanelChartFolders.end(),
                                         [&error](const std::string& folder) {
                                             // The error_code overload returns false for a folder
                                             // that cannot be read instead of throwing out of the
                                             // click handler.
                                             return !folder.empty() && std::filesystem::is_directory(folder, error);
                                         });
    // The chart loading window takes the offer once it is part of the program.
    if (folderFound) win::Trace("TForm1::PanelMessageButton1Click", "no chart loading window to load the charts");
}

void TForm1::PanelMessageButton2Click(QObject*) { HideMessagePanel(); }

}  // namespace korvan::mainwindow
