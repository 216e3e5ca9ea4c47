/*
 * Shows the route report or the chart update status report page by page in a tool window, and
 * prints it or saves it as PDF. ReportKind picks the report and with it the job manager. Showing
 * the window, changing an option or setting new colours prepares data and starts a job; TimerTick
 * later takes the job's event and loads the pages or puts up the failure. During a screen run the
 * wait panel replaces the page area and PageCount is 0, so no page can be turned. A loaded page is
 * rendered into pageBitmap_, from which the paint box draws.
 */
#include "reports/windows/TFormReport.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMargins>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <tuple>
#include <utility>

#include "core/frame/FrameDecorator.h"
#include "core/state/RouteRecord.h"
#include "platform/print/Printers.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"
#include "platform/vcl/CloseOnEscape.h"

namespace korvan::reports {
namespace {

constexpr int kRouteHeight = 400, kChartsHeight = 420, kWidth = 755;
constexpr int kBottomPanelHeight = 36;
// Counted in TimerTick calls, not in milliseconds.
constexpr int kOptionsDelayTicks = 3;
// A report of 50 pages prints without the extra question; 51 pages bring it up.
constexpr int kPrintWarningPages = 50;
constexpr int kWheelStep = 20;
// These must match the trimmed database name letter for letter, as HasNonOfficialCells compares
// whole strings.
constexpr const char* kNonOfficialDatabases[] = {"Professional+", "JeppesenPRIMAR", "ENC+"};

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// Red sits in the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255. A negative value is
// not split into bytes but takes the palette's Base colour.
QColor ColourOf(TColor colour)
{
    if (colour < 0) return QApplication::palette().color(QPalette::Base);  // a system colour code
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

bool HasNonOfficialCells(const std::string& database)
{
    return std::any_of(std::begin(kNonOfficialDatabases), std::end(kNonOfficialDatabases),
                       [&](const char* name) { return database == name; });
}

// Strips the leading blank that the built-in combo box items carry, so that the rest can be
// compared with ChartDatabase.
std::string Trimmed(const QString& text) { return text.trimmed().toStdString(); }

QPushButton* Button(QWidget* parent, const char* name, const QString& text, int x, int width = 90)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(x, 5, width, 26);
    button->setFocusPolicy(Qt::NoFocus);  // the window takes the keys
    return button;
}

QWidget* Panel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    // Without this a plain child widget would let its parent's background show through.
    panel->setAutoFillBackground(true);
    return panel;
}

// The page area's picture: the scaled page, its margin cut away.
class PagePaintBox final : public QWidget {
public:
    PagePaintBox(TFormReport& form, QWidget* parent) : QWidget(parent), form_(form) { setObjectName("PaintBoxPage"); }

protected:
    // Qt lets a widget be painted only from within its own paint event, so PaintPagePaint, which
    // opens a painter on this box, has to be entered from here.
    void paintEvent(QPaintEvent*) override { form_.PaintPagePaint(); }

private:
    TFormReport& form_;
};

}  // namespace

