/*
 * Builds the past-tracks window in code, fills its controls from the settings block at each
 * showing, and turns user actions into settings fields or calls on the main window. Most handlers
 * store one value and then ask for a chart refresh through a countdown. FormShow works under
 * loading_, so that setting the dates is not taken for a user's choice. The tool buttons set a
 * mode or open a list and hide the window, and hiding runs FormHide, which asks for the refresh
 * itself. The deviation passes from the edit box to the up-down, whose change handler alone writes
 * the setting; LastKeyTime and typing_ keep the two from overwriting each other.
 */
#include "objects/windows/TTrackDlg.h"

#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QMargins>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/colours/ColourScheme.h"
#include "core/frame/FrameDecorator.h"
#include "core/settings/SettingsBlock.h"
#include "objects/TDbObj.h"
#include "objects/windows/CaptionStretch.h"
#include "objects/windows/DatePickerDays.h"
#include "platform/vcl/DialogButtonKeys.h"
#include "platform/vcl/PlaceControl.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Trace.h"

namespace korvan::objects {

using vcl::Place;

namespace {

// The list position is what gets stored in trk_show_timestep and trk_show_timestep2, so "15 min"
// is kept as 2. Reordering or inserting entries would change the meaning of settings already
// stored.
const QStringList kMarkIntervals{"6 min", "10 min", "15 min", "30 min", "1 hr", "2 hrs", "4 hrs"};
// PeriodDaysOfLine and PeriodLineOfDays work with the position in this list, so the order has to
// match theirs. SetPeriodTexts can replace the texts later but keeps the hour entry first.
const QStringList kPeriods{" last hour", " 12 hours", " today", " 1 day", " 2 days", " 3 days",
                           " 1 week",    " 2 weeks",  " 1 month", " 3 months", " all"};

// The colour panels, each showing the colour scheme's sample of its colour.
struct ColourPanel {
    // Pointers to members let one constant table serve the constructor, BindEvents, FormShow and
    // SampleColours; each applies them to its own window with this->*.
    vcl::Panel* TTrackDlg::*panel;
    const char* name;
    core::ColorRef core::SampleColours::*sample;
    uint8_t code;
    void (TTrackDlg::*click)();
};
// The order gives the places from left to right, 19 apart: red at 50, blue at 69, and so on to
// black at 145. A new colour needs a row here and a panel pointer, a code and a click handler in
// the class.
const ColourPanel kColourPanels[] = {
    {&TTrackDlg::pnRed, "pnRed", &core::SampleColours::red, kTrackRed, &TTrackDlg::pnRedClick},
    {&TTrackDlg::pnBlue, "pnBlue", &core::SampleColours::blue, kTrackBlue, &TTrackDlg::pnBlueClick},
    {&TTrackDlg::pnGreen, "pnGreen", &core::SampleColours::green, kTrackGreen, &TTrackDlg::pnGreenClick},
    {&TTrackDlg::pnYellow, "pnYellow", &core::SampleColours::yellow, kTrackYellow, &TTrackDlg::pnYellowClick},
    {&TTrackDlg::pnMagenta, "pnMagenta", &core::SampleColours::magenta, kTrackMagenta, &TTrackDlg::pnMagentaClick},
    {&TTrackDlg::pnBlack, "pnBlack", &core::SampleColours::black, kTrackBlack, &TTrackDlg::pnBlackClick},
};

// Looks up the scheme in force at each call, so calling it again after a scheme change gives the
// new sample.
QColor SampleOf(const ColourPanel& c) { return core::ToQColor(core::CurrentColours().samples.*c.sample); }

QToolButton* Tool(QWidget* parent, const QString& text, const QString& hint) { return NewToolButton(parent, text, hint); }

// The maximum deviation of a track turned into a route, from hundredths of a NM.
QString DeviationText(int hundredths) { return QString::asprintf("%.2f NM", hundredths * 0.01); }

// The size inside any frame the program paints; the constructor adds the frame's margins to it at
// the end.
constexpr int kClientWidth = 225, kClientHeight = 499;

}  // namespace

TTrackDlg::TTrackDlg(TDbObj& store, MainWindowForTrackWindow& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      store_(store), main_(mainWindow) {
    setObjectName("TrackDlg");
    setWindowTitle("Past Tracks");
    setFixedSize(kClientWidth, kClientHeight);

    // Positions are relative to the parent given to each control, so those inside a group box or
    // Panel1 count from that box's corner and not from the window's.
    gbPrimary = Place(new QGroupBox("Primary", this), "gbPrimary", 5, 4, 215, 290);
    txShow = Place(new QLabel("Show:", gbPrimary), "txShow", 8, 20, 40, 18);
    ckShowName = Place(new QCheckBox("Name / date", gbPrimary), "ckShowName", 50, 18, 150, 20);
    ckShowMark = Place(new QCheckBox("Timemark", gbPrimary), "ckShowMark", 50, 42, 80, 20);
    ckShowMark->setToolTip("Show track date and time");
    cbMark1 = Place(new QComboBox(gbPrimary), "cbMark1", 132, 40, 74, 22);
    cbMark1->addItems(kMarkIntervals);

    Panel1 = Place(new vcl::Panel(gbPrimary), "Panel1", 6, 68, 203, 120);
    Panel1->SetBevelOuter(vcl::Bevel::Lowered);
    rbSpan = Place(new QRadioButton(Panel1), "rbSpan", 4, 6, 18, 18);
    txFrom = Place(new QLabel("From:", Panel1), "txFrom", 24, 6, 40, 18);
    TimeFrom = Place(new QDateEdit(Panel1), "TimeFrom", 66, 4, 132, 22);
    txTo = Place(new QLabel("To:", Panel1), "txTo", 24, 32, 40, 18);
    TimeTo = Place(new QDateEdit(Panel1), "TimeTo", 66, 30, 132, 22);
    txAfter = Place(new QLabel("After:", Panel1), "txAfter", 24, 58, 40, 18);
    TimeAfter = Place(new QDateEdit(Panel1), "TimeAfter", 66, 56, 132, 22);
    for (QDateEdit* picker : {TimeFrom, TimeTo, TimeAfter}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat("d MMMM yyyy");
    }
    rbLast = Place(new QRadioButton(Panel1), "rbLast", 4, 92, 18, 18);
    cbTimeLast = Place(new QComboBox(Panel1), "cbTimeLast", 24, 90, 174, 22);
    cbTimeLast->addItems(kPeriods);
    cbTimeLast->setMaxVisibleItems(11);
    // The group makes the two buttons exclusive: a fixed span or a recent period, and checking one
    // clears the other.
    auto* spanGroup = new QButtonGroup(this);
    spanGroup->addButton(rbSpan);
    spanGroup->addButton(rbLast);

    txTotal = Place(new QLabel("Total:", gbPrimary), "txTotal", 8, 198, 40, 18);
    pnTotal = Place(new vcl::Panel(gbPrimary), "pnTotal", 50, 195, 156, 22);
    pnTotal->SetBevelOuter(vcl::Bevel::Lowered);
    // Stands only until FormShow calls ShowTotal for the first time.
    pnTotal->SetCaption("---");
    txSelect = Place(new QLabel("Select:", gbPrimary), "txSelect", 8, 232, 40, 18);
    btnSelect = Place(Tool(gbPrimary, "Pick", "Select tracks"), "btnSelect", 50, 226, 40, 28);
    btnColor = Place(Tool(gbPrimary, "Colour", "Colour a track"), "btnColor", 94, 226, 50, 28);
    pnColor = Place(new vcl::Panel(gbPrimary), "pnColor", 146, 226, 20, 28);
    // Black agrees with the starting value of trackColourCode_. SampleColours below replaces it
    // with the scheme's own sample of black.
    pnColor->SetColor(Qt::black);
    btnDel = Place(Tool(gbPrimary, "Del", "Delete"), "btnDel", 170, 226, 36, 28);
    btnCut = Place(Tool(gbPrimary, "Cut", "Cut"), "btnCut", 170, 258, 36, 24);
    btnCut->setVisible(false);
    btnTrkClear = Place(Tool(gbPrimary, "Clr", "Delete"), "btnTrkClear", 130, 258, 36, 24);
    btnTrkClear->setVisible(false);
    for (size_t i = 0; i < std::size(kColourPanels); ++i) {
        const ColourPanel& c = kColourPanels[i];
        vcl::Panel* p = Place(new vcl::Panel(gbPrimary), c.name, 50 + int(i) * 19, 260, 16, 16);
        p->setCursor(Qt::PointingHandCursor);
        // The table's member pointer stores the new panel in its field. This has to come before
        // SampleColours and BindEvents, which both reach the panels through the same table.
        this->*c.panel = p;
    }
    SampleColours();
    // The listener captures this window, so its handle is kept and given back in the destructor.
    // Otherwise a later scheme change would call into a destroyed object.
    colourListener_ = core::AddColourSchemeListener([this](const core::DerivedColours&) { SampleColours(); });

    gbSecondary = Place(new QGroupBox("Secondary", this), "gbSecondary", 5, 298, 215, 76);
    txShow2 = Place(new QLabel("Show:", gbSecondary), "txShow2", 8, 20, 40, 18);
    ckVisible2 = Place(new QCheckBox("Visible", gbSecondary), "ckVisible2", 46, 18, 64, 20);
    // No button group is needed here: Qt makes radio buttons with the same parent exclusive by
    // default, so checking "12 hr" clears "1 hr".
    rb1h = Place(new QRadioButton("1 hr", gbSecondary), "rb1h", 110, 18, 48, 20);
    rb12h = Place(new QRadioButton("12 hr", gbSecondary), "rb12h", 156, 18, 56, 20);
    ckMark2 = Place(new QCheckBox("Timemark", gbSecondary), "ckMark2", 50, 46, 80, 20);
    cbMark2 = Place(new QComboBox(gbSecondary), "cbMark2", 132, 44, 74, 22);
    cbMark2->addItems(kMarkIntervals);

    gbTrackConv = Place(new QGroupBox("Convert past track to route", this), "gbTrackConv", 5, 378, 215, 76);
    ckTrack2Route = Place(new QCheckBox("Allow, max dev.", gbTrackConv), "ckTrack2Route", 8, 20, 120, 20);
    edTrackConv = Place(new QLineEdit(gbTrackConv), "edTrackConv", 8, 44, 90, 22);
    udTrackConv = Place(new vcl::UpDown(gbTrackConv), "udTrackConv", 100, 44, 17, 22);
    // The up-down counts hundredths of a NM, so 0 to 100 stands for 0.00 to 1.00 NM.
    // edTrackConvKeyUp reads these same limits to refuse typed values.
    udTrackConv->SetMin(0);
    udTrackConv->SetMax(100);
    udTrackConv->SetIncrement(1);
    udTrackConv->SetWrap(false);
    btnExecute = Place(new QPushButton("Execute", gbTrackConv), "btnExecute", 124, 40, 82, 26);
    // Hidden until FormShow learns from the main window that this group box serves the export of
    // soundings.
    btnExecute->setVisible(false);

    btnShow = Place(new QPushButton("Show", this), "btnShow", 20, 464, 85, 27);
    btnShow->setDefault(true);
    btnHide = Place(new QPushButton("Hide", this), "btnHide", 120, 464, 85, 27);
    // A time far in the past means no recent key press, so the 800 ms test in
    // udTrackConvChangingEx lets steps rewrite the edit box.
    LastKeyTime = QDateTime::fromMSecsSinceEpoch(0);
    // Needs all the controls to exist, since it connects them through their pointers.
    BindEvents();
    vcl::DialogButtonKeys(*this, btnShow, btnHide);
    // Qt posts a layout request to the parent of a control whose size hint changed, when that
    // parent has no layout. Each container is therefore watched and not the window alone;
    // eventFilter does the stretching.
    for (QWidget* holder : std::initializer_list<QWidget*>{this, gbPrimary, Panel1, gbSecondary, gbTrackConv})
        holder->installEventFilter(this);
    // With the program's own frame its border and caption go around the client area.
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = false, .minimize = false, .maximize = false});
    // Read after the frame is installed, because only then do the margins hold its border and
    // caption. Margins of 4 at the sides and bottom and 24 at the top would make the window 233 by
    // 527; with no margins the size stays 225 by 499.
    const QMargins frame = contentsMargins();
    setFixedSize(kClientWidth + frame.left() + frame.right(), kClientHeight + frame.top() + frame.bottom());
}

