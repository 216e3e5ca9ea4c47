/*
 * The window collects the settings of a search pattern and turns them into a stored line, a stored
 * route or up to four QRS grids on the chart. The up-downs hold the values and the edits only show
 * them as text; typed text goes back into an up-down once it reads as a number. Pattern() reads
 * these settings both for the preview and for storing, so the two follow the same geometry. QRS
 * grids go another way: they live in QrsGrids, changes go to the grid selected by QrsSelected, and
 * the main window is asked to redraw the chart.
 */
#include "objects/windows/TSarDlg.h"

#include <QLocale>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "core/colours/ColourScheme.h"
#include "core/frame/FrameDecorator.h"
#include "platform/vcl/DialogButtonKeys.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/PlaceControl.h"

namespace korvan::objects {

using vcl::Place;

namespace {

// Must equal both the index of "QRS" in kTypes and the value of SarType::Qrs, because choice
// indexes are cast straight to SarType.
constexpr int kQrsType = 3;
// For this long after a typed key, an up-down change leaves the edit's text alone, so the text
// isn't rewritten under the operator's cursor.
constexpr int kTypingQuietMs = 800;
constexpr int kQrsCourse = 180;
constexpr int kQrsCell = 10, kQrsLargeCell = 20;  // tenths of a mile: 1.0 or 2.0 NM cells
constexpr int kQrsIterations = 16;
// Field width in cells: a cell of 10 tenths gives 11 * 10 = 110 tenths, shown as 11.0 NM.
constexpr int kQrsWidthFactor = 11;

// The built layout; captions longer than it was made for widen it (FitCaptions).
constexpr int kWindowWidth = 293, kWindowHeight = 313;  // the client area
constexpr int kChoiceLeft = 8, kChoiceRight = 6;  // a choice's margins inside its group
// The built sizes fit together: the type group is 8 + 136 + 6 = 150 wide at x 6, and with the gap
// of 6 the start group begins at 162, the x used in the constructor.
constexpr int kTypeChoiceWidth = 136, kStartChoiceWidth = 112, kStartGroupWidth = 125, kGroupGap = 6;
constexpr int kLabelLeft = 8, kLabelWidth = 120, kLabelGap = 4;

// The order is the order of SarType, since Settings() casts the checked index. The texts serve as
// object names too.
const char* const kTypes[] = {"Sector", "Extended square", "Parallell", "QRS"};
// Index 1 must stay the chart centre: Pattern(), rgStartClick() and the QRS code address it by
// number.
const char* const kStarts[] = {"Own position", "Chart centre"};

// The colour panels (red, blue, green, yellow, magenta, black), each showing the colour scheme's
// sample of its colour.
struct ColourPanel {
    // A pointer to member instead of a control, so that one constant table can create the panels,
    // connect their clicks and recolour them.
    vcl::Panel* TSarDlg::*panel;
    const char* name;
    core::ColorRef core::SampleColours::*sample;
};
// The position in this table plus one is the colour number given to the main window, so reordering
// rows changes what a click selects: yellow, at index 3, is colour 4.
const ColourPanel kColourPanels[] = {
    {&TSarDlg::pRed, "pRed", &core::SampleColours::red},         {&TSarDlg::pBlue, "pBlue", &core::SampleColours::blue},
    {&TSarDlg::pGreen, "pGreen", &core::SampleColours::green},   {&TSarDlg::pYellow, "pYellow", &core::SampleColours::yellow},
    {&TSarDlg::pMagenta, "pMagenta", &core::SampleColours::magenta}, {&TSarDlg::pBlack, "pBlack", &core::SampleColours::black},
};

// Sets the range before the caller sets a position. Distances and widths count tenths of a mile,
// so a range of 1 to 100 means 0.1 to 10.0 NM.
vcl::UpDown* NewUpDown(QWidget* parent, const char* name, int x, int y, int min, int max, int increment, bool wrap)
{
    auto* u = Place(new vcl::UpDown(parent), name, x, y, 17, 24);
    u->SetMin(min);
    u->SetMax(max);
    u->SetIncrement(increment);
    u->SetWrap(wrap);
    return u;
}

}  // namespace

// The order matters: the controls are made first, the starting values are set before the handlers
// are connected, and the frame is installed before its margins are read for the window size. The
// event filters come last, when every control that FitCaptions() touches exists.
TSarDlg::TSarDlg(MainWindowForSarWindow& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      main_(mainWindow)
{
    setObjectName("SarDlg");
    setWindowTitle("S. A. R.");
    setFont(vcl::FormFont("Haettenschweiler", 20));

    rgType = Place(new QGroupBox(" Type ", this), "rgType", 6, 4, kChoiceLeft + kTypeChoiceWidth + kChoiceRight, 124);
    auto* types = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        rgTypeItems[size_t(i)] = Place(new QRadioButton(kTypes[i], rgType), kTypes[i], kChoiceLeft, 20 + i * 25, kTypeChoiceWidth, 22);
        types->addButton(rgTypeItems[size_t(i)], i);
    }
    rgStart = Place(new QGroupBox(" Start from ", this), "rgStart", 162, 4, kStartGroupWidth, 74);
    auto* starts = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        rgStartItems[size_t(i)] = Place(new QRadioButton(kStarts[i], rgStart), kStarts[i], kChoiceLeft, 20 + i * 25, kStartChoiceWidth, 22);
        starts->addButton(rgStartItems[size_t(i)], i);
    }
    gbQrs = Place(new QGroupBox(" QRS ", this), "gbQrs", 162, 80, 125, 48);
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        ckQrs[size_t(i)] = Place(new QCheckBox(n, gbQrs), qPrintable("ckQrs" + n), 6 + i * 29, 20, 28, 22);
    }

    // Each row ties a label and its edit to their members. The tops come out as 136, 166, 196 and
    // 226; the up-downs below repeat these numbers by hand, so a change here must be made there
    // too.
    const struct {
        QLabel* TSarDlg::*label;
        QLineEdit* TSarDlg::*edit;
        const char *labelName, *caption, *editName;
    } rows[] = {
        {&TSarDlg::txCourse, &TSarDlg::edCourse, "txCourse", "Start course", "edCourse"},
        {&TSarDlg::txDistance, &TSarDlg::edDistance, "txDistance", "Leg distanse", "edDistance"},
        {&TSarDlg::txIterations, &TSarDlg::edIterations, "txIterations", "Iterations", "edIterations"},
        {&TSarDlg::txWidth, &TSarDlg::edWidth, "txWidth", "Field width", "edWidth"},
    };
    for (int i = 0; i < 4; ++i) {
        const int y = 136 + i * 30;
        this->*rows[i].label = Place(new QLabel(rows[i].caption, this), rows[i].labelName, kLabelLeft, y + 3, kLabelWidth, 22);
        this->*rows[i].edit = Place(new QLineEdit(this), rows[i].editName, 132, y, 96, 24);
    }
    udCourse = NewUpDown(this, "udCourse", 228, 136, 0, 350, 10, true);
    udDistanse = NewUpDown(this, "udDistanse", 228, 166, 1, 100, 1, false);
    udIterations = NewUpDown(this, "udIterations", 228, 196, 1, 100, 1, false);
    udWidth = NewUpDown(this, "udWidth", 228, 226, 1, 110, 1, false);

    for (size_t i = 0; i < std::size(kColourPanels); ++i) {
        vcl::Panel* p = Place(new vcl::Panel(this), kColourPanels[i].name, 8 + int(i) * 24, 262, 20, 20);
        p->setCursor(Qt::PointingHandCursor);
        this->*kColourPanels[i].panel = p;
    }
    // Colours the panels once for the present scheme; the listener then follows later changes. It
    // captures this window, so its handle is kept for the destructor.
    SampleColours(core::CurrentColours());
    colourListener_ = core::AddColourSchemeListener([this](const core::DerivedColours& c) { SampleColours(c); });
    pCol = Place(new vcl::Panel(this), "pCol", 8, 284, 140, 5);
    btnLine = Place(new QPushButton("Line", this), "btnLine", 156, 258, 62, 26);
    btnRoute = Place(new QPushButton("Route", this), "btnRoute", 222, 258, 62, 26);
    btnCancel = Place(new QPushButton("Cancel", this), "btnCancel", 156, 286, 128, 24);

    // Sector from own position: 0 degrees, 0.5 NM legs, 2 iterations, a 1.0 NM field.
    rgTypeItems[0]->setChecked(true);
    rgStartItems[0]->setChecked(true);
    udCourse->SetPosition(0);
    udDistanse->SetPosition(5);
    udIterations->SetPosition(2);
    udWidth->SetPosition(10);
    RewriteEditTexts();
    // A last key time at the epoch lies far outside the quiet time, so the arrows can write the
    // texts before anything has been typed.
    LastKeyTime = QDateTime::fromMSecsSinceEpoch(0);
    BindEvents();
    // Called by hand because setChecked() emits no clicked signal; without it the controls would
    // not be enabled to suit the Sector type.
    rgTypeClick();
    // A dialog frame without caption buttons: the window is left through its own buttons.
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = false, .minimize = false, .maximize = false});
    const QMargins frame = contentsMargins();
    setFixedSize(kWindowWidth + frame.left() + frame.right(), kWindowHeight + frame.top() + frame.bottom());
    // Escape is the Cancel button's key (it reads "OK" for the search grids).
    vcl::DialogButtonKeys(*this, nullptr, btnCancel);
    // A label or button without a layout around it reports a changed size hint as a LayoutRequest
    // to its parent. The choices have the groups as parents and the labels have the window, hence
    // three filters.
    for (QGroupBox* group : {rgType, rgStart}) group->installEventFilter(this);
    installEventFilter(this);
}

