// The main window's controls: the two main tool bars, the edit tool bars, the chart area and
// the side panel with its pages. Positions follow the screen (TForm1Layout.cpp).

#include "mainwindow/TForm1.h"
#include "mainwindow/form/DaylightItems.h"
#include "mainwindow/form/CompactTabStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "mainwindow/form/EventHook.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarItems.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "platform/vcl/DropDownComboBox.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/SpeedButtonGroup.h"
#include "platform/vcl/UpDown.h"

namespace korvan::mainwindow {

namespace {

constexpr int kToolBar1Height = 48;
// The bar's least width, and the base of other sizes: its button height is 64 * 3 / 5 = 38 in
// integer arithmetic, the scale panel's height 64 / 2 = 32.
constexpr int kToolBar2Width = 64;
constexpr int kMainPanelWidth = 262;
constexpr int kViewComboWidth = 72;
constexpr int kScalePanelWidth = 64;
constexpr int kHideBoxWidth = 58;
constexpr int kNoticeHeight = 52;  // the alert indicator: its icon and two lines of its text
constexpr int kPageTabPadding = 4;  // pixels beside each side page tab's text

template <class W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

vcl::Panel* NewPanel(QWidget* parent, const char* name, const QString& caption = {})
{
    auto* panel = Named(new vcl::Panel(parent), name);
    panel->SetCaption(caption);
    return panel;
}

// The button takes no focus, so a click leaves the keyboard focus where it was and does not take
// the keys away from the control in use.
QToolButton* NewToolButton(QWidget* parent, const QString& name, const char* caption, bool checkable)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QString::fromUtf8(caption));
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The tool bar's lists say when they are opened (the day/dusk/night list opens the brilliance panel).
QComboBox* NewCombo(QWidget* parent, const QString& name, const QStringList& items)
{
    auto* combo = new vcl::DropDownComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(items);
    combo->setFocusPolicy(Qt::NoFocus);
    return combo;
}

// Item 1 turns the chart once to the ship's up direction; item 2 turns it with every move (head up).
const QStringList kDispModeItems{"North up", "Course up", "Head up", "Radar 1", "Radar 2"};

}  // namespace

// Walks one tool table twice, once for each bar, so that each row gets a twin: objects on the
// second bar carry the suffix "2" and go to the second member. It fills members that
// BindToolBarEvents dereferences, so it has to run first.
void TForm1::CreateToolBars()
{
    ToolBar1 = Named(new form::ToolBarStrip(Qt::Horizontal, this), "ToolBar1");
    ToolBar2 = Named(new form::ToolBarStrip(Qt::Vertical, this), "ToolBar2");
    ToolBar1->setGeometry(0, 0, kClientWidth, kToolBar1Height);
    ToolBar1->SetButtonHeight(kToolBar1Height);
    ToolBar2->setGeometry(0, 0, kToolBar2Width, kClientHeight);
    ToolBar2->SetButtonHeight(kToolBar2Width * 3 / 5);

    struct Bar {
        form::ToolBarStrip* strip;
        const char* suffix;
    };
    const Bar bars[] = {{ToolBar1, ""}, {ToolBar2, "2"}};
    int viewCombosWidth = kViewComboWidth;
    for (const Bar& bar : bars) {
        const bool twin = bar.strip == ToolBar2;
        for (const form::ToolItem& item : form::MainToolItems()) {
            if (item.kind == form::ToolKind::ViewCombos) {
                // Day/dusk/night above the chart orientation, in one cell of the bar.
                auto* cell = new QWidget(bar.strip);
                cell->setObjectName(QStringLiteral("pnViewCombos") + bar.suffix);
                cell->resize(kViewComboWidth, kToolBar1Height);
                auto* column = new QVBoxLayout(cell);
                column->setContentsMargins(1, 1, 1, 1);
                column->setSpacing(0);
                auto* day = NewCombo(cell, QStringLiteral("Daylight") + bar.suffix, form::kDaylightItems);
                auto* mode = NewCombo(cell, QStringLiteral("DispMode") + bar.suffix, kDispModeItems);
                day->setToolTip("Day, dusk or night colours");
                mode->setToolTip("Chart orientation");
                column->addWidget(day);
                column->addWidget(mode);
                // Wide enough for the longest choice of either ("Course up"), in the bar's font.
                cell->resize(std::max({kViewComboWidth, day->sizeHint().width(), mode->sizeHint().width()}) + 2,
                             kToolBar1Height);
                // Each bar overwrites this, and the vertical bar comes last, so the value left
                // after the loop is that of its own cell. Lists wanting at most 90 pixels give
                // max(72, 90) + 2 = 92, and the bar then becomes 92 wide instead of 64.
                viewCombosWidth = cell->width();
                (twin ? Daylight2 : Daylight) = day;
                (twin ? DispMode2 : DispMode) = mode;
                continue;
            }
            if (item.kind == form::ToolKind::ScalePanel) {
                auto* scale = NewPanel(bar.strip, twin ? "ZoomPanel2" : "ZoomPanel", "1:30000");
                scale->SetBevelOuter(vcl::Bevel::Lowered);
                scale->resize(kScalePanelWidth, kToolBar2Width / 2);
                scale->setToolTip("Displayed scale");
                (twin ? ZoomPanel2 : ZoomPanel) = scale;
                continue;
            }
            auto* button = NewToolButton(bar.strip, QString::fromLatin1(item.name) + bar.suffix, item.caption,
                                         item.kind != form::ToolKind::Push);
            button->setToolTip(QString::fromUtf8(item.hint));
            // The scale bands are offered once the chart manager has said which have charts.
            if (item.kind == form::ToolKind::Band) button->setEnabled(false);
            // Stores the button through the row's pointer to member. A row that gets this far
            // needs both pointers set, since a null one cannot be written through.
            this->*(twin ? item.twin : item.first) = button;
        }
        auto* hide = new QCheckBox(QStringLiteral("Hide"), bar.strip);
        hide->setObjectName(QStringLiteral("ckHide") + bar.suffix);
        hide->setFocusPolicy(Qt::NoFocus);
        hide->resize(kHideBoxWidth, 22);
        hide->setToolTip("Hide the tool bar until the pointer comes to it");
        (twin ? ckHide2 : ckHide) = hide;
    }
    // The vertical bar gives its cells its whole width: wide enough for the two choice lists.
    ToolBar2->resize(std::max(kToolBar2Width, viewCombosWidth), ToolBar2->height());
    tbSeparator = Named(new QWidget(ToolBar1), "tbSeparator");
    tbSeparator->resize(1, kToolBar1Height);

    // Made after the vertical bar has been widened, because the logo takes that bar's width less 4
    // pixels: 64 gives 60.
    pnLogo = NewPanel(this, "pnLogo");
    pnLogo->SetBevelOuter(vcl::Bevel::None);
    pnLogo->resize(ToolBar2->width() - 4, 60);
    imgLogo = Named(new QLabel(pnLogo), "imgLogo");
    imgLogo->setGeometry(pnLogo->rect());
    imgLogo->setAlignment(Qt::AlignCenter);
    pnLogo->hide();
}