// Check boxes, radio buttons and lists are bound to clicked and activated, which setChecked and
// setCurrentIndex do not emit, so FormShow can fill them without writing settings. The date edits
// have only dateChanged, which setDate emits too; their handlers therefore test loading_.
void TTrackDlg::BindEvents() {
    connect(TimeFrom, &QDateEdit::dateChanged, this, [this] { TimeFromChange(); });
    connect(TimeTo, &QDateEdit::dateChanged, this, [this] { TimeToChange(); });
    connect(TimeAfter, &QDateEdit::dateChanged, this, [this] { TimeAfterChange(); });
    connect(rbSpan, &QRadioButton::clicked, this, [this] { rbSpanClick(); });
    connect(rbLast, &QRadioButton::clicked, this, [this] { rbLastClick(); });
    connect(cbTimeLast, &QComboBox::activated, this, [this] { cbTimeLastChange(); });
    connect(ckShowName, &QCheckBox::clicked, this, [this] { ckShowNameClick(); });
    connect(ckShowMark, &QCheckBox::clicked, this, [this] { ckShowMarkClick(); });
    connect(cbMark1, &QComboBox::activated, this, [this] { cbMark1Change(); });
    connect(cbMark2, &QComboBox::activated, this, [this] { cbMark2Change(); });
    connect(ckVisible2, &QCheckBox::clicked, this, [this] { ckVisible2Click(); });
    // Both buttons share one handler, which reads the state of rb12h and so need not know which
    // one was clicked.
    connect(rb1h, &QRadioButton::clicked, this, [this] { rb12hClick(); });
    connect(rb12h, &QRadioButton::clicked, this, [this] { rb12hClick(); });
    connect(ckMark2, &QCheckBox::clicked, this, [this] { ckMark2Click(); });
    connect(btnShow, &QPushButton::clicked, this, [this] { btnShowClick(); });
    connect(btnHide, &QPushButton::clicked, this, [this] { btnHideClick(); });
    connect(btnSelect, &QToolButton::clicked, this, [this] { btnSelectClick(); });
    connect(btnColor, &QToolButton::clicked, this, [this] { btnColorClick(); });
    connect(pnColor, &vcl::Panel::Click, this, [this] { btnColorClick(); });
    for (const ColourPanel& c : kColourPanels)
        connect(this->*c.panel, &vcl::Panel::Click, this, [this, click = c.click] { (this->*click)(); });
    connect(btnCut, &QToolButton::clicked, this, [this] { btnCutClick(); });
    connect(btnDel, &QToolButton::clicked, this, [this] { btnDelClick(); });
    connect(btnTrkClear, &QToolButton::clicked, this, [this] { btnTrkClearClick(); });
    connect(ckTrack2Route, &QCheckBox::clicked, this, [this] { ckTrack2RouteClick(); });
    // Called while a change is under way, with the value about to be taken. It covers arrow steps
    // as well as the position set from typed text.
    udTrackConv->OnChangingEx = [this](bool& allow, int value, vcl::UpDownDirection d) {
        udTrackConvChangingEx(allow, value, d);
    };
    edTrackConv->installEventFilter(this);  // every key release reads the typed deviation
    connect(btnExecute, &QPushButton::clicked, this, [this] { btnExecuteClick(); });
}

