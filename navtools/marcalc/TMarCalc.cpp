/*
 * Builds a two-page tool window in code and runs its distance, course and passage-time calculator.
 * The fields are the working data: ReadPositions turns them into positions as typed and in WGS 84,
 * ReadSelectedDistanceAndCourse takes Dist and Brg from the RL or GC row in use, and edSpeedChange
 * carries Dist on into the passage time and the arrival. FormShow refills the fields when the
 * window appears, and FormHide ends a placing still in progress. Chart, own ship and panel layout
 * are reached through window_, which has to outlive the dialog.
 */
#include "navtools/marcalc/TMarCalc.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <cmath>

#include "core/frame/FrameDecorator.h"
#include "core/helpers/Formatting.h"
#include "core/helpers/ShipTime.h"
#include "navtools/marcalc/LopTable.h"
#include "navtools/marcalc/MarCalcWindow.h"
#include "navtools/marcalc/PositionFields.h"
#include "outside/chartengine/geo/Datum.h"
#include "platform/vcl/Panel.h"

namespace korvan::navtools {

namespace {

constexpr const char* kCaption = "Maritime calculations";
constexpr int kDesignWidth = 457, kDesignHeight = 377;
constexpr int kMiniHeight = 60;
constexpr int kMaxiHeight = 404;
// This is 404 - 60, the height lost in going from kMaxiHeight to kMiniHeight, so the three values
// have to change together.
constexpr int kMiniMoveDown = 344;  // keeps the bottom edge where it was
constexpr int kDatumRowsDropped = 15;
// A list row counted from 0, not a datum number: DatumNumber adds 1, so row 1 stands for datum 2.
constexpr int kDefaultDatumIndex = 1;  // WGS 84
constexpr int kCourseFieldLength = 5;
constexpr int kLopTextHeight = 25;

// The controls of one line-of-position slot's row, by the names the window gives them.
struct LopRowNames {
    const char *btnLop, *ckLop, *pnVal, *edTime, *pnAge, *edText, *btnMove;
};
constexpr std::array<LopRowNames, kLopSlotCount> kLopRowNames{{
    {"btnLop1", "ckLop1", "pnVal1", "edTime1", "pnAge1", "edText1", "btnMove1"},
    {"btnLop2", "ckLop2", "pnVal2", "edTime2", "pnAge2", "edText2", "btnMove2"},
    {"btnLop3", "ckLop3", "pnVal3", "edTime3", "pnAge3", "edText3", "btnMove3"},
    {"btnLop4", "ckLop4", "pnVal4", "edTime4", "pnAge4", "edText4", "btnMove4"},
    {"btnLop5", "ckLop5", "pnVal5", "edTime5", "pnAge5", "edText5", "btnMove5"},
    {"btnLop6", "ckLop6", "pnVal6", "edTime6", "pnAge6", "edText6", "btnMove6"},
}};

// Day 0 of the day numbers used for departure, arrival and the current time. Whole days give the
// date and the fraction the clock: 45292.75 is 1 January 2024, 18:00.
const QDate kDayZero(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

QLineEdit* NewEdit(QWidget* parent, const QByteArray& name, const QString& mask = {})
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (!mask.isEmpty()) edit->setInputMask(mask);
    return edit;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(name);
    // In a dialog Qt makes push buttons auto-default, and Enter in an edit would then click one of
    // them.
    b->setAutoDefault(false);
    return b;
}

QToolButton* NewToggle(QWidget* parent, const QByteArray& name, const char* caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromLatin1(caption));
    b->setCheckable(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

QLabel* NewLabel(QWidget* parent, const char* caption, const char* name = nullptr)
{
    // Captions are read as Latin-1, so the degree sign can be passed as the single byte \xB0,
    // which is not valid UTF-8 on its own.
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    if (name) label->setObjectName(name);
    return label;
}

double DayNumber(const QDate& date, const QTime& time)
{
    return double(kDayZero.daysTo(date)) + time.msecsSinceStartOfDay() / kMsPerDay;
}

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

TMarCalc::TMarCalc(MarCalcWindow& window, QWidget* parent) : QDialog(parent), window_(window)
{
    setObjectName("MarCalc");
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    CreateCalculationsPage();
    CreateLopPage();
    CreateMiniBar();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnMini);
    layout->addWidget(PageControl1);

    // Comes after the three Create calls: it connects their controls and puts the key filter on
    // the children that exist by then.
    BindEvents();
    core::FrameDecorator::Install(this, core::FormBorderStyle::Single,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = true, .maximize = false});
    resize(kDesignWidth, kDesignHeight);
}

void TMarCalc::CreateCalculationsPage()
{
    TabCalc = new QWidget;
    TabCalc->setObjectName("TabSheet1");  // as the language file names the page
    PageControl1->addTab(TabCalc, "Calculations");
    auto* page = new QGridLayout(TabCalc);

    edFromLat = NewEdit(TabCalc, "edFromLat", marcalc::kLatitudeMask);
    edFromLon = NewEdit(TabCalc, "edFromLon", marcalc::kLongitudeMask);
    edToLat = NewEdit(TabCalc, "edToLat", marcalc::kLatitudeMask);
    edToLon = NewEdit(TabCalc, "edToLon", marcalc::kLongitudeMask);
    btnShowFrom = NewButton(TabCalc, "btnShowFrom", "Pan to pos.");
    btnCenterFrom = NewButton(TabCalc, "btnCenterFrom", "Chart center");
    btnShowTo = NewButton(TabCalc, "btnShowTo", "Pan");
    btnCenterTo = NewButton(TabCalc, "btnCenterTo", "Center");
    cbFromDatum = new QComboBox(TabCalc);
    cbFromDatum->setObjectName("cbFromDatum");
    cbToDatum = new QComboBox(TabCalc);
    cbToDatum->setObjectName("cbToDatum");
    // Rows are added in datum number order with none left out, which lets DatumNumber turn a row
    // into a datum by adding 1. Sorting the lists or putting a heading row first would select the
    // wrong corrections.
    for (int datum = 1; datum <= ce::geo::kGeodeticDatumCount; ++datum) {
        const QString name = QString::fromLatin1(ce::geo::GetGeodeticDatumTypeName(datum));
        cbFromDatum->addItem(name);
        cbToDatum->addItem(name);
    }
    cbFromDatum->setMaxVisibleItems(kDatumRowsDropped);
    cbToDatum->setMaxVisibleItems(kDatumRowsDropped);

    auto* from = new QGroupBox("From", TabCalc);
    from->setObjectName("gbFrom");
    auto* fromGrid = new QGridLayout(from);
    fromGrid->addWidget(edFromLat, 0, 0);
    fromGrid->addWidget(edFromLon, 0, 1);
    fromGrid->addWidget(btnShowFrom, 0, 2);
    fromGrid->addWidget(cbFromDatum, 1, 0, 1, 2);
    fromGrid->addWidget(btnCenterFrom, 1, 2);
    page->addWidget(from, 0, 0);

    auto* dist = new QGroupBox("Dist / brg.", TabCalc);
    dist->setObjectName("gbDist");
    auto* distGrid = new QGridLayout(dist);
    rbRL = new QRadioButton("RL", dist);
    rbRL->setObjectName("rbRL");
    rbGC = new QRadioButton("GC", dist);
    rbGC->setObjectName("rbGC");
    edLoxDst = NewEdit(dist, "edLoxDst");
    edGcDst = NewEdit(dist, "edGcDst");
    const QString courseMask = "999.9";
    edLoxBrg = NewEdit(dist, "edLoxBrg", courseMask);
    edGcBrg = NewEdit(dist, "edGcBrg", courseMask);
    edRetBrg = NewEdit(dist, "edRetBrg", courseMask);
    for (QLineEdit* e : {edLoxBrg, edGcBrg, edRetBrg}) e->setMaxLength(kCourseFieldLength);
    ckMeter = new QCheckBox("meter", dist);
    ckMeter->setObjectName("ckMeter");
    Label5 = NewLabel(dist, "NM", "Label5");
    Label6 = NewLabel(dist, "NM", "Label6");
    btnCalcDist = NewButton(dist, "btnCalcDist", "Calculate");
    distGrid->addWidget(rbRL, 0, 0);
    distGrid->addWidget(edLoxDst, 0, 1);
    distGrid->addWidget(Label5, 0, 2);
    distGrid->addWidget(edLoxBrg, 0, 3);
    distGrid->addWidget(NewLabel(dist, "\xB0"), 0, 4);
    distGrid->addWidget(NewLabel(dist, "ret."), 0, 5);
    distGrid->addWidget(edRetBrg, 0, 6);
    distGrid->addWidget(rbGC, 1, 0);
    distGrid->addWidget(edGcDst, 1, 1);
    distGrid->addWidget(Label6, 1, 2);
    distGrid->addWidget(edGcBrg, 1, 3);
    distGrid->addWidget(NewLabel(dist, "\xB0"), 1, 4);
    distGrid->addWidget(ckMeter, 1, 5, 1, 2);
    distGrid->addWidget(btnCalcDist, 2, 0, 1, 7);
    page->addWidget(dist, 1, 0);

    auto* to = new QGroupBox("To", TabCalc);
    to->setObjectName("gbTo");
    auto* toGrid = new QGridLayout(to);
    btnCalcTo = NewButton(to, "btnCalcTo", "Calculate");
    toGrid->addWidget(edToLat, 0, 0);
    toGrid->addWidget(edToLon, 0, 1);
    toGrid->addWidget(btnShowTo, 0, 2);
    toGrid->addWidget(cbToDatum, 1, 0, 1, 2);
    toGrid->addWidget(btnCenterTo, 1, 2);
    toGrid->addWidget(btnCalcTo, 2, 0, 1, 3);
    page->addWidget(to, 2, 0);

    auto* time = new QGroupBox("Time", TabCalc);
    time->setObjectName("gbTime");
    auto* timeGrid = new QGridLayout(time);
    dtFromD = new QDateEdit(time);
    dtFromD->setObjectName("dtFromD");
    // BindEvents depends on this: without the popup, calendarWidget() returns null and the day
    // clicks could not be connected.
    dtFromD->setCalendarPopup(true);
    dtFromH = new QTimeEdit(time);
    dtFromH->setObjectName("dtFromH");
    dtToD = new QDateEdit(time);
    dtToD->setObjectName("dtToD");
    dtToD->setCalendarPopup(true);
    dtToH = new QTimeEdit(time);
    dtToH->setObjectName("dtToH");
    for (QTimeEdit* t : {dtFromH, dtToH}) t->setDisplayFormat("HH:mm:ss");
    edSpeed = NewEdit(time, "edSpeed");
    edSpeed->setText("10.0");
    edDistTime = NewEdit(time, "edDistTime");
    edDistTime->setReadOnly(true);
    timeGrid->addWidget(NewLabel(time, "Departure"), 0, 0);
    timeGrid->addWidget(dtFromD, 0, 1);
    timeGrid->addWidget(dtFromH, 0, 2);
    timeGrid->addWidget(NewLabel(time, "Speed", "txSpeed"), 1, 0);
    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(edSpeed);
    speedRow->addWidget(NewLabel(time, "kt"));
    timeGrid->addLayout(speedRow, 1, 1);
    timeGrid->addWidget(edDistTime, 1, 2);
    timeGrid->addWidget(NewLabel(time, "Arrival"), 2, 0);
    timeGrid->addWidget(dtToD, 2, 1);
    timeGrid->addWidget(dtToH, 2, 2);
    page->addWidget(time, 3, 0);
    page->setRowStretch(4, 1);
}

void TMarCalc::CreateLopPage()
{
    TabLop = new QWidget;
    TabLop->setObjectName("TabLop");
    PageControl1->addTab(TabLop, "  LOP");
    auto* page = new QVBoxLayout(TabLop);
    page->addWidget(CreateLopGroup(" Bearing ", 0));
    page->addWidget(CreateLopGroup("Distance", kLopBearingSlots));
    btnClearLop = NewButton(TabLop, "btnClearLop", "Clear");
    btnAutoDR = NewButton(TabLop, "btnAutoDR", "Auto DR");
    btnMarkEP = NewToggle(TabLop, "btnMarkEP", "Mark EP");
    btnSetDR = NewToggle(TabLop, "btnSetDR", "Select EP for DR");
    btnDrOff = NewButton(TabLop, "btnDrOff", "DR off");
    btnMini = NewButton(TabLop, "btnMini", "Minisize");
    auto* foot = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btnClearLop, btnAutoDR, btnMarkEP, btnSetDR, btnDrOff, btnMini})
        foot->addWidget(w);
    page->addStretch(1);
    page->addLayout(foot);
}

