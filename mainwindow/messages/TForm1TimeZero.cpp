// The TimeZero view switch: TZPanel's "Chart" and "MFD" buttons (and the keyboard toggle) bring
// the chart program or the TimeZero program to the front, while the TimeZero link is on and the
// program was found.

#include <QApplication>
#include <QTabWidget>
#include <QToolButton>

#include "mainwindow/sidepanel/SetupPanels.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/messages/TimeZeroLinkForWindow.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/PlaceControl.h"

namespace korvan::mainwindow {

namespace {
constexpr int kPanelHeight = 34;
constexpr int kButtonWidth = 120;

bool LinkUsable(const TimeZeroLinkForWindow* link) { return link != nullptr && link->Enabled() && link->Found(); }
}  // namespace

void CreateTimeZeroPanel(TForm1& form)
{
    // Shown by the start-up's panel placement when the link is on.
    form.TZPanel = vcl::Place(new vcl::Panel(form.MainPanel), "TZPanel", 0, 0, form.MainPanel->width(), kPanelHeight);
    form.TZPanel->hide();
    const auto button = [&form](const char* name, const char* caption, int x) {
        auto* b = vcl::Place(new QToolButton(form.TZPanel), name, x, 2, kButtonWidth, kPanelHeight - 4);
        b->setText(QString::fromLatin1(caption));
        b->setCheckable(true);
        b->setAutoExclusive(true);
        QObject::connect(b, &QToolButton::clicked, &form, [&form, b] { form.btnTzClick(b); });
        return b;
    };
    form.btnTzChart = button("btnTzChart", "Chart", 4);
    form.btnTzRadar = button("btnTzRadar", "MFD", 8 + kButtonWidth);
    form.btnTzChart->setChecked(true);
}

void TForm1::btnTzClick(QObject*)
{
    if (!LinkUsable(TimeZeroLink)) return;
    if (btnTzRadar->isChecked()) {
        HideSecondaryWindows();
        TimeZeroLink->ShowTimeZeroView();
        if (ToolDlg->isVisible()) {
            for (QToolButton* b : {ToolBtn, ToolBtn2, ToolBtnX}) b->setChecked(false);
            ToolsExecute(nullptr);
        }
        return;
    }
    TimeZeroLink->ShowChartView();
    activateWindow();
    raise();
    setFocus();
}

void TForm1::ToggleTzView()
{
    if (!LinkUsable(TimeZeroLink) || !btnTzRadar->isEnabled()) return;
    (btnTzRadar->isChecked() ? btnTzChart : btnTzRadar)->setChecked(true);
    btnTzClick(nullptr);
}

}  // namespace korvan::mainwindow
