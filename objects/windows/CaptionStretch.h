#pragma once
// A window of fixed control places whose captions a language made longer than it was built for:
// the left edges and widths of its controls (and of the controls inside its groups and panels),
// and the window's own width, are stretched by the one factor the most cut caption needs, so that
// every caption fits in its control's own font and the layout keeps its proportions. While every
// caption fits, the window keeps the layout it was built with. Heights and tops stay.

class QWidget;

namespace korvan::objects {

void StretchForCaptions(QWidget& window);
// The width a control's caption needs in its own font (a check box or radio button with its
// mark, a button with its margins, a list with its rows); 0 for a control without a caption.
int CaptionWidth(QWidget& control);
// The same for a window about to be shown: a window that widens keeps the centre it was placed
// at, inside its screen.
void StretchAboutItsCentre(QWidget& window);

}  // namespace korvan::objects
