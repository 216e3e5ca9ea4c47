/*
 * Builds and runs a small frameless conning window with three pages: docking, transit and anchor
 * watch. ConningMode and TransitPage choose the page, ApplyPageVisibility turns that choice into
 * visible controls, and Update fills them from the shared OwnShipSensors record and from the main
 * window interface. Route values come in through ShowRoute and the anchor check through
 * CheckAnchorWatch, so both need their own calls beside Update. Clicks flip a display flag and
 * mostly refresh at once, while presses on the background and plain displays go through an event
 * filter that drags the window or changes the page. The constructor must create all controls
 * before it connects or colours them, because those steps use the control pointers without a
 * check.
 */
#include "navtools/docking/TDockingForm.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <array>
#include <cmath>
#include <utility>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/colours/RecolorImage.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "navtools/skin/SkinArchive.h"
#include "navtools/skin/SkinShape.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/Paths.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::navtools {

namespace {

// Positions and radii are kept in nautical miles, the operator's figures in metres; this factor
// joins the two.
constexpr double kMetresPerNm = 1852.0;
// The value written to anchor_mode while the watch is on; 0 is off. CheckAnchorWatch raises its
// alert only at exactly this value.
constexpr int kAnchorWatchOn = 2;
// Besides being the full brightness of 10 tenths, this is how SetValueColours recognises the day
// scheme. A dusk or night look given the same brightness would also take the day indication and
// panel colours.
constexpr int kDayBrightness = 10;
constexpr std::string_view kMaskEntry = "skin3BM.bmp";
// The look of each colour scheme (0 day, 1 dusk, 2 night): the background picture in the skin
// archive and the brightness factor in tenths.
struct Look {
    std::string_view picture;
    int brightness;
};
// Indexed by the colour scheme number, so the order day, dusk, night must stay. Dusk and night
// share a picture and differ in brightness only.
constexpr std::array<Look, 3> kLooks = {{{"skin3B1.bmp", kDayBrightness}, {"skin3B3.bmp", 6}, {"skin3B3.bmp", 5}}};
// Colours as 0x00BBGGRR at full brightness: the values, and the gauge section and plot track.
constexpr core::ColorRef kValueColour = 0x88DDDD;
// Red is the lowest byte here: 0x27C29C is red 0x9C, green 0xC2, blue 0x27. The indication colours
// below are built with qRgb, which takes red first, so values can't be copied between the two
// forms.
constexpr core::ColorRef kSectionColour = 0x27C29C;
// The two indication colours, port and starboard, of the day and of the dusk and night schemes.
constexpr std::pair<QRgb, QRgb> kDayIndication{qRgb(0xC0, 0x00, 0x00), qRgb(0x00, 0xA0, 0x00)};
// ScaleColor is not applied to these; they are already the dark variants and serve dusk and night
// alike.
constexpr std::pair<QRgb, QRgb> kDarkIndication{qRgb(0x80, 0x20, 0x20), qRgb(0x20, 0x80, 0x20)};
// The skin's panel colour by day.
constexpr QRgb kPanelColour = qRgb(0xB8, 0xB8, 0xB8);

// The wind arrow pictures: for each scheme the colour the arrows are drawn in and the colour it
// becomes; the scheme's first picture index.
struct ArrowScheme {
    // The schemes start 8 apart, in step with the division by 8 in the constructor. Of each 8
    // places the first kWindClasses hold arrows and the rest are blank.
    int firstIndex;
    core::ColorRef drawn;
    core::ColorRef shown;
};
// Also in 0x00BBGGRR order: by day the arrows are drawn in 0x008CEF, red 0xEF and green 0x8C, an
// orange, and become 0xBFBF00, an equal mix of blue and green.
constexpr std::array<ArrowScheme, 3> kArrowSchemes = {{{0, 0x008CEF, 0xBFBF00},
                                                       {8, 0x006BAD, 0x7F7F00},
                                                       {16, 0x00426B, 0x5E5E00}}};
constexpr int kWindClasses = 4;
constexpr int kArrowPictures = 24;

// One wind arrow picture, pointing down the picture (the wind blows towards the ship); a
// stronger class has a wider shaft and more feathers.
QImage ArrowPicture(int windClass, QColor colour)
{
    // The white fill matches the colour the constructor hands to ImageList1.Add with every
    // picture, so the two must change together.
    QImage image(23, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A negative class gives a plain white picture, which fills the unused places of a scheme and
    // keeps the later indices right.
    if (windClass < 0) return image;
    QPainter p(&image);
    // Class 0 has a shaft 2 wide and one feather; class 3 has a shaft 5 wide and four feathers,
    // the last one starting at y = 4 + 6 * 3 = 22, well above the arrow head at 42.
    p.setPen(QPen(colour, 2 + windClass));
    p.drawLine(11, 4, 11, 44);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygon({QPoint(2, 42), QPoint(20, 42), QPoint(11, 58)}));
    p.setPen(QPen(colour, 2));
    for (int f = 0; f <= windClass; ++f) p.drawLine(11, 4 + 6 * f, 20, 1 + 6 * f);
    return image;
}

// The object name repeats the member's name, so the control can be found by name through Qt.
ClickLabel* Caption(QWidget* parent, const char* name, const QString& text, QRect at)
{
    auto* label = new ClickLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(at);
    return label;
}

// Every value display gets a black background of its own, which ShowRoute relies on when it blanks
// a value by turning its text black.
ValueDisplay* Display(QWidget* parent, const char* name, QRect at, int precision = 1, const QString& units = {})
{
    auto* display = new ValueDisplay(parent, precision, units);
    display->setObjectName(QString::fromLatin1(name));
    display->setGeometry(at);
    display->setAutoFillBackground(true);
    QPalette p = display->palette();
    p.setColor(QPalette::Window, Qt::black);
    display->setPalette(p);
    return display;
}

LedArrow* Arrow(QWidget* parent, const char* name, Qt::ArrowType direction, QRect at)
{
    auto* led = new LedArrow(parent, direction);
    led->setObjectName(QString::fromLatin1(name));
    led->setGeometry(at);
    return led;
}

}  // namespace