// Connects to clicked and textEdited, which only the operator's actions raise, not setChecked() or
// setText(). The handlers can therefore set controls and texts themselves without calling each
// other in a circle.
void TSarDlg::BindEvents()
{
    for (QRadioButton* b : rgTypeItems) connect(b, &QRadioButton::clicked, this, [this] { rgTypeClick(); });
    for (QRadioButton* b : rgStartItems) connect(b, &QRadioButton::clicked, this, [this] { rgStartClick(); });
    connect(ckQrs[0], &QCheckBox::clicked, this, [this] { ckQrs1Click(); });
    connect(ckQrs[1], &QCheckBox::clicked, this, [this] { ckQrs2Click(); });
    connect(ckQrs[2], &QCheckBox::clicked, this, [this] { ckQrs3Click(); });
    connect(ckQrs[3], &QCheckBox::clicked, this, [this] { ckQrs4Click(); });
    const struct {
        vcl::UpDown* TSarDlg::*upDown;
        void (TSarDlg::*changing)(bool&, int, vcl::UpDownDirection);
        QLineEdit* TSarDlg::*edit;
        void (TSarDlg::*keyUp)();
    } rows[] = {
        {&TSarDlg::udCourse, &TSarDlg::udCourseChangingEx, &TSarDlg::edCourse, &TSarDlg::edCourseKeyUp},
        {&TSarDlg::udDistanse, &TSarDlg::udDistanseChangingEx, &TSarDlg::edDistance, &TSarDlg::edDistanceKeyUp},
        {&TSarDlg::udIterations, &TSarDlg::udIterationsChangingEx, &TSarDlg::edIterations, &TSarDlg::edIterationsKeyUp},
        {&TSarDlg::udWidth, &TSarDlg::udWidthChangingEx, &TSarDlg::edWidth, &TSarDlg::edWidthKeyUp},
    };
    // The lambdas copy the member function pointer out of the row, because the table is gone when
    // this method returns.
    for (const auto& r : rows) {
        (this->*r.upDown)->OnChangingEx = [this, f = r.changing](bool& allow, int value, vcl::UpDownDirection d) {
            (this->*f)(allow, value, d);
        };
        connect(this->*r.edit, &QLineEdit::textEdited, this, [this, f = r.keyUp] { (this->*f)(); });
    }
    // Turns the table index into the colour number, which starts at 1.
    for (size_t i = 0; i < std::size(kColourPanels); ++i)
        connect(this->*kColourPanels[i].panel, &vcl::Panel::Click, this, [this, i] { ColourPanelClick(int(i) + 1); });
    connect(btnRoute, &QPushButton::clicked, this, [this] { btnRouteClick(); });
    connect(btnLine, &QPushButton::clicked, this, [this] { btnLineClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

// Captions are fitted at each showing, since Qt posts no LayoutRequest to a hidden parent and a
// change made meanwhile would go unnoticed.
void TSarDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FitCaptions();
    FormShow();
}

// Only reacts to the request and passes it on to the base class, so the event still reaches its
// widget.
bool TSarDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && (watched == rgType || watched == rgStart || watched == this))
        FitCaptions();
    return QWidget::eventFilter(watched, event);
}

