// The route generation window: its controls, showing and hiding, the options, the passages and
// the restriction modes.
#include "routeexchange/routegen/window/TCRoutesDlg.h"

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QMargins>
#include <QShowEvent>

#include <exception>

#include "core/frame/FrameDecorator.h"
#include "platform/vcl/KeyBoard.h"
#include "platform/win/Trace.h"
#include "routeexchange/CRoutesManager.h"
#include "routeexchange/routegen/window/StopRowDelegate.h"

namespace korvan::routeexchange {

namespace {

// The stop list is wide enough for a specified position's two coordinates in the window's font;
// its buttons, the window and the bottom pages follow it.
constexpr int kStopListWidth = 300;
// With a list 300 wide at 346 the buttons start at 650, the window is 700 wide and the bottom
// pages 692; the 346 is the list's left edge in BuildControls and has to change with it.
constexpr int kStopButtonsLeft = 346 + kStopListWidth + 4;
constexpr int kWindowWidth = kStopButtonsLeft + 50;
constexpr int kPageWidth = kWindowWidth - 8;

QToolButton* Toggle(QWidget* parent, const char* name, const QString& caption, QRect at)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setCheckable(true);
    b->setGeometry(at);
    return b;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect at)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(at);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Hands the widget back, so creating, naming and placing fit into one expression; the parent given
// to the widget's constructor owns it.
template <class W>
W* Named(W* w, const char* name, QRect at)
{
    w->setObjectName(name);
    w->setGeometry(at);
    return w;
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption, QRect at)
{
    return Named(new QLabel(caption, parent), name, at);
}

}  // namespace