TDockingForm::TDockingForm(QWidget* parent, MainWindowForDocking& program, std::filesystem::path programFolder)
    : QWidget(parent, Qt::FramelessWindowHint), program_(program), programFolder_(std::move(programFolder)),
      plot_(DrawnEmptyPlot())
{
    setObjectName(QStringLiteral("DockingForm"));
    setWindowTitle(QStringLiteral("Docking conning"));
    resize(kWidth, kHeight);
    // The initialiser list starts plot_ with the drawn picture; this replaces it with EmptyPlot,
    // which needs programFolder_ and may read a picture file from there.
    plot_.Reload(EmptyPlot(), AnchorPlot::kClearedMarkerX);
    for (int i = 0; i < kArrowPictures; ++i) {
        // i / 8 is the scheme and i % 8 the place within it: i = 10 gives scheme 1, wind class 2,
        // while i = 13 gives place 5, which is left blank.
        const ArrowScheme& scheme = kArrowSchemes[size_t(std::min(i / 8, 2))];
        const int windClass = i % 8 < kWindClasses ? i % 8 : -1;
        ImageList1.Add(ArrowPicture(windClass, core::ToQColor(scheme.drawn)), qRgb(0xFF, 0xFF, 0xFF));
    }
    MakeControls();
    MakeTransitControls();
    BindEvents();
    // The window outline is loaded once, here, and is the same for every colour scheme; ApplySkin
    // later changes only the picture and the colours.
    LoadWindowShape(skin::SkinArchiveIn(programFolder_), kMaskEntry);
    // Day colours stand in until FormShow or ApplyColours calls ApplySkin with the real scheme.
    // Both page builders must have run, as this sets colours on controls of both pages.
    SetValueColours(kDayBrightness);
    SetLabelColour(Qt::black);
    ApplyPageVisibility();
    ShowPlot();
    // An explicit hide keeps Qt from showing the form along with its parent; it appears when
    // ShowPage calls show.
    hide();
}

// ---- Controls

void TDockingForm::MakeControls()
{
    // This frame carries both the docking and the anchor watch controls, some in the same place,
    // so ApplyPageVisibility must show only one set at a time.
    pnCentre = new QFrame(this);
    pnCentre->setObjectName(QStringLiteral("pnCentre"));
    pnCentre->setGeometry(0, 0, kWidth, kHeight);
    QWidget* c = pnCentre;
    imgCentre = new QLabel(c);
    imgCentre->setObjectName(QStringLiteral("imgCentre"));
    imgCentre->setGeometry(0, 0, kWidth, kHeight);
    imgCentre->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The picture lets mouse events through to the page frame below it, and it is that frame which
    // HookDrag watches. Without this attribute a press on the background would land on the label
    // and neither drag the window nor change the page.
    imgCentre->setAttribute(Qt::WA_TransparentForMouseEvents);
    iLabel1 = Caption(c, "iLabel1", QStringLiteral("HDT"), {20, 30, 100, 22});
    iHdt = Display(c, "iHdt", {20, 54, 240, 38}, 1, QStringLiteral("\u00B0"));
    iLedPortBow = Arrow(c, "iLedPortBow", Qt::LeftArrow, {20, 102, 30, 26});
    iTransBow = Display(c, "iTransBow", {60, 98, 160, 34});
    iLedStbdBow = Arrow(c, "iLedStbdBow", Qt::RightArrow, {230, 102, 30, 26});
    sRot = new RotGauge(c);
    sRot->setObjectName(QStringLiteral("sRot"));
    sRot->setGeometry(10, 136, 260, 116);
    // This lies inside the rectangle of sRot, so it has to stay above the gauge in the stacking
    // order; ShowDockingPage raises it again after each refresh.
    iRot = Display(c, "iRot", {95, 212, 90, 32}, 0, QStringLiteral("\u00B0"));
    iSog = Display(c, "iSog", {60, 256, 150, 34});
    iLedForward = Arrow(c, "iLedForward", Qt::UpArrow, {222, 252, 26, 20});
    iLedBackward = Arrow(c, "iLedBackward", Qt::DownArrow, {222, 274, 26, 20});
    sArrow = new RotatingImage(c);
    sArrow->setObjectName(QStringLiteral("sArrow"));
    sArrow->setGeometry(20, 300, 64, 64);
    sArrow->setToolTip(QStringLiteral("Click to toggle True / Relative"));
    iLabel2 = Caption(c, "iLabel2", QStringLiteral("T"), {30, 370, 30, 22});
    iLabel2->setToolTip(sArrow->toolTip());
    iWind = Display(c, "iWind", {90, 374, 170, 36}, 1, QString::fromLatin1(WindUnitText(WindUnitShown)));
    iWind->setToolTip(QStringLiteral("Click to toggle m/s / knots / Beaufort"));
    iLedPortStern = Arrow(c, "iLedPortStern", Qt::LeftArrow, {20, 450, 30, 26});
    iTransStern = Display(c, "iTransStern", {60, 446, 160, 34});
    iLedStbdStern = Arrow(c, "iLedStbdStern", Qt::RightArrow, {230, 450, 30, 26});

    // Anchor watch page.
    pnBow = Caption(c, "pnBow", {}, {16, 112, AnchorPlot::kSize, AnchorPlot::kSize});
    iLabel4 = Caption(c, "iLabel4", QStringLiteral("-1000"), {249, 113, 31, 12});
    iLabel5 = Caption(c, "iLabel5", QStringLiteral("-10"), {252, 340, 28, 14});
    for (ClickLabel* mark : {iLabel4, iLabel5}) {
        QFont f = mark->font();
        f.setPointSize(7);
        mark->setFont(f);
    }
    ssRange = new QSlider(Qt::Vertical, c);
    ssRange->setObjectName(QStringLiteral("ssRange"));
    ssRange->setGeometry(252, 126, 24, 212);
    ssRange->setRange(1, 100);
    // Set before BindEvents connects the slider, so ssRangePositionChange doesn't run here and
    // CircleRadiusNm is not yet derived from it. SetRangeSliderPosition does that later.
    ssRange->setValue(50);
    iLabel3 = Caption(c, "iLabel3", QStringLiteral("Drag(m)       Wind     Circle(m)"), {16, 352, 250, 18});
    iDrift = Display(c, "iDrift", {10, 372, 90, 30}, 0);
    iRange = Display(c, "iRange", {176, 372, 72, 30}, 0);
    udRange = new vcl::UpDown(c);
    udRange->setObjectName(QStringLiteral("udRange"));
    udRange->setGeometry(252, 370, 24, 34);
    udRange->SetMin(1);
    // The limits and start position equal those of ssRange, since both controls stand for the same
    // radius in tens of metres.
    udRange->SetMax(100);
    udRange->SetPosition(50);
    btnMove = new QPushButton(QStringLiteral("Move"), c);
    btnMove->setObjectName(QStringLiteral("btnMove"));
    btnMove->setCheckable(true);
    btnMove->setGeometry(186, 432, 80, 26);
    btnClear = new QPushButton(QStringLiteral("Clear"), c);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnClear->setGeometry(186, 464, 80, 26);
    slMode = new QCheckBox(QStringLiteral("Anchor watch"), c);
    slMode->setObjectName(QStringLiteral("slMode"));
    slMode->setGeometry(16, 520, 200, 24);
    // Matches the slider's start: position 50 times 10 m.
    iRange->SetValue(500);
}