// Builds the child widgets once; switching reports later only shows, hides, moves or enables them.
// Both reports have their own bottom panel with its own page label and arrows, and a third panel
// with nothing but Close goes with the wait text.
TFormReport::TFormReport(MainWindowForReports& mainWindow, QWidget* parent, ReportPlaces places)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      RouteReport(places),
      ChartsReport(places),
      main_(mainWindow)
{
    setObjectName("FormReport");
    setFocusPolicy(Qt::StrongFocus);
    resize(kWidth, kRouteHeight);

    ScrollBoxPage = new QScrollArea(this);
    ScrollBoxPage->setObjectName("ScrollBoxPage");
    ScrollBoxPage->setFrameShape(QFrame::NoFrame);
    ScrollBoxPage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBoxPage->setFocusPolicy(Qt::NoFocus);
    // Made without a parent, as setWidget hands it to the scroll area, which then owns it.
    // ScalePage sets its size, so the scroll area must not resize it.
    PaintBoxPage = new PagePaintBox(*this, nullptr);
    ScrollBoxPage->setWidget(PaintBoxPage);
    ScrollBoxPage->setWidgetResizable(false);
    // Wheel events over the page arrive at the viewport, so eventFilter has to watch that and not
    // the scroll area.
    ScrollBoxPage->viewport()->installEventFilter(this);

    PanelWait = Panel(this, "PanelWait");
    LabelWait = new QLabel("Loading, please wait...", PanelWait);
    LabelWait->setObjectName("LabelWait");
    LabelWait->setAlignment(Qt::AlignCenter);
    LabelWait->setWordWrap(true);
    PanelWait->hide();

    PanelBottomWait = Panel(this, "PanelBottomWait");
    ButtonCloseWait = Button(PanelBottomWait, "ButtonCloseWait", "Close", 4);
    PanelBottomWait->hide();

    PanelBottomRoute = Panel(this, "PanelBottomRoute");
    ButtonCloseRoute = Button(PanelBottomRoute, "ButtonCloseRoute", "Close", 4);
    ButtonSaveRoute = Button(PanelBottomRoute, "ButtonSaveRoute", "Save", 98);
    ButtonPrintRoute = Button(PanelBottomRoute, "ButtonPrintRoute", "Print", 192);
    ButtonChartReport = Button(PanelBottomRoute, "ButtonChartReport", "ENC Update Status", 286, 130);
    ButtonPrevRoute = Button(PanelBottomRoute, "ButtonPrevRoute", QString::fromUtf8("\u25C0"), 0, 30);
    LabelPageRoute = new QLabel("Page 1 of 1", PanelBottomRoute);
    LabelPageRoute->setObjectName("LabelPageRoute");
    ButtonNextRoute = Button(PanelBottomRoute, "ButtonNextRoute", QString::fromUtf8("\u25B6"), 0, 30);

    PanelBottomCharts = Panel(this, "PanelBottomCharts");
    ButtonCloseCharts = Button(PanelBottomCharts, "ButtonCloseCharts", "Close", 4, 70);
    ButtonSaveCharts = Button(PanelBottomCharts, "ButtonSaveCharts", "Save", 78, 70);
    ButtonPrintCharts = Button(PanelBottomCharts, "ButtonPrintCharts", "Print", 152, 70);
    LabelDBCharts = new QLabel("Database", PanelBottomCharts);
    LabelDBCharts->setObjectName("LabelDBCharts");
    LabelDBCharts->setGeometry(228, 5, 60, 26);
    cmbChartsDB = new QComboBox(PanelBottomCharts);
    cmbChartsDB->setObjectName("cmbChartsDB");
    cmbChartsDB->setGeometry(290, 5, 130, 26);
    cmbChartsDB->setMaxVisibleItems(12);
    cmbChartsDB->setFocusPolicy(Qt::NoFocus);
    // These entries serve while there is no chart manager; with one, FillDatabaseList replaces
    // them.
    cmbChartsDB->addItems({" ENC", " Professional+", " (S63-GB)"});
    cbChartsAllScales = new QCheckBox("All scales", PanelBottomCharts);
    cbChartsAllScales->setObjectName("cbChartsAllScales");
    cbChartsAllScales->setGeometry(426, 5, 84, 26);
    cbChartsNonOfficial = new QCheckBox("Non-official cells", PanelBottomCharts);
    cbChartsNonOfficial->setObjectName("cbChartsNonOfficial");
    cbChartsNonOfficial->setGeometry(514, 5, 124, 26);
    for (QCheckBox* box : {cbChartsAllScales, cbChartsNonOfficial}) box->setFocusPolicy(Qt::NoFocus);
    ButtonPrevCharts = Button(PanelBottomCharts, "ButtonPrevCharts", QString::fromUtf8("\u25C0"), 0, 30);
    LabelPageCharts = new QLabel("Page 1 of 1", PanelBottomCharts);
    LabelPageCharts->setObjectName("LabelPageCharts");
    ButtonNextCharts = Button(PanelBottomCharts, "ButtonNextCharts", QString::fromUtf8("\u25B6"), 0, 30);
    PanelBottomCharts->hide();

    for (QPushButton* close : {ButtonCloseWait, ButtonCloseRoute, ButtonCloseCharts})
        connect(close, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    for (QPushButton* prev : {ButtonPrevRoute, ButtonPrevCharts}) connect(prev, &QPushButton::clicked, this, [this] { ButtonPrevClick(); });
    for (QPushButton* next : {ButtonNextRoute, ButtonNextCharts}) connect(next, &QPushButton::clicked, this, [this] { ButtonNextClick(); });
    for (QPushButton* print : {ButtonPrintRoute, ButtonPrintCharts}) connect(print, &QPushButton::clicked, this, [this] { ButtonPrintClick(); });
    for (QPushButton* save : {ButtonSaveRoute, ButtonSaveCharts}) connect(save, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
    connect(ButtonChartReport, &QPushButton::clicked, this, [this] { ButtonChartReportClick(); });
    // activated and clicked report the operator's action only, so setCurrentIndex in
    // FillDatabaseList and setChecked in FormShow do not run these handlers and start no
    // countdown.
    connect(cmbChartsDB, &QComboBox::activated, this, [this] { cmbChartsDBChange(); });
    connect(cbChartsNonOfficial, &QCheckBox::clicked, this, [this] { cbChartsNonOfficialClick(); });
    connect(cbChartsAllScales, &QCheckBox::clicked, this, [this] { cbChartsAllScalesClick(); });
    // With the program's own frame its border and caption go around the client area.
    core::FrameDecorator::Install(this, core::FormBorderStyle::Single,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    // Comes after the frame is installed, so that the frame's margins are added to the client
    // size.
    ResizeClient(kRouteHeight);
    LayoutPanels();
    vcl::CloseOnEscape(*this);
}

// Sets the window size so that the area inside the margins is kWidth by clientHeight. With margins
// of 4 left, right and below and 24 above, a height of 400 makes the window 763 by 428.
void TFormReport::ResizeClient(int clientHeight)
{
    const QMargins frame = contentsMargins();
    resize(kWidth + frame.left() + frame.right(), clientHeight + frame.top() + frame.bottom());
}

TFormReport::~TFormReport() = default;

// The job manager of the report on show. A kind other than kChartsReport falls to the route
// report.
ReportJobManager& TFormReport::Manager()
{
    if (ReportKind == kChartsReport) return ChartsReport;
    return RouteReport;
}

// Names "A" and "B" give "A /--/ B"; the first alone stands by itself, and without a first name
// the caption is "Waypoint list". ActiveRoute must be set; UpdateScreenRoute calls this only after
// the route data was prepared and the run started.
QString TFormReport::RouteCaption() const
{
    const core::R_typ& route = *core::ActiveRoute;
    // strnlen stops at the end of the array, so a name that fills its field needs no closing NUL.
    const QString name = Q(win::Cp1252ToUtf8(std::string(route.name, strnlen(route.name, sizeof route.name))));
    const QString name2 = Q(win::Cp1252ToUtf8(std::string(route.name2, strnlen(route.name2, sizeof route.name2))));
    if (!name.isEmpty() && !name2.isEmpty()) return name + " /--/ " + name2;
    return name.isEmpty() ? QString("Waypoint list") : name;
}

// ---- showing and hiding

void TFormReport::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow(true);
}

void TFormReport::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    FormHide();
}

// Puts the window in place and starts the run for the current ReportKind. It is called by
// showEvent, and also by SetReportKind and SetRouteFiltered while the window stays on the screen,
// so it must not rely on a preceding real hide.
void TFormReport::FormShow(bool bySystem)
{
    CurrentPage = 1;
    ResizeClient(ReportKind == kChartsReport ? kChartsHeight : kRouteHeight);
    main_.HideTextWindow();
    const QPoint corner = main_.ChartAreaBottomRight();
    // The size must be settled first, as the window's bottom right corner is laid on the chart
    // area's: corner (1600, 900) and a frame of 763 by 428 give the position (837, 472).
    move(corner.x() - frameGeometry().width(), corner.y() - frameGeometry().height());
    PlaceLabelWait();
    if (ReportKind == kRouteReport) {
        UpdateScreenRoute();
    } else {
        // The check box asks the opposite of the option: checked means that non-official cells are
        // wanted.
        cbChartsNonOfficial->setChecked(!OfficialOnly);
        cbChartsAllScales->setChecked(AllScales);
        // Goes before the update, because it can change both ChartDatabase and OfficialOnly, which
        // the run takes as its options.
        FillDatabaseList();
        UpdateScreenCharts();
    }
    // showEvent passes true, so a window newly shown starts at the top of its page.
    if (bySystem) ScrollBoxPage->verticalScrollBar()->setValue(0);
}

// Drops the loaded page and, for the route report, tells the main window. It looks at ReportKind,
// so it has to run before the kind is changed.
void TFormReport::FormHide()
{
    PageMetafile.reset();
    if (ReportKind == kRouteReport) main_.RouteReportClosed();
}

// A hidden window only notes the kind, and its next show event generates the report. A visible one
// stays on the screen and goes through the steps of hiding and showing by direct calls, as Qt
// sends no events for them here.
void TFormReport::SetReportKind(int kind)
{
    if (!isVisible() || kind == ReportKind) {
        ReportKind = kind;
        return;
    }
    const bool routeToCharts = ReportKind == kRouteReport && kind == kChartsReport;
    // Still under the old kind, so that leaving the route report is told to the main window.
    FormHide();
    ReportKind = kind;
    FormShow();
    if (routeToCharts) main_.RouteReportClosed();
}

// Only a visible chart report is generated anew, and only when the filter changes; otherwise the
// value waits for the next run.
void TFormReport::SetRouteFiltered(bool filtered)
{
    if (isVisible() && ReportKind == kChartsReport && filtered != RouteFiltered) {
        FormHide();
        RouteFiltered = filtered;
        FormShow();
        return;
    }
    RouteFiltered = filtered;
}

// ---- layout

void TFormReport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TFormReport::LayoutPanels()
{
    // The client area: inside the program's own frame when it paints one.
    const QRect client = contentsRect();
    // A client area lower than the bottom strip would make this negative, hence the floor of 0.
    const int pageHeight = std::max(0, client.height() - kBottomPanelHeight);
    ScrollBoxPage->setGeometry(client.left(), client.top(), client.width(), pageHeight);
    PanelWait->setGeometry(client.left(), client.top(), client.width(), pageHeight);
    // The three panels share one strip; ShowPages decides which of them is seen.
    for (QWidget* panel : {PanelBottomWait, PanelBottomRoute, PanelBottomCharts})
        panel->setGeometry(client.left(), client.top() + pageHeight, client.width(), kBottomPanelHeight);
    const int right = client.width() - 4;
    // Placed from the right edge inwards. With a client width of 755, right is 751: the next arrow
    // stands at 721, the label at 629 with a width of 88, and the previous arrow at 595.
    for (auto [prev, label, next] : {std::tuple{ButtonPrevRoute, LabelPageRoute, ButtonNextRoute},
                                     std::tuple{ButtonPrevCharts, LabelPageCharts, ButtonNextCharts}}) {
        next->move(right - next->width(), 5);
        label->setGeometry(next->x() - 92, 5, 88, 26);
        label->setAlignment(Qt::AlignCenter);
        prev->move(label->x() - prev->width() - 4, 5);
    }
}

// Centres the wrapped text vertically, at least 20 high. In a panel 364 high a text of 40 starts
// at 162. It must run again whenever the text or the panel's size changes, since both decide the
// height.
void TFormReport::PlaceLabelWait()
{
    const int height = std::max(LabelWait->heightForWidth(PanelWait->width() - 4), 20);
    LabelWait->setGeometry(2, (PanelWait->height() - height) / 2, PanelWait->width() - 4, height);
}

void TFormReport::FormResize()
{
    LayoutPanels();
    PlaceLabelWait();
    // The bitmap is made for one width, so a page already loaded is rendered again for the new
    // one.
    if (PageMetafile && PageMetafile->IsValid()) ScalePage();
}

// ---- generation

void TFormReport::SetWaitText(const QString& text) { LabelWait->setText(text); PlaceLabelWait(); }

// Used for failures and running jobs alike: the text takes the place of the pages and only Close
// is left to press. If the wait panel is up already, just the text changes.
void TFormReport::ShowWaitMessage(const QString& text)
{
    SetWaitText(text);
    if (IsShowingPages()) ShowPages(false);
}

// isHidden tells whether the page area itself was hidden; isVisible would also be false whenever
// the whole window is hidden.
bool TFormReport::IsShowingPages() const { return !ScrollBoxPage->isHidden(); }

// Starts a new route run. The pages do not exist when this returns: TimerTick fetches them through
// OnRoutePagesReady once the manager is idle again.
void TFormReport::UpdateScreenRoute()
{
    RefreshPending = false;
    if (!isVisible()) return;
    try {
        if (!RouteReport.IsIdle()) {
            // A manager runs one job at a time, so the request is noted; RefreshOrShowPages acts
            // on it when a print or PDF job ends.
            RefreshPending = true;
            return;
        }
        SetWaitText("Loading, please wait...");
        ShowPages(false);
        // repaint draws at once, so the wait text is on the screen before PrepareData takes up
        // this thread; update would wait for the event loop.
        repaint();
        // With no pages counted, ShowPage turns down every page number until PagesReady sets the
        // new count.
        PageCount = 0;
        if (!RouteReport.PrepareData()) {
            ShowWaitMessage("Failed to prepare route data.\nReason: " + Q(RouteReport.GetLastError()));
            return;
        }
        if (!RouteReport.StartScreen()) {
            ShowWaitMessage("Failed to start route report generation on show.\nReason: " + Q(RouteReport.GetLastError()));
            return;
        }
        setWindowTitle(RouteCaption());
        // The window itself has to hold the focus to receive the paging keys, as its buttons and
        // boxes refuse it.
        if (isVisible()) setFocus();
    } catch (const std::exception& e) {
        win::LogError("TFormReport::UpdateScreenRoute", e.what());
        ShowWaitMessage("Exception in UpdateScreenRoute.");
    }
}

// Shared by the screen, print and PDF runs. The options go in before the data is prepared, so that
// a run uses the current choice. On false, failure holds the text and showing it is left to the
// caller.
bool TFormReport::PrepareCharts(QString& failure)
{
    if (!ChartsReport.SetOptions(ChartDatabase, RouteFiltered, OfficialOnly, AllScales)) {
        failure = "Failed to set chart report user preferences.";
        return false;
    }
    if (!ChartsReport.PrepareData()) {
        failure = "Failed to prepare charts data.\nReason: " + Q(ChartsReport.GetLastError());
        return false;
    }
    return true;
}

// The chart counterpart of UpdateScreenRoute, with the same deferral while a job runs. TimerTick
// also calls it when the options countdown ends.
void TFormReport::UpdateScreenCharts()
{
    RefreshPending = false;
    if (!isVisible()) return;
    try {
        if (!ChartsReport.IsIdle()) {
            RefreshPending = true;
            return;
        }
        const QString word = OfficialOnly ? "ENC" : "chart";
        SetWaitText(QString("Generating %1 update status report, please wait...").arg(word));
        // Both values go into one arg call, which replaces the marks in a single pass; a percent
        // sign in a database name is then not taken for another mark.
        setWindowTitle(QString(RouteFiltered ? "Route filtered %1 update status report for database %2"
                                             : "Full %1 update status report for database %2")
                           .arg(word, Q(ChartDatabase)));
        ShowPages(false);
        repaint();
        PageCount = 0;
        QString failure;
        if (!PrepareCharts(failure)) {
            ShowWaitMessage(failure);
            return;
        }
        if (!ChartsReport.StartScreen())
            ShowWaitMessage("Failed to start charts report generation on show.\nReason: " + Q(ChartsReport.GetLastError()));
    } catch (const std::exception& e) {
        win::LogError("TFormReport::UpdateScreenCharts", e.what());
        ShowWaitMessage("Exception in UpdateScreenCharts.");
    }
}

// Both managers get the colours, whichever report is on show, so the other one has them at its
// next run. With no pages on show nothing is started here.
void TFormReport::ColoursChanged(TColor text, TColor background, TColor header)
{
    BackColour = background;
    RouteReport.SetColours({text, background, header});
    ChartsReport.SetColours({text, background, header});
    if (!isVisible() || !IsShowingPages()) return;
    if (!Manager().IsIdle()) {
        RefreshPending = true;
        return;
    }
    StartColourUpdate();
}

// Generates the current report again in the new colours. Unlike FormShow it leaves CurrentPage
// alone, so the operator comes back to the page he was reading.
void TFormReport::StartColourUpdate()
{
    SetWaitText("Updating, please wait...");
    ShowPages(false);
    repaint();
    PageCount = 0;
    if (ReportKind == kRouteReport) {
        if (!RouteReport.PrepareData())
            ShowWaitMessage("Failed to prepare route data.\nReason: " + Q(RouteReport.GetLastError()));
        else if (!RouteReport.StartScreen())
            ShowWaitMessage("Failed to start report generation on color update.\nReason: " + Q(RouteReport.GetLastError()));
        return;
    }
    QString failure;
    if (!PrepareCharts(failure))
        ShowWaitMessage(failure);
    else if (!ChartsReport.StartScreen())
        ShowWaitMessage("Failed to start chart report generation on color update.\nReason: " + Q(ChartsReport.GetLastError()));
}

// ---- completion

void TFormReport::TimerTick()
{
    try {
        ReportJobManager& manager = Manager();
        // Events are taken only from an idle manager, because a handler may start the next job
        // straight away through RefreshOrShowPages.
        if (manager.IsIdle()) {
            const bool route = ReportKind == kRouteReport;
            switch (manager.TakeEvent()) {
            case kEventPagesReady: route ? OnRoutePagesReady() : OnChartPagesReady(); break;
            case kEventPrinted: route ? OnRoutePrintDone() : OnChartPrintDone(); break;
            case kEventPdfSaved: route ? OnRoutePdfSaved() : OnChartPdfSaved(); break;
            case kEventFailed: route ? OnRouteReporterError() : OnChartReporterError(); break;
            default: break;
            }
        }
        // Each change of an option sets the count back to 3, so several quick clicks lead to one
        // run. After the last click the ticks make it 2, 1 and 0, and the third starts the report.
        // If the route report is on show by then, the count runs out without effect.
        if (OptionsCountdown > 0 && --OptionsCountdown == 0 && ReportKind == kChartsReport) UpdateScreenCharts();
    } catch (const std::exception& e) {
        win::LogError("TFormReport::TimerTick", e.what());
        ShowWaitMessage("Exception on timer event.");
    }
}

// Brings a finished run onto the screen. A print or PDF job with no refresh waiting ends here too,
// which puts the pages back in place of the wait text.
void TFormReport::PagesReady(ReportJobManager& manager)
{
    // A hidden window needs no pages, as its next show starts a new run.
    if (!isVisible()) return;
    try {
        PageCount = manager.GetPageCount();
        // Taken from the manager, so that the ground filled by ScalePage goes with the pages it
        // delivers.
        BackColour = manager.GetColours().back;
        if (PageCount < 1) {
            ShowWaitMessage("No pages generated.");
            return;
        }
        // The new report may be shorter: page 7 of the old one becomes page 4 if only four were
        // made.
        CurrentPage = std::min(CurrentPage, PageCount);
        // The page area must be up before the page is loaded: if loading fails, ShowWaitMessage
        // switches to the wait panel only when it finds the pages showing.
        ShowPages(true);
        ShowPage(CurrentPage);
    } catch (const std::exception& e) {
        win::LogError("TFormReport::PagesReady", e.what());
        ShowWaitMessage("Exception on report display event.");
    }
}

// Follows a print or PDF job. A refresh asked for in the meantime is run now, and the update
// method clears RefreshPending itself; otherwise the pages return.
void TFormReport::RefreshOrShowPages(ReportJobManager& manager)
{
    if (!RefreshPending) {
        PagesReady(manager);
        return;
    }
    if (&manager == &RouteReport) UpdateScreenRoute();
    else UpdateScreenCharts();
}

void TFormReport::PrintDone(ReportJobManager& manager)
{
    try {
        RefreshOrShowPages(manager);
    } catch (const std::exception& e) {
        win::LogError("TFormReport::PrintDone", e.what());
        ShowWaitMessage("Exception on print complete event.");
    }
}

void TFormReport::PdfSaved(ReportJobManager& manager, const char* savedAs, const char* caption)
{
    try {
        RefreshOrShowPages(manager);
        // In a visible window the return of the pages shows that the job is over. A hidden one, as
        // when SaveToPDF was called without showing it, needs the message box.
        if (isVisible()) return;
        vcl::ShowMessageBox(std::string(savedAs) + " '" + manager.GetPdfFileName() + "'", caption, vcl::MB_OK);
    } catch (const std::exception& e) {
        win::LogError("TFormReport::PdfSaved", e.what());
        ShowWaitMessage("Exception on pdf save complete event.");
    }
}

// Shows the failure where the operator can see it: on the wait panel of a visible window, with the
// prefix in front, or in a message box whose caption names the report.
void TFormReport::ReporterError(ReportJobManager& manager, const char* unknown, const char* prefix, const char* caption)
{
    try {
        std::string text = manager.GetLastError();
        if (text.empty()) text = unknown;
        if (isVisible()) {
            ShowWaitMessage(Q(prefix + text));
            return;
        }
        vcl::ShowMessageBox(text, caption, vcl::MB_OK | vcl::MB_ICONERROR);
    } catch (const std::exception& e) {
        win::LogError("TFormReport::ReporterError", e.what());
        if (isVisible()) ShowWaitMessage("Exception on error reporting event.");
        else vcl::ShowMessageBox("Exception on error reporting event.", caption, vcl::MB_OK | vcl::MB_ICONERROR);
    }
}

void TFormReport::OnRoutePagesReady() { PagesReady(RouteReport); }
void TFormReport::OnChartPagesReady() { PagesReady(ChartsReport); }
void TFormReport::OnRoutePrintDone() { PrintDone(RouteReport); }
void TFormReport::OnChartPrintDone() { PrintDone(ChartsReport); }
void TFormReport::OnRoutePdfSaved() { PdfSaved(RouteReport, "Route saved as", "Route saved"); }
void TFormReport::OnChartPdfSaved()
{
    PdfSaved(ChartsReport, "Update status report saved as", "Update status report saved");
}
void TFormReport::OnRouteReporterError()
{
    ReporterError(RouteReport, "Unknown route reporter error.", "Route reporter error: ", "Route Reporter error");
}
void TFormReport::OnChartReporterError()
{
    ReporterError(ChartsReport, "Unknown charts reporter error.", "Charts reporter error: ", "Charts Reporter error");
}

// ---- pages

void TFormReport::ShowPages(bool show)
{
    // The page area and the wait panel lie on the same rectangle, so exactly one of them may be
    // shown.
    ScrollBoxPage->setVisible(show);
    PanelWait->setVisible(!show);
    if (!show) {
        PanelBottomRoute->hide();
        PanelBottomCharts->hide();
        PanelBottomWait->show();
        return;
    }
    PanelBottomWait->hide();
    const bool charts = ReportKind == kChartsReport;
    PanelBottomRoute->setVisible(!charts);
    PanelBottomCharts->setVisible(charts);
    (charts ? ButtonPrintCharts : ButtonPrintRoute)->setEnabled(print::PrinterInstalled());
    if (!charts) {
        // Looked up each time the pages are put on show, and not followed in between.
        ButtonChartReport->setEnabled(!main_.ChartLoadingVisible());
    } else {
        // The scale choice is offered for the route filtered report only.
        cbChartsAllScales->setVisible(RouteFiltered);
        cbChartsNonOfficial->setVisible(HasNonOfficialCells(ChartDatabase));
        // QRect::right is the last column inside the box, so 426 + 84 - 1 + 5 gives 514. Without
        // the route filter the all-scales box is hidden and this one takes its place at 426.
        cbChartsNonOfficial->move(RouteFiltered ? cbChartsAllScales->geometry().right() + 5 : cbChartsAllScales->x(), 5);
    }
    UpdateArrows();
}

// Sets the arrows of both panels, so neither is out of date when its panel appears. On page 1 of 3
// only the next arrow works; with a single page neither does.
void TFormReport::UpdateArrows()
{
    for (auto [prev, next] : {std::pair{ButtonPrevRoute, ButtonNextRoute}, std::pair{ButtonPrevCharts, ButtonNextCharts}}) {
        prev->setEnabled(PageCount >= 2 && CurrentPage >= 2);
        next->setEnabled(PageCount >= 2 && CurrentPage < PageCount);
    }
}

void TFormReport::ShowPage(int n)
{
    // Also turns down every call while PageCount is 0, that is, during a screen run.
    if (PageCount < 1 || n < 1 || n > PageCount) return;
    if (!PageMetafile) PageMetafile = std::make_unique<print::SvgPage>();
    std::string document;
    const bool route = ReportKind == kRouteReport;
    QString failure;
    // Loaded into a local page first and moved over only on success, so a bad document cannot
    // spoil the page held before.
    print::SvgPage page;
    if (!Manager().GetPage(n, &document))
        failure = Q(Manager().GetLastError());
    else if (!page.Load(QByteArray::fromStdString(document)))
        failure = "The page is no page document.";
    else
        *PageMetafile = std::move(page);
    // Set even if the load failed, so the label and the arrows go with the page asked for.
    CurrentPage = n;
    if (!failure.isEmpty()) {
        ShowWaitMessage(QString(route ? "Failed to load route report page %1.\nReason: %2" : "Failed to load charts report page %1.\nReason: %2")
                            .arg(n)
                            .arg(failure));
    }
    ScalePage();  // a page that failed to load leaves the one held before
    (route ? LabelPageRoute : LabelPageCharts)->setText(QString("Page %1 of %2").arg(n).arg(PageCount));
    UpdateArrows();
    PaintBoxPage->update();
}

// Copies the part of the bitmap inside the margin to the paint box. The box is smaller than the
// bitmap by PageMargin on each side, so the page's blank border stays out of sight.
void TFormReport::PaintPagePaint()
{
    // Nothing has been rendered before the first page is loaded.
    if (pageBitmap_.isNull()) return;
    QPainter painter(PaintBoxPage);
    painter.drawImage(QPoint(0, 0), pageBitmap_, QRect(QPoint(PageMargin, PageMargin), PaintBoxPage->size()));
}

// Renders the page somewhat wider than the view and sizes the paint box so that the surplus falls
// into the cut margin. It has to run after each change of the page, the width or the ground
// colour.
void TFormReport::ScalePage()
{
    if (!PageMetafile || !PageMetafile->IsValid()) return;
    const QSizeF size = PageMetafile->ViewBox().size();
    // Keeps a page without width or height out of the divisions below.
    if (size.isEmpty()) return;
    const double aspect = size.width() / size.height();
    const int w = ScrollBoxPage->width();
    // The page is drawn about 9 percent wider than the view: for a width of 755 that is 822, a
    // surplus of 67 and a margin of 33 on each side.
    PageMargin = (int(std::floor(w * 1.09)) - w) / 2;
    // Whether the scroll bar will appear is worked out beforehand, so that the page is narrowed by
    // its width. With w 755, a 210 by 297 page is about 1068 high against a view of 364, so a bar
    // of 16 leaves a bitmap 805 wide and 1139 high.
    const bool scrolls = std::ceil(w / aspect) > ScrollBoxPage->viewport()->height();
    const int scrollBar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    const int bitmapWidth = std::max(1, 2 * PageMargin + w - scrollBar);
    const int bitmapHeight = std::max(1, int(std::ceil(bitmapWidth / aspect)));
    // The image is made anew only when its size changes; turning pages of equal size reuses it.
    if (pageBitmap_.size() != QSize(bitmapWidth, bitmapHeight)) pageBitmap_ = QImage(bitmapWidth, bitmapHeight, QImage::Format_RGB32);
    // The reused image still holds the last page, and whatever the new page leaves unpainted shows
    // this colour.
    pageBitmap_.fill(ColourOf(BackColour));
    {
        QPainter painter(&pageBitmap_);
        PageMetafile->Paint(painter, QRectF(0, 0, bitmapWidth, bitmapHeight));
    }
    // In the example above the box becomes 739 by 1073, which sets the scroll range.
    const QSize box(bitmapWidth - 2 * PageMargin, bitmapHeight - 2 * PageMargin);
    if (PaintBoxPage->size() != box) PaintBoxPage->resize(box);
    PaintBoxPage->update();
}

// ---- navigation

void TFormReport::ButtonPrevClick()
{
    if (CurrentPage > 1) ShowPage(CurrentPage - 1);
}

void TFormReport::ButtonNextClick()
{
    if (CurrentPage < PageCount) ShowPage(CurrentPage + 1);
}

void TFormReport::keyReleaseEvent(QKeyEvent* event)
{
    // Acts on the release of a key pressed alone; with Ctrl held or a mouse button down, Page Down
    // does nothing.
    if (event->modifiers() == Qt::NoModifier && QApplication::mouseButtons() == Qt::NoButton) PageKey(event->key());
    QWidget::keyReleaseEvent(event);
}

// Page Up and Page Down first move through the page by one view height and turn it only at its
// edge. With a view of 364 and a maximum of 709, Page Down goes from 0 to 364, then to 709, where
// the bar stops 728, and the next press opens the following page at its top.
void TFormReport::PageKey(int key)
{
    QScrollBar* bar = ScrollBoxPage->verticalScrollBar();
    const int p = bar->value(), h = ScrollBoxPage->viewport()->height(), bottom = bar->maximum();
    switch (key) {
    case Qt::Key_PageUp:
        if (p > 0) bar->setValue(p - h);
        else if (CurrentPage >= 2) {
            ShowPage(CurrentPage - 1);
            // The maximum is read again because the page just loaded may have another height.
            // Going back lands at the foot of the earlier page, where reading continues upwards.
            bar->setValue(bar->maximum());
        }
        break;
    case Qt::Key_PageDown:
        if (p < bottom) bar->setValue(p + h);
        else if (CurrentPage < PageCount) {
            ShowPage(CurrentPage + 1);
            bar->setValue(0);
        }
        break;
    case Qt::Key_Home:
        // On page 1 already, Home only scrolls and spares loading the page again.
        if (CurrentPage != 1) ShowPage(1);
        bar->setValue(0);
        break;
    case Qt::Key_End:
        if (CurrentPage != PageCount) ShowPage(PageCount);
        bar->setValue(bar->maximum());
        break;
    default: break;
    }
}

// The wheel scrolls within the page and does not turn it. One event moves 20 pixels whatever the
// size of delta, of which only the sign counts; the bar itself holds the value within its range.
void TFormReport::PageWheel(int delta)
{
    QScrollBar* bar = ScrollBoxPage->verticalScrollBar();
    if (delta > 0 && bar->value() > 0) bar->setValue(bar->value() - kWheelStep);
    if (delta < 0 && bar->value() < bar->maximum()) bar->setValue(bar->value() + kWheelStep);
}

bool TFormReport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ScrollBoxPage->viewport() && event->type() == QEvent::Wheel) {
        PageWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        // Taking the event keeps the scroll area from adding its own wheel step to this one.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- print and save

void TFormReport::ButtonPrintClick()
{
    if (isVisible() && vcl::ShowMessageBox("Print this report?", "Print", vcl::MB_YESNO | vcl::MB_ICONQUESTION) != vcl::IDYES) return;
    // A second question on top of the first, for long reports only.
    if (PageCount > kPrintWarningPages &&
        vcl::ShowMessageBox("Warning: This report is " + std::to_string(PageCount) +
                                " pages long.\nAre you sure you want to send it to the printer?",
                            "Print", vcl::MB_YESNO | vcl::MB_ICONWARNING) != vcl::IDYES)
        return;
    if (ReportKind == kRouteReport) {
        // The data is prepared afresh for the print rather than taken from the run that filled the
        // screen.
        if (!RouteReport.PrepareData()) {
            ShowWaitMessage("Failed to prepare route data.\nReason: " + Q(RouteReport.GetLastError()));
            return;
        }
        if (!RouteReport.StartPrint()) {
            ShowWaitMessage("Failed to print route report.\nReason: " + Q(RouteReport.GetLastError()));
            return;
        }
    } else {
        QString failure;
        if (!PrepareCharts(failure)) {
            ShowWaitMessage(failure);
            return;
        }
        if (!ChartsReport.StartPrint()) {
            ShowWaitMessage("Failed to print charts report.\nReason: " + Q(ChartsReport.GetLastError()));
            return;
        }
    }
    // This stays up until TimerTick takes the end of the job and calls PrintDone or ReporterError.
    ShowWaitMessage("Printing, please wait...");
}

void TFormReport::ButtonSaveClick()
{
    if (ReportKind == kRouteReport) {
        if (!main_.TextWindowInRouteMode()) return;
        // The text window does the saving for a route, so the wait text goes up only if the
        // operator chose PDF and a route job is in fact running afterwards.
        if (main_.SaveRouteFromTextWindow() && !RouteReport.IsIdle()) ShowWaitMessage("Saving PDF, please wait...");
        return;
    }
    std::string name = ChartDatabase;
    // Takes the signs out of the proposed file name: "Professional+" becomes "Professional update
    // status.pdf" with the route filter and "Professional full update status.pdf" without.
    std::erase_if(name, [](char c) { return c == '+' || c == '(' || c == ')'; });
    vcl::FileDialogRequest SaveDialog;
    SaveDialog.filter = "PDF file (*.pdf)|*.pdf";
    SaveDialog.filterIndex = 0;
    SaveDialog.initialDir = QDir::homePath().toStdString();
    SaveDialog.fileName = name + (RouteFiltered ? " update status.pdf" : " full update status.pdf");
    SaveDialog.overwritePrompt = true;
    const std::optional<std::string> chosen = vcl::FileDialogService().Save(SaveDialog);
    // A cancelled dialog leaves the report on show untouched.
    if (!chosen || chosen->empty()) return;
    QString failure;
    if (!PrepareCharts(failure)) {
        ShowWaitMessage(failure);
        return;
    }
    if (!ChartsReport.StartPdf(*chosen)) {
        ShowWaitMessage("Failed to save charts report as pdf.\nReason: " + Q(ChartsReport.GetLastError()));
        return;
    }
    ShowWaitMessage("Saving PDF, please wait...");
}

// Starts a PDF run without any dialog, for a visible or a hidden window. True means that the job
// has started, not that the file exists: its end comes later through TimerTick, which asks the
// manager of the current ReportKind.
bool TFormReport::SaveToPDF(const std::string& file, std::string& error)
{
    error.clear();
    try {
        if (ReportKind == kRouteReport) {
            if (!RouteReport.PrepareData())
                error = "Failed to prepare route data.\nReason: " + RouteReport.GetLastError();
            else if (!RouteReport.StartPdf(file))
                error = "Failed to save route report to pdf.\nReason: " + RouteReport.GetLastError();
        } else {
            QString failure;
            if (!ChartsReport.SetOptions(ChartDatabase, RouteFiltered, OfficialOnly, AllScales)) {
                ShowWaitMessage("Failed to set chart report user preferences.");
                return false;
            }
            if (!PrepareCharts(failure))
                error = failure.toStdString();
            else if (!ChartsReport.StartPdf(file))
                error = "Failed to save charts report to pdf.\nReason: " + ChartsReport.GetLastError();
        }
    } catch (const std::exception& e) {
        win::LogError("TFormReport::SaveToPDF", e.what());
        error = "Exception in FormReport->SaveToPDF.";
    }
    if (error.empty()) return true;
    // The caller gets the text in error; a visible window shows it as well.
    if (isVisible()) ShowWaitMessage(Q(error));
    return false;
}

void TFormReport::ButtonCloseClick() { close(); }

// ---- chart report options

void TFormReport::cmbChartsDBChange()
{
    if (cmbChartsDB->currentIndex() < 0) return;
    ChartDatabase = Trimmed(cmbChartsDB->currentText());
    // Checks the choice against the databases at hand and may replace it; it also settles whether
    // the non-official box applies to the new database.
    FillDatabaseList();
    OptionsCountdown = kOptionsDelayTicks;
}

void TFormReport::cbChartsNonOfficialClick()
{
    OfficialOnly = !cbChartsNonOfficial->isChecked();
    // The run is left to TimerTick, so the operator can change further options first.
    OptionsCountdown = kOptionsDelayTicks;
}

void TFormReport::cbChartsAllScalesClick()
{
    AllScales = cbChartsAllScales->isChecked();
    OptionsCountdown = kOptionsDelayTicks;
}

void TFormReport::ButtonChartReportClick()
{
    // The filter goes first: while the route report is on show it is only stored, and the change
    // of kind then starts a single run with the filter in force. The other way round a second run
    // would be asked for.
    SetRouteFiltered(true);
    SetReportKind(kChartsReport);
}

// Fills the list and settles on a database: the current one if it is listed and at hand, else the
// first one at hand, else the first item. With "ENC" and "Professional+" listed, only the second
// at hand and "ENC" current, "Professional+" is chosen. ChartDatabase is then set to the outcome.
void TFormReport::FillDatabaseList()
{
    const bool manager = main_.HasChartManager();
    if (manager) {
        cmbChartsDB->clear();
        for (const std::string& name : main_.DatabaseNames())
            if (!name.empty()) cmbChartsDB->addItem(Q(name));
    }
    // With an empty list ChartDatabase keeps its value.
    if (cmbChartsDB->count() == 0) return;
    // Without a chart manager there is nothing to ask, so each listed name counts as at hand.
    const auto open = [&](int i) { return !manager || main_.HasDatabase(Trimmed(cmbChartsDB->itemText(i))); };
    int chosen = -1;
    for (int i = 0; i < cmbChartsDB->count() && chosen < 0; ++i)
        if (Trimmed(cmbChartsDB->itemText(i)) == ChartDatabase && (!manager || open(i))) chosen = i;
    for (int i = 0; i < cmbChartsDB->count() && chosen < 0; ++i)
        if (open(i)) chosen = i;
    if (chosen < 0) chosen = 0;
    cmbChartsDB->setCurrentIndex(chosen);
    ChartDatabase = Trimmed(cmbChartsDB->itemText(chosen));
    const bool nonOfficial = HasNonOfficialCells(ChartDatabase);
    cbChartsNonOfficial->setVisible(nonOfficial);
    // A database without non-official cells forces the official-only report. The option stays that
    // way after a change back to a database that has them, until the operator checks the box
    // again.
    if (!nonOfficial) {
        cbChartsNonOfficial->setChecked(false);
        OfficialOnly = true;
    }
}

}  // namespace korvan::reports