TCRoutesDlg::TCRoutesDlg(MainWindowForRouteGeneration& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      main_(mainWindow)
{
    setObjectName("CRoutesDlg");
    setWindowTitle("Create new route with C-Routes");
    // The window's narrow face at 20 pixels; a wider face that stands in for it where it is not
    // installed is made smaller so that the captions fit.
    QFont font("Haettenschweiler");
    font.setPixelSize(20);
    if (QFontInfo(font).family() != font.family()) font.setPixelSize(14);
    setFont(font);
    BuildControls();
    Connect();
    // With the program's own frame the border and caption go around the client area built above.
    core::FrameDecorator::Install(this, core::FormBorderStyle::Single,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    // Read after the frame is installed, since the frame's share of the window is taken from these
    // margins and added to the client size.
    const QMargins frame = contentsMargins();
    setFixedSize(kWindowWidth + frame.left() + frame.right(), kCollapsedHeight + frame.top() + frame.bottom());
    for (QWidget* group : {static_cast<QWidget*>(GroupBoxAddStop), TabSheetMore}) group->installEventFilter(this);
    FitCaptions();
}

TCRoutesDlg::~TCRoutesDlg()
{
    // Going with the program: nothing of the main window is asked any more.
    showing_ = false;
    // The application's focus changes while the child widgets go, after this part of the
    // window has gone: they no longer reach it.
    disconnect(focusWatch_);
}

// Creates the controls at fixed places, in coordinates of their parent: edLat at 62 inside a group
// box at 4 lies 66 pixels from the client area's left edge. Parents own their children, so nothing
// is deleted by hand. The three pages start without a parent and get one from addWidget.
void TCRoutesDlg::BuildControls()
{
    LabelRouteName = Label(this, "LabelRouteName", "Route Name", {6, 6, 90, 26});
    EditRouteName = Named(new QLineEdit(this), "EditRouteName", {98, 4, 212, 28});
    EditRouteName->setMaxLength(80);

    GroupBoxAddStop = Named(new QGroupBox(" New Stop ", this), "GroupBoxAddStop", {4, 36, 306, 152});
    RadioButtonToCurrent = Named(new QRadioButton("Present Vessel Position", GroupBoxAddStop), "RadioButtonToCurrent", {6, 22, 260, 26});
    RadioButtonToSpecified = Named(new QRadioButton("Pos", GroupBoxAddStop), "RadioButtonToSpecified", {6, 52, 56, 26});
    edLat = Named(new QLineEdit(GroupBoxAddStop), "edLat", {62, 52, 110, 26});
    edLon = Named(new QLineEdit(GroupBoxAddStop), "edLon", {176, 52, 118, 26});
    // The masks keep their literal characters; the hemisphere is forced to upper case.
    edLat->setInputMask(QString::fromUtf8("\\ 00\u00B000.000' >A;_"));
    // Both masks give 13 places with the hemisphere letter last, the layout PositionFromFields
    // reads (index 12). A 0 in a Qt mask lets its place stay empty, and the empty place shows as
    // an underscore.
    edLon->setInputMask(QString::fromUtf8("000\u00B000.000' >A;_"));
    RadioButtonToPort = Named(new QRadioButton("Country", GroupBoxAddStop), "RadioButtonToPort", {6, 84, 90, 26});
    RadioButtonToPort->setChecked(true);
    ComboBoxToCountry = Named(new QComboBox(GroupBoxAddStop), "ComboBoxToCountry", {98, 84, 196, 28});
    LabelToPort = Label(GroupBoxAddStop, "LabelToPort", "Port", {26, 118, 60, 26});
    ComboBoxToPort = Named(new QComboBox(GroupBoxAddStop), "ComboBoxToPort", {98, 118, 150, 28});
    // Being editable gives the box the line edit that Connect hooks into; NoInsert keeps a typed
    // text from becoming a list entry.
    ComboBoxToPort->setEditable(true);
    ComboBoxToPort->setInsertPolicy(QComboBox::NoInsert);
    SpeedButtonToPortInfo = Toggle(GroupBoxAddStop, "SpeedButtonToPortInfo", "Info", {252, 118, 44, 28});

    ButtonAddWP = Button(this, "ButtonAddWP", QString::fromUtf8("\u25BA"), {314, 90, 28, 40});
    StringGridStops = Named(new QTableWidget(0, 2, this), "StringGridStops", {346, 4, kStopListWidth, 184});
    StringGridStops->horizontalHeader()->hide();
    StringGridStops->horizontalHeader()->setMinimumSectionSize(0);  // the number column is 22 pixels
    StringGridStops->verticalHeader()->hide();
    StringGridStops->verticalHeader()->setDefaultSectionSize(26);
    StringGridStops->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridStops->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridStops->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridStops->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StringGridStops->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGridStops->setShowGrid(false);
    StringGridStops->setItemDelegate(new StopRowDelegate(StringGridStops));
    SpdBtnSelInfo = Toggle(this, "SpdBtnSelInfo", "Info", {kStopButtonsLeft, 4, 46, 30});
    ButtonSelUp = Button(this, "ButtonSelUp", QString::fromUtf8("\u25B2"), {kStopButtonsLeft, 40, 46, 30});
    ButtonSelDown = Button(this, "ButtonSelDown", QString::fromUtf8("\u25BC"), {kStopButtonsLeft, 74, 46, 30});
    ButtonSelDel = Button(this, "ButtonSelDel", QString::fromUtf8("\u2715"), {kStopButtonsLeft, 108, 46, 30});
    // Lies over the middle of the stop list (70 to 110 within 4 to 188) and is created after it,
    // since later siblings are stacked on top.
    PanelGenWait = Label(this, "PanelGenWait", "Generating Preview...", {346, 70, kStopListWidth, 40});
    PanelGenWait->setAlignment(Qt::AlignCenter);
    PanelGenWait->setAutoFillBackground(true);
    PanelGenWait->setFrameShape(QFrame::Box);
    PanelGenWait->hide();

    LabelRestrictions = Label(this, "LabelRestrictions", "Restrictions", {6, 196, 90, 26});
    SpdBtnNewRestrict = Toggle(this, "SpdBtnNewRestrict", "Add", {98, 194, 46, 30});
    SpdBtnDelRestrict = Toggle(this, "SpdBtnDelRestrict", "Del", {146, 194, 46, 30});
    SpeedButtonMore = Toggle(this, "SpeedButtonMore", "More Options...", {200, 194, 120, 30});
    SpeedButtonKey = Toggle(this, "SpeedButtonKey", "Keyboard", {322, 194, 80, 30});
    ButtonGenerate = Button(this, "ButtonGenerate", "CREATE ROUTE", {kWindowWidth - 230, 192, 132, 34});
    ButtonGenerate->setEnabled(false);
    ButtonCancel = Button(this, "ButtonCancel", "Cancel", {kWindowWidth - 94, 192, 90, 34});

    PageControlBottom = Named(new QStackedWidget(this), "PageControlBottom", {4, 232, kPageWidth, 182});
    TabSheetInfo = new QWidget;
    TabSheetMore = new QWidget;
    TabSheetKey = new QWidget;
    for (QWidget* page : {TabSheetInfo, TabSheetMore, TabSheetKey}) PageControlBottom->addWidget(page);
    PageControlBottom->hide();

    GroupBoxInfo = Named(new QGroupBox("Details for ", TabSheetInfo), "GroupBoxInfo", {0, 0, kPageWidth, 180});
    int y = 22;
    // Adds a caption and its value label and moves y on by 28, so the five rows stand at 22, 50,
    // 78, 106 and 134; the order of the calls is the order on the page.
    auto detail = [&](const char* name, const char* caption, const char* valueName) {
        Label(GroupBoxInfo, name, caption, {8, y, 90, 24});
        QLabel* value = Label(GroupBoxInfo, valueName, "", {100, y, 300, 24});
        y += 28;
        return value;
    };
    LabelPortCountryVal = detail("LabelPortCountry", "Country:", "LabelPortCountryVal");
    LabelPortMaxDepthVal = detail("LabelPortMaxDepth", "Max Depth:", "LabelPortMaxDepthVal");
    LabelPortSizeVal = detail("LabelPortSize", "Port Size:", "LabelPortSizeVal");
    LabelPortWebVal = detail("LabelPortWeb", "Web:", "LabelPortWebVal");
    LabelPortEmailVal = detail("LabelPortEmail", "Email:", "LabelPortEmailVal");
    LabelPortFixedCranes = Label(GroupBoxInfo, "LabelPortFixedCranes", "Fixed Cranes", {420, 22, 200, 24});
    LabelPortMobileCranes = Label(GroupBoxInfo, "LabelPortMobileCranes", "Mobile Cranes", {420, 46, 200, 24});
    LabelPortFloatingCranes = Label(GroupBoxInfo, "LabelPortFloatingCranes", "Floating Cranes", {420, 70, 200, 24});
    LabelPortPilotage = Label(GroupBoxInfo, "LabelPortPilotage", "Pilotage Compulsory", {420, 94, 200, 24});
    LabelPortTugs = Label(GroupBoxInfo, "LabelPortTugs", "Assist Tugs", {420, 118, 200, 24});
    LabelPortOilTerminal = Label(GroupBoxInfo, "LabelPortOilTerminal", "Oil Terminal", {420, 142, 200, 24});
    ButtonPortChart = Button(GroupBoxInfo, "ButtonPortChart", "Chart", {540, 142, 84, 32});

    CheckBoxIgnoreDraft = Named(new QCheckBox("Ignore vessel draught", TabSheetMore), "CheckBoxIgnoreDraft", {4, 4, 300, 28});
    CheckBoxRivers = Named(new QCheckBox("Allow river route legs", TabSheetMore), "CheckBoxRivers", {4, 36, 300, 28});
    CheckBoxDeepwater = Named(new QCheckBox("Prioritize deep water route legs", TabSheetMore), "CheckBoxDeepwater", {4, 68, 300, 28});
    CheckBoxInshore = Named(new QCheckBox("Allow inshore route legs", TabSheetMore), "CheckBoxInshore", {4, 100, 300, 28});
    CheckBoxDefaultDev = Named(new QCheckBox("Use default lane width", TabSheetMore), "CheckBoxDefaultDev", {4, 132, 300, 28});
    LabelPassages = Label(TabSheetMore, "LabelPassages", "Passages Allowed", {316, 0, 300, 24});
    CheckListBoxPassages = Named(new QListWidget(TabSheetMore), "CheckListBoxPassages", {316, 26, 312, 150});

    iKeyBoard1 = Named(new vcl::IKeyBoard(TabSheetKey), "iKeyBoard1", {0, 0, kPageWidth, 180});
    iKeyBoard2 = Named(new vcl::IKeyBoard(TabSheetKey), "iKeyBoard2", {0, 0, kPageWidth, 180});
    iKeyBoard1->SetLayout(vcl::kLayoutEnglishUk);
    iKeyBoard2->SetLayout(vcl::kLayoutNorwegian);
    iKeyBoard2->hide();
}

void TCRoutesDlg::Connect()
{
    // One group in which at most one is down and all may be up; connected first, so that the
    // pressed button's own handler finds the others released.
    for (QToolButton* b : {SpeedButtonMore, SpeedButtonKey, SpdBtnNewRestrict, SpdBtnSelInfo, SpdBtnDelRestrict})
        connect(b, &QToolButton::toggled, this, [this, b](bool down) {
            // Acts on a press only: a button let go leaves the others as they are, which allows
            // all of them to be up.
            if (down) ReleaseOthersOfTheGroup(b);
        });
    connect(RadioButtonToCurrent, &QRadioButton::clicked, this, [this] { RadioButtonToCurrentClick(); });
    connect(RadioButtonToSpecified, &QRadioButton::clicked, this, [this] { RadioButtonToSpecifiedClick(); });
    connect(RadioButtonToPort, &QRadioButton::clicked, this, [this] { RadioButtonToPortClick(); });
    connect(EditRouteName, &QLineEdit::textChanged, this, [this] { EditRouteNameChange(); });
    connect(StringGridStops, &QTableWidget::itemSelectionChanged, this, [this] { StringGridStopsClick(); });
    connect(ButtonAddWP, &QPushButton::clicked, this, [this] { ButtonAddWPClick(); });
    connect(ButtonSelDel, &QPushButton::clicked, this, [this] { ButtonSelDelClick(); });
    connect(ButtonSelUp, &QPushButton::clicked, this, [this] { ButtonSelUpClick(); });
    connect(ButtonSelDown, &QPushButton::clicked, this, [this] { ButtonSelDownClick(); });
    // `clicked` comes from the operator's action and not from setChecked, so putting a box back in
    // code does not run these handlers.
    connect(CheckBoxInshore, &QCheckBox::clicked, this, [this] { CheckBoxInshoreClick(); });
    connect(CheckBoxRivers, &QCheckBox::clicked, this, [this] { CheckBoxRiversClick(); });
    connect(CheckBoxDeepwater, &QCheckBox::clicked, this, [this] { CheckBoxDeepwaterClick(); });
    connect(CheckBoxDefaultDev, &QCheckBox::clicked, this, [this] { CheckBoxDefaultDevClick(); });
    connect(CheckBoxIgnoreDraft, &QCheckBox::clicked, this, [this] { CheckBoxIgnoreDraftClick(); });
    connect(CheckListBoxPassages, &QListWidget::itemClicked, this, [this] { CheckListBoxPassagesClick(); });
    // `itemChanged` also comes from changes made in code, so code that fills or corrects the list
    // blocks the list's signals.
    connect(CheckListBoxPassages, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) { CheckListBoxPassagesClickCheck(i); });
    // `toggled` also fires when code changes the button, so the quiet releases in this window need
    // QSignalBlocker.
    connect(SpeedButtonMore, &QToolButton::toggled, this, [this] { SpeedButtonMoreClick(); });
    connect(SpdBtnNewRestrict, &QToolButton::toggled, this, [this] { SpdBtnNewRestrictClick(); });
    connect(SpdBtnDelRestrict, &QToolButton::toggled, this, [this] { SpdBtnDelRestrictClick(); });
    connect(ButtonGenerate, &QPushButton::clicked, this, [this] { ButtonGenerateClick(); });
    // Hiding is enough: hideEvent leads to FormHide, which empties the stops and clears the
    // engine's legs and restrictions.
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { hide(); });
    // `activated` is not emitted by setCurrentIndex, so FormShow calls the country handler itself.
    connect(ComboBoxToCountry, &QComboBox::activated, this, [this] { ComboBoxToCountryChange(); });
    connect(ComboBoxToPort, &QComboBox::activated, this, [this] { ComboBoxToPortSelect(); });
    connect(SpeedButtonToPortInfo, &QToolButton::clicked, this, [this] { SpeedButtonToPortInfoClick(); });
    connect(SpdBtnSelInfo, &QToolButton::toggled, this, [this] { SpdBtnSelInfoClick(); });
    connect(ButtonPortChart, &QPushButton::clicked, this, [this] { ButtonPortChartClick(); });
    if (QLineEdit* portText = ComboBoxToPort->lineEdit()) {
        // Keys reach the box itself when it has the focus (it hands them to its text on its
        // own), or its text directly.
        portText->installEventFilter(this);
        ComboBoxToPort->installEventFilter(this);
        // The port box's text is upper case.
        connect(portText, &QLineEdit::textEdited, this, [portText](const QString& text) {
            // setText moves the caret to the end, hence the saved position; it does not emit
            // textEdited, so this handler does not call itself.
            if (text == text.toUpper()) return;
            const int caret = portText->cursorPosition();
            portText->setText(text.toUpper());
            portText->setCursorPosition(caret);
        });
    }
    connect(edLat, &QLineEdit::textEdited, this, [this] { edLatChange(); });
    connect(edLon, &QLineEdit::textEdited, this, [this] { edLatChange(); });
    connect(SpeedButtonKey, &QToolButton::toggled, this, [this] { SpeedButtonKeyClick(); });
    for (vcl::IKeyBoard* keyboard : {iKeyBoard1, iKeyBoard2}) {
        connect(keyboard, &vcl::IKeyBoard::KeyMouseDown, this, [this] { iKeyBoard1MouseDown(); });
        connect(keyboard, &vcl::IKeyBoard::KeyMouseUp, this, [this] { iKeyBoard1MouseUp(); });
    }
    // The options page hidden because another page shows: the passage outline goes with it.
    connect(PageControlBottom, &QStackedWidget::currentChanged, this, [this](int page) {
        if (PageControlBottom->widget(page) != TabSheetMore) TabSheetMoreHide();
    });
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        const struct {
            QWidget* field;
            void (TCRoutesDlg::*enter)();
        } entered[] = {{ComboBoxToCountry, &TCRoutesDlg::ComboBoxToCountryEnter},
                       {ComboBoxToPort, &TCRoutesDlg::ComboBoxToPortEnter},
                       {EditRouteName, &TCRoutesDlg::EditRouteNameEnter},
                       {edLat, &TCRoutesDlg::edLatEnter},
                       {edLon, &TCRoutesDlg::edLonEnter}};
        // Also matches a child, because the editable port box may give the focus to its inner line
        // edit. Focus going elsewhere, or out of the program (null), leaves the keyboards on their
        // last field.
        for (const auto& e : entered)
            if (now != nullptr && (now == e.field || e.field->isAncestorOf(now))) (this->*e.enter)();
    });
}