// The stretch is done only on the change from hidden to shown; a second call with true on a
// visible window moves nothing.
void TTrackDlg::setVisible(bool visible) {
    // Stretched before it is shown, about the centre it was placed at and inside the screen.
    if (visible && !isVisible()) StretchAboutItsCentre(*this);
    QWidget::setVisible(visible);
}

// Runs FormShow at each show event, so settings changed elsewhere while the window was hidden
// appear when it comes back.
void TTrackDlg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// Only watches: the base class returns false, so the key releases and layout requests still reach
// the controls they were sent to.
bool TTrackDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edTrackConv) {
        // A held key repeats its press, not its release: one reading when it is let go.
        if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            edTrackConvKeyUp();
        return QWidget::eventFilter(watched, event);
    }
    // A caption changed while the window is hidden needs nothing here, since setVisible stretches
    // before the next showing.
    if (event->type() == QEvent::LayoutRequest && isVisible()) StretchForCaptions(*this);
    return QWidget::eventFilter(watched, event);
}

void TTrackDlg::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    FormHide();
}

// Computed anew at each call from the settings, the main window's period and the present time. A
// kept result would stand still while the clock moves on.
TrackTimeBounds TTrackDlg::Bounds() const {
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    return ComputeTrackBounds({b.trk_sel_fixed != 0, b.trk_sel_from, b.trk_sel_to, b.trk_sel_after,
                               main_.TrackPeriodDays()},
                              std::time(nullptr));
}

