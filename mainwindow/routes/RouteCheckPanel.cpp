/*
 * Shows one of four stacked pages in the host panel and fills it from the route, the clock and the
 * ship's speed. Buttons, typed speeds and clicks change the panel's state, then Update reads the
 * route afresh and rewrites the visible page's texts, with the figures worked out by the route
 * check calculator. Clicks lead from ETA to STG while the route is monitored, on to TTG where that
 * is allowed, and back to ETA; the set page returns to the page it was opened from. Etd and Eta
 * are shared, so a time changed on one page holds on the others.
 */
#include "mainwindow/routes/RouteCheckPanel.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimeEdit>
#include <QToolButton>

#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

#include "core/helpers/Formatting.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/form/NumericEdit.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/PlaceControl.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/Com.h"

namespace korvan::mainwindow {

namespace {

// Show gives the host the height of the visible page, so a page that gains a row needs a larger
// value here or the row is cut off.
constexpr int kEtaHeight = 85, kStgHeight = 107, kSetHeight = 106, kTtgHeight = 108;
constexpr int kSpeedEditHeight = 25;
// Up-down positions are tenths of a knot: 125 is 12.5 kn, and this limit is 100.0 kn.
constexpr int kSpeedMaxTenths = 1000;
constexpr double kMinuteDays = 1.0 / 1440.0;
constexpr auto kTypingSettles = std::chrono::milliseconds(800);
constexpr char kNone[] = "---";

QLabel* Label(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h = 18)
{
    auto* label = vcl::Place(new QLabel(QString::fromUtf8(text), parent), name, x, y, w, h);
    return label;
}

QToolButton* Button(QWidget* parent, const char* name, const char* text, int x, int y, int w = 24, int h = 20)
{
    auto* button = vcl::Place(new QToolButton(parent), name, x, y, w, h);
    button->setText(QString::fromUtf8(text));
    return button;
}

// Day and month go unpadded and the year as two digits, so 5 March 2031 reads 5.3.31. A value that
// cannot be decoded gives dashes.
QString DateText(double t)
{
    const auto parts = win::DecodeOleDate(t);
    if (!parts) return kNone;
    return QString::asprintf("%d.%d.%02d", parts->day, parts->month, parts->year % 100);
}

QString ClockText(double t)
{
    const auto parts = win::DecodeOleDate(t);
    if (!parts) return kNone;
    return QString::asprintf("%02d:%02d", parts->hour, parts->minute);
}

// 0 is itself a valid OLE date (30 December 1899), so without the test an unset time would show as
// 30.12.99 instead of dashes.
void ShowTime(QLabel* date, QLabel* clock, double t)
{
    date->setText(t > 0 ? DateText(t) : kNone);
    clock->setText(t > 0 ? ClockText(t) : kNone);
}

QString SpeedText(double knots) { return QString::asprintf("%.1f kn", knots); }

// Makes every click on the page or one of its labels (which pass their clicks on) run `click`.
void OnClickAnywhere(QWidget* page, const std::function<void()>& click)
{
    new form::EventHook(page, QEvent::MouseButtonRelease, [click](QEvent*) { click(); });
}

// A label that takes its own left clicks: they run `click` and do not reach the page under it.
class OwnClicks final : public QObject {
public:
    // The label is the QObject parent and deletes the filter with itself, so the caller need not
    // keep the pointer.
    OwnClicks(QLabel* label, std::function<void()> click) : QObject(label), click_(std::move(click))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // Presses, releases and double clicks of any button stop here, since a release that went
        // on to the page would count as a page click. Only a left release runs `click_`, so a
        // double click runs it twice.
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
            return false;
        if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) click_();
        return true;
    }

private:
    std::function<void()> click_;
};

}  // namespace