CRoutesManager* TCRoutesDlg::Link() const { return main_.EngineLink(); }

bool TCRoutesDlg::LinkReady() const { return Link() != nullptr && Link()->Initialized(); }

// Uses the link without a test, so callers check LinkReady first, as FormShow and DraughtChanged
// do. A setting of 85 decimetres is passed on as 8.5, and ApplyOptions follows the new value.
void TCRoutesDlg::PassDraught()
{
    CRoutesManager* link = Link();
    link->SetDraught(main_.DraughtDecimetres() * 0.1);
    link->ApplyOptions();
}

// Opens or closes the bottom part and sets the height to match, with the frame's margins added as
// in the constructor. Which page shows is not decided here, so callers choose it with
// setCurrentWidget beforehand.
void TCRoutesDlg::SetHeightFor(bool page)
{
    PageControlBottom->setVisible(page);
    const QMargins frame = contentsMargins();
    setFixedHeight((page ? kExpandedHeight : kCollapsedHeight) + frame.top() + frame.bottom());
}

void TCRoutesDlg::ClearOutline()
{
    if (Link() == nullptr) return;
    Link()->ClearPassageOutline();
    main_.RequestOverlayRedraw();
}

void TCRoutesDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for example on restoring a minimised
    // window; running FormShow then would clear the route name, fold the bottom page and drop the
    // restrictions.
    if (!event->spontaneous()) FormShow();
}

