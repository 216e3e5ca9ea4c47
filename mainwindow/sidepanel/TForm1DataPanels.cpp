// The side panel's data panels: position, cursor, bearing, route, depth, wind and drift,
// stacked from the top; depth, wind and drift small or one of them enlarged, wind and drift
// only while their sensors report.

#include "mainwindow/TForm1.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QGraphicsLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>
#include <QValueAxis>

#include <array>
#include <cmath>

#include "chartmanager/WindowColours.h"
#include "core/colours/ColourScheme.h"
#include "core/colours/SysColours.h"
#include "core/startup/StartupState.h"
#include "core/state/GlobalState.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/ownship/DepthTrend.h"
#include "platform/iocomp/AngularGauge.h"
#include "platform/vcl/Panel.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {

namespace {

// ArrangeDataPanels steps down the depth, wind and drift blocks by this height and the two below,
// not by the widgets' real heights; a block built with another height would overlap its neighbour
// or leave a gap.
constexpr int kBevelHeight = 4;
constexpr int kSmallDataPanel = 28;
constexpr int kLargeDataPanel = 166;
constexpr int kNavStationHeight = 44;
// Fits kGpsLinesLow exactly: the fourth value starts at 70 + 3 * 19 = 127 and ends at 127 + 22 =
// 149. A change to the step or the value height needs a new panel height.
constexpr int kGpsPanelLow = 149;    // with the waypoint panel and the tool page on a low screen
constexpr int kGpsPanelHigh = 179;
// The value lines of the position panel: first line, line step, value height and figure size;
// in the low panel they close up so that the speed through the water stays in it.
struct GpsLines {
    // captionDrop is how far the caption and the reference sit below the top of their value, so
    // that the small text lines up with the large figures.
    int top, step, valueHeight, figurePx, captionDrop;
};
constexpr GpsLines kGpsLinesHigh{72, 26, 30, 26, 6};
constexpr GpsLines kGpsLinesLow{70, 19, 22, 21, 2};
constexpr int kCursorPanelHeight = 62;
constexpr int kBearingPanelHeight = 52;
constexpr int kRoutePanelHeight = 60;
constexpr int kWindRose = 164;
constexpr int kDataHeader = 28;      // the caption row of an enlarged panel
constexpr int kDriftCompass = 164;
constexpr double kKnotsPerMetreSecond = 1.9438;

// A sensor slot counts as reporting while its entry in SensorTimeouts is above zero; slot must be
// a valid index, as it is not checked.
bool Live(int slot) { return core::SensorTimeouts[static_cast<size_t>(slot)] > 0; }

// Asks for the widget's own hidden flag. isVisible() would be false for every child of a hidden
// side panel, and the stack could then not be laid out while the side panel is out of sight.
bool Shown(const QWidget* w) { return !w->isHidden(); }

QLabel* Label(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h = 20)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    // The object name is how a label can be found when its pointer is not kept, as with txSats and
    // the caption of the enlarged depth panel. The parent owns the label.
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, y, w, h);
    return label;
}

// Sets only the size; the block stays at x = 0 and ArrangeDataPanels gives the stacked ones their
// y later. The width is taken from the parent at this moment, so the parent must have its final
// width before the blocks are built.
vcl::Panel* Block(QWidget* parent, const char* name, int height)
{
    auto* panel = new vcl::Panel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->SetBevelOuter(vcl::Bevel::None);
    panel->resize(parent->width() - 1, height);  // the last column stays the side panel's own
    return panel;
}

QFrame* Bevel(QWidget* parent, const char* name)
{
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(QString::fromLatin1(name));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->resize(parent->width(), kBevelHeight);
    return bevel;
}

QToolButton* SmallButton(QWidget* parent, const char* name, const char* text, int x, int y)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromUtf8(text));
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(x, y, 22, 22);
    return button;
}

// A data line: caption at the left, value in large figures, unit or reference at the right.
void ValueLine(QWidget* parent, int y, QLabel*& caption, const char* captionName, const char* captionText,
               QLabel*& value, const char* valueName, QLabel** reference = nullptr, const char* referenceName = "")
{
    // The new labels are stored through the caller's pointers. With y = 72 the value covers 72 to
    // 102, while caption and reference start at 78, which centres 20 pixels of text on 30 pixels
    // of figures.
    caption = Label(parent, captionName, captionText, 6, y + 6, 60);
    value = Label(parent, valueName, "---", 70, y, 120, 30);
    QFont big = value->font();
    big.setPixelSize(26);
    value->setFont(big);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The reference label starts empty and is made only on request; the speed through the water
    // and the depth have none.
    if (reference != nullptr) *reference = Label(parent, referenceName, "", 196, y + 6, 56);
}