// Builds the rows of three slots from firstSlot on: 0 gives the bearing rows, 3 the ranges.
// kLopBearingSlots serves as the length of both groups, since 3..5 is as many slots as 0..2. The
// control arrays are indexed by slot, not by row within the group.
QWidget* TMarCalc::CreateLopGroup(const char* caption, int firstSlot)
{
    auto* group = new QGroupBox(QString::fromLatin1(caption), TabLop);
    group->setObjectName(firstSlot == 0 ? "gbBearing" : "gbDistance");
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(2);
    grid->addWidget(NewLabel(group, "Set  Show  Value       Time       Age       Text"), 0, 0, 1, 7);
    for (int slot = firstSlot; slot < firstSlot + kLopBearingSlots; ++slot) {
        const size_t k = size_t(slot);
        const LopRowNames& names = kLopRowNames[k];
        btnLop[k] = NewToggle(group, names.btnLop, "*");
        btnLop[k]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        ckLop[k] = new QCheckBox(group);
        ckLop[k]->setObjectName(names.ckLop);
        pnVal[k] = new vcl::Panel(group);
        pnVal[k]->setObjectName(names.pnVal);
        pnVal[k]->SetBevelOuter(vcl::Bevel::Lowered);
        pnVal[k]->setMinimumWidth(80);
        edTime[k] = NewEdit(group, names.edTime, " 00:00");
        edTime[k]->setMaximumWidth(60);
        pnAge[k] = new vcl::Panel(group);
        pnAge[k]->setObjectName(names.pnAge);
        pnAge[k]->SetBevelOuter(vcl::Bevel::Lowered);
        pnAge[k]->setMinimumWidth(50);
        edText[k] = NewEdit(group, names.edText);
        edText[k]->setText(kLopDefaultTexts[k]);
        edText[k]->setFixedHeight(kLopTextHeight);
        btnMove[k] = NewToggle(group, names.btnMove, "Move");
        btnMove[k]->setProperty("Tag", slot);
        btnMove[k]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Row 0 is the heading, so slots 3, 4 and 5 of the distance group land in rows 1, 2 and 3.
        const int row = slot - firstSlot + 1;
        int column = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{btnLop[k], ckLop[k], pnVal[k], edTime[k], pnAge[k], edText[k], btnMove[k]})
            grid->addWidget(w, row, column++);
    }
    if (firstSlot == 0) {
        btnAutoLop = NewToggle(group, "btnAutoLop", "Auto 2xLOP");
        btnReAnchor = NewToggle(group, "btnReAnchor", "ReAnchor");
        btnReAnchor->hide();
        ckAutoDr = new QCheckBox("Auto DR", group);
        ckAutoDr->setObjectName("ckAutoDr");
        ckAutoDr->setEnabled(false);
        ckExtendLop = new QCheckBox("Extend LOPs", group);
        ckExtendLop->setObjectName("ckExtendLop");
        auto* row = new QHBoxLayout;
        row->addWidget(btnAutoLop);
        row->addWidget(ckAutoDr);
        row->addWidget(ckExtendLop);
        row->addStretch(1);
        grid->addLayout(row, kLopBearingSlots + 1, 0, 1, 7);
    }
    return group;
}