// One loop builds the four bars from a table and stores each through its member pointer. An empty
// hint gives an empty tool tip, which ShowHint turns down.
void TForm1::CreateEditBars()
{
    // Their buttons come with the route, symbol and line editing; the bars start hidden.
    const struct {
        form::ToolBarStrip* TForm1::*bar;
        const char* name;
        const char* hint;
    } bars[] = {{&TForm1::RouteBar, "RouteBar", ""},
                {&TForm1::SymbBar, "SymbBar", "Select symbol and colour"},
                {&TForm1::SymbSelection, "SymbSelection", ""},
                {&TForm1::LineBar, "LineBar", "Select type and colour"}};
    for (const auto& b : bars) {
        auto* strip = Named(new form::ToolBarStrip(Qt::Vertical, this), b.name);
        strip->setToolTip(QString::fromLatin1(b.hint));
        strip->setFrameShape(QFrame::Panel);
        strip->resize(44, 400);
        strip->hide();
        this->*b.bar = strip;
    }
}

// Builds the chart panel and its companion panels as children of the window. Those that start
// hidden are hidden explicitly, since a child that was merely never shown would appear together
// with the window.
void TForm1::CreateChartArea()
{
    MapPanel = NewPanel(this, "MapPanel");
    MapPanel->SetBevelOuter(vcl::Bevel::None);
    // Qt does not clear the background of a widget with this attribute before painting, which
    // avoids flicker; in return the painting has to cover the whole area.
    MapPanel->setAttribute(Qt::WA_OpaquePaintEvent);
    MapBox = Named(new form::PaintBox(MapPanel), "MapBox");
    auto* fill = new QVBoxLayout(MapPanel);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(MapBox);

    ServPanel = NewPanel(this, "ServPanel");
    ServPanel->setAttribute(Qt::WA_OpaquePaintEvent);
    // Unlike MapBox it gets no layout, so nothing here makes it follow its panel's size.
    ServBox = Named(new form::PaintBox(ServPanel), "ServBox");
    ServPanel->hide();
    IpRqPanel = NewPanel(this, "IpRqPanel", "IP");
    IpRqPanel->resize(40, 30);
    IpRqPanel->hide();

    pnStdBtnX = NewPanel(this, "pnStdBtnX");
    StdBtnX = NewToolButton(pnStdBtnX, "StdBtnX", "Std", false);
    pnStdBtnX->hide();

    pnScroll = NewPanel(this, "pnScroll");
    pnScroll->resize(130, 130);
    pnScroll->hide();
    pnRadar = NewPanel(this, "pnRadar");
    pnRadar->resize(180, 60);
    pnRadar->hide();
    pnRadarMsg = NewPanel(this, "pnRadarMsg", "Radar overlay lost connection to radar");
    pnRadarMsg->resize(280, 30);
    pnRadarMsg->hide();

    pnBrill = NewPanel(this, "pnBrill");
    pnBrill->resize(240, 44);
    sBrillVal = Named(new QSlider(Qt::Horizontal, pnBrill), "sBrillVal");
    // Eleven steps, 0 to 10. Across the panel's 240 pixels the slider ends at 6 + 170 = 176 and
    // the button runs from 182 to 234, leaving 6 on each side.
    sBrillVal->setRange(0, 10);
    sBrillVal->setGeometry(6, 8, 170, 28);
    btnBrillCal = NewToolButton(pnBrill, "btnBrillCal", "Cal", false);
    btnBrillCal->setGeometry(182, 6, 52, 32);
    pnBrill->hide();

    ServiceModePanel = NewPanel(this, "ServiceModePanel", "Servicemode");
    ServiceModePanel->resize(160, 30);
    ServiceModePanel->hide();
}

