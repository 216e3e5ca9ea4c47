#include "mainwindow/links/objects/ForObjectsWindow.h"

#include <QCursor>
#include <QPoint>
#include <QToolButton>

#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/objects/ForTextWindow.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/loop/MainLoopState.h"
#include "core/startup/StartupState.h"
#include "objects/list/LinePointList.h"
#include "objects/windows/ObjectListWindowNeeds.h"
#include "objects/windows/TDlgFileEdit.h"
#include "platform/win/Paths.h"

namespace korvan::mainwindow {

namespace {
// Where the pointer is put when a tool bar for drawing opens: on the bars at the screen's top left.
const QPoint kPointerOnTheBars(40, 140);
}  // namespace

void MainWindowForObjectsWindowOfForm::SetObjectRefreshCountdown(int seconds)
{
    objects_.ObjectRefreshCountdown = seconds;
}

void MainWindowForObjectsWindowOfForm::SetOverlayDirty() { loop::RequestFullRedraw(); }

void MainWindowForObjectsWindowOfForm::UpdateDataCopyOptions() { form_.UpdateDataCopyOptions(); }

int32_t MainWindowForObjectsWindowOfForm::SelectedLineId() const { return objects_.store.SelectedObjectId; }

void MainWindowForObjectsWindowOfForm::FinishRouteBar()
{
    if (form_.RouteBar == nullptr || form_.RouteBar->isHidden()) return;
    form_.RtOkExecute(nullptr);
    form_.RouteBar->hide();
}

void MainWindowForObjectsWindowOfForm::OpenSymbolBar()
{
    FinishRouteBar();
    if (form_.LineBar != nullptr && !form_.LineBar->isHidden()) {
        form_.LiOkExecute(nullptr);
        form_.LineBar->hide();
    }
    if (form_.SymbBar != nullptr) {
        form_.SymbBar->show();
        form_.SymbBar->raise();
    }
    form_.LayoutPanels();
    QCursor::setPos(kPointerOnTheBars);
    form_.RecolorImageLists(TForm1::kSymbolImageKind);  // the symbol pictures in the scheme in force
}

void MainWindowForObjectsWindowOfForm::OpenLineBar()
{
    FinishRouteBar();
    if (form_.SymbBar != nullptr && !form_.SymbBar->isHidden()) {
        form_.SyOkExecute(nullptr);
        form_.SymbBar->hide();
        if (form_.SymbSelection != nullptr) form_.SymbSelection->hide();
        if (form_.SymbSelBtn != nullptr) form_.SymbSelBtn->setChecked(false);
    }
    if (form_.LineBar != nullptr) {
        form_.LineBar->show();
        form_.LineBar->raise();
    }
    form_.LayoutPanels();
    QCursor::setPos(kPointerOnTheBars);
    form_.RecolorImageLists(TForm1::kLineImageKind);  // the line pictures in the scheme in force
}

void MainWindowForObjectsWindowOfForm::HideObjectBars()
{
    for (QWidget* bar : {static_cast<QWidget*>(form_.SymbBar), static_cast<QWidget*>(form_.SymbSelection),
                         static_cast<QWidget*>(form_.LineBar)})
        if (bar != nullptr) bar->hide();
    if (form_.SymbSelBtn != nullptr) form_.SymbSelBtn->setChecked(false);
    form_.LayoutPanels();
    for (QToolButton* b : {form_.SymbolBtn, form_.SymbolBtn2})
        if (b != nullptr) b->setChecked(false);
}

void MainWindowForObjectsWindowOfForm::ShowLineList() { objects_.ShowObjectList(objects::kListLines); }

// The list is written to the log folder's line.txt, which the text window shows editable and
// prints with the list's three heading lines on every page, itself: a route printout the report
// viewer still shows no longer takes its printing and saving.
void MainWindowForObjectsWindowOfForm::ShowLinePointList()
{
    const int32_t id = SelectedLineId();
    if (id == 0 || !objects_.open) return;
    objects::WriteLinePointList(objects_.store, id, win::ProgramFolder(), core::PcClockTime);
    if (objects::TDlgFileEdit* text = TextWindowOf(form_)) text->LeaveRouteMode();
    ShowTextFile(form_, win::ResolveNoCase(win::ProgramFolder(), "log") / "line.txt", QSize(305, 300), true, 3);
}

// A child of the main window named "SymbDlg", which the "Own symbols" buttons show.
MarinerObjectsWindow::MarinerObjectsWindow(TForm1& form, MarinerObjects& objects) : window(form, objects)
{
    dialog = std::make_unique<objects::TSymbDlg>(window, &form);
}

MarinerObjectsWindow::~MarinerObjectsWindow() = default;

}  // namespace korvan::mainwindow