void TTrackDlg::FormShow() {
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    // From here to the end of the filling the date handlers return at once. Without this, setDate
    // would write the settings back and start a refresh each time the window opens.
    loading_ = true;
    TimeFrom->setDate(DateOfDays(b.trk_sel_from));
    TimeTo->setDate(DateOfDays(b.trk_sel_to));
    TimeAfter->setDate(DateOfDays(b.trk_sel_after));
    ckShowName->setChecked(b.trk_show_namedate != 0);
    ckShowMark->setChecked(b.trk_show_mark != 0);
    cbMark1->setCurrentIndex(b.trk_show_timestep);
    ckVisible2->setChecked(b.trk_show_visible2 != 0);
    (b.trk_show_long2 ? rb12h : rb1h)->setChecked(true);
    ckMark2->setChecked(b.trk_show_mark2 != 0);
    cbMark2->setCurrentIndex(b.trk_show_timestep2);
    (b.trk_sel_fixed ? rbSpan : rbLast)->setChecked(true);
    // The radio button was set by code and emits no click, so the enabling that rbSpanClick and
    // rbLastClick do is repeated by hand.
    EnableSpan(b.trk_sel_fixed != 0);
    ckTrack2Route->setChecked(b.track2route != 0);
    // typing_ is false here, so a change reported with direction None is dropped by
    // udTrackConvChangingEx and the setting stays as it was.
    udTrackConv->SetPosition(b.t2r_ud);
    ShowDeviation();
    cbTimeLast->setCurrentIndex(PeriodLineOfDays(main_.TrackPeriodDays(), cbTimeLast->count()));
    ShowTotal();
    // The colour tool, the chosen colour and the colour panels appear only when pres_mode is 1; in
    // other modes they are hidden, though the chosen code is kept.
    const bool int1 = b.pres_mode == 1;
    for (QWidget* w : {static_cast<QWidget*>(btnColor), static_cast<QWidget*>(pnColor)}) w->setVisible(int1);
    for (const ColourPanel& c : kColourPanels) (this->*c.panel)->setVisible(int1);
    // One group box has two uses. With the export of soundings it shows only the "Execute" button;
    // otherwise it shows the conversion check box, the deviation edit and its up-down.
    const bool soundings = main_.ExportTrackSoundings();
    gbTrackConv->setTitle(soundings ? "Export soundings" : "Convert past track to route");
    ckTrack2Route->setVisible(!soundings);
    edTrackConv->setVisible(!soundings);
    udTrackConv->setVisible(!soundings);
    btnExecute->setVisible(soundings);
    // Ten seconds back is well past the 800 ms limit, so the first arrow step after opening
    // rewrites the edit box, even if a key was released just before the window was last hidden.
    LastKeyTime = QDateTime::currentDateTime().addSecs(-10);
    loading_ = false;
    // The pointer on the "Show" button, once the window stands where the window manager put it.
    QTimer::singleShot(0, this, [this] {
        // This runs from the event loop, by when the window may have been hidden again; the
        // pointer is then left where it is.
        if (isVisible()) QCursor::setPos(btnShow->mapToGlobal(btnShow->rect().center()));
    });
}