// Measures all captions first, then moves and widens the controls from left to right; tops and
// heights stay. Widths start from the built ones each time, so the window also shrinks back when
// captions get shorter. With a type caption 160 wide, the type group becomes 8 + 160 + 6 = 174.
void TSarDlg::FitCaptions()
{
    const auto fitted = [](const QWidget* w, int built) { return std::max(built, w->sizeHint().width()); };
    int typeWidth = kTypeChoiceWidth, startWidth = kStartChoiceWidth, labelWidth = kLabelWidth;
    for (const QRadioButton* b : rgTypeItems) typeWidth = fitted(b, typeWidth);
    for (const QRadioButton* b : rgStartItems) startWidth = fitted(b, startWidth);
    for (const QLabel* l : {txCourse, txDistance, txIterations, txWidth}) labelWidth = fitted(l, labelWidth);
    for (QRadioButton* b : rgTypeItems) b->resize(typeWidth, b->height());
    for (QRadioButton* b : rgStartItems) b->resize(startWidth, b->height());
    rgType->resize(kChoiceLeft + typeWidth + kChoiceRight, rgType->height());
    // The start group and the QRS group share this left edge and, below, one width, so they stay
    // aligned under each other.
    const int right = rgType->x() + rgType->width() + kGroupGap;
    rgStart->setGeometry(right, rgStart->y(), std::max(kStartGroupWidth, kChoiceLeft + startWidth + kChoiceRight),
                         rgStart->height());
    gbQrs->setGeometry(right, gbQrs->y(), rgStart->width(), gbQrs->height());
    // One column for all four edits, set by the widest label: with the built label width it is 8 +
    // 120 + 4 = 132 from the frame's inner edge.
    const int editLeft = txCourse->x() + labelWidth + kLabelGap;
    for (QLabel* l : {txCourse, txDistance, txIterations, txWidth}) l->resize(labelWidth, l->height());
    for (QLineEdit* e : {edCourse, edDistance, edIterations, edWidth}) e->move(editLeft, e->y());
    for (vcl::UpDown* u : {udCourse, udDistanse, udIterations, udWidth}) u->move(editLeft + edCourse->width(), u->y());
    // Child positions include the frame's left edge; the frame's right edge comes on top.
    const QMargins frame = contentsMargins();
    // The widest of three decides: the built width, the right edge of the start group or the right
    // edge of the up-downs.
    setFixedWidth(std::max({kWindowWidth + frame.left(), rgStart->x() + rgStart->width() + kGroupGap,
                            udCourse->x() + udCourse->width() + kGroupGap}) +
                  frame.right());
}