void TCRoutesDlg::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The same test as in showEvent: minimising must not throw away the stops.
    if (!event->spontaneous()) FormHide();
}

bool TCRoutesDlg::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) FitCaptions();
    return QWidget::event(event);
}

void TCRoutesDlg::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) PaintRows();
}

// Ends adding and deleting on both sides: the two buttons are released quietly and the main
// window's states are set directly. Tool state 7 is reset only when it is the one in force, so
// another chart tool stays chosen. The controls are not updated here; FormShow does that
// afterwards.
void TCRoutesDlg::RestrictionModesOff()
{
    ReleaseAddRestriction();
    ReleaseDeleteRestriction();
    main_.SetRestrictionDrawState(-1);
    if (main_.ChartToolState() == 7) main_.SetChartToolState(0);
}

// Runs before the pressed button's own handler. Releasing quietly matters: with More down and
// SpdBtnSelInfo pressed, a loud release would run SpeedButtonMoreClick and fold the window. The
// two restriction buttons also hold a state in the main window, so that state is ended by hand
// here. With Add down and Del pressed, drawing goes to -1 first and the Del handler then sets tool
// 7.
void TCRoutesDlg::ReleaseOthersOfTheGroup(QToolButton* pressed)
{
    for (QToolButton* b : {SpeedButtonMore, SpeedButtonKey, SpdBtnSelInfo}) {
        if (b == pressed || !b->isChecked()) continue;
        const QSignalBlocker quiet(b);
        b->setChecked(false);
    }
    bool modeEnded = false;
    if (pressed != SpdBtnNewRestrict && SpdBtnNewRestrict->isChecked()) {
        ReleaseAddRestriction();
        main_.SetRestrictionDrawState(-1);
        modeEnded = true;
    }
    if (pressed != SpdBtnDelRestrict && SpdBtnDelRestrict->isChecked()) {
        ReleaseDeleteRestriction();
        if (main_.ChartToolState() == 7) main_.SetChartToolState(0);
        modeEnded = true;
    }
    if (modeEnded) UpdateControls();
}