// Holds second copies, named with a trailing 2, of tools on the LOP page, because the pages are
// hidden while the window is minisized. btnMiniClick and btnMaxiClick swap the bar and the pages.
void TMarCalc::CreateMiniBar()
{
    pnMini = new vcl::Panel(this);
    pnMini->setObjectName("pnMini");
    pnMini->SetBevelOuter(vcl::Bevel::None);
    auto* bar = new QHBoxLayout(pnMini);
    bar->setContentsMargins(2, 2, 2, 2);
    btnAutoLop2 = NewToggle(pnMini, "btnAutoLop2", "Auto 2xLOP");
    btnReAnchor2 = NewToggle(pnMini, "btnReAnchor2", "ReAnchor");
    btnAutoDR2 = NewButton(pnMini, "btnAutoDR2", "Auto DR");
    btnDrOff2 = NewButton(pnMini, "btnDrOff2", "DR off");
    btnClearLop2 = NewButton(pnMini, "btnClearLop2", "Clear");
    btnMaxi = NewButton(pnMini, "btnMaxi", "Maxisize");
    for (QWidget* w : std::initializer_list<QWidget*>{btnAutoLop2, btnReAnchor2, btnAutoDR2, btnDrOff2, btnClearLop2})
        bar->addWidget(w);
    bar->addStretch(1);
    bar->addWidget(btnMaxi);
    pnMini->hide();
}