void TDockingForm::MakeTransitControls()
{
    pnTransit = new QFrame(this);
    pnTransit->setObjectName(QStringLiteral("pnTransit"));
    pnTransit->setGeometry(0, 0, kWidth, kHeight);
    QWidget* t = pnTransit;
    // Caption and value of a line share one y, so passing the same number to row and value keeps
    // them level.
    const auto row = [](int y) { return QRect(20, y, 96, 30); };
    const auto value = [](int y) { return QRect(120, y, 140, 32); };
    iTransitHDGLbl = Caption(t, "iTransitHDGLbl", QStringLiteral("HDG"), row(24));
    iTransitHDG = Display(t, "iTransitHDG", value(24), 1, QStringLiteral("\u00B0"));
    iTransitSTWLbl = Caption(t, "iTransitSTWLbl", QStringLiteral("STW (kn)"), row(64));
    iTransitSTW = Display(t, "iTransitSTW", value(64));
    iTransitCOGLbl = Caption(t, "iTransitCOGLbl", QStringLiteral("COG"), row(104));
    iTransitCOG = Display(t, "iTransitCOG", value(104), 1, QStringLiteral("\u00B0"));
    iTransitSOGLbl = Caption(t, "iTransitSOGLbl", QStringLiteral("SOG (kn)"), row(144));
    iTransitSOG = Display(t, "iTransitSOG", value(144));
    iTransitROTLbl = Caption(t, "iTransitROTLbl", QStringLiteral("ROT (\u00B0/min)"), row(184));
    iTransitROT = Display(t, "iTransitROT", value(184), 0);
    bvlRoute1 = new QFrame(t);
    bvlRoute1->setObjectName(QStringLiteral("bvlRoute1"));
    bvlRoute1->setFrameShape(QFrame::HLine);
    bvlRoute1->setGeometry(10, 226, 260, 4);
    iRouteWP = Caption(t, "iRouteWP", {}, {20, 234, 240, 20});
    iRouteText = Caption(t, "iRouteText", {}, {20, 256, 240, 20});
    iRouteCTSLbl = Caption(t, "iRouteCTSLbl", QStringLiteral("CTS"), row(284));
    iRouteCTS = Display(t, "iRouteCTS", value(284), 1, QStringLiteral("\u00B0"));
    pnRouteTTGLbl = Caption(t, "pnRouteTTGLbl", QStringLiteral("TTG"), row(324));
    // A text label rather than a ValueDisplay, because the time to go arrives as ready text. It
    // uses the same rectangle as iRouteDTG, and ShowTransitPage shows one of the two according to
    // ShowDTG.
    pnRouteTTG = Caption(t, "pnRouteTTG", {}, value(324));
    iRouteDTGLbl = Caption(t, "iRouteDTGLbl", QStringLiteral("DTG"), row(324));
    iRouteDTG = Display(t, "iRouteDTG", value(324), 1, QStringLiteral(" NM"));
    iRouteTurnLbl = Caption(t, "iRouteTurnLbl", QStringLiteral("Turn"), row(364));
    iRouteTurn = Display(t, "iRouteTurn", value(364), 2, QStringLiteral(" NM"));
    iRouteROTLbl = Caption(t, "iRouteROTLbl", QStringLiteral("ROT"), row(364));
    // Shares its place with iRouteTurn in the same way; ShowTurnRate picks the one shown.
    iRouteROT = Display(t, "iRouteROT", value(364), 0, QStringLiteral(" \u00B0/min"));
    iRouteCTS2Lbl = Caption(t, "iRouteCTS2Lbl", QStringLiteral("CTS2"), row(404));
    iRouteCTS2 = Display(t, "iRouteCTS2", value(404), 1, QStringLiteral("\u00B0"));
    bvlRoute2 = new QFrame(t);
    bvlRoute2->setObjectName(QStringLiteral("bvlRoute2"));
    bvlRoute2->setFrameShape(QFrame::HLine);
    bvlRoute2->setGeometry(10, 446, 260, 4);
    pnRouteETALbl = Caption(t, "pnRouteETALbl", QStringLiteral("WP ETA"), {20, 456, 240, 22});
    pnRouteETA = Caption(t, "pnRouteETA", {}, {20, 480, 240, 32});
    // These two are plain labels made to look like value displays. Searches for ValueDisplay don't
    // find them, so SetValueColours and SetLabelColour each treat them by name.
    for (ClickLabel* panel : {pnRouteTTG, pnRouteETA}) {
        panel->setAutoFillBackground(true);
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, Qt::black);
        panel->setPalette(p);
        QFont f = panel->font();
        f.setPointSize(16);
        f.setBold(true);
        panel->setFont(f);
        panel->setAlignment(Qt::AlignCenter);
    }
}

void TDockingForm::BindEvents()
{
    connect(sArrow, &RotatingImage::Click, this, [this] { sArrowClick(); });
    connect(iLabel2, &ClickLabel::Click, this, [this] { iLabel2Click(); });
    connect(iWind, &ClickLabel::Click, this, [this] { iWindClick(); });
    connect(iRange, &ClickLabel::Click, this, [this] { iWindClick(); });
    // clicked comes from the operator's click and not from setChecked, so setting the box in code
    // does not switch the watch on or off.
    connect(slMode, &QCheckBox::clicked, this, [this] { slModeChangeUser(); });
    connect(ssRange, &QSlider::valueChanged, this, [this] { ssRangePositionChange(); });
    // The direction travels as an int and is turned back into vcl::UpDownDirection in
    // udRangeChangingEx.
    udRange->OnChangingEx = [this](bool& allow, int value, vcl::UpDownDirection direction) {
        udRangeChangingEx(allow, value, int(direction));
    };
    connect(btnClear, &QPushButton::clicked, this, [this] { btnClearClick(); });
    // The cast gives both entries the common type ClickLabel*, which the braced list needs, as one
    // is a ValueDisplay and the other a plain label.
    for (ClickLabel* c : {static_cast<ClickLabel*>(iRouteDTG), pnRouteTTG})
        connect(c, &ClickLabel::Click, this, [this] { TransitTTGDTGClick(); });
    for (ClickLabel* c : {static_cast<ClickLabel*>(iRouteTurn), static_cast<ClickLabel*>(iRouteROT)})
        connect(c, &ClickLabel::Click, this, [this] { TransitTurnROTClick(); });
    connect(pnRouteETA, &ClickLabel::Click, this, [this] { pnRouteETAClick(); });
    // The background, the panels and the displays without a click of their own drag the
    // window; a press and release in place is a click on an empty area.
    for (QWidget* w : std::initializer_list<QWidget*>{
             pnCentre, pnTransit, iLabel1, iLabel3, iHdt, iRot, iSog, iTransBow, iTransStern, sRot, iDrift, iLedForward,
             iLedBackward, iLedPortBow, iLedStbdBow, iLedPortStern, iLedStbdStern, iTransitHDG, iTransitSTW, iTransitCOG,
             iTransitSOG, iTransitROT, iTransitHDGLbl, iTransitSTWLbl, iTransitCOGLbl, iTransitSOGLbl, iTransitROTLbl,
             iRouteWP, iRouteText, iRouteCTS, iRouteCTS2})
        HookDrag(w);
}