RouteCheckPanel::RouteCheckPanel(vcl::Panel& host, ProgramForCheckPanel& program)
    : QObject(&host), pnChkWp(&host), host_(host), program_(program)
{
    const int w = host.width();
    // The pages lie on top of each other at the host's origin and start hidden until Show picks
    // one. They take the host's width as it is now; Show later changes only the height.
    const auto page = [&](const char* name, int height) {
        auto* p = vcl::Place(new QWidget(&host), name, 0, 0, w, height);
        p->hide();
        return p;
    };
    // The up-down sits flush against the editor: with x = 95 the editor ends at 161 and the
    // up-down at 179.
    const auto speedEdit = [&](QWidget* parent, const char* editName, const char* upDownName, int x, int y,
                               QLineEdit*& edit, vcl::UpDown*& upDown) {
        edit = vcl::Place(new QLineEdit(parent), editName, x, y, 66, kSpeedEditHeight);
        upDown = vcl::Place(new vcl::UpDown(parent), upDownName, x + 66, y, 18, kSpeedEditHeight);
        upDown->SetMax(kSpeedMaxTenths);
    };

    // ETA page.
    pnChkETA = page("pnChkETA", kEtaHeight);
    txChkWpFrom = Label(pnChkETA, "txChkWpFrom", "", 4, 2, 86);
    txChkWpTo = Label(pnChkETA, "txChkWpTo", "", 95, 2, 86);
    txChkWp8 = Label(pnChkETA, "txChkWp8", "", 4, 24, 86);
    speedEdit(pnChkETA, "edChkWp", "udChkWp", 95, 20, edChkWp, udChkWp);
    txChkWp7 = Label(pnChkETA, "txChkWp7", "", 4, 46, w - 8);
    txWpEta = Label(pnChkETA, "txWpEta", "ETA:", 4, 64, 80);
    txChkWp5 = Label(pnChkETA, "txChkWp5", "", 86, 64, 46);
    txChkWp6 = Label(pnChkETA, "txChkWp6", "", 134, 64, 48);
    // Without this filter a click on the label would reach the page and, on a monitored route,
    // switch to STG.
    new OwnClicks(txWpEta, [this] { program_.EtaLabelClicked(); });
    new form::EventHook(edChkWp, QEvent::KeyRelease, [this](QEvent*) { edChkWpKeyUp(); });
    udChkWp->OnChangingEx = [this](bool& allow, int value, vcl::UpDownDirection d) { udChkWpChangingEx(allow, value, d); };

    // STG page.
    pnChkSTG = page("pnChkSTG", kStgHeight);
    Label(pnChkSTG, "txChkStg1", "STG", 4, 2, 40);
    txChkStgFrom = Label(pnChkSTG, "txChkStgFrom", "", 48, 2, 60);
    txChkStgTo = Label(pnChkSTG, "txChkStgTo", "", 112, 2, 60);
    Label(pnChkSTG, "txChkStg2", "ETD", 4, 24, 30);
    txChkStgEtdDate = Label(pnChkSTG, "txChkStgEtdDate", "", 30, 24, 50);
    txChkStgEtdTime = Label(pnChkSTG, "txChkStgEtdTime", "", 84, 24, 34);
    Label(pnChkSTG, "txChkStg3", "ETA", 4, 50, 30);
    txChkStgEtaDate = Label(pnChkSTG, "txChkStgEtaDate", "", 30, 50, 50);
    txChkStgEtaTime = Label(pnChkSTG, "txChkStgEtaTime", "", 84, 50, 34);
    txChkStg10 = Label(pnChkSTG, "txChkStg10", "", 4, 80, w - 8, 22);
    using Handler = void (RouteCheckPanel::*)();
    // On screen the row runs set, back, forward (x 118, 140, 162), but names and handlers are
    // passed as back, forward, set. Both lists must keep that order, or a button runs another
    // one's handler.
    const auto timeButtons = [this](QWidget* parent, const char* back, const char* fwd, const char* set, int y,
                                    Handler backClick, Handler fwdClick, Handler setClick) {
        connect(Button(parent, set, "...", 118, y, 20), &QToolButton::clicked, this, setClick);
        connect(Button(parent, back, "<", 140, y, 20), &QToolButton::clicked, this, backClick);
        connect(Button(parent, fwd, ">", 162, y, 20), &QToolButton::clicked, this, fwdClick);
    };
    timeButtons(pnChkSTG, "btnChkStgFromBack", "btnChkStgFromFwd", "btnChkStgFromSet", 22,
                &RouteCheckPanel::btnChkStgFromBackClick, &RouteCheckPanel::btnChkStgFromFwdClick,
                &RouteCheckPanel::btnChkStgFromSetClick);
    timeButtons(pnChkSTG, "btnChkStgToBack", "btnChkStgToFwd", "btnChkStgToSet", 48,
                &RouteCheckPanel::btnChkStgToBackClick, &RouteCheckPanel::btnChkStgToFwdClick,
                &RouteCheckPanel::btnChkStgToSetClick);

    // TTG page.
    pnChkStgTTG = page("pnChkStgTTG", kTtgHeight);
    Label(pnChkStgTTG, "txChkStgTtg1", "TTG to", 4, 2, 50);
    txChkStgTtgTo = Label(pnChkStgTTG, "txChkStgTtgTo", "", 58, 2, 60);
    Label(pnChkStgTTG, "txChkStgTtg3", "ETA", 4, 24, 30);
    txChkStgTtgEtaDate = Label(pnChkStgTTG, "txChkStgTtgEtaDate", "", 30, 24, 50);
    txChkStgTtgEtaTime = Label(pnChkStgTTG, "txChkStgTtgEtaTime", "", 84, 24, 34);
    timeButtons(pnChkStgTTG, "btnChkStgTtgToBack", "btnChkStgTtgToFwd", "btnChkStgTtgToSet", 22,
                &RouteCheckPanel::btnChkStgTtgToBackClick, &RouteCheckPanel::btnChkStgTtgToFwdClick,
                &RouteCheckPanel::btnChkStgTtgToSetClick);
    txChkStgTtg7 = Label(pnChkStgTTG, "txChkStgTtg7", "STG", 4, 54, 60);
    speedEdit(pnChkStgTTG, "edChkStgTtgSTG", "udChkStgTtgSTG", 95, 50, edChkStgTtgSTG, udChkStgTtgSTG);
    txChkStgTtg9 = Label(pnChkStgTTG, "txChkStgTtg9", "", 4, 82, w - 8, 22);
    new form::EventHook(edChkStgTtgSTG, QEvent::KeyRelease, [this](QEvent*) { edChkStgTtgSTGKeyUp(); });
    udChkStgTtgSTG->OnChangingEx = [this](bool& allow, int value, vcl::UpDownDirection d) {
        udChkStgTtgSTGChangingEx(allow, value, d);
    };

    // Set page.
    pnChkSTGSet = page("pnChkSTGSet", kSetHeight);
    // The ETD and ETA labels lie in pairs on the same spot. OpenSetPage shows one of each pair,
    // and the OK click reads from txChkStgSet1 which time is being set.
    txChkStgSet1 = Label(pnChkSTGSet, "txChkStgSet1", "ETD", 4, 6, 30);
    txChkStgSet2 = Label(pnChkSTGSet, "txChkStgSet2", "ETA", 4, 6, 30);
    dtpChkStgSetDate = vcl::Place(new QDateEdit(pnChkSTGSet), "dtpChkStgSetDate", 40, 4, 100, 24);
    dtpChkStgSetDate->setDisplayFormat("d.M.yy");
    txChkStgSet3 = Label(pnChkSTGSet, "txChkStgSet3", "ETD", 4, 38, 30);
    txChkStgSet4 = Label(pnChkSTGSet, "txChkStgSet4", "ETA", 4, 38, 30);
    dtpChkStgSetTime = vcl::Place(new QTimeEdit(pnChkSTGSet), "dtpChkStgSetTime", 40, 36, 100, 24);
    dtpChkStgSetTime->setDisplayFormat("HH:mm");
    btnChkStgSetOk = Button(pnChkSTGSet, "btnChkStgSetOk", "OK", 4, 72, kFromStg, 26);
    btnChkStgSetCancel = Button(pnChkSTGSet, "btnChkStgSetCancel", "Cancel", 100, 72, 70, 26);
    connect(btnChkStgSetOk, &QToolButton::clicked, this, [this] { btnChkStgSetOkClick(); });
    connect(btnChkStgSetCancel, &QToolButton::clicked, this, [this] { btnChkStgSetCancelClick(); });

    // The set page gets no such hook, so a click beside its editors does not leave it.
    OnClickAnywhere(pnChkETA, [this] { OnPnChkETAClick(); });
    OnClickAnywhere(pnChkSTG, [this] { OnPnChkSTGClick(); });
    OnClickAnywhere(pnChkStgTTG, [this] { OnPnChkSTGTTGClick(); });
    // Show alone, not SwitchPage: the constructor asks nothing of `program_`, and the computed
    // texts stay empty until the first Update.
    Show(Page::Eta);
}