// Every way of hiding passes here, the window's own buttons included, so the main window is told
// in one place.
void TSarDlg::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    FormHide();
}

// Accepted even if no edit has the focus, so the wheel does not go on to the parent widget.
void TSarDlg::wheelEvent(QWheelEvent* event)
{
    FormMouseWheel(event->angleDelta().y());
    event->accept();
}

int TSarDlg::TypeIndex() const
{
    for (int i = 0; i < 4; ++i)
        if (rgTypeItems[size_t(i)]->isChecked()) return i;
    return 0;
}

// Reads the up-downs and not the texts, so a half-typed or unreadable text leaves the last
// accepted value in force.
SarSettings TSarDlg::Settings() const
{
    return {SarType(TypeIndex()), udCourse->Position(), udDistanse->Position(), udIterations->Position(),
            udWidth->Position()};
}

ce::GeoPoint TSarDlg::StartPoint(bool chartCentre) const
{
    return chartCentre ? main_.ChartCentre() : main_.OwnShipPosition();
}

// Besides returning the points it records the start, course and distance last used, for previews
// as well as for storing and also for QRS. An empty result is the normal answer for QRS.
std::vector<ce::GeoPoint> TSarDlg::Pattern(bool forStoring)
{
    const SarSettings s = Settings();
    LastStart = StartPoint(rgStartItems[1]->isChecked());
    LastCourse = s.startCourseDeg;
    LastDistance = s.distanceTenthsNm;
    if (s.type == SarType::Qrs) {
        // The grids are drawn by the overlay's own pass; a preview asks for no further pass.
        if (forStoring) main_.SetOverlayDirty();
        return {};
    }
    return BuildSarPattern(s, LastStart);
}