// Reached by whatever hides the window, through hideEvent. The button handlers that end in hide()
// therefore need no refresh call of their own.
void TTrackDlg::FormHide() {
    main_.TrackWindowHidden();
    main_.SetObjectRefreshCountdown(1);
}

// Only formats the totals the store already holds; nothing is counted here. 12 tracks of 34.56 NM
// read "12 tracks 34.6 NM".
void TTrackDlg::ShowTotal() {
    const TrackTotals& totals = store_.DrawnTracks;
    pnTotal->SetCaption(QString::asprintf("%d tracks %.1f NM", totals.count, totals.lengthNm));
}

void TTrackDlg::ShowDeviation() {
    edTrackConv->setText(DeviationText(core::SettingsBlock.t2r_ud));
}

// The two ways of choosing exclude each other: with a fixed span the dates are open and the period
// list is greyed, otherwise the reverse.
void TTrackDlg::EnableSpan(bool fixed) {
    for (QWidget* w : {static_cast<QWidget*>(txFrom), static_cast<QWidget*>(TimeFrom), static_cast<QWidget*>(txTo),
                       static_cast<QWidget*>(TimeTo), static_cast<QWidget*>(txAfter), static_cast<QWidget*>(TimeAfter)})
        w->setEnabled(fixed);
    cbTimeLast->setEnabled(!fixed);
}

