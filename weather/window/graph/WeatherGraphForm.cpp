// The graph page's controls as the form lays them out, and their events: the source, the day
// count and the full-graph button above the parameter grid, the graph control on the right.

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "outside/chartengine/weathergraph/WeatherGraph.h"
#include "platform/vcl/KeyPressFilter.h"
#include "platform/vcl/StringGrid.h"
#include "platform/vcl/UpDown.h"
#include "weather/window/NamedControl.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::weather {

namespace {

constexpr int kGridRowHeight = 21;
// The three column widths FillParamGrid sets, 17 pixels for the vertical scroll bar and the
// panel's left and right margins of 2 each: 239 in all.
constexpr int kGridWidth = 80 + 50 + 88 + 17 + 4;
constexpr int kMaxDays = 10;
constexpr int kStartDays = 3;

}  // namespace

// Creates the controls and stores them in members without connecting their signals. It has to run
// before BindGraphEvents, which uses those members unchecked. The layouts give the widgets their
// parents; the caller places the returned page.
QWidget* TWeatherDlg2::BuildGraphPage()
{
    auto* page = Named(new QWidget, "TabSheetGraph");
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    auto* left = Named(new QWidget, "PanelGraphLeft");
    left->setFixedWidth(kGridWidth);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(2, 2, 2, 2);
    auto* top = new QHBoxLayout;
    cmbGraphType = Named(new QComboBox, "cmbGraphType");
    // The order is fixed by GraphSourceIndex in the page's code, which takes the current index as
    // the source: 0 is the map centre, 3 and 4 are the routes.
    cmbGraphType->addItems({"Map Center", "Vessel Pos", "Cursor Pos", "Route 1", "Route 2"});
    cmbGraphType->setCurrentIndex(0);
    WGedtDays = Named(new QLineEdit, "WGedtDays");
    WGedtDays->setReadOnly(true);
    WGedtDays->setFixedWidth(28);
    WGudDays = Named(new vcl::UpDown, "WGudDays");
    WGudDays->SetMin(1);
    WGudDays->SetMax(kMaxDays);
    WGudDays->SetAssociate(WGedtDays);
    // Matches the day count of 3 that ConfigureGraph gives the graph, so field and graph agree
    // when the page first opens.
    WGudDays->SetPosition(kStartDays);
    // A toggle that stays down; the style's own picture in place of a symbol font's character.
    sbtFullGraph = Named(new QToolButton, "sbtFullGraph");
    sbtFullGraph->setCheckable(true);
    sbtFullGraph->setIcon(sbtFullGraph->style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    sbtFullGraph->setToolTip("Full Graph");
    top->addWidget(cmbGraphType, 1);
    top->addWidget(WGedtDays);
    top->addWidget(WGudDays);
    top->addWidget(sbtFullGraph);
    column->addLayout(top);

    sgParams = Named(new vcl::StringGrid, "sgParams");
    sgParams->SetColCount(3);
    sgParams->SetRowCount(1);
    // With no fixed rows, grid row i is entry i of GraphParams; the drawing, mouse and key
    // handlers index the list by grid row and rely on this.
    sgParams->SetFixedRows(0);
    sgParams->SetFixedCols(0);
    sgParams->SetDefaultRowHeight(kGridRowHeight);
    sgParams->SetRowSelect(true);
    sgParams->SetScrollBars(vcl::GridScrollBars::Vertical);
    // The grid paints no cell content of its own, so sgParamsDrawCell has to fill the background
    // as well as draw the text.
    sgParams->DefaultDrawing = false;
    sgParams->OnDrawCell = [this](QPainter& canvas, int col, int r, const QRect& rect, vcl::GridDrawState state) {
        sgParamsDrawCell(canvas, col, r, rect, state);
    };
    column->addWidget(sgParams, 1);
    row->addWidget(left);

    PanelGraphClient = Named(new QWidget, "PanelGraphClient");
    auto* client = new QVBoxLayout(PanelGraphClient);
    client->setContentsMargins(0, 0, 0, 0);
    CMWGraph = Named(new ce::weather::TCMapWeatherGraph, "CMWGraph");
    client->addWidget(CMWGraph);
    row->addWidget(PanelGraphClient, 1);
    return page;
}

void TWeatherDlg2::BindGraphEvents()
{
    // Qt emits activated for a choice by the user and not for setCurrentIndex, so code that sets
    // the index calls cmbGraphTypeChange itself.
    connect(cmbGraphType, &QComboBox::activated, this, [this] { cmbGraphTypeChange(cmbGraphType); });
    connect(sbtFullGraph, &QToolButton::clicked, this, [this] { sbtFullGraphClick(); });
    // The field is read-only, so its text changes from code alone; textChanged reports that, where
    // textEdited would stay silent.
    connect(WGedtDays, &QLineEdit::textChanged, this, [this] { WGedtDaysChange(); });
    // Unlike activated, this signal also follows an index set by code, so CursorInfoMode keeps up
    // with the box.
    connect(cmbCursorInfo, &QComboBox::currentIndexChanged, this, [this] { cmbCursorInfoChange(); });
    CMWGraph->OnMouseAction = [this](double time) { CMWGraphMouseAction(time); };
    connect(sgParams, &vcl::StringGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { sgParamsMouseDown(button, x, y); });
    sgParams->installEventFilter(new vcl::KeyPressFilter(sgParams, [this](char16_t& key) { sgParamsKeyPress(key); }));
}

}  // namespace korvan::weather