// The depth trend: an area chart of the depth over the last six minutes, depth growing
// downwards from the surface at the top, the newest value at the right edge (x = 0).
QChartView* DepthTrendChart(QWidget* parent, QAreaSeries*& series)
{
    // The view made at the end takes ownership of the chart, and the chart takes the series and
    // axes added to it, so nothing here needs deleting by hand.
    auto* chart = new QChart();
    chart->legend()->hide();
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    // The water between the surface (the lower line, at 0) and the depth (the upper line).
    auto* surface = new QLineSeries();
    surface->append(0.0, 0.0);
    // Two points are enough for the flat surface line; it spans the same minutes as the time axis.
    // The upper line starts empty, so no area is seen until depths are filled in.
    surface->append((loop::DepthTrend::kPeriods - 1) * loop::DepthTrend::kMinutesPerPeriod, 0.0);
    series = new QAreaSeries(new QLineSeries(), surface);
    // The area series does not own its lines: they go with it.
    series->upperSeries()->setParent(series);
    surface->setParent(series);
    series->setObjectName(QStringLiteral("Series3"));
    series->setName(QStringLiteral("SeriesDepth"));
    chart->addSeries(series);
    auto* minutes = new QValueAxis();
    minutes->setObjectName(QStringLiteral("DepthTrendMinutes"));
    minutes->setRange(0.0, (loop::DepthTrend::kPeriods - 1) * loop::DepthTrend::kMinutesPerPeriod);
    // Reversed, the axis has 0 at the right and the oldest period at the left, so time still runs
    // from left to right.
    minutes->setReverse(true);
    // Seven ticks cut the range into six intervals, one label per minute over the six minutes.
    minutes->setTickCount(7);
    minutes->setLabelFormat(QStringLiteral("%d"));
    auto* depth = new QValueAxis();
    depth->setObjectName(QStringLiteral("DepthTrendDepth"));
    // Reversed, so that 0 is at the top and a greater depth reaches further down.
    depth->setReverse(true);
    depth->setTickCount(3);
    depth->setLabelFormat(QStringLiteral("%.0f"));
    depth->setRange(0.0, loop::DepthTrend::kMinimumDepthRange);
    chart->addAxis(minutes, Qt::AlignBottom);
    chart->addAxis(depth, Qt::AlignLeft);
    // Series and axes must both belong to the chart before they can be attached; attaching is what
    // scales the series by these ranges.
    series->attachAxis(minutes);
    series->attachAxis(depth);
    auto* view = new QChartView(chart, parent);
    view->setObjectName(QStringLiteral("DepthChart"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

// Splits the colour through the core helpers, so the code here does not depend on how a ColorRef
// packs its channels.
QColor Colour(core::ColorRef c) { return QColor(core::RedOf(c), core::GreenOf(c), core::BlueOf(c)); }

}  // namespace

// Changes only the vertical places, the value height and the figure size; x and widths stay as
// ValueLine set them. ArrangeDataPanels calls it together with the matching panel height. The
// enlarged GpsPanelX is not touched.
void TForm1::PlaceGpsValueLines(bool low)
{
    const GpsLines& g = low ? kGpsLinesLow : kGpsLinesHigh;
    // The lines from top to bottom; in the low layout their tops are 70, 89, 108 and 127. The last
    // one has no reference label, hence the null pointer and the check in the loop.
    const struct {
        QLabel *caption, *value, *reference;
    } lines[] = {{txCOGlbl, txCOG, txCOGref}, {txSOGlbl, txSOG, txSOGref}, {txHDG, txHDT, txHDG2}, {txSTWlbl, txSTW, nullptr}};
    int y = g.top;
    for (const auto& line : lines) {
        line.caption->move(line.caption->x(), y + g.captionDrop);
        line.value->setGeometry(line.value->x(), y, line.value->width(), g.valueHeight);
        QFont figures = line.value->font();
        figures.setPixelSize(g.figurePx);
        line.value->setFont(figures);
        if (line.reference != nullptr) line.reference->move(line.reference->x(), y + g.captionDrop);
        y += g.step;
    }
}

// Builds every block once, with MainPanel as parent, which must therefore exist. The drawing,
// colouring and arranging at the end reach into all the blocks, so they have to stay after the
// last widget is made.
void TForm1::CreateDataPanels()
{
    QWidget* side = MainPanel;
    GpsPanel = Block(side, "GpsPanel", kGpsPanelHigh);
    txGPS = Label(GpsPanel, "txGPS", "GPS 1", 6, 2, 60);
    // The satellites of the fix or the receiver's state, between the fixing system and the clock.
    Label(GpsPanel, "txSats", "", 66, 2, 80);
    txLat = Label(GpsPanel, "txLat", "---    ", 6, 22, 240, 24);
    txLon = Label(GpsPanel, "txLon", "---    ", 6, 46, 240, 24);
    for (QLabel* l : {txLat, txLon}) {
        QFont f = l->font();
        f.setPixelSize(22);
        l->setFont(f);
    }
    // These tops repeat kGpsLinesHigh (72, then steps of 26). The ArrangeDataPanels call at the
    // end sets them again through PlaceGpsValueLines, so a change belongs in that table.
    ValueLine(GpsPanel, 72, txCOGlbl, "txCOGlbl", "COG", txCOG, "txCOG", &txCOGref, "txCOGref");
    ValueLine(GpsPanel, 98, txSOGlbl, "txSOGlbl", "SOG", txSOG, "txSOG", &txSOGref, "txSOGref");
    ValueLine(GpsPanel, 124, txHDG, "txHDG", "HDG", txHDT, "txHDT", &txHDG2, "txHDG2");
    ValueLine(GpsPanel, 150, txSTWlbl, "txSTWlbl", "STW", txSTW, "txSTW");

    // The twin has no position lines, so its four values can stand 40 pixels apart from the top.
    GpsPanelX = Block(side, "GpsPanelX", kGpsPanelHigh);
    ValueLine(GpsPanelX, 4, txCOGlblX, "txCOGlblX", "COG", txCOGX, "txCOGX", &txCOGrefX, "txCOGrefX");
    ValueLine(GpsPanelX, 44, txSOGlblX, "txSOGlblX", "SOG", txSOGX, "txSOGX", &txSOGrefX, "txSOGrefX");
    ValueLine(GpsPanelX, 84, txHDGX, "txHDGX", "HDG", txHDTX, "txHDTX", &txHDG2X, "txHDG2X");
    // Shown while heading 1 is lost and heading 2 gives the heading.
    for (QLabel* mark : {txHDG2, txHDG2X}) {
        mark->setText(QStringLiteral("2"));
        mark->hide();
    }
    ValueLine(GpsPanelX, 124, txSTWlblX, "txSTWlblX", "STW", txSTWX, "txSTWX");
    GpsPanelX->hide();

    BearingBevel = Bevel(side, "BearingBevel");
    CursPanel = Block(side, "CursPanel", kCursorPanelHeight);
    txCursor = Label(CursPanel, "txCursor", "Cursor", 6, 2, 120);
    // The loop runs over the addresses of the member pointers, since the panels are only created
    // inside it. These variants start hidden and leave CursPanel as the one shown.
    for (auto [panel, name] : {std::pair{&CursPanelB, "CursPanelB"}, {&CursPanelX, "CursPanelX"},
                               {&CursPanelY, "CursPanelY"}}) {
        *panel = Block(side, name, kCursorPanelHeight);
        (*panel)->hide();
    }
    CursorBevel = Bevel(side, "CursorBevel");
    // All three start hidden, so the first arrangement finds no bearing block, gives it no room
    // and hides EblBevel.
    for (auto [panel, name] :
         {std::pair{&BrgPanel, "BrgPanel"}, {&BrgPanelX, "BrgPanelX"}, {&BrgPanelY, "BrgPanelY"}}) {
        *panel = Block(side, name, kBearingPanelHeight);
        (*panel)->hide();
    }
    EblBevel = Bevel(side, "EblBevel");
    RoutePanel = Block(side, "RoutePanel", kRoutePanelHeight);
    RoutePanel->hide();
    RouteBevel = Bevel(side, "RouteBevel");
    // ArrangeDataPanels does not place this panel; it only asks whether it is shown, to choose the
    // low position panel on a low screen.
    WpPanel = Block(side, "WpPanel", kRoutePanelHeight);
    WpPanel->hide();

    DepthPanel = Block(side, "DepthPanel", kSmallDataPanel);
    // A top of -1 centres the 30 pixel value in the 28 pixel panel, with one pixel cut off above
    // and below.
    ValueLine(DepthPanel, -1, txDPTlbl, "txDPTlbl", "Depth", txDpt, "txDpt");
    btnDepthDn = SmallButton(DepthPanel, "btnDepthDn", "▼", 232, 3);
    DepthPanelX = Block(side, "DepthPanelX", kLargeDataPanel);
    // This caption is not needed again, so it gets no member; the label itself lives on as a child
    // of DepthPanelX.
    QLabel* depthCaption = nullptr;
    ValueLine(DepthPanelX, -1, depthCaption, "txDPTlblX", "Depth", txDptX, "txDptX");
    btnDepthUp = SmallButton(DepthPanelX, "btnDepthUp", "▲", 232, 3);
    DepthChart = DepthTrendChart(DepthPanelX, Series3);
    // The chart takes what the caption row leaves: 166 - 28 - 2 = 136 pixels of height.
    DepthChart->setGeometry(2, kDataHeader, DepthPanelX->width() - 4, kLargeDataPanel - kDataHeader - 2);
    DepthPanelX->hide();
    DepthBevel = Bevel(side, "DepthBevel");

    WindPanel = Block(side, "WindPanel", kSmallDataPanel);
    ValueLine(WindPanel, -1, txWind, "txWind", "Wind", txWndSpd, "txWndSpd", &txWndDir, "txWndDir");
    // Narrowed from 120 to 90 pixels, the speed ends at 160 and makes room for the direction at
    // 166 to 226, which in turn ends before the button at 232. The drift line below does the same.
    txWndSpd->resize(90, 30);
    btnWindDn = SmallButton(WindPanel, "btnWindDn", "▼", 232, 3);
    txWndDir->setGeometry(166, 5, 60, 20);
    WindPanelX = Block(side, "WindPanelX", kLargeDataPanel);
    pbWind = new form::PaintBox(WindPanelX);
    pbWind->setObjectName("pbWind");
    pbWind->setGeometry(2, 1, kWindRose, kWindRose);
    btnWindUp = SmallButton(WindPanelX, "btnWindUp", "▲", 232, 3);
    // The button's text is the state itself: "T" for true wind, "R" for relative. There is no
    // separate flag, so the text must stay one of these two.
    btnTR = SmallButton(WindPanelX, "btnTR", "T", 232, 40);
    btnWindKnot = SmallButton(WindPanelX, "btnWindKnot", "kn", 232, 70);
    btnWindKnot->setCheckable(true);
    // Checked means knots. DrawWindIndicator reads the button at each drawing, so it must exist
    // before the first one.
    btnWindKnot->setChecked(true);
    WindPanelX->hide();
    WindBevel = Bevel(side, "WindBevel");

    DriftPanel = Block(side, "DriftPanel", kSmallDataPanel);
    ValueLine(DriftPanel, -1, txDrift, "txDrift", "Drift", txDriftSpd, "txDriftSpd", &txDriftDir, "txDriftDir");
    txDriftSpd->resize(90, 30);
    txDriftDir->setGeometry(166, 5, 60, 20);
    btnDriftDn = SmallButton(DriftPanel, "btnDriftDn", "▼", 232, 3);
    DriftPanelX = Block(side, "DriftPanelX", kLargeDataPanel);
    sDrift = new iocomp::IAngularGauge(DriftPanelX);
    sDrift->setObjectName("sDrift");
    sDrift->setGeometry(2, 1, kDriftCompass, kDriftCompass);
    sDrift->SetCentrePrecision(1);
    sDrift->SetCentreUnits(QStringLiteral(" kn"));
    btnDriftUp = SmallButton(DriftPanelX, "btnDriftUp", "▲", 232, 3);
    DriftPanelX->hide();
    DriftBevel = Bevel(side, "DriftBevel");

    NavStationPanel = Block(side, "NavStationPanel", kNavStationHeight);
    NavStationBevel = Bevel(side, "NavStationBevel");

    connect(btnDepthDn, &QToolButton::clicked, this, [this] { btnDepthDnClick(btnDepthDn); });
    connect(btnWindDn, &QToolButton::clicked, this, [this] { btnWindDnClick(btnWindDn); });
    connect(btnDriftDn, &QToolButton::clicked, this, [this] { btnDriftDnClick(btnDriftDn); });
    // The three up buttons share one handler, because leaving any enlarged panel leads to the same
    // state with all blocks small.
    for (QToolButton* up : {btnDepthUp, btnWindUp, btnDriftUp})
        connect(up, &QToolButton::clicked, this, [this, up] { btnDepthUpClick(up); });
    connect(btnTR, &QToolButton::clicked, this, [this] { btnTRClick(btnTR); });
    // Painting only copies the finished image; new wind values or colours show up only after
    // DrawWindIndicator has drawn windRose_ again.
    pbWind->OnPaint = [this](QPainter& canvas) { canvas.drawImage(0, 0, windRose_); };
    // False matches the "T" that btnTR starts with, and gives the paint handler an image before
    // its first call.
    DrawWindIndicator(false);
    ApplyDataPanelColours();
    // The colours are drawn into the wind rose image, so a scheme change has to redraw it as well
    // as recolour the widgets. The callback uses this form's widgets and must not outlive them;
    // the registration is kept in a member.
    dataPanelColourListener_ = core::AddColourSchemeListener([this](const core::DerivedColours&) {
        ApplyDataPanelColours();
        DrawWindIndicator(btnTR->text() == "R");
    });
    ArrangeDataPanels(0);
}

// Runs once when the panels are built and again at each scheme change. It reads the current scheme
// itself and needs sDrift, Series3 and DepthChart to exist.
void TForm1::ApplyDataPanelColours()
{
    const core::DerivedColours& c = core::CurrentColours();
    sDrift->SetColours({.inner = Colour(c.CompassInner),
                        .pointer = Colour(c.CompassPointer),
                        .scale = Colour(c.CompassScale),
                        .centre = Colour(c.CompassCentre),
                        .font = Colour(c.CompassFont)});
    // The trend in the scheme's blue, on the window's face with its text colour.
    const QColor face = Colour(c.Sys(core::COLOR_BTNFACE));
    const QColor text = Colour(c.Sys(core::COLOR_BTNTEXT));
    Series3->setColor(Colour(c.samples.blue));
    Series3->setBorderColor(text);
    QChart* chart = DepthChart->chart();
    chart->setBackgroundBrush(face);
    chart->setPlotAreaBackgroundVisible(false);
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsColor(text);
        axis->setLinePenColor(text);
        // darker(100) leaves a colour as it is and 150 divides its brightness by 1.5, so the grid
        // has the full text colour by day and a dimmed one in the other schemes.
        axis->setGridLineColor(text.darker(c.scheme == core::kSchemeDay ? 100 : 150));
    }
    DepthChart->setBackgroundBrush(face);
}

// The gauge counts its pointers from 0: index 0 is the heading, index 1 the set.
void TForm1::ShowSetAndDrift(double driftKnots, double setDeg, double headingDeg)
{
    sDrift->SetCentreValue(driftKnots);
    sDrift->SetPointerPosition(0, headingDeg);
    sDrift->SetPointerPosition(1, setDeg);
}

// First settles which panels are shown, then stacks them from the top. enlarge is 1 for depth, 2
// for wind, 3 for drift; any other value enlarges nothing. It does not shrink a panel that is
// already enlarged, so the click handlers hide the large panels before they call it.
void TForm1::ArrangeDataPanels(int enlarge)
{
    using namespace sentences;
    const bool wind = Live(kTimeoutWind);
    // Drift is the difference between the motion over ground and the motion through the water, so
    // it takes a course and speed, a heading and the speed log together. Either of the two sources
    // will do for the first two.
    const bool drift = (Live(kTimeoutCogSog1) || Live(kTimeoutCogSog2)) &&
                       (Live(kTimeoutHeading1) || Live(kTimeoutHeading2)) && Live(kTimeoutSpeedLog);

    // An enlarged panel whose sensor falls silent is closed for good: when the data returns, the
    // block comes back small.
    if (!wind) WindPanelX->hide();
    if (!drift) DriftPanelX->hide();
    if (!Shown(DepthPanelX)) DepthPanel->show();
    WindPanel->setVisible(wind && !Shown(WindPanelX));
    DriftPanel->setVisible(drift && !Shown(DriftPanelX));
    NavStationPanel->hide();
    NavStationBevel->hide();

    // The empty first entry lets enlarge be used directly as the index.
    const struct {
        QWidget* small;
        QWidget* large;
    } enlarged[] = {{nullptr, nullptr}, {DepthPanel, DepthPanelX}, {WindPanel, WindPanelX}, {DriftPanel, DriftPanelX}};
    if (enlarge >= 1 && enlarge <= 3) {
        enlarged[enlarge].small->hide();
        enlarged[enlarge].large->show();
    }
    DepthBevel->show();
    WindBevel->setVisible(wind);
    DriftBevel->setVisible(drift);

    // b is the y at which the next item goes. With only the start-up blocks and no wind or drift:
    // position 0 to 179, bevel, cursor 183 to 245, bevel, depth 249 to 277, bevel to 281.
    int b = 0;
    if (Shown(GpsPanelX)) {
        b = GpsPanelX->y() + GpsPanelX->height();
    } else {
        // The position panel closes up only when the screen is at most 1024 high and both the
        // waypoint panel and the tool page take up room.
        const bool low = ScreenH() <= 1024 && Shown(WpPanel) && Shown(ToolDlg);
        GpsPanel->setGeometry(GpsPanel->x(), GpsPanel->y(), GpsPanel->width(), low ? kGpsPanelLow : kGpsPanelHigh);
        PlaceGpsValueLines(low);
        b = GpsPanel->y() + GpsPanel->height();
    }
    auto place = [](QWidget* w, int top) { w->move(w->x(), top); };
    place(BearingBevel, b);
    // The first variant found shown is placed, and CursPanelY stands in when none of the others
    // is. The cursor block thus keeps its room in every case, unlike the bearing block below,
    // which may be absent.
    QWidget* cursor = Shown(CursPanel) ? CursPanel : Shown(CursPanelB) ? CursPanelB : Shown(CursPanelX) ? CursPanelX : CursPanelY;
    place(cursor, b + BearingBevel->height());
    b += BearingBevel->height() + cursor->height();
    place(CursorBevel, b);
    b += CursorBevel->height();
    QWidget* bearing = Shown(BrgPanel) ? BrgPanel : Shown(BrgPanelX) ? BrgPanelX : Shown(BrgPanelY) ? BrgPanelY : nullptr;
    if (bearing != nullptr) {
        place(bearing, b);
        b += bearing->height();
        EblBevel->show();
        place(EblBevel, b);
        b += EblBevel->height();
    } else {
        EblBevel->hide();
    }
    if (Shown(RoutePanel)) {
        RouteBevel->show();
        place(RoutePanel, b);
        b += RoutePanel->height();
        place(RouteBevel, b);
        b += RouteBevel->height();
    } else {
        RouteBevel->hide();
    }
    const struct {
        QWidget* small;
        QWidget* large;
        QWidget* bevel;
    } blocks[] = {{DepthPanel, DepthPanelX, DepthBevel}, {WindPanel, WindPanelX, WindBevel},
                  {DriftPanel, DriftPanelX, DriftBevel}};
    for (const auto& block : blocks) {
        if (Shown(block.small)) {
            place(block.small, b);
            b += kSmallDataPanel;
        } else if (Shown(block.large)) {
            place(block.large, b);
            b += kLargeDataPanel;
        } else {
            // A block that is not shown must add nothing. Stepping back by one bevel cancels the
            // step after its own hidden bevel: from 281 to 277, bevel placed at 277, and on to 281
            // again.
            b -= kBevelHeight;
        }
        place(block.bevel, b);
        b += kBevelHeight;
    }
    if (Shown(NavStationPanel)) {
        place(NavStationPanel, b);
        b += kNavStationHeight;
    } else {
        b -= kBevelHeight;
    }
    place(NavStationBevel, b);
    // Raised at every pass, as the foot of the stack may have moved.
    OverviewResizePending = true;
}

// The large panels are hidden first because ArrangeDataPanels shows a small panel only if its
// large twin is hidden. If wind was enlarged, its small line comes back here while depth grows.
void TForm1::btnDepthDnClick(QObject*)
{
    for (QWidget* w : {DepthPanelX, WindPanelX, DriftPanelX}) w->hide();
    ArrangeDataPanels(1);
}

void TForm1::btnWindDnClick(QObject*)
{
    for (QWidget* w : {DepthPanelX, WindPanelX, DriftPanelX}) w->hide();
    WindPanelSum = -1.0f;  // the next tick draws the enlarged panel
    ArrangeDataPanels(2);
}

void TForm1::btnDriftDnClick(QObject*)
{
    for (QWidget* w : {DepthPanelX, WindPanelX, DriftPanelX}) w->hide();
    ArrangeDataPanels(3);
}

// Handles the up buttons of depth, wind and drift alike; the sender does not matter, since at most
// one of them is enlarged through these handlers.
void TForm1::btnDepthUpClick(QObject*)
{
    for (QWidget* w : {DepthPanelX, WindPanelX, DriftPanelX}) w->hide();
    ArrangeDataPanels(0);
}

void TForm1::btnTRClick(QObject*)
{
    // The text is switched before the drawing below reads it, so the rose shows the new mode at
    // once instead of waiting for the next tick.
    btnTR->setText(btnTR->text() == "T" ? "R" : "T");
    WindPanelSum = -1.0f;
    DrawWindIndicator(btnTR->text() == "R");
}

// The format is chosen before rounding: 12.34 gives "12.3" and 23.6 gives "24", while 19.96 is
// still below 20 and gives "20.0".
QString TForm1::WindSpeedText(double speed)
{
    return QString::asprintf(speed >= 20 ? "%.0f" : "%.1f", speed);
}

// Returns the hull as a closed polygon, bow up at angle 0, and turned clockwise on the screen by
// angle in radians. The corners are 0 and 10 (shoulders), 5 (bow), 11 and 16 (stern); the points
// between them lie on curves.
std::array<QPoint, 17> TForm1::ShipOutlinePoints(QPoint centre, int length, double angle, int beam)
{
    const int cx = centre.x();
    const int cy = centre.y();
    const int L = length;
    int B = beam;
    // The shoulders lie 0.6 beams behind the bow, so a beam too wide for the length would put them
    // behind the stern. With length 30 and beam 60, 36 exceeds 30 and the beam becomes 50, which
    // puts them level with the stern.
    if (0.6 * B > L) B = L * 5 / 3;
    const int y0 = cy - 4;
    const auto point = [](double x, double y) { return QPoint(static_cast<int>(x), static_cast<int>(y)); };
    std::array<QPoint, 17> p;
    // Half an odd beam keeps its half pixel until the point is truncated.
    const double halfBeam = B / 2.0;
    // For the wind rose (centre 82, 82, length 130, beam 38) y0 is 78, so this shoulder is at 101,
    // 35, the bow at 82, 13 and the stern corners at y = 143.
    p[0] = point(cx + halfBeam, y0 - L / 2.0 + 0.6 * B);
    p[5] = point(cx, y0 - L / 2.0);
    p[10] = point(cx - halfBeam, y0 - L / 2.0 + 0.6 * B);
    p[11] = point(cx - halfBeam, y0 + L / 2.0);
    p[16] = point(cx + halfBeam, y0 + L / 2.0);
    // A quadratic curve that gives first at t = 1 and last at t = 0. The falling values of t
    // therefore walk from first to last and keep the polygon's points in order.
    const auto curve = [&point](QPoint first, QPoint control, QPoint last, double t) {
        const double a = t * t, m = 2 * t * (1 - t), c = (1 - t) * (1 - t);
        return point(a * first.x() + m * control.x() + c * last.x(), a * first.y() + m * control.y() + c * last.y());
    };
    const double ts[] = {0.8, 0.6, 0.4, 0.2};
    // The control points are measured from the centre, not from y0.
    const QPoint bowStarboard = point(cx + 0.37 * B, cy - L / 2.0 + 0.17 * B);
    const QPoint bowPort = point(cx - 0.37 * B, cy - L / 2.0 + 0.17 * B);
    const QPoint stern = point(cx, cy + 0.55 * L);
    for (int i = 0; i < 4; ++i) {
        // Each pass fills one point in each of the three gaps between corners: 1 to 4, 6 to 9 and
        // 12 to 15. For the rose, the first is 98, 30.
        p[1 + i] = curve(p[0], bowStarboard, p[5], ts[i]);
        p[6 + i] = curve(p[5], bowPort, p[10], ts[i]);
        p[12 + i] = curve(p[11], stern, p[16], ts[i]);
    }
    const double c = std::cos(angle), s = std::sin(angle);
    for (QPoint& q : p) {
        const int dx = q.x() - cx, dy = q.y() - cy;
        // Turns about the given centre, not about y0, so the hull's four pixel offset turns with
        // it. The input is already truncated to whole pixels and is truncated once more here.
        q = point(cx + dx * c - dy * s, cy + dy * c + dx * s);
    }
    return p;
}

void TForm1::DrawShipOutline(QPoint centre, int length, QPainter* canvas, double angle, int beam)
{
    // Without a canvas nothing is drawn. Otherwise the caller's pen and brush decide the outline
    // and the fill.
    if (canvas == nullptr) return;
    const std::array<QPoint, 17> points = ShipOutlinePoints(centre, length, angle, beam);
    canvas->drawPolygon(points.data(), static_cast<int>(points.size()));
}

// Draws the whole rose into windRose_ and then asks pbWind to repaint. It can run while the
// enlarged panel is hidden, as it does when the panels are built.
void TForm1::DrawWindIndicator(bool relative)
{
    const auto& own = sentences::OwnShipSensors;
    const core::DerivedColours& colours = core::CurrentColours();
    QImage& rose = windRose_;
    rose = QImage(kWindRose, kWindRose, QImage::Format_RGB32);
    QPainter dc(&rose);
    // The scheme's button face and window text: the rose is as dark as the panel at night.
    const QColor face = Colour(colours.Sys(core::COLOR_BTNFACE));
    const QColor text = Colour(colours.Sys(core::COLOR_WINDOWTEXT));
    dc.fillRect(rose.rect(), face);
    dc.setPen(QPen(text, 1));
    QFont font("Haettenschweiler");

    const double speedStored = relative ? own.relativeWindSpeed : own.trueWindSpeed;
    const double direction = relative ? own.relativeWindAngle : own.trueWindDirection;
    const bool knots = btnWindKnot->isChecked();
    // The stored speed is in metres per second and only the printed figure is converted: 10 is
    // shown as "19.4" with knots chosen and as "10.0" without.
    const double speedShown = knots ? speedStored * kKnotsPerMetreSecond : speedStored;
    font.setPixelSize(18);
    dc.setFont(font);
    dc.drawText(QPoint(2, 140 + 16), WindSpeedText(speedShown));
    // The direction is padded to three digits, so 45 gives "045"; a value of 359.6 rounds to
    // "360", not "000".
    dc.drawText(QPoint(130, 140 + 16), QString::asprintf("%03.0f", direction));
    font.setPixelSize(15);
    dc.setFont(font);
    dc.drawText(QPoint(32, 144 + 13), knots ? "kn" : "m/s");

    const QPoint centre(82, 82);
    dc.setBrush(Qt::NoBrush);
    // The corners are inclusive, so the circle is centred on 82, 82 with a radius of 77, where the
    // twelve ticks end.
    dc.drawEllipse(QRect(QPoint(5, 5), QPoint(159, 159)));
    for (int deg = 0; deg < 360; deg += 30) {
        const double a = deg * M_PI / 180.0;
        dc.drawLine(QPointF(centre.x() + 70 * std::cos(a), centre.y() + 70 * std::sin(a)),
                    QPointF(centre.x() + 77 * std::cos(a), centre.y() + 77 * std::sin(a)));
    }
    static constexpr QRgb kHullGrey[] = {qRgb(160, 160, 160), qRgb(96, 96, 96), qRgb(64, 64, 64)};
    dc.setPen(QPen(text, 2));
    // The scheme is the index into three greys; clamping keeps an unexpected value inside the
    // table.
    dc.setBrush(QColor(kHullGrey[std::clamp(colours.scheme, 0, 2)]));
    // Relative wind is measured from the bow, so the hull points up. For true wind north is up and
    // the hull is turned to the heading.
    DrawShipOutline(centre, 130, &dc, relative ? 0.0 : own.heading * M_PI / 180.0, 38);

    // The arrow in the chart palette's own-ship colour.
    const core::ColorRef ship = chartmanager::WindowColourSettings.ColourSHIPS;
    dc.setPen(QPen(QColor(core::RedOf(ship), core::GreenOf(ship), core::BlueOf(ship)), 4));
    // Screen angles start at the right and grow clockwise as y points down; taking off 90 puts
    // direction 0 at the top and 90 at the right.
    const double a = (direction - 90.0) * M_PI / 180.0;
    auto at = [&](double radius, double angle) {
        return QPointF(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
    };
    const QPointF tip = at(69, a);
    dc.drawLine(centre, tip);
    // The two strokes of the arrow head run back from the tip, about 45 degrees to either side of
    // the shaft.
    for (double side : {0.785, -0.785})
        dc.drawLine(tip, tip + QPointF(8 * std::cos(a + M_PI + side), 8 * std::sin(a + M_PI + side)));
    const struct {
        double speed, from, to, angle;
    } barbs[] = {{5.0, 61, 70, 0.2}, {9.5, 53, 63, 0.235}, {14.5, 45, 56, 0.27}};
    // The thresholds are compared with the stored speed, so switching to knots does not change the
    // barbs. At 10 m/s the first two are drawn and the third is not.
    for (const auto& barb : barbs)
        if (speedStored >= barb.speed) dc.drawLine(at(barb.from, a), at(barb.to, a + barb.angle));
    // The painter has to let go of the image before the paint handler uses it.
    dc.end();
    pbWind->update();
}

}  // namespace korvan::mainwindow