namespace {

// Forwards a control's left-button press, move and release to the window's drag handlers.
class DragFilter final : public QObject {
public:
    // The control is the filter's parent, so Qt deletes the filter together with the control and
    // HookDrag keeps no pointer to it.
    DragFilter(QObject* parent, TDockingForm& form) : QObject(parent), form_(form) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Other events go on untouched. Moves are forwarded whatever buttons are down;
        // imgCentreMouseMove drops those that don't belong to a drag.
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Screen coordinates are needed because the watched controls sit at different places, so
        // their local positions could not be compared with one another.
        const QPoint global = mouse->globalPosition().toPoint();
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            pressedAt_ = global;
            form_.imgCentreMouseDown(global);
        } else if (type == QEvent::MouseMove) {
            form_.imgCentreMouseMove(global);
        } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            form_.imgCentreMouseUp(global);
            // The drag is ended first, then a release on the very pixel of the press counts as a
            // click. One pixel of movement makes it a drag and leaves the page alone.
            if (global == pressedAt_) form_.EmptyAreaClick();
        }
        // Returning false lets the control handle the event as well, so watching it does not take
        // away its own mouse behaviour.
        return false;
    }

private:
    TDockingForm& form_;
    QPoint pressedAt_;
};

}  // namespace

void TDockingForm::HookDrag(QWidget* control) { control->installEventFilter(new DragFilter(control, *this)); }

// ---- Look

void TDockingForm::ApplySkin()
{
    const int scheme = program_.ColourScheme();
    // A scheme number other than 1 or 2 falls back to the day look, which also keeps the array
    // index in range.
    const Look& look = kLooks[size_t(scheme == 1 || scheme == 2 ? scheme : 0)];
    skin::LoadArchivePicture(imgCentre, skin::SkinArchiveIn(programFolder_), look.picture);
    SetValueColours(look.brightness);
    SetLabelColour(Qt::black);
    UpdateWindArrow();
    update();
}

void TDockingForm::LoadWindowShape(const std::filesystem::path& archive, std::string_view entry)
{
    skin::LoadWindowMask(*this, archive, entry);
}

void TDockingForm::SetValueColours(int brightness)
{
    const float f = float(brightness) / 10.0f;
    // At brightness 6 the factor is 0.6, so a channel of 0xDD (221) comes out near 133. Each call
    // starts from the full-brightness constant, so repeated changes of scheme don't darken the
    // colours further.
    ValueColour = core::ToQColor(core::ScaleColor(kValueColour, f, f, f));
    SectionColour = core::ToQColor(core::ScaleColor(kSectionColour, f, f, f));
    const auto& indication = brightness == kDayBrightness ? kDayIndication : kDarkIndication;
    PortColour = QColor(indication.first);
    StarboardColour = QColor(indication.second);
    // The panels behind the skin's picture: the skin's grey by day, the colour scheme's window
    // face at dusk and at night, as every other window of the program has it.
    backgroundColour_ = brightness == kDayBrightness ? QColor(kPanelColour) : core::ToQColor(core::CurrentColours().WindowFace);
    // The search goes through all descendants, so displays on both page frames are reached, shown
    // or not.
    for (ValueDisplay* d : findChildren<ValueDisplay*>()) d->SetFontColour(ValueColour);
    for (ClickLabel* panelText : {pnRouteTTG, pnRouteETA}) {
        QPalette p = panelText->palette();
        p.setColor(QPalette::WindowText, ValueColour);
        panelText->setPalette(p);
    }
    const QColor inactive = palette().color(QPalette::Inactive, QPalette::Mid);
    for (LedArrow* led : {iLedBackward, iLedPortBow, iLedPortStern}) led->SetColours(PortColour, inactive);
    for (LedArrow* led : {iLedForward, iLedStbdBow, iLedStbdStern}) led->SetColours(StarboardColour, inactive);
    for (QWidget* w : std::initializer_list<QWidget*>{slMode, ssRange}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Highlight, StarboardColour);
        w->setPalette(p);
    }
    // The section's ends are passed back unchanged; only its colour is new.
    sRot->SetSection(sRot->SectionStart(), sRot->SectionEnd(), SectionColour);
    for (QFrame* page : {pnCentre, pnTransit}) {
        QPalette p = page->palette();
        p.setColor(QPalette::Window, backgroundColour_);
        page->setPalette(p);
        // The frame must fill its own background, otherwise the palette colour set above would not
        // be painted.
        page->setAutoFillBackground(true);
    }
}

void TDockingForm::SetLabelColour(const QColor& colour)
{
    for (ClickLabel* label : findChildren<ClickLabel*>()) {
        // ValueDisplay derives from ClickLabel and so turns up in this search. Value displays and
        // the two panels made to look like them are skipped; in the caption colour their text
        // would be black on black.
        if (qobject_cast<ValueDisplay*>(label) != nullptr || label == pnRouteTTG || label == pnRouteETA) continue;
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
    }
    sRot->SetLabelColours(colour, colour);
}

void TDockingForm::UpdateWindArrow()
{
    const int scheme = std::clamp(program_.ColourScheme(), 0, 2);
    // Before any wind class has been shown WindClassShown may be negative, and class 0 is used
    // then. For class 2 at dusk the index is 2 + 8 = 10.
    sArrow->SetPicture(ImageList1.Image(std::max(WindClassShown, 0) + kArrowSchemes[size_t(scheme)].firstIndex));
}