// Every Update starts here, so the host gets the page's height back if it was changed in between.
// The table needs a row for each Page value; a page without one would leave all four hidden and
// the height unchanged.
void RouteCheckPanel::Show(Page page)
{
    page_ = page;
    const struct {
        Page page;
        QWidget* widget;
        int height;
    } pages[] = {{Page::Eta, pnChkETA, kEtaHeight}, {Page::Stg, pnChkSTG, kStgHeight},
                 {Page::Set, pnChkSTGSet, kSetHeight}, {Page::Ttg, pnChkStgTTG, kTtgHeight}};
    for (const auto& p : pages) {
        p.widget->setVisible(p.page == page);
        if (p.page != page) continue;
        if (host_.height() != p.height) {
            host_.resize(host_.width(), p.height);
            p.widget->raise();
        }
    }
}

// The layout comes last because Update may itself move from TTG to ETA, and the panels must be
// arranged around the height of the page that finally shows.
void RouteCheckPanel::SwitchPage(Page page)
{
    Show(page);
    Update();
    program_.LayoutPanels();
}

// The ship's number, 2048, would pass the comparison with an ordinary current waypoint, so it is
// excluded separately. With waypoint 4 current, points 4 and up qualify, while 3 has been passed
// and does not.
bool RouteCheckPanel::TtgAllowed(const RouteCheckRoute& route) const
{
    return route.monitored && FromPoint == kCheckPointShip && ToPoint != kCheckPointShip && ToPoint >= route.currentWaypoint;
}