// MainPanel is the parent of the mini panel, the page tabs, the alert indicator and the Hide box,
// so showing or hiding it carries them all along. SlavePanel is a child of the window instead, so
// it can be visible while MainPanel is hidden; ShowMainPanel hides it when the side panel returns.
void TForm1::CreateSidePanel()
{
    MainPanel = NewPanel(this, "MainPanel");
    MainPanel->SetBevelOuter(vcl::Bevel::None);
    MainPanel->resize(kMainPanelWidth, kClientHeight);

    MiniPanel = NewPanel(MainPanel, "MiniPanel");
    MiniPanel->SetBevelOuter(vcl::Bevel::Lowered);
    MiniPanel->setAttribute(Qt::WA_OpaquePaintEvent);
    MiniBox = Named(new form::PaintBox(MiniPanel), "MiniBox");
    ToolBtnX = NewToolButton(MiniPanel, "ToolBtnX", "Tools", true);
    ToolBtnX->resize(48, 28);
    ToolBtnX->hide();
    edMiniSpeed = Named(new QLineEdit(MiniPanel), "edMiniSpeed");
    edMiniSpeed->resize(44, 24);
    udMiniSpeed = Named(new vcl::UpDown(MiniPanel), "udMiniSpeed");
    udMiniSpeed->resize(18, 24);
    udMiniSpeed->SetAssociate(edMiniSpeed);
    CheckPanel = NewPanel(MiniPanel, "CheckPanel", "Checking route !");
    CheckPanel->resize(140, 24);
    CheckPanel->hide();

    ToolDlg = Named(new QTabWidget(MainPanel), "ToolDlg");
    const struct {
        QWidget* TForm1::*page;
        const char* name;
        const char* caption;
    } pages[] = {{&TForm1::TabSetup, "TabSetup", "Setup"},   {&TForm1::TabChart, "TabChart", "Chart"},
                 {&TForm1::TabBoat, "TabBoat", "Ship"},      {&TForm1::TabData, "TabData", "Data"},
                 {&TForm1::TabLog, "TabLog", "Log"},         {&TForm1::TabSafety, "TabSafety", "Safety"},
                 {&TForm1::TabAis, "TabAis", "AIS"}};
    // The rows' order is the order of the tabs, so Setup has index 0 and AIS index 6; inserting a
    // row shifts the index of the pages after it.
    for (const auto& p : pages) {
        auto* page = Named(new QWidget(ToolDlg), p.name);
        ToolDlg->addTab(page, QString::fromLatin1(p.caption));
        this->*p.page = page;
    }
    // All seven page tabs in one row across the side panel.
    QFont tabs = ToolDlg->tabBar()->font();
    tabs.setPixelSize(13);
    ToolDlg->tabBar()->setFont(tabs);
    auto* tabStyle = new form::CompactTabStyle(kPageTabPadding);
    // A widget does not take ownership of a style passed to setStyle; as the tab bar's child the
    // style is deleted with it instead of leaking.
    tabStyle->setParent(ToolDlg->tabBar());
    ToolDlg->tabBar()->setStyle(tabStyle);
    ToolDlg->setUsesScrollButtons(false);
    // A language whose captions are longer than the row writes them smaller (form::FitPageTabs
    // at the language switch); only a row too long even then is shortened, rather than push
    // the last tabs out of it.
    ToolDlg->setElideMode(Qt::ElideRight);
    ToolDlg->hide();

    // The alert indicator at the side panel's foot: the top alert's text on its priority's colours.
    Notice = NewPanel(MainPanel, "Notice");
    Notice->setAttribute(Qt::WA_OpaquePaintEvent);
    Notice->SetAlignment(vcl::TextAlign::Left);
    Notice->setGeometry(0, kClientHeight - kNoticeHeight, kMainPanelWidth, kNoticeHeight);
    Notice->setToolTip(QStringLiteral("Help / message area"));
    imgNotice = Named(new QLabel(Notice), "imgNotice");
    imgNotice->setGeometry(Notice->rect());
    imgNotice->hide();

    ckHideX = Named(new QCheckBox(QStringLiteral("Hide"), MainPanel), "ckHideX");
    ckHideX->setFocusPolicy(Qt::NoFocus);
    ckHideX->setToolTip("Hide the side panel");

    SlavePanel = NewPanel(this, "SlavePanel");
    SlavePanel->resize(kMainPanelWidth, 60);
    SlavePanel->hide();
}