void TDockingForm::ApplyColours()
{
    // Recolours the four arrow pictures of every scheme, not just the current one, and leaves the
    // blank places alone. It comes before ApplySkin, whose UpdateWindArrow then hands the
    // recoloured picture to sArrow.
    for (const ArrowScheme& scheme : kArrowSchemes)
        for (int i = scheme.firstIndex; i < scheme.firstIndex + kWindClasses; ++i)
            core::RecolorImage(&ImageList1, i, std::span(&scheme.drawn, 1), -1, nullptr, std::span(&scheme.shown, 1));
    // The panels and values take the scheme too: a window left open from day to night must not
    // stay in day colours.
    ApplySkin();
}

void TDockingForm::FormPaint(QPainter& canvas) { canvas.fillRect(rect(), backgroundColour_); }

void TDockingForm::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    FormPaint(canvas);
}

// ---- Pages

void TDockingForm::SetShown(QWidget* control, bool shown)
{
    // isVisibleTo tells whether the control would show if its parent did, so the comparison also
    // works while the form is hidden. isVisible would be false for every control then. Controls
    // already in the wanted state are not touched, although the page refresh calls this each time.
    if (control->isVisibleTo(control->parentWidget()) != shown) control->setVisible(shown);
}

void TDockingForm::ApplyPageVisibility()
{
    // TransitPage keeps its value while the anchor page is up, so each test below combines it with
    // ConningMode; going back to conning mode returns to the page last used.
    const bool anchorPage = !ConningMode;
    const bool dockingPage = ConningMode && !TransitPage;
    for (QWidget* w : std::initializer_list<QWidget*>{pnBow, slMode, ssRange, udRange, iDrift, iRange, btnClear, btnMove,
                                                      iLabel3, iLabel4, iLabel5})
        SetShown(w, anchorPage);
    for (QWidget* w : std::initializer_list<QWidget*>{iLedForward, iLedBackward, iLedPortBow, iLedStbdBow, iLedPortStern,
                                                      iLedStbdStern, iTransBow, iTransStern, iSog, iRot, sRot})
        SetShown(w, dockingPage);
    // Heading and wind belong to both the docking and the anchor page; PlaceSharedControls moves
    // them to suit.
    for (QWidget* w : std::initializer_list<QWidget*>{iHdt, sArrow, iWind, iLabel1, iLabel2}) SetShown(w, !TransitPage || !ConningMode);
    SetShown(pnTransit, ConningMode && TransitPage);
    SetShown(pnCentre, !(ConningMode && TransitPage));
    // The background picture goes with the page shown, behind its controls.
    QWidget* page = ConningMode && TransitPage ? pnTransit : pnCentre;
    // One background label serves both frames. Qt hides a widget when it gets a new parent, hence
    // the show, and lower puts it behind the controls, which it would otherwise cover.
    if (imgCentre->parentWidget() != page) {
        imgCentre->setParent(page);
        imgCentre->move(0, 0);
        imgCentre->lower();
        imgCentre->show();
    }
}

void TDockingForm::PlaceSharedControls()
{
    struct Tops {
        int label1, hdt, arrow, label2, wind;
    };
    // In anchor mode the wind display moves down beside the Clear button, which starts at x = 186.
    // From x = 60 with a width of 116 it ends at 176; the docking width of 170 would run into the
    // button.
    const Tops t = ConningMode ? Tops{30, 54, 300, 370, 374} : Tops{50, 74, 406, 480, 484};
    iLabel1->move(iLabel1->x(), t.label1);
    iHdt->move(iHdt->x(), t.hdt);
    sArrow->move(sArrow->x(), t.arrow);
    iLabel2->move(iLabel2->x(), t.label2);
    iWind->move(ConningMode ? 90 : 60, t.wind);
    iWind->resize(ConningMode ? 170 : 116, iWind->height());
}

void TDockingForm::ShowPage(bool conningMode)
{
    // Set before the window is shown, since FormShow reads it to choose and place the controls.
    ConningMode = conningMode;
    // A window already visible gets no show event from show, so FormShow is called directly;
    // otherwise showEvent calls it.
    if (isVisible())
        FormShow();
    else
        show();
}

void TDockingForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TDockingForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (isHidden()) FormHide();  // not while only the main window is hidden
}

// Tells whether the Move button is pressed in. FormShow releases it in conning mode and FormHide
// releases it each time, so the state does not outlast the anchor page.
bool TDockingForm::MoveDown() const { return btnMove->isChecked(); }

void TDockingForm::FormShow()
{
    ApplySkin();
    MovedByOperator = false;
    // Puts the bottom edge at the main window's height and keeps x: a height of 1000 and a form
    // 600 high give y = 400. A place the operator dragged the window to is therefore given up in y
    // on each showing.
    move(x(), program_.MainWindowHeight() - height());
    program_.LayoutPanels();
    ApplyPageVisibility();
    PlaceSharedControls();
    // Moving the anchor makes sense only with the watch on. slModeChangeUser keeps the same rule
    // when the switch changes.
    btnMove->setEnabled(core::SettingsBlock.anchor_mode != 0);
    if (ConningMode) {
        btnMove->setChecked(false);
        AnchorBeingMoved = false;
    }
    raise();
}

void TDockingForm::FormHide()
{
    // Reached through hideEvent, so closing with F4 and hiding by other code both release the tool
    // buttons and lay out the panels anew.
    program_.ReleaseConningButtons();
    program_.LayoutPanels();
    btnMove->setChecked(false);
    AnchorBeingMoved = false;
    MovedByOperator = false;
}

void TDockingForm::EmptyAreaClick()
{
    // The anchor watch page has no second page, so a click there changes nothing.
    if (!ConningMode) return;
    TransitPage = !TransitPage;
    ApplyPageVisibility();
    // Fills the new page at once; ShowDockingPage and ShowTransitPage run only for the page in
    // view, so its values may be old.
    Update();
}

// ---- Values

void TDockingForm::Update()
{
    // Runs before the visibility test because it writes to the shared sensor record, which must be
    // kept up even while this window is hidden. Clicks that call Update run this step too.
    RunMotion();
    if (!isVisible()) return;
    if (ConningMode && !TransitPage) ShowDockingPage();
    if (!(ConningMode && TransitPage)) ShowWind();
    if (ConningMode && TransitPage) ShowTransitPage();
}