// Keeps Update from replacing a half-typed speed: the editor's text is rewritten only when more
// than 800 ms have gone by since the last key release.
bool RouteCheckPanel::SpeedTextSettled() const { return std::chrono::steady_clock::now() - lastSpeedEdit_ > kTypingSettles; }

// Writes to Etd or Eta itself: at the ship's own position a time less than a minute ahead becomes
// now, which also fills in an unset 0. At 10:00, both 09:45 and 10:00:30 turn into 10:00, while
// 10:05 stays. Times at waypoints are left alone.
void RouteCheckPanel::FollowClock(double& time, int point) const
{
    const double now = program_.Now();
    if (point == kCheckPointShip && time - now < kMinuteDays) time = now;
}

void RouteCheckPanel::Update(int etaSpeedOverride, int stgOverride)
{
    Show(page_);
    etaSpeedTenths_ = etaSpeedOverride >= 0 ? etaSpeedOverride : udChkWp->Position();
    const RouteCheckRoute route = program_.Route();
    // Monitoring may end, or the points or current waypoint change, while this page is open. The
    // call switches to ETA and runs a nested Update that fills that page, so this run has nothing
    // left to do.
    if (page_ == Page::Ttg && !TtgAllowed(route)) {
        OnPnChkSTGTTGClick();
        return;
    }
    const QString from = QString::fromStdString(CheckPointName(FromPoint));
    const QString to = QString::fromStdString(CheckPointName(ToPoint));
    const std::optional<double> distance = StretchDistanceNm(route, FromPoint, ToPoint);

    switch (page_) {
    case Page::Eta: {
        txChkWpFrom->setText(from);
        txChkWpTo->setText(to);
        // Position 0 comes back as 0.1 kn, so the sailing time and the arrival times are never
        // worked out for a speed of zero.
        const double speed = CheckSpeedKnots(etaSpeedTenths_);
        // Without a distance all four results show dashes, and the speed editor keeps its text.
        if (!distance) {
            for (QLabel* l : {txChkWp8, txChkWp7, txChkWp5, txChkWp6}) l->setText(kNone);
            return;
        }
        txChkWp8->setText(QString::asprintf("%.1f NM", *distance));
        if (SpeedTextSettled()) edChkWp->setText(SpeedText(speed));
        txChkWp7->setText(QString::fromStdString(core::FormatTimeToGo(float(*distance), float(speed), false)).trimmed());
        // The arrival times in the ETA list's time base.
        const double clockNow = program_.EtaClockNow();
        // Hours are turned into days for the sum: 6 hours add 0.25. Only the clock is shown, so an
        // arrival 30 hours ahead reads the same as one 6 hours ahead.
        const auto arrival = [&](int point) {
            const std::optional<double> hours = HoursToPoint(route, point, speed);
            return hours ? ClockText(clockNow + *hours / 24.0) : QString(kNone);
        };
        txChkWp5->setText(arrival(FromPoint));
        txChkWp6->setText(arrival(ToPoint));
        return;
    }
    case Page::Stg: {
        txChkStgFrom->setText(from);
        txChkStgTo->setText(to);
        // Both times are brought up to the clock before they are shown and subtracted, so the
        // labels and the speed rest on the same values.
        FollowClock(Etd, FromPoint);
        FollowClock(Eta, ToPoint);
        ShowTime(txChkStgEtdDate, txChkStgEtdTime, Etd);
        ShowTime(txChkStgEtaDate, txChkStgEtaTime, Eta);
        // Half a day between the times gives 12 hours, which over 120 NM is 10.0 kn. An unset time
        // gives 0 and an arrival before the departure a negative period; StgText answers both with
        // dashes.
        const double periodHours = Etd > 0 && Eta > 0 ? (Eta - Etd) * 24.0 : 0.0;
        txChkStg10->setText(QString::fromStdString(StgText(distance, periodHours)));
        return;
    }
    case Page::Ttg: {
        txChkStgTtgTo->setText(to);
        // TtgAllowed has made sure that the stretch starts at the ship and ends at a waypoint. So
        // Etd is now, unless a departure at least a minute ahead was set, and Eta needs no such
        // step.
        FollowClock(Etd, FromPoint);
        ShowTime(txChkStgTtgEtaDate, txChkStgTtgEtaTime, Eta);
        const double planned = CheckSpeedKnots(stgOverride >= 0 ? stgOverride : udChkStgTtgSTG->Position());
        if (SpeedTextSettled()) edChkStgTtgSTG->setText(SpeedText(planned));
        const double periodHours = Etd > 0 && Eta > 0 ? (Eta - Etd) * 24.0 : 0.0;
        const TtgTexts texts = TtgPageTexts(distance, periodHours, planned, program_.SpeedOverGroundKnots());
        txChkStgTtg7->setText(QString::fromStdString(texts.label));
        txChkStgTtg9->setText(QString::fromStdString(texts.time));
        return;
    }
    // Nothing is rewritten here, so an Update during input leaves the date and time editors as the
    // operator set them.
    case Page::Set:
        return;
    }
}