// Points are handed over one by one, numbered from 1, and must be closed by the matching finish
// call. With no points nothing is begun, so nothing is finished either.
void TSarDlg::BuildPattern(bool line)
{
    const std::vector<ce::GeoPoint> points = Pattern(true);
    if (points.empty()) return;
    for (size_t i = 0; i < points.size(); ++i) main_.StorePatternPoint(int(i) + 1, points[i], line);
    if (line)
        main_.FinishStoredLine();
    else
        main_.FinishStoredRoute();
}

// Returns the area drawn on, a null rectangle if nothing could be placed. Each point adds a 5 by 5
// square around itself: a point at (100, 50) covers 98 to 102 and 48 to 52. Since the segments run
// between the points, the united squares enclose them too.
QRect TSarDlg::DrawPattern(QPainter& painter, const std::function<bool(const ce::GeoPoint&, QPoint&)>& toScreen)
{
    QPolygon line;
    QRect drawn;
    for (const ce::GeoPoint& p : Pattern(false)) {
        QPoint at;
        // A point that has no screen position is left out, and its neighbours are joined directly.
        if (!toScreen(p, at)) continue;
        line << at;
        drawn |= QRect(at.x() - 2, at.y() - 2, 5, 5);
    }
    if (line.size() > 1) painter.drawPolyline(line);
    return drawn;
}

void TSarDlg::FormShow()
{
    pCol->SetColor(main_.ObjectColour(main_.LineColour()));
}

void TSarDlg::FormHide() { main_.SarWindowHidden(); }

void TSarDlg::btnRouteClick()
{
    BuildPattern(false);
    hide();
}

void TSarDlg::btnLineClick()
{
    BuildPattern(true);
    hide();
}

// For QRS this same button reads "OK": the grids and their check boxes are left as they are, and
// only the window and the route editing end.
void TSarDlg::btnCancelClick()
{
    hide();
    main_.FinishRouteEditing();
}

// The listener holds a pointer to this window and must not outlive it.
TSarDlg::~TSarDlg() { core::RemoveColourSchemeListener(colourListener_); }