void TDockingForm::RunMotion()
{
    sentences::OwnShipSensorState& s = sentences::OwnShipSensors;
    const DockingShipState ship = program_.Ship();
    const ConningMotionInputs in{.headingDeg = s.headingForCalculations,
                                 .cogDeg = ship.cogDeg,
                                 .sogKnots = ship.sogKnots,
                                 .shipLengthMetres = core::SettingsBlock.boat_length,
                                 .alongAge = s.longitudinalGroundSpeedAge,
                                 .bowAge = s.transverseGroundSpeedAge,
                                 .sternAge = s.sternTransverseGroundSpeedAge,
                                 .rateOfTurnAge = s.rateOfTurnAge};
    // The four motion values go into a local struct, pass through motion_ and are written back
    // below. The order of the initialisers must match the struct, and code reading these sensor
    // values after this call sees the results of Run.
    ConningMotionValues values{s.longitudinalGroundSpeed, s.transverseGroundSpeed, s.sternTransverseGroundSpeed,
                               s.rateOfTurn};
    motion_.Run(in, values);
    s.longitudinalGroundSpeed = values.alongKnots;
    s.transverseGroundSpeed = values.bowKnots;
    s.sternTransverseGroundSpeed = values.sternKnots;
    s.rateOfTurn = values.rateOfTurnDegPerMin;
}

void TDockingForm::ShowDockingPage()
{
    const sentences::OwnShipSensorState& s = sentences::OwnShipSensors;
    const bool headingValid = s.headingAge != 0;
    // Without a heading the same display shows the course over ground, and the caption changes
    // with it so the two can't be mistaken.
    iLabel1->setText(headingValid ? QStringLiteral("HDT") : QStringLiteral("COG"));
    iHdt->SetValue(headingValid ? double(s.heading) : double(program_.Ship().cogDeg));
    // Speeds are shown without a sign; the arrow lamps give the direction. A speed of -0.4 reads
    // 0.4.
    iSog->SetValue(std::fabs(s.longitudinalGroundSpeed));
    iTransBow->SetValue(std::fabs(s.transverseGroundSpeed));
    iTransStern->SetValue(std::fabs(s.sternTransverseGroundSpeed));
    // The lamps follow the bits of the main window's status word and not the signs of the speeds
    // above. A word of 0x24 lights forward (0x4) and port bow (0x20).
    const int32_t word = program_.ConningStatusWord();
    const std::array<std::pair<LedArrow*, int32_t>, 6> leds = {{{iLedForward, 0x4},
                                                               {iLedBackward, 0x8},
                                                               {iLedStbdBow, 0x10},
                                                               {iLedPortBow, 0x20},
                                                               {iLedStbdStern, 0x40},
                                                               {iLedPortStern, 0x80}}};
    for (const auto& [led, bit] : leds) led->SetActive((word & bit) != 0);
    const double rot = s.rateOfTurn;
    // Keeps the section's start at or below its end: a rate of -20 gives -20 to 0, a rate of 15
    // gives 0 to 15, and a rate of 0 leaves nothing to colour. The number display keeps the sign.
    sRot->SetSection(std::min(rot, 0.0), std::max(rot, 0.0), SectionColour);
    iRot->SetValue(rot);
    iRot->raise();
}

void TDockingForm::ShowWind()
{
    const sentences::OwnShipSensorState& s = sentences::OwnShipSensors;
    // The class comes from the true wind speed even when relative wind is shown, so switching
    // between them changes the angle and the number but not the arrow's strength.
    const int windClass = WindClass(s.trueWindSpeed);
    // The picture is replaced only when the class changes; the angle is set on every call.
    if (windClass != WindClassShown) {
        WindClassShown = windClass;
        UpdateWindArrow();
    }
    // Without wind data (true wind speed -1) every unit shows 0.
    const double speed = s.trueWindSpeed < 0.0f ? 0.0 : RelativeWind ? s.relativeWindSpeed : s.trueWindSpeed;
    const double value = WindInUnit(speed, WindUnitShown);
    // The decimals depend on the converted value, not on the speed before conversion, so the unit
    // has to be applied first.
    iWind->SetPrecision(WindPrecision(value));
    iWind->SetValue(value);
    sArrow->SetAngle(WindArrowAngle(RelativeWind, s.relativeWindAngle, s.heading, s.trueWindDirection));
    sArrow->raise();
}

void TDockingForm::ShowTransitPage()
{
    const sentences::OwnShipSensorState& s = sentences::OwnShipSensors;
    const DockingShipState ship = program_.Ship();
    const bool heading = s.headingAge > 0;
    const bool stw = s.speedThroughWaterAge > 0;
    iTransitHDG->SetValue(s.heading);
    // Value and caption disappear together when the data has no age, so an old number is not left
    // standing. The value is still set while hidden.
    SetShown(iTransitHDG, heading);
    SetShown(iTransitHDGLbl, heading);
    iTransitSTW->SetValue(s.speedThroughWater);
    SetShown(iTransitSTW, stw);
    SetShown(iTransitSTWLbl, stw);
    iTransitCOG->SetValue(ship.cogDeg);
    iTransitSOG->SetValue(ship.sogKnots);
    iTransitROT->SetValue(s.rateOfTurn);
    // The route lines follow the main window's waypoint panel; their contents are filled by
    // ShowRoute, not here.
    const bool route = program_.WaypointPanelVisible();
    for (QWidget* w : std::initializer_list<QWidget*>{bvlRoute1, bvlRoute2, iRouteCTS, iRouteCTSLbl, iRouteCTS2,
                                                      iRouteCTS2Lbl, iRouteText, iRouteWP, pnRouteETALbl, pnRouteETA})
        SetShown(w, route);
    // Both displays of a pair occupy the same rectangle, so the two conditions exclude each other:
    // with a route shown exactly one is visible, without one neither.
    SetShown(pnRouteTTG, route && !ShowDTG);
    SetShown(pnRouteTTGLbl, route && !ShowDTG);
    SetShown(iRouteDTG, route && ShowDTG);
    SetShown(iRouteDTGLbl, route && ShowDTG);
    SetShown(iRouteTurn, route && !ShowTurnRate);
    SetShown(iRouteTurnLbl, route && !ShowTurnRate);
    SetShown(iRouteROT, route && ShowTurnRate);
    SetShown(iRouteROTLbl, route && ShowTurnRate);
}