// Brings the window to a fresh start at each showing. The main window is told even without a ready
// link, because FormHide tells it the reverse in that case too. After that the order is draught,
// resets, option boxes, lists, then FillStopGrid and UpdateControls on the finished state.
void TCRoutesDlg::FormShow()
{
    showing_ = true;
    FitCaptions();
    main_.WindowShown(true);
    if (!LinkReady()) return;
    CRoutesManager& link = *Link();
    PassDraught();
    for (QToolButton* b : {SpeedButtonToPortInfo, SpeedButtonMore, SpeedButtonKey}) {
        const QSignalBlocker quiet(b);
        b->setChecked(false);
    }
    SetHeightFor(false);
    EditRouteName->clear();
    // The specified position starts at the chart's centre; without a chart view the stored
    // position is reset to (0, 0).
    if (const auto centre = main_.ChartCentre()) SetSpecifiedPosition(*centre);
    else SpecifiedPosition = {0, 0};
    PortChartPosition = {0, 0};
    LastCountryIndex = -1;
    LastSearchLength = 0;
    LastPortIndex = -1;
    RadioButtonToSpecified->setText("Pos");
    RadioButtonToPort->setChecked(true);
    {
        const QSignalBlocker quiet1(CheckBoxInshore), quiet2(CheckBoxRivers), quiet3(CheckBoxDeepwater),
            quiet4(CheckBoxDefaultDev), quiet5(CheckBoxIgnoreDraft);
        CheckBoxInshore->setChecked(link.UseInshore());
        CheckBoxRivers->setChecked(link.UseRivers());
        CheckBoxDeepwater->setChecked(link.UseDeepwater());
        // The box and the engine's switch are opposites: default lane width ticked means deviation
        // not used. CheckBoxDefaultDevClick inverts it the same way.
        CheckBoxDefaultDev->setChecked(!link.UseDeviation());
        CheckBoxIgnoreDraft->setChecked(link.IgnoreDraft());
    }
    std::vector<std::string> countries;
    // A negative result is a failure and leaves the former list. "ALL" takes index 0, so the first
    // country stands at index 1.
    if (link.GetCountries(countries) >= 0) {
        ComboBoxToCountry->clear();
        ComboBoxToCountry->addItem("ALL");
        for (const std::string& c : countries) ComboBoxToCountry->addItem(QString::fromStdString(c));
    }
    SearchText.clear();
    ComboBoxToCountry->setCurrentIndex(0);
    ComboBoxToCountryChange();
    Passages.clear();
    if (link.GetPassages(&Passages) >= 0) {
        // Setting an item's tick emits itemChanged; unblocked, it would send each passage's state
        // back to the engine. Row i has to stay Passages[i], as both list handlers index by row.
        const QSignalBlocker quiet(CheckListBoxPassages);
        CheckListBoxPassages->clear();
        for (const TCRoutesPassage& p : Passages) {
            auto* item = new QListWidgetItem(QString::fromStdString(p.Name), CheckListBoxPassages);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(p.Enabled ? Qt::Checked : Qt::Unchecked);
        }
    }
    ComboBoxToPort->setFocus();
    main_.SetKeypadMode(2);
    link.ClearRestrictions();
    RestrictionModesOff();
    FillStopGrid();
    UpdateControls();
    main_.RequestOverlayRedraw();
}

