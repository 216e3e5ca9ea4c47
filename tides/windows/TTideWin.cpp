/*
 * Runs a window with a tide page and a stream page, whose date and time-base controls are kept
 * equal. ShowObject picks the page by the chart object's class, prepares its diagram and
 * calculator and shows the window; UpdateDisplay then works out the shown day and time and writes
 * the read-outs. State is read from the tide page's picker and radio buttons, so the stream page's
 * handlers copy theirs across first. Pointing in a diagram replaces the current values until the
 * mouse moves elsewhere in the window. Hiding drops the calculators and the object, and ShowObject
 * or FormShow fetches the calculators again.
 */
#include "tides/windows/TTideWin.h"

#include <QDateEdit>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <span>

#include "core/frame/FrameDecorator.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/tide/Harmonics.h"
#include "outside/chartengine/tide/TideTime.h"
#include "platform/win/Com.h"
#include "tides/windows/EngineTideWindowNeeds.h"
#include "tides/windows/TTGraphPlot.h"

namespace korvan::tides::windows {

using namespace korvan::win;

namespace {

constexpr int32_t kAttrObjectName = 116;
constexpr int32_t kTideLayer = 183;
// FormShow asks for the layer in this order, and LayerWasOn and LayerFound use the same index, so
// a reordering here changes which kind is tried first.
constexpr const char* kLayerKinds[4] = {"CAES", "ENC+", "JeppesenPRIMAR", "Professional+"};
// Room for the high and low waters of the shown day, of the next day and of both together.
constexpr size_t kDayRecords = 32, kNextDayRecords = 16, kAllRecords = 32;
// A starting distance in days, larger than any gap within the two days searched, so the first
// coming record replaces it.
constexpr double kNoRecordYet = 99999.0;

// The one shared copy of the connections, made on first use; ConnectEngineTideWindow replaces it
// as a whole.
EngineTideWindowNeeds& Connections()
{
    static EngineTideWindowNeeds needs;
    return needs;
}

// May be null, so the window's methods test it before use.
MainWindowForEngineTideWindow* Main() { return Connections().mainWindow; }

// Drops the time of day; a day number that can't be decoded gives an invalid QDate.
QDate DateOf(double day)
{
    const std::optional<DateTimeParts> p = DecodeOleDate(std::floor(day));
    return p ? QDate(p->year, p->month, p->day) : QDate();
}

double DayOf(int32_t year, int32_t month, int32_t day)
{
    return EncodeOleDate({.year = year, .month = month, .day = day}).value_or(0.0);
}

QString ClockText(double hours)
{
    const int hour = int(std::floor(hours));
    // The small addition makes up for binary fractions: 13.2 hours leaves 11.99999... minutes,
    // which would show as 13:11 instead of 13:12. The clamp holds a value just under the full hour
    // at 59, as the addition could lift it to 60.
    const int minute = std::clamp(int(std::floor((hours - hour) * 60.0 + 1e-6)), 0, 59);
    return QString::asprintf("%02d:%02d", hour, minute);
}

// The red part is in the lowest byte, while a style sheet wants it first: 0xC08040 becomes
// "#4080c0".
QString ColourStyle(uint32_t bgr)
{
    return QString("color: #%1%2%3;")
        .arg(bgr & 0xFF, 2, 16, QChar('0'))
        .arg((bgr >> 8) & 0xFF, 2, 16, QChar('0'))
        .arg((bgr >> 16) & 0xFF, 2, 16, QChar('0'));
}

QLabel* Caption(const char* name, const char* text)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A read-out panel wide enough for its longest text in the window's font.
QLabel* Readout(const char* name, const QFont& font, const char* longest)
{
    auto* panel = new QLabel;
    panel->setObjectName(name);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Measured with the font passed in, because the new label has no parent yet and so hasn't
    // taken on the window's font.
    panel->setMinimumWidth(QFontMetrics(font).horizontalAdvance(QString::fromUtf8(longest)) + 10);
    return panel;
}

// A caption over its panel.
QWidget* Column(QLabel* caption, QWidget* panel)
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(caption);
    layout->addWidget(panel);
    return column;
}

QDateEdit* DatePicker(const char* name)
{
    auto* picker = new QDateEdit;
    picker->setObjectName(name);
    picker->setDisplayFormat("dd.MMM.yyyy");
    picker->setCalendarPopup(true);
    return picker;
}

QRadioButton* Radio(const char* name, const char* text)
{
    auto* radio = new QRadioButton(text);
    radio->setObjectName(name);
    return radio;
}

QPushButton* Button(const char* name, const char* text, int width)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setFixedWidth(width);
    // Without focus, a click on the button leaves the keyboard focus where it was, for instance in
    // the date picker.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The two time-base choices, one over the other.
QWidget* TimeBaseColumn(QRadioButton* local, QRadioButton* gmt)
{
    // Qt makes radio buttons exclusive among those with the same parent, so this column is what
    // ties the two together. The pairs on the two pages know nothing of each other and are kept
    // equal by the click handlers and SwitchTimeBase.
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(local);
    layout->addWidget(gmt);
    return column;
}

// The date picker between its day-back and day-on buttons.
QWidget* DateStepper(QPushButton* previous, QDateEdit* picker, QPushButton* next)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(previous);
    layout->addWidget(picker);
    layout->addWidget(next);
    return row;
}

}  // namespace