void TDockingForm::ShowRoute(const DockingRouteValues& route)
{
    iRouteWP->setText(route.waypointLine);
    // A text that is not due leaves the old one standing; a due but empty one is replaced by a
    // single space.
    if (route.routeTextDue) iRouteText->setText(route.routeText.isEmpty() ? QStringLiteral(" ") : route.routeText);
    iRouteCTS->SetValue(route.ctsDeg);
    // At the last waypoint there is no next leg: the course shown last turns black.
    if (route.nextCtsDeg >= 0.0) iRouteCTS2->SetValue(route.nextCtsDeg);
    // Black text on the display's black background hides the number left from the last leg; the
    // normal colour returns once there is a next course again.
    iRouteCTS2->SetFontColour(route.nextCtsDeg >= 0.0 ? ValueColour : QColor(Qt::black));
    // Fewer decimals for longer distances: 1500 NM gets none, 25 NM one and 8.4 NM two. The limits
    // themselves fall to the finer side, so exactly 10 NM still has two.
    iRouteDTG->SetPrecision(route.dtgNm > 1000.0 ? 0 : route.dtgNm > 10.0 ? 1 : 2);
    iRouteDTG->SetValue(route.dtgNm);
    iRouteTurn->SetValue(route.turnRadiusNm);
    iRouteROT->SetValue(route.plannedRotDegPerMin);
    pnRouteTTG->setText(route.ttg);
    // etaWaypoint counts from 0 and the text from 1, so index 4 reads "WP 5"; the last waypoint is
    // named instead of numbered.
    const QString waypoint = route.etaWaypointIsLast ? QStringLiteral("FINAL WP") : QStringLiteral("WP %1").arg(route.etaWaypoint + 1);
    // A speed to go needs a planned arrival. Without one the arrival time stays up even when the
    // operator has chosen the speed.
    if (!ShowSpeedToGo || !route.plannedArrival) {
        pnRouteETALbl->setText(waypoint + QStringLiteral(" ETA"));
        pnRouteETA->setText(route.eta);
    } else if (route.stgKnots > 0.0) {
        pnRouteETALbl->setText(waypoint + QStringLiteral(" STG"));
        pnRouteETA->setText(QString::asprintf("%.1f kt", route.stgKnots));
    } else {
        // A planned arrival without a speed to go (its time has passed): no waypoint to name
        // but the final one.
        pnRouteETALbl->setText(route.etaWaypointIsLast ? QStringLiteral("FINAL WP STG") : QStringLiteral("---"));
        pnRouteETA->setText(route.eta);
    }
}

// ---- Anchor watch

void TDockingForm::CheckAnchorWatch()
{
    // The slider starts at 1, so ssRangePositionChange gives at least 10 m; 0 means that no radius
    // has been set, and there is nothing to compare with.
    if (CircleRadiusNm == 0.0) return;
    const sentences::OwnShipSensorState& s = sentences::OwnShipSensors;
    const DockingShipState ship = program_.Ship();
    const ce::GeoPoint anchor = core::AnchorPosition(core::SettingsBlock);
    // Two distances are used here. This one takes the ship's heading and hull into account and
    // decides the alarm; the one further down, from the anchor to shipAnchorPoint, feeds the drag
    // display and the plot.
    const double swing = SwingDistanceNm(ship.ownPosition, s.heading, ship.hull, anchor);
    // AnchorAlarm remembers the state, so the alert is raised once on leaving the circle and
    // rectified once on coming back, not on every call. A distance exactly equal to the radius
    // counts as inside.
    if (swing > CircleRadiusNm && !AnchorAlarm) {
        if (program_.AlertManagerExists() && core::SettingsBlock.anchor_mode == kAnchorWatchOn)
            program_.RaiseAlert(kAnchorWatchWarningKey, tagALARM_TYPES::AT_ANCHOR_WATCH_WARNING, "Anchor watch");
        // Set whether or not an alert was raised, since it also chooses the marker colour in the
        // plot below.
        AnchorAlarm = true;
        program_.RequestOverlayRedraw();
    } else if (swing <= CircleRadiusNm && AnchorAlarm) {
        if (program_.AlertManagerExists()) {
            program_.RectifyAlert(kAnchorWatchWarningKey, tagALARM_TYPES::AT_ANCHOR_WATCH_WARNING);
            program_.RectifyAlert(kAnchorWatchAlarmKey, tagALARM_TYPES::AT_ANCHOR_WATCH_ALARM);
        }
        AnchorAlarm = false;
        program_.RequestOverlayRedraw();
    }
    double drag = 0.0, bearing = 0.0;
    ce::geo::RL_InvPosComputation(anchor, ship.shipAnchorPoint, &drag, &bearing);
    // The distance comes back in nautical miles: 0.05 becomes 92.6 m. The plot takes both distance
    // and radius in nautical miles.
    iDrift->SetValue(drag * kMetresPerNm);
    plot_.Plot(drag, bearing, CircleRadiusNm, SectionColour, AnchorAlarm ? PortColour : StarboardColour);
    ShowPlot();
}

void TDockingForm::slModeChangeUser()
{
    core::SettingsBlock_typ& b = core::SettingsBlock;
    // Taken before anchor_mode is overwritten; only a real change from off to on may store a new
    // anchor position.
    const bool wasOff = b.anchor_mode == 0;
    b.anchor_mode = slMode->isChecked() ? kAnchorWatchOn : 0;
    // anchor_up is the reverse of the watch: 1 while it is off, 0 while it is on.
    b.anchor_up = b.anchor_mode == 0 ? 1 : 0;
    if (b.anchor_mode == 0) {
        if (program_.AlertManagerExists()) {
            program_.RemoveAlertsOfType(tagALARM_TYPES::AT_ANCHOR_WATCH_WARNING);
            program_.RemoveAlertsOfType(tagALARM_TYPES::AT_ANCHOR_WATCH_ALARM);
            program_.RectifyAlert(kAnchorWatchWarningKey, tagALARM_TYPES::AT_ANCHOR_WATCH_WARNING);
        }
        // Clearing the state together with the alerts lets the next watch raise its own alert when
        // the circle is left.
        AnchorAlarm = false;
        iDrift->SetValue(0);
        btnClearClick();
    } else if (wasOff) {
        // The watch starts from the reference point moved by the anchor offsets, not from the
        // antenna's own position. The drag distance counts from here.
        core::SetAnchorPosition(b, program_.Ship().shipAnchorPoint);
    }
    plot_.SetOutside(b.anchor_mode == 0);
    btnMove->setEnabled(b.anchor_mode != 0);
    program_.RequestOverlayRedraw();
}

void TDockingForm::SetAnchorWatchSwitch(bool on)
{
    // Shows a state set elsewhere without any signal from the box, so the settings and the stored
    // anchor position stay as they are.
    const QSignalBlocker quiet(slMode);
    slMode->setChecked(on);
}