void TSarDlg::SampleColours(const core::DerivedColours& colours)
{
    for (const ColourPanel& c : kColourPanels) (this->*c.panel)->SetColor(core::ToQColor(colours.samples.*c.sample));
}

void TSarDlg::ColourPanelClick(int colour)
{
    pCol->SetColor(main_.ObjectColour(colour));
    main_.SetLineColour(colour);
}

// Enables what the chosen type uses: iterations for the extended square and parallel types, the
// field width for parallel alone. Course and distance stay open for all types. For QRS it also
// presets the values and makes sure that at least one grid is checked.
void TSarDlg::rgTypeClick()
{
    const int type = TypeIndex();
    const bool iterations = type == int(SarType::ExtendedSquare) || type == int(SarType::Parallel);
    const bool width = type == int(SarType::Parallel);
    for (QWidget* w : std::initializer_list<QWidget*>{txIterations, edIterations, udIterations}) w->setEnabled(iterations);
    for (QWidget* w : std::initializer_list<QWidget*>{txWidth, edWidth, udWidth}) w->setEnabled(width);
    // QRS yields no points to store, so both storing buttons are closed to it.
    btnRoute->setEnabled(type < kQrsType);
    btnLine->setEnabled(type < kQrsType);
    for (QCheckBox* b : ckQrs) b->setEnabled(type == kQrsType);
    // Zero means that no grid is selected; start clicks and arrow steps then change no grid.
    QrsSelected = 0;
    if (type != kQrsType) {
        btnCancel->setText(main_.SimulatorCancelCaption());
        return;
    }
    rgStartItems[1]->setChecked(true);
    udCourse->SetPosition(kQrsCourse);
    // Must come before the width, which is computed from the distance settled here.
    QrsDistance();
    udWidth->SetPosition(kQrsWidthFactor * udDistanse->Position());
    udIterations->SetPosition(kQrsIterations);
    // Written directly, because the changing handlers skip the text for a change without direction
    // or soon after a typed key.
    ShowValue(edCourse, udCourse->Position(), false, " °");
    ShowValue(edWidth, udWidth->Position(), true, " NM");
    ShowValue(edIterations, udIterations->Position(), false, "");
    // Checking the box from code emits no click, so ckQrsClick() is called by hand to select grid
    // 1 and give it its start, course and cell size.
    if (std::none_of(ckQrs.begin(), ckQrs.end(), [](QCheckBox* b) { return b->isChecked(); })) {
        ckQrs[0]->setChecked(true);
        ckQrsClick(1);
    }
    btnCancel->setText("OK");
}

// QRS cells are 1.0 or 2.0 NM.
void TSarDlg::QrsDistance()
{
    // Only 20 is kept; any other value becomes 10. The starting distance of 5 tenths, for example,
    // turns into a 1.0 NM cell.
    if (udDistanse->Position() != kQrsLargeCell) udDistanse->SetPosition(kQrsCell);
    ShowValue(edDistance, udDistanse->Position(), true, " NM");
}

// Needed only for a selected grid, which keeps its own start. The other types read the choice when
// their pattern is built.
void TSarDlg::rgStartClick()
{
    if (QrsSelected == 0) return;
    // The position is taken once, at the click; this code does not move the grid along with the
    // ship afterwards. QrsGrids is indexed by the box number, 1 to 4.
    QrsGrids[size_t(QrsSelected)].start = StartPoint(rgStartItems[1]->isChecked());
    main_.SetChartRedrawCountdown(2);
}

void TSarDlg::ckQrs1Click() { ckQrsClick(1); }
void TSarDlg::ckQrs2Click() { ckQrsClick(2); }
void TSarDlg::ckQrs3Click() { ckQrsClick(3); }
void TSarDlg::ckQrs4Click() { ckQrsClick(4); }