// The signals clicked, activated and textEdited do not fire when code sets a value, so FormShow
// can fill the fields without starting a calculation at each step. The pickers' dateChanged and
// timeChanged do fire then, so their handlers are passed true and check the focus.
void TMarCalc::BindEvents()
{
    connect(btnCalcDist, &QPushButton::clicked, this, [this] { btnCalcDistClick(); });
    connect(btnCalcTo, &QPushButton::clicked, this, [this] { btnCalcToClick(); });
    connect(cbFromDatum, &QComboBox::activated, this, [this] { btnCalcToClick(); });
    connect(cbToDatum, &QComboBox::activated, this, [this] { btnCalcToClick(); });
    connect(rbRL, &QRadioButton::clicked, this, [this] { rbRLClick(); });
    connect(rbGC, &QRadioButton::clicked, this, [this] { rbRLClick(); });
    connect(ckMeter, &QCheckBox::clicked, this, [this] { ckMeterClick(); });
    connect(btnCenterFrom, &QPushButton::clicked, this, [this] { btnCenterFromClick(); });
    connect(btnCenterTo, &QPushButton::clicked, this, [this] { btnCenterToClick(); });
    connect(btnShowFrom, &QPushButton::clicked, this, [this] { btnShowFromClick(); });
    connect(btnShowTo, &QPushButton::clicked, this, [this] { btnShowToClick(); });
    connect(edSpeed, &QLineEdit::textEdited, this, [this] { edSpeedChange(); });
    connect(dtFromD, &QDateEdit::dateChanged, this, [this] { dtFromDChange(true); });
    connect(dtFromH, &QTimeEdit::timeChanged, this, [this] { dtFromDChange(true); });
    connect(dtToD, &QDateEdit::dateChanged, this, [this] { dtToDChange(true); });
    connect(dtToH, &QTimeEdit::timeChanged, this, [this] { dtToDChange(true); });
    // Made after the pickers' own connections, so that the chosen day is in the picker.
    connect(dtFromD->calendarWidget(), &QCalendarWidget::clicked, this, &TMarCalc::dtFromDCloseUp);
    connect(dtFromD->calendarWidget(), &QCalendarWidget::activated, this, &TMarCalc::dtFromDCloseUp);
    connect(dtToD->calendarWidget(), &QCalendarWidget::clicked, this, &TMarCalc::dtToDCloseUp);
    connect(dtToD->calendarWidget(), &QCalendarWidget::activated, this, &TMarCalc::dtToDCloseUp);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(btnMini, &QPushButton::clicked, this, [this] { btnMiniClick(); });
    connect(btnMaxi, &QPushButton::clicked, this, [this] { btnMaxiClick(); });
    connect(btnMarkEP, &QToolButton::clicked, this, [this] { btnMarkEPClick(); });
    connect(btnSetDR, &QToolButton::clicked, this, [this] { btnSetDRClick(); });
    connect(btnDrOff, &QPushButton::clicked, this, [this] { btnDrOffClick(); });
    connect(btnDrOff2, &QPushButton::clicked, this, [this] { btnDrOffClick(); });
    BindLopEvents();
    // Key preview: the window sees every key of its controls first.
    installEventFilter(this);
    // The children are listed once, here: a control created later gets no filter, and its keys
    // would bypass FormKeyDown.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// ---- Calculations page ----

int TMarCalc::DatumNumber(DatumList list) const
{
    return (list == DatumList::From ? cbFromDatum : cbToDatum)->currentIndex() + 1;
}

ce::GeoPoint TMarCalc::ConvertDatum(const ce::GeoPoint& source, bool toWgs84, DatumList list) const
{
    return marcalc::ShiftDatum(source, DatumNumber(list),
                               toWgs84 ? marcalc::DatumDirection::ToWgs84 : marcalc::DatumDirection::FromWgs84);
}

// Has to run before From84 or To84 is used, because typing in a field does not update them. The
// typed values hold the position in the chosen datum, the 84 values the same point in WGS 84. An
// empty field reads as 0 degrees.
void TMarCalc::ReadPositions()
{
    FromTyped = marcalc::ReadPosition(edFromLat->text(), edFromLon->text());
    From84 = ConvertDatum(FromTyped, true, DatumList::From);
    ToTyped = marcalc::ReadPosition(edToLat->text(), edToLon->text());
    To84 = ConvertDatum(ToTyped, true, DatumList::To);
}

marcalc::SailingMethod TMarCalc::Method() const
{
    return rbRL->isChecked() ? marcalc::SailingMethod::RhumbLine : marcalc::SailingMethod::GreatCircle;
}

// Takes Dist and Brg from the texts, so typed and calculated values come in the same way and carry
// the rounding shown. The distance must already be written in the unit that ckMeter states.
void TMarCalc::ReadSelectedDistanceAndCourse()
{
    const bool rl = Method() == marcalc::SailingMethod::RhumbLine;
    Dist = marcalc::FieldDistanceNm(Text(rl ? edLoxDst : edGcDst), ckMeter->isChecked());
    Brg = marcalc::PlainNumber(Text(rl ? edLoxBrg : edGcBrg));
}

// Works from the two positions and overwrites the distance and course fields of both methods,
// typed values included. The selected row is read after the texts are set, since Dist and the
// passage time are taken from it.
void TMarCalc::btnCalcDistClick()
{
    ReadPositions();
    const marcalc::DistanceCourse dc = marcalc::DistancesAndCourses(From84, To84);
    const marcalc::DistanceTexts texts = marcalc::FormatDistances(dc.rlNm, dc.gcNm, ckMeter->isChecked());
    edLoxDst->setText(QString::fromStdString(texts.rl));
    edGcDst->setText(QString::fromStdString(texts.gc));
    edGcBrg->setText(QString::fromStdString(marcalc::CourseText(dc.gcDeg)));
    edLoxBrg->setText(QString::fromStdString(marcalc::CourseText(dc.rlDeg)));
    edRetBrg->setText(QString::fromStdString(marcalc::CourseText(marcalc::ReturnCourseDeg(dc.rlDeg))));
    ReadSelectedDistanceAndCourse();
    edSpeedChange();
}

// The reverse of btnCalcDistClick: From, course and distance give To, replacing what its fields
// held. It also runs when a datum is chosen: a new To datum rewrites the same destination in that
// datum, while a new From datum shifts From84 and the destination with it.
void TMarCalc::btnCalcToClick()
{
    ReadPositions();
    ReadSelectedDistanceAndCourse();
    To84 = marcalc::PositionReached(From84, Brg, Dist, Method());
    ToTyped = ConvertDatum(To84, false, DatumList::To);
    edToLat->setText(marcalc::LatitudeFieldText(ToTyped));
    edToLon->setText(marcalc::LongitudeFieldText(ToTyped));
    edSpeedChange();
}

// Leaves editable just the row that ReadSelectedDistanceAndCourse will read. The recalculation
// then replaces a typed distance and course with those between the two positions.
void TMarCalc::rbRLClick()
{
    const bool rl = rbRL->isChecked();
    edLoxDst->setReadOnly(!rl);
    edLoxBrg->setReadOnly(!rl);
    edGcDst->setReadOnly(rl);
    edGcBrg->setReadOnly(rl);
    btnCalcDistClick();
}

// The distances are recalculated from the positions, not converted: the texts still hold the old
// unit while ckMeter already reports the new one. Read too early, 1852 written as metres would be
// taken for 1852 NM.
void TMarCalc::ckMeterClick()
{
    const char* unit = ckMeter->isChecked() ? "m" : "NM";
    Label5->setText(unit);
    Label6->setText(unit);
    btnCalcDistClick();
}

void TMarCalc::btnCenterFromClick()
{
    const ce::GeoPoint centre = window_.ChartCenter();
    edFromLat->setText(marcalc::LatitudeFieldText(centre));
    edFromLon->setText(marcalc::LongitudeFieldText(centre));
}

void TMarCalc::btnCenterToClick()
{
    const ce::GeoPoint centre = window_.ChartCenter();
    edToLat->setText(marcalc::LatitudeFieldText(centre));
    edToLon->setText(marcalc::LongitudeFieldText(centre));
}

// Reads the fields again, so a position just typed is shown without a calculation first.
void TMarCalc::btnShowFromClick()
{
    ReadPositions();
    window_.PanChartTo(From84);
}

void TMarCalc::btnShowToClick()
{
    ReadPositions();
    window_.PanChartTo(To84);
}

// Also the last step of both calculations. It uses the Dist last read, so a distance typed since
// then has no effect until a calculation reads it. The departure is held and the arrival moved,
// whichever picker has the focus.
void TMarCalc::edSpeedChange()
{
    const double speed = marcalc::PlainNumber(Text(edSpeed));
    edDistTime->setText(QString::fromStdString(core::FormatTimeToGo(float(Dist), float(speed), false)));
    dtFromDChange(false);
}

void TMarCalc::SetDepartureOrArrival(QDateEdit* date, QTimeEdit* time, double dayNumber)
{
    // Rounding down, not towards zero, keeps the fraction positive before day 0 too: -0.25 becomes
    // day -1 and 0.75, which is 18:00.
    const double days = std::floor(dayNumber);
    const double fraction = dayNumber - days;
    date->setDate(kDayZero.addDays(qint64(days)));
    // Rounded to the nearest millisecond, because a clock time as a fraction of a day is seldom
    // exact in binary and truncation could show the second before.
    time->setTime(QTime::fromMSecsSinceStartOfDay(int(std::lround(fraction * kMsPerDay)) % int(kMsPerDay)));
}

// Holds the departure and moves the arrival. With a passage of 0.25 days, 1 January 2024 21:36
// (45292.9) gives 45293.15, which is 2 January 03:36.
void TMarCalc::dtFromDChange(bool fromPicker)
{
    // Setting the arrival pickers below fires their change signals, and dtToDChange(true) would
    // then set the departure in turn. The focus test stops this: a change counts as the operator's
    // when a picker of this pair has the focus. Calls with false skip the test.
    if (fromPicker && !dtFromD->hasFocus() && !dtFromH->hasFocus()) return;
    const double hoursInDays = marcalc::PassageDays(Dist, marcalc::PlainNumber(Text(edSpeed)));
    SetDepartureOrArrival(dtToD, dtToH, DayNumber(dtFromD->date(), dtFromH->time()) + hoursInDays);
}

// The focus can be in the open calendar instead of the picker, so false is passed to get past the
// focus test.
void TMarCalc::dtFromDCloseUp() { dtFromDChange(false); }

void TMarCalc::dtToDCloseUp() { dtToDChange(false); }

// The mirror of dtFromDChange: the arrival is held and the departure set earlier by the passage
// time. A later speed change holds the departure again.
void TMarCalc::dtToDChange(bool fromPicker)
{
    if (fromPicker && !dtToD->hasFocus() && !dtToH->hasFocus()) return;
    const double hoursInDays = marcalc::PassageDays(Dist, marcalc::PlainNumber(Text(edSpeed)));
    SetDepartureOrArrival(dtFromD, dtFromH, DayNumber(dtToD->date(), dtToH->time()) - hoursInDays);
}

// ---- Window ----

bool TMarCalc::LopPageActive() const { return PageControl1->currentWidget() == TabLop; }

void TMarCalc::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TMarCalc::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, for instance on minimizing. The window
    // still counts as open then, so its tools and a placing in progress are left alone.
    if (!event->spontaneous()) FormHide();
}

