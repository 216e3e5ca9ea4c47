/*
 * Builds one hidden entry box on the chart panel, then moves, empties and shows that same box at
 * each opening; its text stays readable after Hide until Clear or the next OpenAt.
 */
#include "mainwindow/navtools/CrossBearingPanel.h"

#include <QIntValidator>
#include <QLineEdit>

#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

namespace {

constexpr QPoint kWideOffset{48, -30};
constexpr QPoint kNarrowOffset{-34, 4};
constexpr int kPanelWidth = 68, kPanelHeight = 26;
constexpr int kMaxBearing = 360;

}  // namespace

CrossBearingPanel::CrossBearingPanel(QWidget& chartPanel)
{
    // Qt parents own the chain of panel, edit and validator, so the raw pointers kept here are
    // valid only while the chart panel lives.
    auto* panel = new vcl::Panel(&chartPanel);
    panel->setObjectName("CrossPanel");
    panel->resize(kPanelWidth, kPanelHeight);
    panel->hide();
    edCross = new QLineEdit(panel);
    edCross->setObjectName("edCross");
    edCross->setGeometry(3, 3, kPanelWidth - 6, kPanelHeight - 6);
    edCross->setValidator(new QIntValidator(0, kMaxBearing, edCross));
    CrossPanel = panel;
}

void CrossBearingPanel::OpenAt(QPoint at, bool wideLayout)
{
    CrossPanel->move(at + (wideLayout ? kWideOffset : kNarrowOffset));
    edCross->clear();
    CrossPanel->show();
    CrossPanel->raise();
    edCross->setFocus();
}

void CrossBearingPanel::Hide() { CrossPanel->hide(); }
void CrossBearingPanel::Clear() { edCross->clear(); }
// isHidden reports only the panel's own state, so this stays true while a parent window is hidden.
bool CrossBearingPanel::Visible() const { return !CrossPanel->isHidden(); }
QString CrossBearingPanel::Text() const { return edCross->text(); }

}  // namespace korvan::mainwindow