// The box number starts at 1: it indexes QrsGrids directly but ckQrs with one less. Checking a box
// selects its grid and sets it up anew at the chart centre with course 180, so an earlier start or
// course of that grid is overwritten. Unchecking a box leaves no grid selected, even if others are
// still checked.
void TSarDlg::ckQrsClick(int number)
{
    if (ckQrs[size_t(number - 1)]->isChecked()) {
        QrsSelected = number;
        rgStartItems[1]->setChecked(true);
        QrsGrid& grid = QrsGrids[size_t(number)];
        grid.start = main_.ChartCentre();
        udCourse->SetPosition(kQrsCourse);
        ShowValue(edCourse, kQrsCourse, false, " °");
        grid.courseDeg = kQrsCourse;
        QrsDistance();
        // The cell size is taken from the up-down after QrsDistance() has settled it, so a newly
        // checked grid keeps a 2.0 NM choice.
        grid.cellTenthsNm = udDistanse->Position();
    } else {
        QrsSelected = 0;
    }
    // Both checking and unchecking change what the overlay has to show.
    main_.SetChartRedrawCountdown(2);
}

// Formats a position with a leading space and its unit: 5 in tenths becomes " 0.5 NM". The decimal
// mark is a point whatever the system's language.
void TSarDlg::ShowValue(QLineEdit* edit, int position, bool tenths, const char* unit)
{
    const QString value = tenths ? QString::asprintf(" %.1f", position * 0.1) : QString::asprintf(" %d", position);
    const QString text = value + QString::fromUtf8(unit);
    // An equal text is not set again, since setText() would move the cursor to the end.
    if (edit->text() != text) edit->setText(text);
}

// Accepts every change. One without direction goes no further; otherwise the text follows unless a
// key was typed within the quiet time, and a selected QRS grid takes the new course whether or not
// the text was written.
void TSarDlg::udCourseChangingEx(bool& allowChange, int newValue, vcl::UpDownDirection direction)
{
    allowChange = true;
    if (direction == vcl::UpDownDirection::None) return;
    if (LastKeyTime.msecsTo(QDateTime::currentDateTime()) > kTypingQuietMs) ShowValue(edCourse, newValue, false, " °");
    if (QrsSelected == 0) return;
    QrsGrids[size_t(QrsSelected)].courseDeg = newValue;
    main_.SetChartRedrawCountdown(2);
}

// Works as for the course, with the value in tenths of a mile: 12 is shown as 1.2 NM. The selected
// grid takes it as its cell size.
void TSarDlg::udDistanseChangingEx(bool& allowChange, int newValue, vcl::UpDownDirection direction)
{
    allowChange = true;
    if (direction == vcl::UpDownDirection::None) return;
    if (LastKeyTime.msecsTo(QDateTime::currentDateTime()) > kTypingQuietMs) ShowValue(edDistance, newValue, true, " NM");
    if (QrsSelected == 0) return;
    QrsGrids[size_t(QrsSelected)].cellTenthsNm = newValue;
    main_.SetChartRedrawCountdown(2);
}

// Touches the text alone: the iterations are not copied into a QRS grid, and neither is the width
// below.
void TSarDlg::udIterationsChangingEx(bool& allowChange, int newValue, vcl::UpDownDirection direction)
{
    allowChange = true;
    if (direction == vcl::UpDownDirection::None) return;
    if (LastKeyTime.msecsTo(QDateTime::currentDateTime()) > kTypingQuietMs) ShowValue(edIterations, newValue, false, "");
}

void TSarDlg::udWidthChangingEx(bool& allowChange, int newValue, vcl::UpDownDirection direction)
{
    allowChange = true;
    if (direction == vcl::UpDownDirection::None) return;
    if (LastKeyTime.msecsTo(QDateTime::currentDateTime()) > kTypingQuietMs) ShowValue(edWidth, newValue, true, " NM");
}