void TCRoutesDlg::FormHide()
{
    // showing_ makes the cleaning run once per showing; a hide without a FormShow before it does
    // nothing.
    if (!showing_) return;
    showing_ = false;
    main_.WindowShown(false);
    Ports.clear();
    Stops.clear();
    FillStopGrid();
    main_.SetKeypadMode(0);
    // The chart side is undone with or without a link; the engine's drawings need one. The option
    // switches are left as set, and FormShow reads them back.
    if (CRoutesManager* link = Link()) {
        link->ClearPassageOutline();
        link->ClearLegs();
        link->ClearRestrictions();
    }
    RestrictionModesOff();
    main_.RequestOverlayRedraw();
}

void TCRoutesDlg::RadioButtonToCurrentClick() { UpdateControls(); }
void TCRoutesDlg::RadioButtonToSpecifiedClick() { UpdateControls(); }
void TCRoutesDlg::RadioButtonToPortClick() { UpdateControls(); }
void TCRoutesDlg::EditRouteNameChange() { UpdateControls(); }

void TCRoutesDlg::StringGridStopsClick()
{
    // The delegate does not draw the style's selection highlight, so the rows are coloured again
    // to show the new selection.
    UpdateControls();
    PaintRows();
}

void TCRoutesDlg::CheckBoxInshoreClick() { OptionClicked(CheckBoxInshore); }
void TCRoutesDlg::CheckBoxRiversClick() { OptionClicked(CheckBoxRivers); }
void TCRoutesDlg::CheckBoxDeepwaterClick() { OptionClicked(CheckBoxDeepwater); }