// Writes the date as a day number. The countdown is 3 here and in the other two date handlers,
// where the clicks use 1.
void TTrackDlg::TimeFromChange() {
    if (loading_) return;
    core::SettingsBlock.trk_sel_from = DaysOfDate(TimeFrom->date());
    main_.SetObjectRefreshCountdown(3);
}

void TTrackDlg::TimeToChange() {
    if (loading_) return;
    core::SettingsBlock.trk_sel_to = DaysOfDate(TimeTo->date());
    main_.SetObjectRefreshCountdown(3);
}

void TTrackDlg::TimeAfterChange() {
    if (loading_) return;
    core::SettingsBlock.trk_sel_after = DaysOfDate(TimeAfter->date());
    main_.SetObjectRefreshCountdown(3);
}

void TTrackDlg::rbSpanClick() {
    core::SettingsBlock.trk_sel_fixed = 1;
    EnableSpan(true);
    main_.SetObjectRefreshCountdown(1);
}

void TTrackDlg::rbLastClick() {
    core::SettingsBlock.trk_sel_fixed = 0;
    EnableSpan(false);
    main_.SetObjectRefreshCountdown(1);
}

// The selection is read before clear(), which resets it, and the signals are blocked so that
// refilling the list is not reported as a change.
void TTrackDlg::SetPeriodTexts(const QString& hour, const QString& hours, const QStringList& later) {
    HourWord = hour;
    HoursWord = hours;
    const int selected = cbTimeLast->currentIndex();
    const double length = main_.FirstPeriodHours();
    const QSignalBlocker quiet(cbTimeLast);
    cbTimeLast->clear();
    // A length of 0.5 gives "0.5" with the singular word, 2 gives "2" with the plural; exactly 1
    // is singular. The UTF-8 bytes are a temporary that lives to the end of this statement, long
    // enough for asprintf to copy them.
    cbTimeLast->addItem(QString::asprintf("%.1g %s", length, (length > 1 ? HoursWord : HourWord).toUtf8().constData()));
    cbTimeLast->addItems(later);
    // If the new list is shorter, the selection moves to its last line. With nothing selected, -1
    // stays -1.
    cbTimeLast->setCurrentIndex(std::min(selected, cbTimeLast->count() - 1));
}