// Connects the controls that the Create methods made, so it has to run after CreateToolBars,
// CreateChartArea and CreateSidePanel: a member still null would be dereferenced here. Running it
// twice would double the connections, and one click would then call its handler twice.
void TForm1::BindToolBarEvents()
{
    // The scale bands are exclusive on each bar; a press on one bar is mirrored on the other.
    auto* bands = new vcl::SpeedButtonGroup(this);
    // Separate group numbers let each bar keep its own pressed band: in a shared group the
    // mirrored press on one bar would release the button just pressed on the other.
    constexpr int kBandsOfBar1 = 1;
    constexpr int kBandsOfBar2 = 2;
    for (const form::ToolItem& item : form::MainToolItems()) {
        // Rows that name no button member are skipped, as a null member pointer cannot be read
        // through. The test covers first alone, so a row that sets it has to set twin as well.
        if (item.first == nullptr) continue;
        QToolButton* first = this->*item.first;
        QToolButton* twin = this->*item.twin;
        if (item.kind == form::ToolKind::Band) {
            bands->AddButton(first, kBandsOfBar1);
            bands->AddButton(twin, kBandsOfBar2);
        }
        // Copies the pressed button's state to its twin on the other bar before calling the row's
        // handler, so that the handler runs with the bars in step. A press on the second bar gives
        // fired == twin, hence other == first. The captures are by value because the lambda
        // outlives this turn of the loop.
        auto mirror = [this, bands, first, twin, band = item.kind == form::ToolKind::Band,
                       handler = item.handler](QToolButton* fired) {
            QToolButton* other = fired == first ? twin : first;
            if (band) bands->SetDown(other, fired->isChecked());
            else other->setChecked(fired->isChecked());
            if (handler != nullptr) (this->*handler)(fired);
        };
        // Listening to clicked rather than toggled keeps the mirroring from echoing: setChecked on
        // the other button can emit toggled but not clicked, so the handler runs once for a press.
        connect(first, &QToolButton::clicked, this, [mirror, first] { mirror(first); });
        connect(twin, &QToolButton::clicked, this, [mirror, twin] { mirror(twin); });
    }
    // A check box set from code runs its handler as a click does.
    connect(ckHide, &QCheckBox::toggled, this, [this] { ckHideClick(ckHide); });
    connect(ckHide2, &QCheckBox::toggled, this, [this] { ckHideXClick(ckHide2); });
    connect(ckHideX, &QCheckBox::toggled, this, [this] { ckHideXClick(ckHideX); });
    connect(ToolBtnX, &QToolButton::clicked, this, [this] { ToolsExecute(ToolBtnX); });
    // The cast holds only for mouse events, so this belongs only in hooks registered for such a
    // type. The point is relative to the widget that received the event.
    auto pointerAt = [](QEvent* e) { return static_cast<QMouseEvent*>(e)->position().toPoint(); };
    // Without tracking Qt delivers move events only while a mouse button is held, and the two
    // hooks below would miss a pointer that merely passes over.
    ToolBar2->setMouseTracking(true);
    MainPanel->setMouseTracking(true);
    new form::EventHook(ToolBar2, QEvent::MouseMove, [this, pointerAt](QEvent* e) { ToolBar2MouseMove(ToolBar2, pointerAt(e)); });
    new form::EventHook(MainPanel, QEvent::MouseMove,
                        [this, pointerAt](QEvent* e) { MainPanelMouseMove(MainPanel, pointerAt(e)); });
    // The callbacks capture the window itself, so the boxes must not paint after it is gone.
    MapBox->OnPaint = [this](QPainter& canvas) { MapBoxPaint(canvas); };
    MiniBox->OnPaint = [this](QPainter& canvas) { MiniBoxPaint(canvas); };
    BindChartViewEvents();
}

}  // namespace korvan::mainwindow