void TCRoutesDlg::TabSheetMoreHide() { ClearOutline(); }

// Both keyboards get the field, so the target stays right whichever layout is showing.
void TCRoutesDlg::SetKeyboardTarget(QWidget* field)
{
    iKeyBoard1->SetTypingTarget(field);
    iKeyBoard2->SetTypingTarget(field);
}

void TCRoutesDlg::ComboBoxToCountryEnter() { SetKeyboardTarget(ComboBoxToCountry); }
void TCRoutesDlg::ComboBoxToPortEnter() { SetKeyboardTarget(ComboBoxToPort); }
void TCRoutesDlg::EditRouteNameEnter() { SetKeyboardTarget(EditRouteName); }
void TCRoutesDlg::edLatEnter() { SetKeyboardTarget(edLat); }
void TCRoutesDlg::edLonEnter() { SetKeyboardTarget(edLon); }

// Asks the engine first and keeps the tick only if it agrees. Example: Rivers is ticked and
// SetUseRivers(true) is refused; the box is unticked and SetUseRivers(false) is called. If that is
// refused as well, the box takes the value EngineSwitch reports, and stays unticked when it
// reports none. The preview is renewed only after an accepted change.
void TCRoutesDlg::OptionClicked(QCheckBox* box)
{
    CRoutesManager* link = Link();
    if (link == nullptr || inOptionChange_) return;
    auto setter = [&](bool on) {
        // Deepwater is the fall-through, here and in the choice of `option` below, so a further
        // box needs its own branch in both places.
        if (box == CheckBoxInshore) return link->SetUseInshore(on);
        if (box == CheckBoxRivers) return link->SetUseRivers(on);
        return link->SetUseDeepwater(on);
    };
    const bool wanted = box->isChecked();
    if (setter(wanted)) {
        UpdatePreview();
        return;
    }
    // Refused: the box goes back and the engine is asked for the previous state once; refused
    // again, the box shows what the engine holds.
    inOptionChange_ = true;
    const QSignalBlocker quiet(box);
    box->setChecked(!wanted);
    if (!setter(!wanted)) {
        using croutes::EngineOption;
        const auto option = box == CheckBoxInshore ? EngineOption::Inshore : box == CheckBoxRivers ? EngineOption::Rivers : EngineOption::Deepwater;
        if (const std::optional<bool> held = link->EngineSwitch(option)) box->setChecked(*held);
    }
    inOptionChange_ = false;
}

void TCRoutesDlg::CheckBoxDefaultDevClick()
{
    if (Link() == nullptr) return;
    Link()->SetUseDeviation(!CheckBoxDefaultDev->isChecked());
    UpdatePreview();
}

void TCRoutesDlg::CheckBoxIgnoreDraftClick()
{
    if (Link() == nullptr) return;
    Link()->SetIgnoreDraft(CheckBoxIgnoreDraft->isChecked());
    // Ignoring the draught bears on the depth states the rows are coloured by, so the list is
    // filled again, as after a change of draught.
    FillStopGrid();
    UpdateControls();
    UpdatePreview();
}

void TCRoutesDlg::CheckListBoxPassagesClick()
{
    const int row = CheckListBoxPassages->currentRow();
    if (!LinkReady() || row < 0 || std::size_t(row) >= Passages.size()) return;
    Link()->SelectPassage(Passages[std::size_t(row)].Index);
    main_.RequestOverlayRedraw();
}

