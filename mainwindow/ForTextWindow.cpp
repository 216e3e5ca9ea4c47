/*
 * Places the text window by the chart and opens files in it. The dialog is found again among the
 * form's direct children by its object name, so openers need just the form.
 */
#include "mainwindow/ForTextWindow.h"

#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"

namespace korvan::mainwindow {

// The chart box starts right of a side tool bar.
QPoint MainWindowForTextWindowOfForm::ChartAreaBottomRight() const
{
    const QRect frame = form_.frameGeometry();
    const int chartWidth = form_.MapBox != nullptr ? form_.MapBox->width() : form_.width();
    // With the frame's left at 100, a chart 800 wide and a side tool bar of 40, the right edge is
    // 940.
    const int sideToolBar = form_.VerticalToolBarMode() && form_.ToolBar2 != nullptr ? form_.ToolBar2->width() : 0;
    return {frame.left() + chartWidth + sideToolBar, frame.top() + form_.height()};
}

// The dialog is given window, so window must stay declared before it: built first, destroyed last.
TextWindow::TextWindow(TForm1& form)
    : window(form), dialog(std::make_unique<objects::TDlgFileEdit>(window, &form))
{
}

objects::TDlgFileEdit* TextWindowOf(TForm1& form)
{
    return form.findChild<objects::TDlgFileEdit*>("DlgFileEdit", Qt::FindDirectChildrenOnly);
}

void ShowTextFile(TForm1& form, const std::filesystem::path& file, QSize size, bool editable, int headerLines)
{
    objects::TDlgFileEdit* text = TextWindowOf(form);
    if (text != nullptr) text->ShowFile(file, size, editable, headerLines);
}

}  // namespace korvan::mainwindow