// Starts the calculator afresh, keeping no values from the last showing. The order counts: the old
// distances must be cleared, and datum, method, position and speed filled in, before
// btnCalcToClick reads them.
void TMarCalc::FormShow()
{
    // On the calculations page the window is set with its bottom edge on that of the main window;
    // on the LOP page it stays where it was put.
    if (!LopPageActive()) {
        const QRect main = window_.MainWindowRect();
        move(x(), main.top() + main.height() - frameGeometry().height());
        window_.LayoutPanels();
    }
    // A minisized window is fixed at exactly kMiniHeight, so a greater height means the pages are
    // in use.
    if (height() > kMiniHeight) pnMini->hide();
    for (QLineEdit* e : {edLoxDst, edLoxBrg, edGcDst, edGcBrg, edRetBrg, edDistTime}) e->clear();
    const double now = core::NowWithOffset();
    const QDate today = kDayZero.addDays(qint64(std::floor(now)));
    const QTime clock = QTime::fromMSecsSinceStartOfDay(int((now - std::floor(now)) * kMsPerDay));
    dtFromD->setDate(today);
    dtToD->setDate(today);
    dtFromH->setTime(clock);
    dtToH->setTime(clock);
    cbFromDatum->setCurrentIndex(kDefaultDatumIndex);
    cbToDatum->setCurrentIndex(kDefaultDatumIndex);
    rbRL->setChecked(true);
    // Goes into the fields without a datum conversion, which fits because both lists were set back
    // to WGS 84 above.
    const ce::GeoPoint own = window_.OwnShipPosition();
    edFromLat->setText(marcalc::LatitudeFieldText(own));
    edFromLon->setText(marcalc::LongitudeFieldText(own));
    edSpeed->setText(QString::fromStdString(core::FormatText("%.1f", window_.OwnShipSog())));
    btnCalcToClick();
    // The LOP page: the rows of empty slots reset, any placement ended; "Auto DR" waits for
    // "Auto 2xLOP"; no slot is picked for re-anchoring.
    btnClearLopClick(nullptr);
    ckAutoDr->setChecked(false);
    ckAutoDr->setEnabled(false);
    if (LopPageActive()) window_.HideBearingList();
    btnReAnchor->setChecked(false);
    btnReAnchor2->setChecked(false);
    window_.CalculationWindowShown();
}

