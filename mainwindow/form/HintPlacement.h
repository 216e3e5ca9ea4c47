#pragma once
// Where the main window shows a hint: one shown right of the side panel's left edge moves to
// that edge and is no wider than the panel; any other ends 4 pixels inside the screen's right
// edge. Long hints are broken into lines to fit.

#include <QFontMetrics>
#include <QPoint>
#include <QString>

namespace korvan::mainwindow::form {

struct HintPlace {
    QPoint topLeft;
    int maxWidth;  // pixels
};

// `wanted`: where the hint would stand; `sidePanelLeft`/`sidePanelWidth`: the side panel in
// screen coordinates (width 0 while it is hidden); `screenRight`: the screen's right edge.
HintPlace PlaceHint(QPoint wanted, int sidePanelLeft, int sidePanelWidth, int screenRight);

// `text` with line breaks between words so that no line is wider than `maxWidth` (a single
// word wider than that stands alone on its line).
QString WrapHint(const QString& text, const QFontMetrics& metrics, int maxWidth);

}  // namespace korvan::mainwindow::form