// Reads a number with or without its unit, with a comma or a point: "2,5 NM" gives 2.5. The unit
// must be spelled exactly as given. On false the number must not be used, as it may have been
// overwritten.
bool TSarDlg::TypedNumber(QLineEdit* edit, const char* unit, double& number) const
{
    QString text = edit->text();
    if (text.isEmpty()) return false;
    const QChar first = text.front(), last = text.back();
    // A separator at either end means that the number is still being typed, so "3." waits for its
    // next digit.
    if (first == '.' || first == ',' || last == '.' || last == ',') return false;
    text.remove(QString::fromUtf8(unit));
    text = text.trimmed().replace(',', '.');
    bool ok = false;
    number = QLocale::c().toDouble(text, &ok);
    // The conversion also accepts words such as "inf" and "nan", which could not be turned into a
    // position.
    return ok && std::isfinite(number);
}

void TSarDlg::edCourseKeyUp()
{
    // Set before the position, so that a change reported by the up-down finds a fresh key time and
    // leaves the typed text as it is.
    LastKeyTime = QDateTime::currentDateTime();
    main_.SetTypingHoldOff(2);
    double n = 0;
    // Limited before rounding, because a huge typed number would not fit an int. The limit is far
    // wider than the up-down's own range.
    if (TypedNumber(edCourse, "°", n)) udCourse->SetPosition(int(std::lround(std::clamp(n, -1e6, 1e6))));
}

void TSarDlg::edDistanceKeyUp()
{
    LastKeyTime = QDateTime::currentDateTime();
    main_.SetTypingHoldOff(2);
    double n = 0;
    // Converts miles to tenths and cuts off the rest: 1.25 becomes 12, which is 1.2 NM. The limit
    // of 1e5 becomes 1e6 tenths and so still fits an int.
    if (TypedNumber(edDistance, "NM", n)) udDistanse->SetPosition(int(std::floor(std::clamp(n, -1e5, 1e5) * 10)));
}

void TSarDlg::edIterationsKeyUp()
{
    LastKeyTime = QDateTime::currentDateTime();
    main_.SetTypingHoldOff(2);
    double n = 0;
    // Iterations are whole, so a fraction is rounded to the nearest: 2.6 counts as 3.
    if (TypedNumber(edIterations, "", n)) udIterations->SetPosition(int(std::lround(std::clamp(n, -1e6, 1e6))));
}

void TSarDlg::edWidthKeyUp()
{
    LastKeyTime = QDateTime::currentDateTime();
    main_.SetTypingHoldOff(2);
    double n = 0;
    // Tenths of a mile, cut off as for the distance: 11 becomes 110.
    if (TypedNumber(edWidth, "NM", n)) udWidth->SetPosition(int(std::floor(std::clamp(n, -1e5, 1e5) * 10)));
}

// Brings all four texts back to the up-downs' values without regard to the quiet time, so
// unfinished typing is replaced. The result tells the caller whether one of the edits has the
// focus.
bool TSarDlg::RewriteEditTexts()
{
    ShowValue(edCourse, udCourse->Position(), false, " °");
    ShowValue(edDistance, udDistanse->Position(), true, " NM");
    ShowValue(edIterations, udIterations->Position(), false, "");
    ShowValue(edWidth, udWidth->Position(), true, " NM");
    return edCourse->hasFocus() || edDistance->hasFocus() || edIterations->hasFocus() || edWidth->hasFocus();
}

// The wheel fine-tunes the focused value by one (a degree, a tenth of a mile, an iteration),
// also where the arrows step by more.
void TSarDlg::FormMouseWheel(int delta)
{
    const std::pair<QLineEdit*, vcl::UpDown*> pairs[] = {
        {edCourse, udCourse}, {edDistance, udDistanse}, {edIterations, udIterations}, {edWidth, udWidth}};
    // Only the sign of the delta counts, so a fast turn reported as 240 steps by one just as 120
    // does. Without a focused edit nothing changes.
    for (const auto& [edit, upDown] : pairs)
        if (edit->hasFocus()) upDown->StepBy(delta > 0 ? 1 : -1);
}

}  // namespace korvan::objects
