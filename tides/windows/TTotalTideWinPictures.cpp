// The tide window's drawn pages, the hourly heights or rates in day blocks and the day boxes of
// high and low waters or of slack waters and strongest streams, and the controls the window
// hides when it is made small.
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>

#include <cmath>
#include <exception>

#include "core/colours/ColourArithmetic.h"
#include "platform/vcl/UpDown.h"
#include "tides/TTManager.h"
#include "tides/windows/TTGraphPlot.h"
#include "tides/windows/TTTableDrawing.h"
#include "tides/windows/TTWindowText.h"
#include "tides/windows/TTotalTideWin.h"

namespace korvan::tides::windows {

namespace {

// isVisibleTo tells whether the control would show if its parent did, so the comparison also holds
// while the whole window is hidden. Nothing is called when the state is already right.
void SetShown(QWidget* control, bool shown)
{
    if (control->isVisibleTo(control->parentWidget()) != shown) control->setVisible(shown);
}

}  // namespace

// Hands the scroll area and paint box back through its reference parameters. The paint boxes made
// here are all given the same HWLWBitmap, so the pages share one picture and drawing one replaces
// the other's.
QWidget* TTotalTideWin::BuildPicturePage(QScrollArea*& scrollBox, TablePaintBox*& paintBox)
{
    scrollBox = new QScrollArea;
    scrollBox->setFrameShape(QFrame::NoFrame);
    // The paint box keeps the size that SizePicture gives it; the scroll area must not stretch it
    // to the view.
    scrollBox->setWidgetResizable(false);
    scrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    paintBox = new TablePaintBox(HWLWBitmap);
    paintBox->resize(0, 0);
    scrollBox->setWidget(paintBox);
    return scrollBox;
}

TablePageColours TTotalTideWin::PageColours() const
{
    const QPalette& p = palette();
    return TablePageColours{.window = p.color(QPalette::Base),
                            .windowText = p.color(QPalette::WindowText),
                            .face = p.color(QPalette::Button),
                            .table = core::ToQColor(Colors.TableColor)};
}

QSize TTotalTideWin::PictureBoxSize()
{
    // The shown page's size now, not at the next layout request: a page just switched to or
    // controls just hidden would be laid out at the old size.
    if (layout()) layout()->activate();
    return PageControlMain->contentsRect().size();
}

// The pixmap is replaced only when the size differs. A new one has undefined contents and a kept
// one the old drawing, so the callers clear it before they draw.
void TTotalTideWin::SizePicture(QSize size, TablePaintBox* paintBox)
{
    if (HWLWBitmap.size() != size) HWLWBitmap = QPixmap(size);
    paintBox->resize(size);
}

// Shared by both kinds of day boxes, which differ in box size and in the function that draws a
// day. Box i belongs to day i.
template <class Day, class DrawDay>
void TTotalTideWin::DrawDayBoxes(const std::vector<Day>& days, DayBoxSize box, DrawDay drawDay)
{
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    DayBoxesDrawn = LayOutDayBoxes(PictureBoxSize(), int(days.size()), box, scrollBar);
    // The shared picture no longer shows the hours, so their layout is dropped along with it.
    HoursDrawn = {};
    SizePicture(DayBoxesDrawn.picture, pbHWLW);
    sbHWLW->setAlignment(Qt::AlignLeft | (DayBoxesDrawn.paintBoxTop > 0 ? Qt::AlignBottom : Qt::AlignTop));
    const TablePageColours colours = PageColours();
    QPainter canvas(&HWLWBitmap);
    ClearPicture(&canvas, DayBoxesDrawn.picture, colours);
    for (size_t i = 0; i < days.size(); ++i)
        drawDay(&canvas, DayBoxesDrawn.boxes[i].x(), DayBoxesDrawn.boxes[i].y(), days[i], colours);
    // The painter has to let go of the pixmap before the paint box shows it or a later call
    // replaces it.
    canvas.end();
    if (page_ == Page::HWLW) pbHWLW->update();
}

// Serves both kinds of station: a harmonic stream is passed on to UpdateEbbFloodPage, and other
// stream kinds draw nothing.
void TTotalTideWin::UpdateHWLWPage()
{
    try {
        if (!Station()) return;
        if (!IsTideStation()) {
            if (StationData.Station.Kind == kKindStreamHarmonic) UpdateEbbFloodPage();
            return;
        }
        std::vector<TTHWLWStrings> days;
        // On failure the picture and the remembered days stay as they were.
        if (!StationData.GetHWLWStrings(days)) return;
        // The days drawn are kept beside the picture, and the list of the other kind is emptied,
        // so at most one of the two describes it.
        HWLWDaysDrawn = days;
        EbbFloodDaysDrawn.clear();
        DrawDayBoxes(days, kHighLowWaterBox, DrawHWLWDay);
    } catch (const std::exception&) {
        // The next layout draws the page anew.
    }
}

// Repeats the station checks, so it can also be called directly and not only from UpdateHWLWPage.
void TTotalTideWin::UpdateEbbFloodPage()
{
    try {
        if (!Station() || IsTideStation() || StationData.Station.Kind != kKindStreamHarmonic) return;
        std::vector<TTEbbFloodStrings> days;
        if (!StationData.GetEbbFloodStrings(days)) return;
        EbbFloodDaysDrawn = days;
        HWLWDaysDrawn.clear();
        DrawDayBoxes(days, kEbbFloodBox, DrawEbbFloodDay);
    } catch (const std::exception&) {
        // The next layout draws the page anew.
    }
}

void TTotalTideWin::UpdateHeightsPage()
{
    if (!Station()) return;
    if (IsTideStation()) DrawTideHeights();
    else DrawStreamRates();
}

// Counterpart of DrawDayBoxes for the hourly pages: it lays out the cells, sizes the shared
// picture and draws cell by cell. Without entries it returns before touching anything.
template <class Entry, class DrawRow>
void TTotalTideWin::DrawHours(const std::vector<Entry>& entries, HourColumnSize size, DrawRow drawRow)
{
    try {
        if (entries.empty()) return;
        std::vector<double> days;
        // The whole part of the displayed time is the day, so 100.25 and 100.75 both give 100. The
        // list has one value per entry, which lets cell.entry index both lists.
        for (const Entry& e : entries) days.push_back(std::floor(ToDisplay(e.Time)));
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        HoursDrawn = LayOutHours(PictureBoxSize(), days, size, scrollBar);
        // From here on the picture holds hours, so all that describes day boxes is emptied.
        DayBoxesDrawn = {};
        HWLWDaysDrawn.clear();
        EbbFloodDaysDrawn.clear();
        SizePicture(HoursDrawn.picture, pbValues);
        const TablePageColours colours = PageColours();
        QPainter canvas(&HWLWBitmap);
        ClearPicture(&canvas, HoursDrawn.picture, colours);
        for (const HourCell& cell : HoursDrawn.cells) {
            const QColor fill = cell.tableColour ? colours.table : colours.window;
            switch (cell.kind) {
            case HourCellKind::DayHeader:
                DrawDayHeader(&canvas, cell.at.x(), cell.at.y(), FormatDisplayTime(days[cell.entry], "dd.mm.yyyy"), size.cell,
                              fill, colours);
                break;
            case HourCellKind::Row: drawRow(&canvas, cell.at, entries[cell.entry], fill, colours); break;
            case HourCellKind::Separator: DrawDaySeparator(&canvas, cell.at.x(), cell.at.y(), size.cell, colours); break;
            }
        }
        canvas.end();
        if (page_ == Page::Values) pbValues->update();
    } catch (const std::exception&) {
        // The next layout draws the page anew.
    }
}

// The station pointer is captured for the row function, which DrawHours uses only during this
// call.
void TTotalTideWin::DrawTideHeights()
{
    const TTStation* station = Station();
    DrawHours(StationData.TidePrediction.GetHourlyHeights(), kHeightColumns,
              [station](QPainter* canvas, QPoint at, const TTHeightData& h, const QColor& fill, const TablePageColours& c) {
                  DrawHeightRow(canvas, at.x(), at.y(), h.GetTimeText(station, false), h.GetHeightText(), fill, c);
              });
}

void TTotalTideWin::DrawStreamRates()
{
    const TTStation* station = Station();
    DrawHours(StationData.StreamPrediction.GetHourlyRates(), kRateColumns,
              [station](QPainter* canvas, QPoint at, const TTRateData& r, const QColor& fill, const TablePageColours& c) {
                  DrawRateRow(canvas, at.x(), at.y(), r.GetTimeText(station, false), r.GetRateText(),
                              r.GetDirectionText(), fill, c);
              });
}

// The page is redrawn here too, because FormResize ends by updating the page that is shown.
void TTotalTideWin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TTotalTideWin::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A scheme's palette: the pictures are drawn in its colours.
    if (event->type() == QEvent::PaletteChange) {
        // The pixmap holds finished colours and does not follow the palette by itself, so the
        // shown page is drawn again.
        if (page_ == Page::HWLW) UpdateHWLWPage();
        if (page_ == Page::Values) UpdateHeightsPage();
    }
}

