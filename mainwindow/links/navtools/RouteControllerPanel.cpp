/*
 * Builds the autopilot panel once with fixed positions, then lets each Show call fill in the
 * texts, switch the route alert and fit the heights to the view it is given. The alert sits
 * directly below the state area, so the panel's height is the view's base height plus the alert's
 * when that is shown.
 */
#include "mainwindow/links/navtools/RouteControllerPanel.h"

#include <QFont>
#include <QLabel>

#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {
namespace {

constexpr int kCaptionHeight = 30;
constexpr int kAlertHeight = 44;
constexpr int kWidth = 185;
constexpr int kTextPixels = 16;

QLabel* Label(QWidget* parent, const char* name, int y)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(6, y, kWidth - 12, 22);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPixelSize(kTextPixels);
    f.setBold(true);
    label->setFont(f);
    return label;
}

void SetText(QLabel& label, const QString& text)
{
    if (label.text() != text) label.setText(text);
}

// Changes a copy of the label's palette, so its other colours stay as they are.
void SetTextColour(QLabel& label, const QColor& colour)
{
    QPalette p = label.palette();
    p.setColor(QPalette::WindowText, colour);
    label.setPalette(p);
}

}  // namespace

// The panel is this object's QObject parent and deletes it, so the BVPanel reference holds for the
// object's whole life.
RouteControllerPanel::RouteControllerPanel(vcl::Panel& panel) : QObject(&panel), BVPanel(panel)
{
    setObjectName("RouteControllerPanel");
    // The caption stands above the state panel.
    Label(&panel, "lbBvCaption", 4)->setText(QStringLiteral("Autopilot Mode"));
    pnBvState = new vcl::Panel(&panel);
    pnBvState->setObjectName("pnBvState");
    pnBvState->setGeometry(0, kCaptionHeight, kWidth, 28);
    lbBvState = Label(pnBvState, "lbBvState", 2);
    // Ends at 26 + 22 = 48, beyond the state panel's first height of 28, so it is cut off until
    // Show makes that panel taller.
    lbBvEta = Label(pnBvState, "lbBvEta", 26);
    pnBvRtAlert = new vcl::Panel(&panel);
    pnBvRtAlert->setObjectName("pnBvRtAlert");
    pnBvRtAlert->setGeometry(0, 58, kWidth, kAlertHeight);
    lbBvSentCRC = Label(pnBvRtAlert, "lbBvSentCRC", 0);
    lbBvRecvCRC = Label(pnBvRtAlert, "lbBvRecvCRC", 20);
    pnBvRtAlert->hide();
    panel.resize(kWidth, 58);
}

bool RouteControllerPanel::Show(const navtools::BrunvollStatusView& view)
{
    SetText(*lbBvState, QString::fromStdString(view.stateText));
    SetText(*lbBvEta, QString::fromStdString(view.etaText));
    if (view.alertShown) {
        // Colours are read at each call, so a changed scheme reaches a shown alert with the next
        // Show.
        const core::DerivedColours& c = core::CurrentColours();
        SetText(*lbBvSentCRC, QStringLiteral("AP Route"));
        SetText(*lbBvRecvCRC, QStringLiteral("Mismatch"));
        pnBvRtAlert->SetColor(core::ToQColor(c.StatusPanelFace));
        for (QLabel* label : {lbBvSentCRC, lbBvRecvCRC}) SetTextColour(*label, core::ToQColor(c.StatusPanelText));
    }
    pnBvRtAlert->setVisible(view.alertShown);
    // With a base height of 80 and the alert shown this gives 80 + 44 = 124; the state panel then
    // gets 80 - 30 = 50 and the alert starts at 80.
    const int wanted = view.baseHeightPx + (view.alertShown ? pnBvRtAlert->height() : 0);
    if (wanted == BVPanel.height()) return false;
    pnBvState->resize(pnBvState->width(), view.baseHeightPx - kCaptionHeight);
    pnBvRtAlert->move(0, view.baseHeightPx);
    BVPanel.resize(BVPanel.width(), wanted);
    return true;
}

}  // namespace korvan::mainwindow