void RouteCheckPanel::OnPnChkETAClick()
{
    if (program_.Route().monitored) SwitchPage(Page::Stg);
}

void RouteCheckPanel::OnPnChkSTGClick() { SwitchPage(TtgAllowed(program_.Route()) ? Page::Ttg : Page::Eta); }

void RouteCheckPanel::OnPnChkSTGTTGClick() { SwitchPage(Page::Eta); }

void RouteCheckPanel::btnChkStgFromBackClick() { StepTime(true, false); }
void RouteCheckPanel::btnChkStgFromFwdClick() { StepTime(true, true); }
void RouteCheckPanel::btnChkStgFromSetClick() { OpenSetPage(true, kFromStg); }
void RouteCheckPanel::btnChkStgToBackClick() { StepTime(false, false); }
void RouteCheckPanel::btnChkStgToFwdClick() { StepTime(false, true); }
void RouteCheckPanel::btnChkStgToSetClick() { OpenSetPage(false, kFromStg); }
// These work on the same Eta as the STG page's arrival buttons; only the origin handed to the set
// page differs.
void RouteCheckPanel::btnChkStgTtgToBackClick() { StepTime(false, false); }
void RouteCheckPanel::btnChkStgTtgToFwdClick() { StepTime(false, true); }
void RouteCheckPanel::btnChkStgTtgToSetClick() { OpenSetPage(false, kFromTtg); }
void RouteCheckPanel::edChkWpKeyUp() { SpeedKeyUp(edChkWp, udChkWp); }
// The new value is passed on rather than read back from the up-down, which is still changing.
// Update must run first: it stores the speed that EtaSpeedTenths() gives to those following the
// change.
void RouteCheckPanel::udChkWpChangingEx(bool&, int value, vcl::UpDownDirection)
{
    Update(value, -1);
    program_.EtaSpeedChanged();
}
void RouteCheckPanel::edChkStgTtgSTGKeyUp() { SpeedKeyUp(edChkStgTtgSTG, udChkStgTtgSTG); }
void RouteCheckPanel::udChkStgTtgSTGChangingEx(bool&, int value, vcl::UpDownDirection) { Update(-1, value); }

