/*
 * Builds the monitor panel's labels, log button and check box, and paints them from a ready-made
 * view. The constructor creates the widgets once and passes their clicks to two callbacks; Fill
 * then sets size, states, colours and texts together, while EnableLog changes the log button
 * alone.
 */
#include "navtools/secsync/SecSyncPanelControls.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "platform/vcl/Panel.h"

namespace korvan::navtools {
namespace {

constexpr int kLinePixels = 18;

// Sets the colour for the disabled group as well, so Qt does not gray a disabled widget by itself;
// callers must pass the gray text colour.
void SetTextColour(QWidget& w, const QColor& colour)
{
    QPalette p = w.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::WindowText, colour);
        p.setColor(group, QPalette::ButtonText, colour);
        p.setColor(group, QPalette::Text, colour);
    }
    w.setPalette(p);
}

QLabel* Line(QWidget* parent, const char* name, const char* text, int y, bool bold)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(name);
    label->setGeometry(8, y, 170, 22);
    QFont f = label->font();
    // A size in pixels keeps the 18-pixel text within the fixed 22-pixel label whatever the
    // screen's resolution setting.
    f.setPixelSize(kLinePixels);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

}  // namespace

// The widgets and this object are children of the panel, which deletes them with itself.
SecSyncPanelControls::SecSyncPanelControls(vcl::Panel& panel) : QObject(&panel), SecSyncPanel(panel)
{
    setObjectName("SecSyncPanelControls");
    lblSecSyncLine1 = Line(&panel, "lblSecSyncLine1", "No interference", 4, true);
    lblSecSyncLine2 = Line(&panel, "lblSecSyncLine2", "Position Safe", 26, false);
    btnSecSyncLog = new QPushButton(QStringLiteral("Show log"), &panel);
    btnSecSyncLog->setObjectName("btnSecSyncLog");
    btnSecSyncLog->setGeometry(8, 54, 80, 26);
    // Without focus, a click here leaves the keyboard with the widget that had it.
    btnSecSyncLog->setFocusPolicy(Qt::NoFocus);
    bvlSecSync1 = new QFrame(&panel);
    bvlSecSync1->setObjectName("bvlSecSync1");
    bvlSecSync1->setFrameShape(QFrame::HLine);
    bvlSecSync1->setFrameShadow(QFrame::Sunken);
    // At the low height of 89 the panel ends just inside this line, and the check box at 96 and
    // its second line at 118 are cut off; at 145 both fit.
    bvlSecSync1->setGeometry(4, 88, 177, 4);
    chkSecSyncUsePos = new QCheckBox(QStringLiteral("Use emergency"), &panel);
    chkSecSyncUsePos->setObjectName("chkSecSyncUsePos");
    chkSecSyncUsePos->setGeometry(8, 96, 170, 22);
    chkSecSyncUsePos->setFocusPolicy(Qt::NoFocus);
    // The second line of the check box's caption is a separate label, so Fill has to enable and
    // colour it along with the box.
    lblChkSyncUsePosLine2 = new QLabel(QStringLiteral("position (acc.50m)"), &panel);
    lblChkSyncUsePosLine2->setObjectName("lblChkSyncUsePosLine2");
    lblChkSyncUsePosLine2->setGeometry(28, 118, 150, 20);
    // The clicked signal comes from the user, not from setChecked, so Fill can set the box without
    // calling back. The callback is tested at each click and may be assigned after construction.
    connect(chkSecSyncUsePos, &QCheckBox::clicked, this, [this] {
        if (OnUsePositionClick) OnUsePositionClick();
    });
    connect(btnSecSyncLog, &QPushButton::clicked, this, [this] {
        if (OnLogClick) OnLogClick();
    });
}

void SecSyncPanelControls::Fill(const SecSyncPanelView& view, const SecSyncPanelColours& colours)
{
    SecSyncPanel.resize(SecSyncPanel.width(), view.heightPx);
    chkSecSyncUsePos->setChecked(view.usePositionChecked);
    chkSecSyncUsePos->setEnabled(view.usePositionEnabled);
    lblChkSyncUsePosLine2->setEnabled(view.usePositionEnabled);
    btnSecSyncLog->setEnabled(view.logEnabled);

    const QColor text = view.interference ? colours.HighlightPanelTextColour : colours.text;
    SecSyncPanel.SetColor(view.interference ? colours.HighlightPanelColour : colours.face);
    SecSyncPanel.SetFontColor(text);
    SetTextColour(*lblSecSyncLine1, text);
    SetTextColour(*lblSecSyncLine2, text);
    // With interference but no usable position, the two status lines take the highlight text
    // colour while the box and its label turn gray.
    const QColor boxText = view.usePositionEnabled ? text : colours.grayText;
    SetTextColour(*chkSecSyncUsePos, boxText);
    SetTextColour(*lblChkSyncUsePosLine2, boxText);
    // The button keeps the ordinary text colour even on a highlighted panel.
    SetTextColour(*btnSecSyncLog, view.logEnabled ? colours.text : colours.grayText);

    lblSecSyncLine1->setText(QString::fromStdString(view.line1));
    lblSecSyncLine2->setText(QString::fromStdString(view.line2));
}

// Gives the button the same state as Fill does with logEnabled set, without needing a view.
void SecSyncPanelControls::EnableLog(const SecSyncPanelColours& colours)
{
    btnSecSyncLog->setEnabled(true);
    SetTextColour(*btnSecSyncLog, colours.text);
}

}  // namespace korvan::navtools
