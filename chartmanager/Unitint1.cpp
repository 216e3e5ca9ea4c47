/*
 * Fills a small two-column window that stays on top with the codes and descriptions its source
 * delivers. The constructor builds the grid once, with placeholder rows. Each show event then runs
 * FormShow before the base handler, so the window is placed and its list read again whenever it
 * appears.
 */
#include "chartmanager/Unitint1.h"

#include <QPainter>
#include <QVBoxLayout>

#include "core/frame/FrameDecorator.h"
#include "platform/vcl/CloseOnEscape.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/StringGrid.h"

namespace korvan::chartmanager {

namespace {
constexpr QSize kOuterSize(319, 486);
constexpr int kDesignRows = 18;
constexpr const char* kCaption = "INT-1 Dictionary";
}  // namespace

TInt1Dic::TInt1Dic(Int1DicSource* source, QWidget* parent) : QWidget(parent), source_(source)
{
    setObjectName("Int1Dic");
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Qt leaves this window out when it decides whether the last window has closed and the
    // application should quit.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(korvan::vcl::FormFont("Haettenschweiler", 20));
    Grid = new korvan::vcl::StringGrid(this);
    Grid->setObjectName("Grid");
    Grid->SetColCount(2);
    Grid->SetRowCount(kDesignRows);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(0);
    Grid->SetColWidths(0, 73);
    Grid->SetColWidths(1, 233);
    Grid->SetDefaultRowHeight(24);
    Grid->SetGridLines(true);
    Grid->SetEditing(false);
    Grid->SetScrollBars(korvan::vcl::GridScrollBars::Vertical);
    // The outline starts one pixel left of and above the cell and, as drawRect draws a rectangle
    // of width w across w + 1 pixels, ends one pixel beyond its right and bottom edges.
    Grid->OnDrawCell = [this](QPainter& canvas, int, int, const QRect& rect, korvan::vcl::GridDrawState) {
        canvas.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        canvas.setBrush(Qt::NoBrush);
        canvas.drawRect(rect.adjusted(-1, -1, 0, 0));
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Grid);
    core::FrameDecorator::Install(this, core::FormBorderStyle::Sizeable,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    resize(kOuterSize);
    korvan::vcl::CloseOnEscape(*this);
}

void TInt1Dic::showEvent(QShowEvent* event)
{
    FormShow();
    QWidget::showEvent(event);
}

void TInt1Dic::FormShow()
{
    if (source_) {
        const QRect main = source_->MainWindowRect();
        // The frame's right edge lands at the panel width measured from the main window's left,
        // its bottom on the main window's bottom: left 100, panel 1200 and frame 319 give x = 981.
        move(main.left() + source_->MapPanelWidth() - frameGeometry().width(), main.top() + main.height() - frameGeometry().height());
    }
    Grid->SetColText(0, {"INT-1"});
    Grid->SetColText(1, {"Description"});
    setWindowTitle(kCaption);
    std::vector<TMapAcronym> list;
    if (source_ && source_->GetAcronyms(list)) {
        // Row 0 holds the headings, so 3 classes make 4 rows and entry 0 goes to row 1. Without a
        // list the row count stays as it is.
        Grid->SetRowCount(static_cast<int>(list.size()) + 1);
        for (size_t i = 0; i < list.size(); ++i) {
            Grid->SetCells(0, static_cast<int>(i) + 1, QString::fromStdString(list[i].acronym));
            Grid->SetCells(1, static_cast<int>(i) + 1, QString::fromStdString(list[i].description));
        }
    }
}

}  // namespace korvan::chartmanager