void TDockingForm::SetRangeSliderPosition(int tensOfMetres)
{
    // QSlider reports only a change of value. The slider is built at 50, so a stored 50 would
    // otherwise never reach ssRangePositionChange, and the radius and the displays would stay
    // unset.
    if (ssRange->value() == tensOfMetres)
        ssRangePositionChange();
    else
        ssRange->setValue(tensOfMetres);
}

// The scale is symmetric: a span of 60 gives -60 to 60.
void TDockingForm::SetRotGaugeRange(int span, int majorTicks) { sRot->SetRange(-span, span, majorTicks); }

void TDockingForm::ssRangePositionChange()
{
    // SetPosition below may call back into udRangeChangingEx; the guard keeps that from moving the
    // slider again while its change is still being handled.
    RangeChangeGuard = true;
    const int range = int(std::floor(ssRange->value() + 0.05));
    core::SettingsBlock.anchor_range = range;
    udRange->SetPosition(range);
    const double metres = range * 10.0;
    iRange->SetValue(metres);
    // Position 50 is stored as 50 in anchor_range, shown as 500 m and kept as 500 / 1852, about
    // 0.27 NM.
    CircleRadiusNm = metres / kMetresPerNm;
    // A new radius starts the plot afresh, which removes the track drawn against the old circle.
    plot_.Reload(EmptyPlot(), AnchorPlot::kFreshMarkerX);
    ShowPlot();
    program_.RequestOverlayRedraw();
    RangeChangeGuard = false;
}

void TDockingForm::udRangeChangingEx(bool&, int, int direction)
{
    if (RangeChangeGuard) return;
    const auto d = vcl::UpDownDirection(direction);
    // The buttons step the slider, not their own number; its handler then brings udRange, the
    // display and the radius into line. QSlider holds the value within 1 to 100, so a step past
    // either end changes nothing.
    if (d == vcl::UpDownDirection::Up) ssRange->setValue(ssRange->value() + 1);
    if (d == vcl::UpDownDirection::Down) ssRange->setValue(ssRange->value() - 1);
}

void TDockingForm::btnClearClick()
{
    plot_.Reload(EmptyPlot(), AnchorPlot::kClearedMarkerX);
    ShowPlot();
}

// Looks for the file on each call, so a start, a Clear or a change of radius picks up the picture
// as it is then.
QImage TDockingForm::EmptyPlot() const
{
    // "Anchor.bmp" when it can be read, else the plot drawn here.
    if (const auto file = win::FindNoCase(programFolder_, "Anchor.bmp")) {
        // A file that exists but can't be decoded gives a null image and falls through to the
        // drawn plot. A readable one is stretched to the square plot size whatever its own
        // proportions.
        const QImage picture(QString::fromStdString(file->string()));
        if (!picture.isNull())
            return picture.convertToFormat(QImage::Format_RGB32).scaled(AnchorPlot::kSize, AnchorPlot::kSize);
    }
    return DrawnEmptyPlot();
}

// plot_ draws into an image of its own, so nothing changes on the screen until this copies it into
// the label; each change of the plot has to be followed by it.
void TDockingForm::ShowPlot() { pnBow->setPixmap(QPixmap::fromImage(plot_.PlotBow())); }

// ---- Toggles

void TDockingForm::sArrowClick()
{
    // True and relative wind swap speed and angle together; the letter beside the arrow changes
    // with them.
    RelativeWind = !RelativeWind;
    iLabel2->setText(RelativeWind ? QStringLiteral("R") : QStringLiteral("T"));
    Update();
}

void TDockingForm::iLabel2Click() { sArrowClick(); }

void TDockingForm::iWindClick()
{
    WindUnitShown = NextWindUnit(WindUnitShown);
    // The new unit text and the number converted by Update change in the same call, so a value
    // never appears with the wrong unit.
    iWind->SetUnits(QString::fromLatin1(WindUnitText(WindUnitShown)));
    Update();
}

void TDockingForm::TransitTTGDTGClick()
{
    ShowDTG = !ShowDTG;
    Update();
}

void TDockingForm::TransitTurnROTClick()
{
    ShowTurnRate = !ShowTurnRate;
    Update();
}

// Takes effect with the next ShowRoute, which has the route values this choice needs; Update does
// not hold them.
void TDockingForm::pnRouteETAClick() { ShowSpeedToGo = !ShowSpeedToGo; }

// ---- Keys and dragging

void TDockingForm::keyPressEvent(QKeyEvent* event) { FormKeyDown(event); }

void TDockingForm::FormKeyDown(QKeyEvent* event)
{
    program_.RegisterOperatorActivity();
    // With another video input on the monitor a key only brings the picture back and is then used
    // up, so F4 doesn't close a window nobody can see. Scroll Lock is let through to the main
    // window.
    if (program_.ExternalVideoShown() && event->key() != Qt::Key_ScrollLock) {
        program_.RestoreMonitorInput(event->key());
        return;
    }
    if (event->key() == Qt::Key_F4) {
        // hide leads through hideEvent to FormHide, which releases the buttons, so nothing more is
        // needed here.
        hide();
        return;
    }
    program_.MainWindowKeyDown(event);
}

void TDockingForm::imgCentreMouseDown(QPoint global)
{
    program_.RegisterOperatorActivity();
    // Stays at the press point for the whole drag, as the window itself does not move until the
    // release. Each offset is therefore the full distance and no rounding adds up.
    dragFrom_ = global;
    dragging_ = true;
}

void TDockingForm::imgCentreMouseMove(QPoint global)
{
    // Moves without a press before them are dropped, and so is a move still on the press point,
    // which would otherwise mark the window as moved by the operator.
    if (!dragging_ || global == dragFrom_) return;
    // The chart shows where the window will land; the window moves when the button comes up.
    program_.ShowDragOutline(QRect(pos() + (global - dragFrom_), size()));
    MovedByOperator = true;
}

void TDockingForm::imgCentreMouseUp(QPoint global)
{
    if (!dragging_) return;
    dragging_ = false;
    program_.ShowDragOutline(std::nullopt);
    // Pressed at (100, 200) and released at (130, 190), the window moves by +30 and -10. The
    // outline is taken away first.
    if (global != dragFrom_) move(pos() + (global - dragFrom_));
    program_.RequestOverlayRedraw();
    // A window dropped over the first shown edit bar moves right of it.
    if (const std::optional<QRect> bar = program_.FirstShownEditBar();
        bar && x() < bar->x() + bar->width() && y() < bar->y() + bar->height())
        move(bar->x() + bar->width(), y());
}

}  // namespace korvan::navtools