void TTrackDlg::cbTimeLastChange() {
    // The first line has no fixed length and takes it from FirstPeriodHours. A negative answer
    // stands for no period, and the one in use is then kept.
    const double days = PeriodDaysOfLine(cbTimeLast->currentIndex(), main_.FirstPeriodHours());
    if (days < 0) return;
    main_.SetTrackPeriodDays(days);
    main_.SetObjectRefreshCountdown(1);
}

void TTrackDlg::ckShowNameClick() {
    core::SettingsBlock.trk_show_namedate = ckShowName->isChecked() ? 1 : 0;
    main_.SetObjectRefreshCountdown(1);
}

void TTrackDlg::ckShowMarkClick() {
    core::SettingsBlock.trk_show_mark = ckShowMark->isChecked() ? 1 : 0;
    main_.SetObjectRefreshCountdown(1);
}

// Stores the position in kMarkIntervals and not minutes: "30 min" becomes 3.
void TTrackDlg::cbMark1Change() { core::SettingsBlock.trk_show_timestep = int16_t(cbMark1->currentIndex()); }

void TTrackDlg::cbMark2Change() { core::SettingsBlock.trk_show_timestep2 = int16_t(cbMark2->currentIndex()); }

// While ship_pos2_show is set, the own-track ring is emptied on checking as well as on unchecking,
// so the track starts afresh either way.
void TTrackDlg::ckVisible2Click() {
    core::SettingsBlock.trk_show_visible2 = ckVisible2->isChecked() ? 1 : 0;
    if (core::SettingsBlock.ship_pos2_show) main_.ClearOwnTrackRing();
}

void TTrackDlg::rb12hClick() { core::SettingsBlock.trk_show_long2 = rb12h->isChecked() ? 1 : 0; }

void TTrackDlg::ckMark2Click() { core::SettingsBlock.trk_show_mark2 = ckMark2->isChecked() ? 1 : 0; }

void TTrackDlg::btnShowClick() {
    main_.SetTrackButtons(true);
    hide();
}

void TTrackDlg::btnHideClick() {
    // The list is zeroed before hide(), because hiding asks for the refresh through FormHide.
    store_.ShownObjectList.fill(0);
    main_.SetTrackButtons(false);
    hide();
}

void TTrackDlg::btnSelectClick() {
    main_.ShowTrackList();
    main_.SetTrackButtons(true);
    hide();
}

// Serves the button and the chosen-colour panel alike. The mode says what a chart click does; the
// colour comes from TrackColourCodeValue, so the panel click has to come first.
void TTrackDlg::btnColorClick() {
    main_.SetTrackColourMode();
    main_.SetTrackButtons(true);
    hide();
}

void TTrackDlg::pnRedClick() { ColourPanelClick(kTrackRed); }
void TTrackDlg::pnBlueClick() { ColourPanelClick(kTrackBlue); }
void TTrackDlg::pnGreenClick() { ColourPanelClick(kTrackGreen); }
void TTrackDlg::pnYellowClick() { ColourPanelClick(kTrackYellow); }
void TTrackDlg::pnMagentaClick() { ColourPanelClick(kTrackMagenta); }
void TTrackDlg::pnBlackClick() { ColourPanelClick(kTrackBlack); }

TTrackDlg::~TTrackDlg() { core::RemoveColourSchemeListener(colourListener_); }

// Only remembers the code and shows its colour; the window stays open and no mode is set. A code
// not in the table would be stored but leave pnColor as it was.
void TTrackDlg::ColourPanelClick(uint8_t code) {
    trackColourCode_ = code;
    for (const ColourPanel& c : kColourPanels)
        if (c.code == code) pnColor->SetColor(SampleOf(c));
}

// Recolours the six panels and, for the row whose code is chosen, pnColor too, so the choice
// survives a scheme change with its new sample.
void TTrackDlg::SampleColours() {
    for (const ColourPanel& c : kColourPanels) {
        (this->*c.panel)->SetColor(SampleOf(c));
        if (c.code == trackColourCode_) pnColor->SetColor(SampleOf(c));
    }
}