void TCRoutesDlg::CheckListBoxPassagesClickCheck(QListWidgetItem* item)
{
    const int row = CheckListBoxPassages->row(item);
    if (Link() == nullptr || row < 0 || std::size_t(row) >= Passages.size()) return;
    TCRoutesPassage& p = Passages[std::size_t(row)];
    const bool on = item->checkState() == Qt::Checked;
    // A negative result is a refusal. The tick is put back with signals blocked, since
    // setCheckState would otherwise call this handler again with the opposite value; `Enabled`
    // changes only once the engine has accepted.
    if (Link()->SetPassageEnabled(p.Index, on) < 0) {
        const QSignalBlocker quiet(CheckListBoxPassages);
        item->setCheckState(on ? Qt::Unchecked : Qt::Checked);
        return;
    }
    p.Enabled = on;
    UpdatePreview();
}

void TCRoutesDlg::SpeedButtonMoreClick()
{
    if (SpeedButtonMore->isChecked()) {
        // SpeedButtonToPortInfo is not in the exclusive group, so it has to be released here.
        for (QToolButton* b : {SpeedButtonToPortInfo, SpdBtnSelInfo}) {
            const QSignalBlocker quiet(b);
            b->setChecked(false);
        }
        PageControlBottom->setCurrentWidget(TabSheetMore);
        SetHeightFor(true);
        return;
    }
    // Folds the window only while the options page is still the one shown. The outline is cleared
    // by hand because hiding the stack does not change its current page, so currentChanged does
    // not come.
    if (PageControlBottom->currentWidget() == TabSheetMore) SetHeightFor(false);
    ClearOutline();
}

void TCRoutesDlg::SpdBtnNewRestrictClick()
{
    main_.SetRestrictionDrawState(SpdBtnNewRestrict->isChecked() ? 1 : -1);
    UpdateControls();
}

void TCRoutesDlg::SpdBtnDelRestrictClick()
{
    // Leaving the mode resets the tool only if it is still 7, so a tool chosen in the meantime is
    // kept.
    if (SpdBtnDelRestrict->isChecked()) main_.SetChartToolState(7);
    else if (main_.ChartToolState() == 7) main_.SetChartToolState(0);
    UpdateControls();
}

// The button's handler does not run on this release, so the caller sets the main window's state
// and updates the controls where needed.
void TCRoutesDlg::ReleaseAddRestriction()
{
    const QSignalBlocker quiet(SpdBtnNewRestrict);
    SpdBtnNewRestrict->setChecked(false);
}

void TCRoutesDlg::ReleaseDeleteRestriction()
{
    const QSignalBlocker quiet(SpdBtnDelRestrict);
    SpdBtnDelRestrict->setChecked(false);
}

// A line whose ends coincide is dropped. The drawing state is left as it is, so ending or
// repeating the mode is up to the caller.
void TCRoutesDlg::AddRestrictionLine(const ce::GeoPoint& a, const ce::GeoPoint& b)
{
    if (!LinkReady() || a == b) return;
    Link()->AddRestriction(&a, &b);
    UpdatePreview();
    UpdateControls();
    main_.RequestOverlayRedraw();
}

// Deletes the first restriction in list order that passes near the cursor, which need not be the
// nearest. False covers no chart view, no link, no line near, a refused deletion and a logged
// exception.
bool TCRoutesDlg::DeleteRestrictionAtCursor()
{
    if (!main_.ChartViewExists() || Link() == nullptr) return false;
    try {
        for (const TCRoutesRestriction& r : Link()->Restrictions()) {
            if (!main_.LineNearCursor(r.Start, r.End)) continue;
            if (!Link()->DeleteRestriction(r)) return false;
            UpdatePreview();
            main_.RequestOverlayRedraw();
            UpdateControls();
            // Leaves the loop at once, because the deletion may have changed the list being walked
            // through.
            return true;
        }
    } catch (const std::exception& e) {
        korvan::win::LogError("TCRoutesDlg::DeleteRestrictionAtCursor", e.what());
    }
    return false;
}

void TCRoutesDlg::DraughtChanged()
{
    // A hidden window needs nothing: FormShow passes the draught on at the next showing. The
    // preview comes last, after the engine has the new value.
    if (!isVisible() || !LinkReady()) return;
    PassDraught();
    FillStopGrid();
    UpdateControls();
    UpdatePreview();
}

}  // namespace korvan::routeexchange
