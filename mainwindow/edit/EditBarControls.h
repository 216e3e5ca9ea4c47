#pragma once
// The controls of the route, symbol and line tool bars: the bars, the symbol picker beside the
// symbol bar and the buttons the bars' handlers enable and press (routes/TForm1RouteBar.cpp,
// edit/TForm1SymbolLineBars.cpp, edit/TForm1EditBars.cpp).

class QToolButton;
namespace korvan::mainwindow::form {
class ToolBarStrip;
}

namespace korvan::mainwindow {

struct EditBarControls {
    // Edit tool bars
    form::ToolBarStrip* RouteBar = nullptr;
    form::ToolBarStrip* SymbBar = nullptr;
    form::ToolBarStrip* SymbSelection = nullptr;  // symbol picker beside SymbBar
    form::ToolBarStrip* LineBar = nullptr;
    QToolButton* btnLiList = nullptr;
    QToolButton *btnR1 = nullptr, *btnR2 = nullptr, *btnRx = nullptr, *btnDelRt = nullptr, *btnRtBack = nullptr;
    QToolButton *btnCalcRt = nullptr, *btnChangeRt = nullptr, *btnDrawRt = nullptr, *btnDrawPlusRt = nullptr, *btnRtOk = nullptr;
    QToolButton* btnActivate = nullptr;
    QToolButton* btnSWRouting = nullptr;  // the weather routing window
    QToolButton *SymbSelBtn = nullptr, *btnSyDel = nullptr, *btnSyEdit = nullptr, *btnSyDraw = nullptr, *btnSyOk = nullptr;
    QToolButton *btnLiDel = nullptr, *btnLiEdit = nullptr, *btnLiDraw = nullptr, *btnLiOk = nullptr;
};

}  // namespace korvan::mainwindow