void TTrackDlg::btnCutClick() {
    main_.SetTrackCutMode();
    main_.SetTrackButtons(true);
    hide();
}

void TTrackDlg::btnDelClick() {
    main_.SetTrackDeleteMode();
    main_.SetTrackButtons(true);
    hide();
}

void TTrackDlg::btnTrkClearClick() {
    // The ring is emptied before the stored current track is deleted.
    main_.ClearOwnTrackRing();
    store_.DeleteObject(kKindTrack, store_.track.currentTrackId);
}

void TTrackDlg::ckTrack2RouteClick() {
    // Stored before the main window is told, so that it finds the new value when it reads the
    // setting.
    core::SettingsBlock.track2route = ckTrack2Route->isChecked() ? 1 : 0;
    main_.TrackToRouteChanged();
}

// The direction is None when the position is set by code. Such a change counts only while typing_
// is raised, so loading the window stores nothing. The text is rewritten only when the last key is
// more than 800 ms old: typing 0.25 stores 25 and leaves the text alone, and an arrow step a
// second later shows "0.26 NM".
void TTrackDlg::udTrackConvChangingEx(bool& allowChange, int newValue, vcl::UpDownDirection direction) {
    allowChange = true;
    if (direction == vcl::UpDownDirection::None && !typing_) return;
    core::SettingsBlock.t2r_ud = int16_t(newValue);
    if (LastKeyTime.msecsTo(QDateTime::currentDateTime()) > 800)
        edTrackConv->setText(DeviationText(newValue));
}

bool TTrackDlg::RewriteEditText() {
    const QString text = DeviationText(udTrackConv->Position());
    // Compared first because setText moves the cursor to the end and drops the selection and undo
    // history, even for equal text.
    if (edTrackConv->text() != text) edTrackConv->setText(text);
    return edTrackConv->hasFocus();
}

void TTrackDlg::edTrackConvKeyUp() {
    // Set before the position changes, so that udTrackConvChangingEx sees a recent key and leaves
    // the text under the cursor alone.
    LastKeyTime = QDateTime::currentDateTime();
    main_.SetTypingHoldOff(2);
    // Text that begins or ends with a point or comma is taken as unfinished and waits for the next
    // key: "0." changes nothing, and neither does ".5" until it is typed as "0.5".
    QString text = edTrackConv->text();
    if (text.isEmpty() || text.front() == '.' || text.front() == ',' || text.back() == '.' || text.back() == ',')
        return;
    text.remove("NM").replace(',', '.');
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number)) return;  // "inf" and "nan" read as numbers
    // Hundredths, cut off: 0.257 gives 0.25. The small allowance keeps a value the binary double
    // holds just below its decimal (0.29 is 0.28999...) at the hundredth that was typed.
    const double x = std::floor(number * 100 + 1e-6) / 100;
    // Here the half rounds to the nearest whole number, since the cut value times 100 may land
    // just under it: 0.29 * 100 is 28.999... and has to give 29, not 28.
    const double hundredths = std::floor(x * 100 + 0.5);
    // Out of the up-down's range (and before a huge value meets the int conversion).
    if (hundredths < udTrackConv->Min() || hundredths > udTrackConv->Max()) return;
    const int position = int(hundredths);
    // Raised only around this call: it lets the change handler accept a position set by code, here
    // the one that was typed.
    typing_ = true;
    udTrackConv->SetPosition(position);
    typing_ = false;
}

void TTrackDlg::btnExecuteClick() {
    // An empty path means no file was chosen, and nothing is written. Bounds() is asked after the
    // choice, so the period runs from the time of writing. A failed write is only logged.
    const std::filesystem::path file = main_.ChooseSoundingsFile();
    if (file.empty()) return;
    const win::WriteResult written = win::AtomicWriteFile(file, TrackSoundingsCsv(store_, Bounds()));
    if (!written) win::LogError("TTrackDlg::btnExecuteClick", written.error);
}

}  // namespace korvan::objects