void TMarCalc::FormHide()
{
    window_.CalculationWindowHidden();
    // The checked button tells that this window started the symbol placing; a placing begun
    // elsewhere is not ended here.
    if (btnMarkEP->isChecked()) {
        btnMarkEP->setChecked(false);
        window_.EndSymbolPlacing();
    }
    btnSetDR->setChecked(false);
    // The lines of position stay; their placing ends.
    btnClearLopClick(nullptr);
    for (QToolButton* star : btnLop) star->setChecked(false);
    // The chart mouse shares this mode: left at 1..12, it would still be awaiting a click for a
    // slot of the hidden window.
    LopPickMode = 0;
}

void TMarCalc::PageControl1Change()
{
    if (LopPageActive()) window_.HideBearingList();
}

void TMarCalc::btnMiniClick()
{
    const QRect main = window_.MainWindowRect();
    pnMini->show();
    PageControl1->hide();
    // Done before the frame is read, since the placing below needs the reduced height.
    setFixedHeight(kMiniHeight);
    QRect frame = frameGeometry();
    // A window in the upper half of the main window moves down so that its bottom edge stays put:
    // at kMaxiHeight with its top at 100, the top goes to 444, and 444 + 60 equals 100 + 404. One
    // in the lower half keeps its top edge.
    if (frame.top() < main.top() + main.height() / 2) frame.translate(0, kMiniMoveDown);
    if (frame.bottom() > main.bottom()) frame.moveBottom(main.bottom());
    move(frame.topLeft());
}