// An unset time starts from now, so at 10:07 a forward step gives 10:15. The Update that follows
// can override a step: at the ship, a step back to 10:00 on the STG page is at once raised to
// 10:07 again.
void RouteCheckPanel::StepTime(bool departure, bool forward)
{
    double& t = departure ? Etd : Eta;
    if (t <= 0) t = program_.Now();
    t = forward ? QuarterHourForward(t) : QuarterHourBack(t);
    Update();
}

// Does nothing unless the page named by `origin` is the visible one. An unset time is set to now
// in Etd or Eta itself, not in a copy, so it stays so after Cancel.
void RouteCheckPanel::OpenSetPage(bool departure, int origin)
{
    if (page_ != (origin == kFromTtg ? Page::Ttg : Page::Stg)) return;
    double& t = departure ? Etd : Eta;
    if (t <= 0) t = program_.Now();
    if (const auto parts = win::DecodeOleDate(t)) {
        dtpChkStgSetDate->setDate(QDate(parts->year, parts->month, parts->day));
        dtpChkStgSetTime->setTime(QTime(parts->hour, parts->minute));
    }
    for (QLabel* l : {txChkStgSet1, txChkStgSet3}) l->setVisible(departure);
    for (QLabel* l : {txChkStgSet2, txChkStgSet4}) l->setVisible(!departure);
    // The width carries the origin until the page closes: 66 returns to TTG, any other width to
    // STG. Resizing this button elsewhere would change where OK and Cancel lead.
    btnChkStgSetOk->resize(origin, btnChkStgSetOk->height());
    SwitchPage(Page::Set);
}

void RouteCheckPanel::btnChkStgSetOkClick()
{
    const QDate d = dtpChkStgSetDate->date();
    const QTime t = dtpChkStgSetTime->time();
    const std::optional<double> chosen =
        win::EncodeOleDate({.year = d.year(), .month = d.month(), .day = d.day(), .hour = t.hour(), .minute = t.minute()});
    // isVisibleTo asks only whether the label is hidden within its page, so the answer holds even
    // if the panel itself is not on screen. If the date cannot be encoded the old time is kept,
    // and the page closes all the same.
    if (chosen) (txChkStgSet1->isVisibleTo(pnChkSTGSet) ? Etd : Eta) = *chosen;
    btnChkStgSetCancelClick();
}

void RouteCheckPanel::btnChkStgSetCancelClick()
{
    SwitchPage(btnChkStgSetOk->width() == kFromTtg ? Page::Ttg : Page::Stg);
}

// The time stamp comes first, so that an Update set off by the calls below finds the typing
// unsettled and leaves the text alone. Text that gives no position leaves the up-down where it
// was.
void RouteCheckPanel::SpeedKeyUp(QLineEdit* edit, vcl::UpDown* upDown)
{
    lastSpeedEdit_ = std::chrono::steady_clock::now();
    program_.SpeedEdited();
    if (const std::optional<int> position = form::NumericEditPosition(edit->text(), form::kKnotsUnit))
        upDown->SetPosition(*position);
}

}  // namespace korvan::mainwindow