// Shows or hides controls by the outer size of the window, frame included. This comes before the
// page is drawn, since hidden controls leave more room and PictureBoxSize measures what is left.
void TTotalTideWin::FormResize()
{
    const TideWindowShownControls shown = ShownAtSize(frameGeometry().size());
    SetShown(PanelControls, shown.panelControls);
    SetShown(PanelDate, shown.panelDate);
    SetShown(GroupBoxPages, shown.groupPages);
    SetShown(GroupBoxTimeZone, shown.groupTimeZone);
    SetShown(ChartTide, shown.charts);
    SetShown(ChartStream, shown.charts);
    for (QWidget* c : std::initializer_list<QWidget*>{LabelDays, LabelStreamDays, EditTideDays, EditStreamDays, udTideDays,
                                                      udStreamDays})
        SetShown(c, shown.days);
    // The edit field and its up-down depend on the check box as well: when the box returns, they
    // come back only if it is ticked. They are touched only when the box itself changes.
    if (cbTideMinSafe->isVisibleTo(cbTideMinSafe->parentWidget()) != shown.minSafe) {
        cbTideMinSafe->setVisible(shown.minSafe);
        const bool edit = shown.minSafe && cbTideMinSafe->isChecked();
        EditTideMinSafe->setVisible(edit);
        udTideMinSafe->setVisible(edit);
    }
    SetShown(PanelSafeRight, shown.panelSafeRight);
    // Only the page in view is redrawn.
    if (page_ == Page::HWLW) UpdateHWLWPage();
    else if (page_ == Page::Values) UpdateHeightsPage();
    else if (page_ == Page::Safe) UpdateSafeWindows();
}

}  // namespace korvan::tides::windows