void ConnectEngineTideWindow(const EngineTideWindowNeeds& needs) { Connections() = needs; }
const EngineTideWindowNeeds& EngineTideWindowConnections() { return Connections(); }

TTideWin*& TideWin()
{
    // Returned by reference so that the constructor can register the window and the destructor can
    // clear it.
    static TTideWin* window = nullptr;
    return window;
}

TTideWin::TTideWin(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint)
{
    setObjectName("TideWin");
    // Set before the pages are built, since the read-out panels are measured with font().
    setFont(TideWindowFont(20));
    resize(563, 262);
    PageControlTide = new QStackedWidget(this);
    TabSheetTide = BuildTidePage();
    TabSheetStream = BuildStreamPage();
    PageControlTide->addWidget(TabSheetTide);
    PageControlTide->addWidget(TabSheetStream);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(PageControlTide);
    // Both diagrams exist only after the two Build calls above, so the mouse callbacks can't be
    // set any earlier.
    m_axTide->OnMouseAction = [this](const EngineTideDiagram::MouseValue& v) { m_axTideMouseAction(v.value, v.hourOfDay); };
    m_axStream->OnMouseAction = [this](const EngineTideDiagram::MouseValue& v) {
        m_axStreamMouseAction(v.type, v.directionDeg, v.value, v.hourOfDay);
    };
    // Operator activity and the return of the current values over everything but the pickers
    // and the diagrams.
    for (QWidget* page : {TabSheetTide, TabSheetStream}) {
        // Without tracking, Qt reports mouse moves only while a button is held down.
        page->setMouseTracking(true);
        page->installEventFilter(this);
        // The search goes through all nested children, but only those present now; a widget added
        // later must get tracking and the filter itself. The parent test also leaves out the edit
        // field inside a date picker.
        for (QWidget* child : page->findChildren<QWidget*>()) {
            if (qobject_cast<QDateEdit*>(child) || dynamic_cast<EngineTideDiagram*>(child) ||
                (child->parentWidget() && qobject_cast<QDateEdit*>(child->parentWidget())))
                continue;
            child->setMouseTracking(true);
            child->installEventFilter(this);
        }
    }
    FrameLook = core::FrameDecorator::Install(this, core::FormBorderStyle::Single,
                                              core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    // The first window registers itself; a further one does not displace it, and the destructor
    // clears the pointer only for the window it names.
    if (!TideWin()) TideWin() = this;
}

TTideWin::~TTideWin()
{
    if (TideWin() == this) TideWin() = nullptr;
}

QWidget* TTideWin::BuildTidePage()
{
    auto* page = new QWidget;
    page->setObjectName("TabSheetTide");
    m_axTide = new EngineTideDiagram(EngineTideDiagram::Kind::Tide);
    m_axTide->setObjectName("m_axTide");
    m_axTide->setMinimumSize(555, 192);
    m_rbTimeLocal = Radio("m_rbTimeLocal", "Local");
    m_rbTimeGMT = Radio("m_rbTimeGMT", "GMT");
    m_rbTimeGMT->setChecked(true);
    m_btnPrevDate = Button("m_btnPrevDate", "<", 24);
    m_btnNextDate = Button("m_btnNextDate", ">", 24);
    m_lblDate = Caption("m_lblDate", "Startdato");
    m_dtpDate = DatePicker("m_dtpDate");
    m_lblMaxTide = Caption("m_lblMaxTide", "Neste H\u00f8y");
    m_pnlMaxTide = Readout("m_pnlMaxTide", font(), "00:00 -0.00 m.");
    m_lblMinTide = Caption("m_lblMinTide", "Neste Lav");
    m_pnlMinTide = Readout("m_pnlMinTide", font(), "00:00 -0.00 m.");
    m_lblTime = Caption("m_lblTime", "Tid");
    m_pnlCurTime = Readout("m_pnlCurTime", font(), "00:00");
    m_lblTide = Caption("m_lblTide", "Tidevann");
    m_pnlCurTide = Readout("m_pnlCurTide", font(), "-0.00 m.");
    m_btnClose = Button("m_btnClose", "Lukk", 64);

    auto* row = new QHBoxLayout;
    row->addWidget(TimeBaseColumn(m_rbTimeLocal, m_rbTimeGMT));
    row->addWidget(Column(m_lblDate, DateStepper(m_btnPrevDate, m_dtpDate, m_btnNextDate)));
    row->addWidget(Column(m_lblMaxTide, m_pnlMaxTide), 1);
    row->addWidget(Column(m_lblMinTide, m_pnlMinTide), 1);
    row->addWidget(Column(m_lblTime, m_pnlCurTime));
    row->addWidget(Column(m_lblTide, m_pnlCurTide));
    row->addWidget(m_btnClose, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the diagram the spare height, and the control row below keeps its own.
    layout->addWidget(m_axTide, 1);
    layout->addLayout(row);

    QObject::connect(m_btnClose, &QPushButton::clicked, this, &TTideWin::m_btnCloseClick);
    QObject::connect(m_btnPrevDate, &QPushButton::clicked, this, &TTideWin::m_btnPrevDateClick);
    QObject::connect(m_btnNextDate, &QPushButton::clicked, this, &TTideWin::m_btnNextDateClick);
    // dateChanged also fires when code sets the date, unlike the radio buttons' clicked signal.
    // Code that wants a single refresh blocks the pickers' signals, and code that sets a radio
    // button has to call the click handler itself. This handler uses m_dtpDate2, so the date must
    // not change until the stream page is built.
    QObject::connect(m_dtpDate, &QDateEdit::dateChanged, this, &TTideWin::m_dtpDateChange);
    QObject::connect(m_rbTimeGMT, &QRadioButton::clicked, this, &TTideWin::m_rbTimeGMTClick);
    QObject::connect(m_rbTimeLocal, &QRadioButton::clicked, this, &TTideWin::m_rbTimeLocalClick);
    return page;
}

// The stream page mirrors the tide page. Close and the two day buttons go to the same handlers on
// both pages, while the date picker and the time-base buttons have handlers of their own that
// carry the choice over to the tide page.
QWidget* TTideWin::BuildStreamPage()
{
    auto* page = new QWidget;
    page->setObjectName("TabSheetStream");
    m_axStream = new EngineTideDiagram(EngineTideDiagram::Kind::Stream);
    m_axStream->setObjectName("m_axStream");
    m_axStream->setMinimumSize(555, 192);
    m_rbTimeLocal2 = Radio("m_rbTimeLocal2", "Local");
    m_rbTimeGMT2 = Radio("m_rbTimeGMT2", "GMT");
    m_rbTimeGMT2->setChecked(true);
    m_btnPrevDate2 = Button("m_btnPrevDate2", "<", 24);
    m_btnNextDate2 = Button("m_btnNextDate2", ">", 24);
    m_lblDate2 = Caption("m_lblDate2", "Start Date");
    m_dtpDate2 = DatePicker("m_dtpDate2");
    m_lblFloodEbb = Caption("m_lblFloodEbb", "Type");
    m_btnFloodEbb = new QToolButton;
    m_btnFloodEbb->setObjectName("m_btnFloodEbb");
    m_btnFloodEbb->setText("Flood");
    m_btnFloodEbb->setCheckable(true);  // may be all up: each click toggles it
    m_btnFloodEbb->setFocusPolicy(Qt::NoFocus);
    m_btnFloodEbb->setMinimumWidth(64);
    m_lblTime2 = Caption("m_lblTime2", "Time");
    m_pnlCurTime2 = Readout("m_pnlCurTime2", font(), "00:00");
    m_lblStreamDirection = Caption("m_lblStreamDirection", "Direction");
    m_pnlStreamDirection = Readout("m_pnlStreamDirection", font(), "000 °");
    m_lblStreamSpeed = Caption("m_lblStreamSpeed", "Speed");
    m_pnlStreamSpeed = Readout("m_pnlStreamSpeed", font(), "00.00 kn");
    m_btnClose2 = Button("m_btnClose2", "Close", 64);

    auto* row = new QHBoxLayout;
    row->addWidget(TimeBaseColumn(m_rbTimeLocal2, m_rbTimeGMT2));
    row->addWidget(Column(m_lblDate2, DateStepper(m_btnPrevDate2, m_dtpDate2, m_btnNextDate2)));
    auto* type = new QWidget;
    auto* typeLayout = new QVBoxLayout(type);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    typeLayout->setSpacing(1);
    typeLayout->addWidget(m_lblFloodEbb);
    typeLayout->addWidget(m_btnFloodEbb);
    row->addWidget(type, 1);
    row->addWidget(Column(m_lblTime2, m_pnlCurTime2), 1);
    row->addWidget(Column(m_lblStreamDirection, m_pnlStreamDirection), 1);
    row->addWidget(Column(m_lblStreamSpeed, m_pnlStreamSpeed), 1);
    row->addWidget(m_btnClose2, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_axStream, 1);
    layout->addLayout(row);

    QObject::connect(m_btnClose2, &QPushButton::clicked, this, &TTideWin::m_btnCloseClick);
    QObject::connect(m_btnPrevDate2, &QPushButton::clicked, this, &TTideWin::m_btnPrevDateClick);
    QObject::connect(m_btnNextDate2, &QPushButton::clicked, this, &TTideWin::m_btnNextDateClick);
    QObject::connect(m_dtpDate2, &QDateEdit::dateChanged, this, &TTideWin::m_dtpDate2Change);
    QObject::connect(m_rbTimeGMT2, &QRadioButton::clicked, this, &TTideWin::m_rbTimeGMT2Click);
    QObject::connect(m_rbTimeLocal2, &QRadioButton::clicked, this, &TTideWin::m_rbTimeLocal2Click);
    QObject::connect(m_btnFloodEbb, &QToolButton::clicked, this, &TTideWin::m_btnFloodEbbClick);
    return page;
}

// The window is hidden, not destroyed; hideEvent then runs FormHide, which lets go of the
// calculators and the object.
void TTideWin::m_btnCloseClick() { hide(); }

void TTideWin::m_dtpDateChange(QDate date)
{
    // Setting the other picker runs its handler, which sets this one to the date it already has.
    // Qt sends no signal for an unchanged date, so the exchange ends there.
    m_dtpDate2->setDate(date);
    UpdateDisplay();
}

void TTideWin::m_dtpDate2Change(QDate date)
{
    m_dtpDate->setDate(date);
    UpdateDisplay();
}

void TTideWin::m_btnNextDateClick() { StepDate(1); }
void TTideWin::m_btnPrevDateClick() { StepDate(-1); }
void TTideWin::m_rbTimeGMTClick() { SwitchTimeBase(true); }
void TTideWin::m_rbTimeLocalClick() { SwitchTimeBase(false); }

void TTideWin::m_rbTimeGMT2Click()
{
    // The tide page's button is brought up to date first, because SwitchTimeBase, Now and
    // SetCaption read the time base from it.
    m_rbTimeGMT->setChecked(m_rbTimeGMT2->isChecked());
    m_rbTimeGMTClick();
}

void TTideWin::m_rbTimeLocal2Click()
{
    m_rbTimeLocal->setChecked(m_rbTimeLocal2->isChecked());
    m_rbTimeLocalClick();
}

void TTideWin::m_btnFloodEbbClick()
{
    // A pressed button selects mode 0 and a raised one mode 1; ShowObject uses the same mapping
    // and must stay in step.
    m_axStream->SetGraphRepresentationMode(m_btnFloodEbb->isChecked() ? 0 : 1);
    UpdateDisplay();
}

// Called by the event filter for moves outside the diagrams and pickers. It counts as operator
// activity and ends the display of values pointed at in a diagram.
void TTideWin::TideMouseMove()
{
    if (Main()) Main()->OperatorActivity();
    if (!CurrentShown()) ShowCurrentValues();
}

bool TTideWin::TidePageShown() const { return PageControlTide->currentWidget() == TabSheetTide; }

double TTideWin::Now() const
{
    const double view = Main() ? Main()->MainViewDateTime() : 0.0;
    // Rounded to the nearest second, there being 86400 in a day, so that tiny errors in the day
    // number don't tip a time into the minute before. The offset is subtracted for local time:
    // with -1, 12:00 GMT becomes 13:00.
    const double now = std::round(view * 86400.0) / 86400.0;
    return m_rbTimeLocal->isChecked() ? now - zoneOffset_ / 24.0 : now;
}

void TTideWin::SetCaption()
{
    const std::string ending = m_rbTimeGMT->isChecked() ? std::string("(GMT)") : (Main() ? Main()->LocalTimeText() : std::string());
    setWindowTitle(QString::fromStdString(" " + stationName_ + "  " + ending));
}

void TTideWin::ShowObject(const std::shared_ptr<ce::ChartObject>& object)
{
    if (!object || !m_axTide || !m_axStream) return;
    // Cleared so that the switch to GMT further down isn't turned away by SwitchTimeBase.
    Busy = false;
    // FormHide drops the calculators, so they are fetched again here; without both of them nothing
    // can be shown.
    if (Main() && !TideCalculator) TideCalculator = Main()->TideCalculator();
    if (Main() && !StreamCalculator) StreamCalculator = Main()->StreamCalculator();
    if (!TideCalculator || !StreamCalculator) return;
    // Zero tells UpdateDisplay that there is no earlier time to compare with, so it won't take the
    // new object for a change of day.
    LastNow = 0;
    const int32_t gmt = m_rbTimeGMT->isChecked() ? 1 : 0;
    TideCalculator->setInputTimeGmtStatus(gmt);
    TideCalculator->setOutputTimeGmtStatus(gmt);
    StreamCalculator->setInputTimeGmtStatus(gmt);
    const int32_t classCode = object->classCode();
    const bool tide = classCode == ce::tide::kClassTidePort;
    const bool stream = classCode == ce::tide::kClassTidalStreamPanel || classCode == ce::tide::kClassTidalStreamHarmonic ||
                        classCode == ce::tide::kClassTidalStreamTable;

    Variant value;
    stationName_.clear();
    if (object->attribute(kAttrObjectName, value) == S_OK)
        if (const std::string* text = value.Get<std::string>()) stationName_ = *text;
    if (stationName_.empty()) stationName_ = tide ? "Tide Info" : "Stream Info";
    double zone = 0;
    // An object without a readable zone offset ends the call here, before the page is switched or
    // the window shown.
    if (object->attribute(ce::tide::kAttrTimeZoneHours, value) != S_OK || value.ToDouble(zone) != S_OK) return;
    zoneOffset_ = zone;
    // With no offset, local time and GMT are the same, so GMT is forced and the four buttons are
    // disabled below. setChecked sends no clicked signal, hence the direct call, which also passes
    // the change on to the diagrams and calculators.
    if (zoneOffset_ == 0) {
        m_rbTimeGMT2->setChecked(true);
        if (!m_rbTimeGMT->isChecked()) {
            m_rbTimeGMT->setChecked(true);
            m_rbTimeGMTClick();
        }
    }
    for (QRadioButton* b : {m_rbTimeLocal, m_rbTimeGMT, m_rbTimeLocal2, m_rbTimeGMT2}) b->setEnabled(zoneOffset_ != 0);

    const double now = Now();
    // A window that is opening starts on the current day; one already open keeps the day the
    // operator has picked.
    if (!isVisible()) {
        const QDate d = DateOf(now);
        Year = d.year(), Month = d.month(), Day = d.day();
    }
    Hours = (now - std::floor(now)) * 24.0;
    // Cut down to the whole minute: 13:15:30 is 13.2583 hours, its fraction makes 15.5 minutes,
    // and 13 + 15 / 60 gives 13.25.
    Hours = std::floor(Hours) + std::floor((Hours - std::floor(Hours)) * 60.0 + 1e-6) / 60.0;
    SetCaption();

    // Read anew, because the zero-offset case above may have changed the button since `gmt` was
    // taken.
    const uint8_t gmtByte = m_rbTimeGMT->isChecked() ? 1 : 0;
    QWidget* page = nullptr;
    if (tide) {
        // Time base, date and calculator are set only when this page is about to come into view;
        // if it is already shown, just the object changes.
        if (!isVisible() || !TidePageShown()) {
            if (m_axTide->SetInputTimeGMTStatus(gmtByte) < 0 || m_axTide->SetOutputTimeGMTStatus(gmtByte) < 0 ||
                m_axTide->InitCurrentDateTime(Year, Month, Day, Hours) < 0 || m_axTide->InitTide(TideCalculator) < 0)
                return;
        }
        m_axTide->ResetDiagram();
        // Calculator and diagram must both take the object. If either refuses, the return leaves
        // object_ and the current page as they were.
        if (TideCalculator->setGeoObject(object) < 0 || m_axTide->SetGeoObject(object) < 0) return;
        page = TabSheetTide;
    } else if (stream) {
        if (!isVisible() || TidePageShown()) {
            if (m_axStream->SetInputTimeGMTStatus(gmtByte) < 0 || m_axStream->SetOutputTimeGMTStatus(gmtByte) < 0) return;
            // If the diagram refuses the mode, the button is raised rather than the showing given
            // up, unlike the calls around it.
            if (m_axStream->SetGraphRepresentationMode(m_btnFloodEbb->isChecked() ? 0 : 1) < 0) m_btnFloodEbb->setChecked(false);
            if (m_axStream->InitCurrentDateTime(Year, Month, Day, Hours) < 0 || m_axStream->InitStream(StreamCalculator) < 0)
                return;
        }
        m_axStream->ResetDiagram();
        if (StreamCalculator->setGeoObject(object) < 0 || m_axStream->SetGeoObject(object) < 0) return;
        page = TabSheetStream;
    } else {
        return;
    }
    object_ = object;
    PageControlTide->setCurrentWidget(page);
    if (!isVisible()) {
        const QDate d(Year, Month, Day);
        // Blocked, or each setDate would run UpdateDisplay while the window is still hidden.
        const QSignalBlocker b1(m_dtpDate), b2(m_dtpDate2);
        m_dtpDate->setDate(d);
        m_dtpDate2->setDate(d);
    }
    // For a hidden window this runs FormShow through showEvent, so the placing and the chart layer
    // are dealt with before UpdateDisplay fills in the values.
    show();
    raise();
    UpdateDisplay();
}

void TTideWin::SetReadoutColour(bool readout)
{
    // An empty style sheet brings back the normal text colour; ReadoutColor marks values taken
    // from the mouse. The next high and low panels are left out, since pointing in a diagram
    // doesn't change them.
    const QString style = readout ? ColourStyle(ReadoutColor) : QString();
    for (QLabel* panel : {m_pnlCurTime, m_pnlCurTide, m_pnlCurTime2, m_pnlStreamDirection, m_pnlStreamSpeed})
        panel->setStyleSheet(style);
}

bool TTideWin::WriteCurrentTide()
{
    m_pnlCurTime->setText(ClockText(Hours));
    double height = 0;
    // Reads the height for the object and time last set on the calculator, so setDateTime has to
    // come first. A failed call shows dashes.
    m_pnlCurTide->setText(TideCalculator->getHeight(height) >= 0 ? QString::asprintf("%.2f m.", height) : QString("---"));
    return true;
}

bool TTideWin::WriteCurrentStream()
{
    m_pnlCurTime2->setText(ClockText(Hours));
    double rate = 0, direction = 0;
    uint8_t type = ce::tide::kStreamNone;
    if (StreamCalculator->getStream(rate, direction, type) >= 0) {
        m_pnlStreamSpeed->setText(QString::asprintf("%.2f kn", rate));
        m_pnlStreamDirection->setText(QString::asprintf("%.0f \u00b0", direction));
    } else {
        // Reset so that a type left behind by the failed call can't be shown or make the method
        // return true.
        type = ce::tide::kStreamNone;
        for (QLabel* panel : {m_pnlStreamSpeed, m_pnlStreamDirection}) panel->setText("---");
        m_btnFloodEbb->setText("---");
    }
    if (type == ce::tide::kStreamEbb) m_btnFloodEbb->setText("Ebb");
    else if (type == ce::tide::kStreamFlood) m_btnFloodEbb->setText("Flood");
    else if (type == ce::tide::kStreamNone) m_btnFloodEbb->setText("---");
    // UpdateDisplay hides the type button and its caption when this is false.
    return type != ce::tide::kStreamNone;
}

// Gathers the high and low waters of the shown day and the next, then takes the nearest of each
// kind not earlier than the shown time. The next day is needed because late in the evening the
// coming high or low may fall after midnight.
void TTideWin::WriteNextHighLow()
{
    std::array<ce::tide::HighLowWater, kAllRecords> records{};
    std::array<ce::tide::HighLowWater, kNextDayRecords> nextDay{};
    const double shownDay = DayOf(Year, Month, Day);
    const double t = shownDay + Hours / 24.0;
    int32_t highs = 0, lows = 0;
    if (TideCalculator->getHighLowWaters(std::span(records).first(kDayRecords), highs, lows) < 0) {
        m_pnlMaxTide->setText("---");
        m_pnlMinTide->setText("---");
        return;
    }
    // A calculator that counts more than it has room for is held to the room.
    size_t count = std::min(size_t(std::max(0, highs) + std::max(0, lows)), kDayRecords);
    const QDate next = DateOf(t + 1.0);
    if (TideCalculator->setDateTime(next.year(), next.month(), next.day(), Hours) >= 0) {
        if (TideCalculator->getHighLowWaters(nextDay, highs, lows) >= 0) {
            // Held to the space left as well as to the next day's own buffer: after 20 records
            // only 32 - 20 = 12 more fit, even if the calculator reports 14.
            const size_t more = std::min({size_t(std::max(0, highs) + std::max(0, lows)), kNextDayRecords, kAllRecords - count});
            std::copy_n(nextDay.begin(), more, records.begin() + long(count));
            count += more;
        }
        // Puts the calculator back on the shown day, or later height queries would be answered for
        // the next one.
        TideCalculator->setDateTime(Year, Month, Day, Hours);
    }
    if (count == 0) {
        m_pnlMaxTide->setText("---");
        m_pnlMinTide->setText("---");
        return;
    }
    size_t high = 0, low = 0;
    double highDistance = kNoRecordYet, lowDistance = kNoRecordYet;
    for (size_t i = 0; i < count; ++i) {
        const ce::tide::HighLowWater& r = records[i];
        const double when = DayOf(r.year & 0xFFFF, r.month & 0xFFFF, r.day & 0xFFFF) + r.hourOfDay / 24.0;
        // At 10:00, a high at 04:00 is passed over and one at 16:20 is taken, 0.264 of a day
        // ahead. Of two records equally near, the first stays.
        if (when < t) continue;
        double& best = r.highWater ? highDistance : lowDistance;
        if (when - t < best) {
            best = when - t;
            (r.highWater ? high : low) = i;
        }
    }
    auto text = [](const ce::tide::HighLowWater& r) {
        return ClockText(r.hourOfDay) + QString::asprintf(" %.2f m.", r.heightMetres);
    };
    m_pnlMaxTide->setText(text(records[high]));
    m_pnlMinTide->setText(text(records[low]));
}

// The common refresh after a change of object, date, time base or graph mode. It settles the date
// first, then the time of day, and then sets diagram and calculator alike before the read-outs are
// written and the diagram redrawn.
void TTideWin::UpdateDisplay()
{
    if (!TideCalculator || !StreamCalculator) return;
    const double now = Now();
    const QDate shown(Year, Month, Day);
    // The pickers follow midnight only if the window was showing the current day at the last
    // refresh. Shown on 28.12 at 23:59, it moves to 29.12 at 00:00; with 25.12 picked, it stays
    // there.
    if (LastNow != 0 && DateOf(LastNow) == shown && DateOf(now) != shown) {
        const QSignalBlocker b1(m_dtpDate), b2(m_dtpDate2);
        m_dtpDate->setDate(DateOf(now));
        m_dtpDate2->setDate(DateOf(now));
    }
    // Read after the midnight step, so that Year, Month and Day take up the new date. The time of
    // day comes from the clock even when another day is picked.
    const QDate picked = m_dtpDate->date();
    Year = picked.year(), Month = picked.month(), Day = picked.day();
    const double dayHours = (now - std::floor(now)) * 24.0;
    Hours = std::floor(dayHours) + std::floor((dayHours - std::floor(dayHours)) * 60.0 + 1e-6) / 60.0;
    LastNow = now;
    if (!currentShown_) SetReadoutColour(false);
    if (TidePageShown()) {
        if (m_axTide->InitCurrentDateTime(Year, Month, Day, Hours) < 0 ||
            TideCalculator->setDateTime(Year, Month, Day, Hours) < 0)
            return;
        if (object_) TideCalculator->setGeoObject(object_);
        WriteCurrentTide();
        currentShown_ = true;
        WriteNextHighLow();
        m_axTide->RedrawDiagram();
    } else {
        if (m_axStream->InitCurrentDateTime(Year, Month, Day, Hours) < 0 ||
            StreamCalculator->setDateTime(Year, Month, Day, Hours) < 0)
            return;
        if (object_) StreamCalculator->setGeoObject(object_);
        const bool typed = WriteCurrentStream();
        // A stream that is neither ebb nor flood has no type to show, so caption and button
        // disappear together.
        m_lblFloodEbb->setVisible(typed);
        m_btnFloodEbb->setVisible(typed);
        currentShown_ = true;
        m_axStream->RedrawDiagram();
    }
}

// Brings back the read-outs after pointing in a diagram, using the day and time of the last
// refresh. It neither reads the clock nor redraws the diagram, which makes it light enough to be
// called on mouse moves.
void TTideWin::ShowCurrentValues()
{
    if (currentShown_ || !TideCalculator || !StreamCalculator) return;
    SetReadoutColour(false);
    if (TidePageShown()) {
        if (TideCalculator->setDateTime(Year, Month, Day, Hours) < 0) return;
        WriteCurrentTide();
    } else {
        if (StreamCalculator->setDateTime(Year, Month, Day, Hours) < 0) return;
        WriteCurrentStream();
    }
    currentShown_ = true;
}

void TTideWin::m_axTideMouseAction(double heightMetres, double hourOfDay)
{
    // The colour is set on the first pointed value only; currentShown_ then stays false until
    // ShowCurrentValues or UpdateDisplay writes the current values again.
    if (currentShown_) SetReadoutColour(true);
    m_pnlCurTide->setText(QString::asprintf("%.2f m.", heightMetres));
    m_pnlCurTime->setText(ClockText(hourOfDay));
    currentShown_ = false;
}

void TTideWin::m_axStreamMouseAction(int type, double directionDeg, double rateKnots, double hourOfDay)
{
    if (currentShown_) SetReadoutColour(true);
    m_pnlCurTime2->setText(ClockText(hourOfDay));
    m_pnlStreamSpeed->setText(QString::asprintf("%.2f kn", rateKnots));
    m_pnlStreamDirection->setText(QString::asprintf("%.0f \u00b0", directionDeg));
    // The diagram reports the type as a plain number: 0 for ebb, 1 for flood and -1 for neither.
    // Another number leaves the text unchanged.
    if (type == 0) m_btnFloodEbb->setText("Ebb");
    else if (type == 1) m_btnFloodEbb->setText("Flood");
    else if (type == -1) m_btnFloodEbb->setText("---");
    currentShown_ = false;
}

void TTideWin::StepDate(int days)
{
    const QDate d = m_dtpDate->date().addDays(days);
    {
        // With both pickers blocked, the step leads to one refresh instead of one from each date
        // handler. The block ends with the inner scope, before UpdateDisplay.
        const QSignalBlocker b1(m_dtpDate), b2(m_dtpDate2);
        m_dtpDate->setDate(d);
        m_dtpDate2->setDate(d);
    }
    UpdateDisplay();
}

void TTideWin::SwitchTimeBase(bool toGmt)
{
    // Turns away a switch that arrives while another is still at work; the flag is cleared at the
    // end, also after an exception.
    if (Busy) return;
    Busy = true;
    try {
        (toGmt ? m_rbTimeGMT2 : m_rbTimeLocal2)->setChecked((toGmt ? m_rbTimeGMT : m_rbTimeLocal)->isChecked());
        // Clicking the base already in use must not shift the date a second time.
        if (gmtMode_ != toGmt) {
            const uint8_t gmt = toGmt ? 1 : 0;
            for (EngineTideDiagram* d : {m_axTide, m_axStream}) {
                d->SetInputTimeGMTStatus(gmt);
                d->SetOutputTimeGMTStatus(gmt);
            }
            if (TideCalculator) {
                TideCalculator->setInputTimeGmtStatus(gmt);
                TideCalculator->setOutputTimeGmtStatus(gmt);
            }
            // The stream calculator is asked in the window's time base too, or its values would
            // be for a time off by the zone offset.
            if (StreamCalculator) StreamCalculator->setInputTimeGmtStatus(gmt);
            const double shownDay = DayOf(Year, Month, Day);
            // The same moment in the new base. With an offset of -1, 23:30 on 28.12 in GMT becomes
            // 24.5 hours in local time, so the pickers move to 29.12; back to GMT, 00:30 becomes
            // -0.5 hours and the day before.
            const double moved = shownDay + (Hours + (toGmt ? zoneOffset_ : -zoneOffset_)) / 24.0;
            if (DateOf(moved) != DateOf(shownDay + Hours / 24.0)) {
                const QSignalBlocker b1(m_dtpDate), b2(m_dtpDate2);
                m_dtpDate->setDate(DateOf(moved));
                m_dtpDate2->setDate(DateOf(moved));
            }
            // Without this, UpdateDisplay could take the jump between the bases for midnight and
            // overwrite the date just set.
            LastNow = 0;
            gmtMode_ = toGmt;
            SetCaption();
            UpdateDisplay();
        }
    } catch (...) {  // a failing switch leaves the window in its last time base
    }
    Busy = false;
}

void TTideWin::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TTideWin::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    FormHide();
}

void TTideWin::FormShow()
{
    if (Main()) {
        // Stands the window on the main window's lower edge: a height of 800 and a frame of 290
        // give y = 510. A taller frame is held at 0 so the title bar stays in reach.
        move(x(), std::max(0, Main()->MainWindowHeight() - frameGeometry().height()));
        Main()->LayoutPanels();
    }
    Busy = false;
    if (!Main()) return;
    if (!TideCalculator) TideCalculator = Main()->TideCalculator();
    if (!StreamCalculator) StreamCalculator = Main()->StreamCalculator();
    // True means there is nothing to switch off later, which is also the right answer for kinds
    // that are not found.
    LayerWasOn.fill(true);
    for (size_t kind = 0; kind < LayerWasOn.size(); ++kind) {
        // A kind without an answer is passed over. For one that has the layer, its state is
        // remembered before it is switched on, so that FormHide can put it back.
        if (const std::optional<bool> on = Main()->SupplementaryLayerOn(kLayerKinds[kind], kTideLayer)) {
            LayerWasOn[kind] = *on;
            if (!*on) Main()->SetSupplementaryLayer(kLayerKinds[kind], kTideLayer, true);
            if (kind < LayerFound.size()) LayerFound[kind] = true;
        }
        if (kind < LayerFound.size() && LayerFound[kind]) break;
    }
}

void TTideWin::FormHide()
{
    m_axTide->ResetDiagram();
    m_axStream->ResetDiagram();
    // With the calculators gone, UpdateDisplay and ShowCurrentValues return at once while the
    // window is hidden.
    TideCalculator = nullptr;
    StreamCalculator = nullptr;
    object_.reset();
    if (!Main()) return;
    size_t kind = 0;
    while (kind < LayerFound.size() && !LayerFound[kind]) ++kind;
    // If no flag is set, `kind` ends one past LayerFound, so LayerWasOn must be the longer of the
    // two. The layer is switched off only if it was off before the window opened.
    if (!LayerWasOn[kind]) Main()->SetSupplementaryLayer(kLayerKinds[kind], kTideLayer, false);
    // Keeps a second hide without a showing in between from switching the layer off again.
    LayerWasOn[kind] = true;
    Main()->ReleaseTideButton();
    Main()->LayoutPanels();
}

void TTideWin::SetColors(uint32_t entry17, uint32_t entry7, uint32_t readout, uint32_t entry4, uint32_t entry10,
                         uint32_t entry9, uint32_t entry0, uint32_t entry15)
{
    ReadoutColor = readout;
    for (EngineTideDiagram* diagram : {m_axTide, m_axStream}) {
        DiagramColourTable table{};
        table[kDiagramPlot] = int32_t(entry17);
        table[kDiagramCurve] = int32_t(entry7);
        table[kDiagramNowLine] = int32_t(entry15);
        table[kDiagramBack] = int32_t(entry0);
        table[kDiagramGrid] = int32_t(entry9);
        table[kDiagramText] = int32_t(entry10);
        // Only the stream diagram is given an ebb colour; the tide diagram's entry keeps its
        // initial value.
        if (diagram == m_axStream) table[kDiagramEbb] = int32_t(entry4);
        diagram->SetColorTable(table);
    }
    // Panels showing pointed values carry the old colour in their style sheet and need the new one
    // now; current values use the normal colour.
    if (!currentShown_) SetReadoutColour(true);
}

bool TTideWin::eventFilter(QObject* watched, QEvent* event)
{
    // Only watches: the event goes on to the widget it was meant for, as the base class doesn't
    // hold it back.
    if (event->type() == QEvent::MouseMove) TideMouseMove();
    return QWidget::eventFilter(watched, event);
}

}  // namespace korvan::tides::windows