void TMarCalc::btnMaxiClick()
{
    pnMini->hide();
    PageControl1->show();
    // Lifts the fixed height set by btnMiniClick; with it in force the resize would leave the
    // window at 60.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    resize(width(), kMaxiHeight);
    QRect frame = frameGeometry();
    const QRect chart = window_.ChartPanelRect();
    const QRect right = window_.RightPanelRect();
    const QRect main = window_.MainWindowRect();
    if (!right.isEmpty() && frame.right() >= right.left()) frame.moveRight(right.left() - 1);
    if (frame.bottom() > main.bottom()) frame.moveBottom(main.bottom());
    // The top and left limits come last so that they win when the space is too small. With the
    // chart's top at 80, the main window's bottom at 400 and a frame 430 high, the bottom limit
    // gives a top of -29, and this line brings it to 80, letting the lower edge overhang.
    if (frame.top() < chart.top()) frame.moveTop(chart.top());
    if (frame.left() < chart.left()) frame.moveLeft(chart.left());
    move(frame.topLeft());
}

// While external video is shown, a key other than Scroll Lock restores the monitor input and does
// nothing more, so Escape does not hide the window in that state. Otherwise Escape hides it, which
// leads through hideEvent to FormHide.
void TMarCalc::FormKeyDown(int key)
{
    window_.RegisterOperatorActivity();
    if (window_.ExternalVideoShown()) {
        if (key != Qt::Key_ScrollLock) window_.RestoreMonitorInput();
        return;
    }
    if (key == Qt::Key_Escape) hide();
}

bool TMarCalc::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    // A key goes to the focused control and, unused, on to its parents: the window takes it once,
    // where it arrives first (on itself when none of its controls has the focus).
    QWidget* focused = QApplication::focusWidget();
    // isAncestorOf is false for the window itself, so with the focus on the window the key is
    // taken where `this` is watched.
    const bool focusInside = focused != nullptr && isAncestorOf(focused);
    if (focusInside ? watched != focused : watched != this) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Read before FormKeyDown, which may restore the monitor input and so change the answer. Asked
    // afterwards, the key that ended the video could go on and be typed into the focused field.
    const bool video = window_.ExternalVideoShown();
    FormKeyDown(key);
    // The video state and Escape are the window's; every other key goes on to the control.
    return (video && key != Qt::Key_ScrollLock) || key == Qt::Key_Escape;
}

}  // namespace korvan::navtools
